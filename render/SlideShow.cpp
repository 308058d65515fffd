// The slide show: effect steps played in list order on the current sheet,
// one tick per paint of the canvas, clicks moving on sheet after sheet.
//
// Every command that replaces the document, changes the sheet or removes or
// rebuilds steps calls StopSlideShow first, so the current effect step always
// designates a live step of the sheet shown.

#include <vector>

#include "base/Prompt.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"
#include "model/StepTypes.h"
#include "render/Pipeline.h"
#include "render/SlideMotion.h"

namespace {

// The kind of object an effect shows (its row's), when the show plays it:
// it knows how to box points, lines, circles, texts and angles. Curve
// effects are kept and written, never played.
int playedKind(const GConst* e) {
    const int kind = StepShows(e->Type);
    switch (kind) {
        case OUT_POINT:
        case OUT_LINE:
        case OUT_CIRCLE:
        case OUT_TEXT:
        case OUT_ANGLE: return kind;
        default: return 0;
    }
}

bool isPlayed(const GConst* s) { return playedKind(s) != 0; }

bool inUse(const GObject* o, int kind) {
    switch (kind) {
        case OUT_POINT: return static_cast<const GPoint*>(o)->inuse;
        case OUT_LINE: return static_cast<const GLine*>(o)->inuse;
        case OUT_CIRCLE: return static_cast<const GCircle*>(o)->inuse;
        case OUT_TEXT: return static_cast<const GText*>(o)->inuse;
        case OUT_ANGLE: return static_cast<const GAngle*>(o)->inuse;
        default: return false;
    }
}

EffectMove moveOf(const GConst* e) {
    EffectMove m;
    m.direction = e->direction;
    m.emphasis = e->effect != 0;
    m.disappear = e->inout != 0;
    return m;
}

}  // namespace

GObject* MyCanvas::EffectTarget(const GConst* e) {
    if (!e || !isPlayed(e) || !e->target || !e->target->InUse) return nullptr;
    bool onSheet = false;
    for (const GConst* s = cnHead; s && !onSheet; s = s->next) onSheet = s == e->target;
    if (!onSheet) return nullptr;
    GObject* o = EffectOutputOf(e->target, e->Type);
    return o && inUse(o, playedKind(e)) ? o : nullptr;
}

bool MyCanvas::EffectBox(const GConst* e, GObject* o, ScreenBox* box) {
    const ViewWindow v = View();
    switch (playedKind(e)) {
        case OUT_POINT: {
            double x = 0, y = 0;
            static_cast<GPoint*>(o)->RealXY(&x, &y);
            return PointBox(v, x, y, box);
        }
        case OUT_LINE: {
            // A line of which nothing is drawn has no box.
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            return GetGeomXY(static_cast<GLine*>(o), &x1, &y1, &x2, &y2) && LineBox(x1, y1, x2, y2, box);
        }
        case OUT_CIRCLE: {
            auto* c = static_cast<GCircle*>(o);
            return CircleBox(v, c->cx.re, c->cy.re, c->r2.re, box);
        }
        case OUT_TEXT: {
            // Measured as drawn: its shown text in its own font and size.
            auto* t = static_cast<GText*>(o);
            int w = 0, h = 0;
            GetMultiTextSize(t, MeasuringDC(), w, h);
            return TextBox(t->x, t->y, w, h, box);
        }
        case OUT_ANGLE: {
            auto* a = static_cast<GAngle*>(o);
            return AngleBox(v, a->vx.re, a->vy.re, a->size, box);
        }
        default: return false;
    }
}

// The effect's distance from its target's box now; false when the target
// cannot be moved (no box, or no direction the show knows).
bool MyCanvas::EffectDistance(const GConst* e, GObject* o, int* distance) {
    *distance = 0;
    if (!PlayableDirection(e->direction)) return false;
    if (e->direction == SLIDE_FADE) return true;
    ScreenBox box;
    if (!EffectBox(e, o, &box)) return false;
    *distance = SlideDistance(box, e->direction, PixelRect{viewRect.x, viewRect.y, viewRect.width, viewRect.height});
    return true;
}

wxDC& MyCanvas::MeasuringDC() {
    // Outside a paint the screen buffer may not be selected yet.
    EnsureScreenBmp(clientW, clientH);
    if (!screenDC.GetSelectedBitmap().IsSameAs(gs_bmpScreen)) screenDC.SelectObject(gs_bmpScreen);
    return screenDC;
}

void MyCanvas::PrepareEffect(GConst* e) {
    curEffect = e;
    waitingForClick = e->click == 1;
    GObject* o = EffectTarget(e);
    // The box is taken at full size.
    if (o) o->emphScale = 1.0;
    int distance = 0;
    // A target that cannot play is left as it is; its first tick completes it.
    if (o && EffectDistance(e, o, &distance)) PrepareTarget(*o, moveOf(e), distance);
}

void MyCanvas::SlideShowStart(GConst* head) {
    std::vector<GConst*> played;
    for (GConst* s = head; s; s = s->next)
        if (isPlayed(s)) played.push_back(s);
    // The earliest effect is prepared last: its target's starting state and
    // its click flag win.
    for (auto it = played.rbegin(); it != played.rend(); ++it) {
        if (GObject* o = EffectTarget(*it)) o->selected = false;
        PrepareEffect(*it);
    }
}

int MyCanvas::FindNextEffectFromCns() {
    for (GConst* s = curEffect ? curEffect->next : nullptr; s; s = s->next) {
        if (!isPlayed(s)) continue;
        PrepareEffect(s);
        return 1;
    }
    curEffect = nullptr;
    return 0;
}

void MyCanvas::Animnext() {
    if (curEffect && !curEffect->InUse) curEffect = nullptr;
    if (!curEffect) {
        waitingForClick = true;
        return;
    }
    if (!isPlayed(curEffect)) return;
    GObject* o = EffectTarget(curEffect);
    int distance = 0;
    if (!o || !EffectDistance(curEffect, o, &distance) || EffectTick(*o, moveOf(curEffect), distance))
        FindNextEffectFromCns();
}

void MyCanvas::RestoreEffectTargets(GConst* head) {
    for (GConst* s = head; s; s = s->next)
        if (GObject* o = EffectTarget(s)) RestoreTarget(*o);
}

void MyCanvas::ToggleSlideShow() {
    if (slideShowRunning) {
        StopSlideShow();
        return;
    }
    slideShowRunning = true;
    curEffect = nullptr;
    waitingForClick = false;
    SlideShowStart(cnHead);
    if (!curEffect) waitingForClick = true;
    Refresh(false);
}

void MyCanvas::StopSlideShow() {
    if (!slideShowRunning) return;
    slideShowRunning = false;
    curEffect = nullptr;
    waitingForClick = false;
    RestoreEffectTargets(cnHead);
    Refresh(false);
}

void MyCanvas::SlideShowClick() {
    if (!slideShowRunning || !waitingForClick) return;
    waitingForClick = false;
    if (curEffect) {
        Refresh(false);
        return;
    }
    RestoreEffectTargets(cnHead);
    if (NextSheet()) {
        curEffect = nullptr;
        SlideShowStart(cnHead);
        Refresh(false);
        return;
    }
    slideShowRunning = false;
    waitingForClick = true;
    curEffect = nullptr;
    Refresh(false);
    Prompts().Message(EndSlideShow, "");
}
