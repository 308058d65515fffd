/*
 * Keeps a finished frame's pixels and tells when they may be shown again. A program-wide event
 * filter clears one valid flag, and FrameKey flattens the canvas's state into a list of words that
 * Holds compares with the list Done stored. A redraw runs Begin, the drawing, KeepBelow where
 * lower layers are set aside, then Done, whose draw number makes CopyTo renew its display-side
 * copy. LiveObjects picks what stays out of the kept pixels, LiveLayer finds the lowest layer
 * among those objects, and LiveAreas finds the window parts to draw again.
 */
#include "render/KeptFrame.h"

#include <cairo.h>
#include <wx/dc.h>
#include <wx/event.h>
#include <wx/graphics.h>
#include <wx/timer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include "model/MyCanvas.h"
#include "model/PressDragTools.h"
#include "model/StepTypes.h"
#include "render/CairoOf.h"
#include "render/GLnRgn.h"
#include "render/PaintCaches.h"
#include "render/Pipeline.h"
#include "render/PtBmp.h"
#include "render/SlideMotion.h"

KeptFrame::KeptFrame(const wxTimer* tick) : tick_(tick) { wxEvtHandler::AddFilter(this); }

// wxEvtHandler keeps a bare pointer to the filter, so it has to be taken off before this object
// goes.
KeptFrame::~KeptFrame() {
    wxEvtHandler::RemoveFilter(this);
    if (onDisplay_) cairo_surface_destroy(onDisplay_);
    dc_.SelectObject(wxNullBitmap);
    belowDC_.SelectObject(wxNullBitmap);
}

// Sees events before their handlers do, and Event_Skip lets each go on to them as usual. An event
// type not listed as quiet makes the frame stale, so a new kind of event errs toward a redraw.
int KeptFrame::FilterEvent(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    const bool quiet = type == wxEVT_PAINT || type == wxEVT_NC_PAINT || type == wxEVT_ERASE_BACKGROUND ||
                       type == wxEVT_IDLE || type == wxEVT_UPDATE_UI ||
                       (type == wxEVT_TIMER && static_cast<wxTimerEvent&>(event).GetTimer().GetId() == tick_->GetId());
    if (!quiet) valid_ = false;
    return Event_Skip;
}

// Order counts in both vectors: the same live objects listed in another order are a mismatch and
// cost a redraw.
bool KeptFrame::Holds(int w, int h, const std::vector<uint64_t>& key, const std::vector<LiveObject>& live) const {
    return valid_ && w == w_ && h == h_ && key == key_ && live == live_;
}

namespace {

// Selects into dc a bitmap of at least w x h, made anew when it is smaller.
void selectAtLeast(wxBitmap& bitmap, wxMemoryDC& dc, int w, int h) {
    // The new bitmap takes the size asked for, not the larger of old and new: 800 x 600 followed
    // by 1000 x 500 gives 1000 x 500, and 800 x 600 then needs a new one again.
    if (!bitmap.IsOk() || bitmap.GetWidth() < w || bitmap.GetHeight() < h) {
        dc.SelectObject(wxNullBitmap);
        bitmap = wxBitmap(std::max(w, 1), std::max(h, 1));
    }
    if (!dc.GetSelectedBitmap().IsSameAs(bitmap)) dc.SelectObject(bitmap);
}

}  // namespace

// An existing bitmap that is large enough comes back with its old pixels, so the drawing has to
// cover the whole w x h.
wxMemoryDC& KeptFrame::Begin(int w, int h) {
    selectAtLeast(bitmap_, dc_, w, h);
    return dc_;
}

// Copies dc_ as it stands at the call, so it belongs after the last layer below the live ones and
// before the next is drawn.
void KeptFrame::KeepBelow(int w, int h) {
    selectAtLeast(below_, belowDC_, w, h);
    if (w > 0 && h > 0) belowDC_.Blit(0, 0, w, h, &dc_, 0, 0);
}

// Sets valid_ last, overriding any stale mark made while the frame was being drawn.
void KeptFrame::Done(int w, int h, const std::vector<uint64_t>& key, const std::vector<LiveObject>& live) {
    key_ = key;
    live_ = live;
    w_ = w;
    h_ = h;
    valid_ = true;
    draws_++;
}

void KeptFrame::CopyTo(wxDC& target, int w, int h) {
    if (w <= 0 || h <= 0) return;
    cairo_t* to = CairoOf(target);
    cairo_t* from = CairoOf(dc_);
    cairo_surface_t* window = to ? cairo_get_target(to) : nullptr;
    // An image in memory gains nothing from a second copy.
    if (!from || !window || cairo_surface_get_type(window) == CAIRO_SURFACE_TYPE_IMAGE) {
        target.Blit(0, 0, w, h, &dc_, 0, 0);
        return;
    }
    // The display's copy serves only the same draw number, size and cairo device; a window that
    // moved to another device gets a new one.
    if (onDisplay_ && (copied_ != draws_ || copyW_ != w || copyH_ != h ||
                       cairo_surface_get_device(onDisplay_) != cairo_surface_get_device(window))) {
        cairo_surface_destroy(onDisplay_);
        onDisplay_ = nullptr;
    }
    if (!onDisplay_) {
        onDisplay_ = cairo_surface_create_similar(window, CAIRO_CONTENT_COLOR, w, h);
        cairo_t* c = cairo_create(onDisplay_);
        cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(c, cairo_get_target(from), 0, 0);
        cairo_paint(c);
        // Cairo hands back error objects rather than null and keeps the first error, so one check
        // after the paint covers every call above it.
        const bool ok = cairo_status(c) == CAIRO_STATUS_SUCCESS && cairo_surface_status(onDisplay_) == CAIRO_STATUS_SUCCESS;
        cairo_destroy(c);
        if (!ok) {
            cairo_surface_destroy(onDisplay_);
            onDisplay_ = nullptr;
            target.Blit(0, 0, w, h, &dc_, 0, 0);
            return;
        }
        copied_ = draws_;
        copyW_ = w;
        copyH_ = h;
    }
    cairo_save(to);
    cairo_rectangle(to, 0, 0, w, h);
    cairo_set_source_surface(to, onDisplay_, 0, 0);
    cairo_fill(to);
    cairo_restore(to);
}

namespace {

// The style slot of an object that has one.
template <class T, class = void>
struct HasStyle : std::false_type {};
// Chosen when T has a member named style; otherwise the substitution fails quietly and the false
// case above applies.
template <class T>
struct HasStyle<T, std::void_t<decltype(std::declval<T>().style)>> : std::true_type {};

// Flattens values into 64-bit words without type marks, so meaning rests on position alone. It
// holds references: live and out must outlive it.
class KeyWriter {
public:
    KeyWriter(const std::vector<LiveObject>& live, std::vector<uint64_t>& out) : live_(live), out_(out) { out_.clear(); }
    // Stores the bit pattern, so a NaN matches itself and cannot force endless redraws, while 0.0
    // and -0.0 count as different.
    void operator()(double v) {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        out_.push_back(bits);
    }
    void operator()(const void* p) { out_.push_back(reinterpret_cast<uintptr_t>(p)); }
    void operator()(int v) { out_.push_back(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void operator()(long v) { out_.push_back(static_cast<uint64_t>(v)); }
    void operator()(unsigned long v) { out_.push_back(v); }
    void operator()(bool v) { out_.push_back(v); }
    template <class T, size_t N>
    void operator()(const T (&a)[N]) {
        for (const T& v : a) (*this)(v);
    }
    template <class T>
    void operator()(const Selection<T>& s) {
        (*this)(s.count);
        // Only the first count slots are read; the count goes in ahead of them, so a shorter
        // selection cannot pass for a longer one.
        for (int i = 0; i < s.count; i++) (*this)(static_cast<const void*>(s.items[i]));
    }
    // A list: its objects, and how each looks where a command may set it
    // without an evaluation.
    template <class T>
    void list(const T* head) {
        (*this)(static_cast<const void*>(head));
        for (const T* o = head; o; o = o->next) {
            (*this)(static_cast<const void*>(o));
            bool live = false;
            for (const LiveObject& l : live_) live = live || l.object == o;
            // A live object's address is in the key but its look is not: it is drawn anew at each
            // paint, so its fade or slide must not make the rest stale.
            if (live) continue;
            if constexpr (HasStyle<T>::value) (*this)(o->style);
            (*this)(o->selected), (*this)(o->invisible), (*this)(o->fade), (*this)(o->emphScale);
            (*this)(o->slideX), (*this)(o->slideY), (*this)(o->labelSize);
        }
    }

private:
    const std::vector<LiveObject>& live_;
    std::vector<uint64_t>& out_;
};

}  // namespace

// A value that the painters read and a direct call can change has to be put here, or Holds would
// go on accepting the old frame.
void MyCanvas::FrameKey(const std::vector<LiveObject>& live, std::vector<uint64_t>& key) const {
    KeyWriter put(live, key);
    // The view and the window.
    put(clientW), put(clientH), put(originX), put(originY), put(worldCx), put(worldCy), put(scale);
    put(viewRect.x), put(viewRect.y), put(viewRect.width), put(viewRect.height);
    put(xmin), put(xmax), put(ytop), put(ybottom), put(axisShown);
    // The look.
    put(theme), put(bgIndex), put(ptStyle), put(lnStyle), put(textColour), put(highlightColour);
    put(pointNameColour), put(angleR), put(angleG), put(angleB), put(bracketColour), put(labelSize);
    for (int i = 0; i < 5; i++) put(drawnStyles.point[i]), put(drawnStyles.line[i]);
    put(drawnStyles.background);
    // The tools and what they preview.
    put(toolMode), put(GMode), put(creation.active), put(grab.point), put(afterimage), put(static_cast<const void*>(curPoint));
    put(static_cast<const void*>(creation.midpoint)), put(static_cast<const void*>(creation.line));
    put(static_cast<const void*>(creation.circle)), put(static_cast<const void*>(creation.bracket));
    put(static_cast<const void*>(curBracket));
    put(compass.x), put(compass.y), put(compass.mouseX), put(compass.mouseY), put(compass.radius);
    put(panel.additive), put(panel.create), put(panel.move), put(panel.pending);
    // The sheet, its lists, the selection, the afterimages and the show.
    put(curSheet), put(sheetCount), put(figureGeneration);
    put.list(ptHead), put.list(lnHead), put.list(ccHead), put.list(pcHead), put.list(txHead), put.list(agHead);
    put.list(imHead), put.list(brHead);
    for (int g = 0; g < 3; g++) put.list(ptClone[g]), put.list(lnClone[g]), put.list(ccClone[g]);
    put(selPoints), put(selLines), put(selCircles), put(selTexts), put(selCurves), put(selAngles), put(selImages);
    put(selBrackets);
    put(slideShowRunning), put(waitingForClick), put(static_cast<const void*>(curEffect));
}

namespace {

bool animates(const MyCanvas& c, const GPoint* p) {
    return p && p->selected && !p->invisible && c.PointStyleOf(p->style).hasPicture;
}

// The first entry for an object wins: a picture point already added from ptHead as Points keeps
// that layer when it is also curPoint or the effect's target.
void addLive(std::vector<LiveObject>& live, GObject* o, FrameLayer layer, bool point) {
    for (const LiveObject& l : live)
        if (l.object == o) return;
    live.push_back({o, layer, point});
}

// The layer of the kind of object an effect shows.
FrameLayer effectLayer(int shows) {
    switch (shows) {
        case OUT_LINE: return FrameLayer::Lines;
        case OUT_CIRCLE: return FrameLayer::Circles;
        case OUT_TEXT: return FrameLayer::Texts;
        case OUT_ANGLE: return FrameLayer::Angles;
        default: return FrameLayer::Points;
    }
}

}  // namespace

// On false, live may already hold entries, but no kept frame can serve.
bool MyCanvas::LiveObjects(std::vector<LiveObject>& live) {
    live.clear();
    for (GPoint* p = ptHead; p; p = p->next)
        if (animates(*this, p)) addLive(live, p, FrameLayer::Points, true);
    // The moving point of a held press, and a midpoint's, are no list's.
    if (creation.active && PressDragToolOf(toolMode))
        for (GPoint* p : {curPoint, creation.midpoint})
            if (animates(*this, p)) addLive(live, p, FrameLayer::Preview, true);
    if (slideShowRunning && !waitingForClick && curEffect)
        if (GObject* o = EffectTarget(curEffect))
            addLive(live, o, effectLayer(StepShows(curEffect->Type)), StepShows(curEffect->Type) == OUT_POINT);
    // Animating pictures among the afterimages stand below every layer of
    // the figure: such a frame is drawn whole every time.
    if (toolMode == CMD_MOVE && afterimage && grab.point)
        for (GPoint* clones : ptClone)
            for (GPoint* p = clones; p; p = p->next)
                if (animates(*this, p)) return false;
    return true;
}

// Relies on FrameLayer's values rising in drawing order; without live objects the answer is End.
FrameLayer MyCanvas::LiveLayer(const std::vector<LiveObject>& live) const {
    FrameLayer from = FrameLayer::End;
    for (const LiveObject& o : live) from = std::min(from, o.layer);
    return from;
}

namespace {

// How far a line style's tiles reach across its path, emphasis aside.
double acrossReach(const GLnRgn& style) {
    // Takes the largest |y| over all layers, the selection layer included: vertices at -6 and 4
    // give 6.
    double across = 0;
    for (int k = 0; k < style.layerCount; k++)
        for (int j = 0; j < std::min<int>(style.layers[k].count, GRgn::kMaxVertices); j++)
            across = std::max(across, std::fabs(double(style.layers[k].vertices[j].y)));
    return across;
}

}  // namespace

// False means the extent is unknown and the caller takes the whole window; true with an empty area
// means nothing of the object shows.
bool MyCanvas::TargetArea(GObject* o, wxRect* area) {
    ScreenBox box;
    if (!curEffect || !EffectBox(curEffect, o, &box)) return false;
    // The box at rest, grown by what the painters add round it (a band's
    // width, the emphasis pulse) with room to spare, then slid.
    const double e = std::max(1.0, std::fabs(o->emphScale));
    const int w = box.right - box.left, h = box.bottom - box.top;
    double grow = 8;
    switch (StepShows(curEffect->Type)) {
        case OUT_LINE: {
            const GLnRgn& style = LineStyleOf(static_cast<GLine*>(o)->style);
            // With a reach of 3, an emphasis of 1.5 and a period of 20, grow becomes 8 + 4.5 + 20
            // = 32.5.
            grow += acrossReach(style) * e + style.Period();
            break;
        }
        case OUT_CIRCLE: {
            const GLnRgn& style = LineStyleOf(static_cast<GCircle*>(o)->style);
            grow += acrossReach(style) * e + style.Period();
            break;
        }
        // A 200 x 30 text at emphasis 1.2 adds 0.2 * 0.25 * 200 = 10, making 18.
        case OUT_TEXT: grow += (e - 1) * 0.25 * std::max(w, h); break;
        // An angle mark's reach depends on its design: the whole window.
        default: return false;
    }
    const double left = box.left + o->slideX - grow, top = box.top + o->slideY - grow;
    const double right = box.right + o->slideX + grow, bottom = box.bottom + o->slideY + grow;
    const wxRect window(0, 0, clientW, clientH);
    // Written as a negation so that a NaN edge also ends here, before the casts to int below,
    // which need finite values in range.
    if (!(right >= 0 && bottom >= 0 && left < window.width && top < window.height)) {
        *area = wxRect();
        return true;
    }
    *area = wxRect(wxPoint(int(std::max(left, 0.0)), int(std::max(top, 0.0))),
                   wxPoint(int(std::min<double>(right, window.width - 1)), int(std::min<double>(bottom, window.height - 1))));
    return true;
}

// Areas that miss the window are dropped, so areas may be shorter than live and their indices need
// not match.
void MyCanvas::LiveAreas(const std::vector<LiveObject>& live, std::vector<wxRect>& areas) {
    areas.clear();
    const wxRect window(0, 0, clientW, clientH);
    for (const LiveObject& o : live) {
        wxRect a;
        if (o.point)
            a = PointArea(static_cast<GPoint*>(o.object));
        else if (!TargetArea(o.object, &a))
            a = window;
        a.Intersect(window);
        if (!a.IsEmpty()) areas.push_back(a);
    }
}

// The point flag is what makes the downcast valid; other live objects are passed over.
void MyCanvas::StepLivePictures(const std::vector<LiveObject>& live) {
    for (const LiveObject& o : live)
        if (o.point) StepPointPicture(static_cast<GPoint*>(o.object));
}

void MyCanvas::FigureChanged() { Caches().keptFrame.Stale(); }

// Goes through the stale mark, so a repaint meant to reuse the kept frame has to call
// wxWindow::Refresh itself.
void MyCanvas::Refresh(bool eraseBackground, const wxRect* rect) {
    FigureChanged();
    wxWindow::Refresh(eraseBackground, rect);
}
