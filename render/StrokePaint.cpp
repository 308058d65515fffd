#include "render/StrokePaint.h"

#include <cairo.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

#include "raster/DashedBands.h"
#include "raster/Limits.h"
#include "raster/ScanConverter.h"
#include "raster/TileGrowth.h"
#include "raster/TileShapes.h"
#include "render/CairoOf.h"
#include "render/CairoTarget.h"
#include "render/LineGeometry.h"
#include "render/ThinLines.h"

// A polygon layer is filled and outlined by a 1-pixel pen. Stroking costs
// the toolkit several times what filling does, so where the device context
// can take a path of reals, the polygon is filled once, grown by the pen's
// half width, without smoothing: the pixels pen and brush would cover, for a
// fraction of the time. (Smoothing the thousands of small tiles of a figure
// would cost more than the whole frame may.)

namespace {

// Starts drawing on cr as the toolkit would with the layer's 1-pixel pen:
// its offset for thin pens, the colour, no smoothing. cairo_restore ends it.
void beginCairo(cairo_t* cr, const wxGraphicsContext& gc, const wxColour& colour) {
    cairo_save(cr);
    if (OffsetsPen(gc, 1)) cairo_translate(cr, 0.5, 0.5);
    cairo_new_path(cr);
    cairo_set_source_rgb(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
}

// An opaque colour as the target's word.
uint32_t PixelOf(const wxColour& c) {
    return 0xff000000u | uint32_t(c.Red()) << 16 | uint32_t(c.Green()) << 8 | c.Blue();
}

// Fills, on cr's plain image target, what add(fill, target) gives our own
// scan converter, with the pixels cairo would set (its translation taking
// gc's offset for a thin pen, as beginCairo would); false, with nothing
// drawn, where cairo must fill instead: another target, a surface with an
// offset of its own (cairo adds it apart, and may round otherwise), or a set
// the scan converter declines.
template <typename Add>
bool fillDirect(cairo_t* cr, const wxGraphicsContext& gc, const wxColour& colour, ScanConverter& fill, Add add) {
    double surfaceX = 0, surfaceY = 0;
    cairo_surface_get_device_offset(cairo_get_target(cr), &surfaceX, &surfaceY);
    CairoTarget taken;
    if (surfaceX != 0 || surfaceY != 0 || !taken.Take(cr, OffsetsPen(gc, 1) ? 0.5 : 0)) return false;
    RasterTarget& target = taken.Target();
    fill.Begin(target);
    add(fill, target);
    const bool filled = fill.Fill(target, PixelOf(colour) & 0xffffff);
    taken.Release();
    return filled;
}


}  // namespace

// Calls visit(xy, count) for each gathered polygon, grown by half a pixel,
// starting at run, and then for each outline grown already; xy holds its
// vertices as x, y pairs.
template <typename Visit>
void StrokeLayer::eachGrown(const PixelPoint* run, Visit visit) const {
    double xy[2 * GRgn::kMaxVertices];
    for (int n : counts_) {
        const int m = GrowTile(run, n, xy);
        run += n;
        if (m > 0) visit(xy, m);
    }
    const double* outline = outlines_.data();
    for (int m : outlineCounts_) {
        visit(outline, m);
        outline += 2 * m;
    }
}

// The toolkit's own path is built apart and copied twice on its way to
// cairo, which costs as much as the fill; on cairo's context the path is
// built where it is filled: the same path, offset and colour. On a plain
// image target the polygons go straight to our own scan converter, which
// sets the pixels cairo would, for a fraction of cairo's cost; the set it
// declines, and every other target, cairo fills.
void StrokeLayer::fillGrown(wxGraphicsContext& gc, const PixelPoint* run) {
    if (cairo_t* cr = CairoOf(&gc)) {
        RasterScratch& raster = scratch_.raster;
        if (fillDirect(cr, gc, colour_, raster.fill, [this, run, &raster](ScanConverter& fill, RasterTarget& target) {
                if (outlineCounts_.empty())
                    AddTiles(fill, target, run, counts_.data(), int(counts_.size()), PixelOf(colour_), raster.tiles);
                else
                    eachGrown(run, [&fill](const double* xy, int m) { fill.Polygon(xy, m); });
            }))
            return;
        beginCairo(cr, gc, colour_);
        eachGrown(run, [cr](const double* xy, int m) {
            cairo_move_to(cr, xy[0], xy[1]);
            for (int i = 1; i < m; i++) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
            cairo_close_path(cr);
        });
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    selectPenAndBrush();
    wxGraphicsPath path = gc.CreatePath();
    eachGrown(run, [&path](const double* xy, int m) {
        path.MoveToPoint(xy[0], xy[1]);
        for (int i = 1; i < m; i++) path.AddLineToPoint(xy[2 * i], xy[2 * i + 1]);
        path.CloseSubpath();
    });
    const wxAntialiasMode smoothing = gc.GetAntialiasMode();
    gc.SetAntialiasMode(wxANTIALIAS_NONE);
    gc.FillPath(path, wxWINDING_RULE);
    gc.SetAntialiasMode(smoothing);
}

// Tile vertices stand on pixel corners and are grown from pixel centres;
// the stroke's path takes the same half pixel. On a plain image target the
// lines' dashes go to our own scan converter as the very quads cairo's
// stroker would make of them (raster/DashedBands.h).
void StrokeLayer::strokePaths() {
    cairo_t* cr = CairoOf(dc_);
    if (!cr) return;
    const wxGraphicsContext& gc = *dc_.GetGraphicsContext();
    const double off = band_.Solid() ? 0 : band_.period - band_.on;
    bool lines = true;
    for (int m : strokeCounts_) lines = lines && m == 2;
    if (lines && fillDirect(cr, gc, colour_, scratch_.raster.fill, [this, off](ScanConverter& fill, const RasterTarget& target) {
            for (size_t i = 0; i + 3 < strokeXY_.size(); i += 4)
                AddDashedBand(fill, target, strokeXY_[i] + kHalfPen, strokeXY_[i + 1] + kHalfPen,
                              strokeXY_[i + 2] + kHalfPen, strokeXY_[i + 3] + kHalfPen, band_.width, band_.on, off);
        }))
        return;
    beginCairo(cr, gc, colour_);
    const double* xy = strokeXY_.data();
    for (int m : strokeCounts_) {
        cairo_move_to(cr, xy[0] + kHalfPen, xy[1] + kHalfPen);
        for (int i = 1; i < m; i++) cairo_line_to(cr, xy[2 * i] + kHalfPen, xy[2 * i + 1] + kHalfPen);
        xy += 2 * m;
    }
    cairo_set_line_width(cr, band_.width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    const double dashes[2] = {band_.on, off};
    cairo_set_dash(cr, dashes, band_.Solid() ? 0 : 2, 0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

bool StrokeLayer::Strokes() const { return CairoOf(dc_) != nullptr; }

void StrokeLayer::Line(double ax, double ay, double bx, double by, const BandStroke& band) {
    band_ = band;
    strokeXY_.insert(strokeXY_.end(), {ax, ay, bx, by});
    strokeCounts_.push_back(2);
}

void StrokeLayer::Arc(double xc, double yc, double radius, double a0, double a1, const BandStroke& band) {
    scratchXY_.clear();
    ArcBandOutlines(xc, yc, radius, a0, a1, band, scratchXY_, outlineCounts_);
    // Outline vertices are where tile vertices would be grown to, from the
    // same pixel centres.
    for (size_t i = 0; i + 1 < scratchXY_.size(); i += 2)
        outlines_.insert(outlines_.end(), {scratchXY_[i] + kHalfPen, scratchXY_[i + 1] + kHalfPen});
}

void StrokeLayer::Begin(const GRgn& layer) {
    buffers_->Clear();
    chords_ = layer.IsPlainLine();
    const Rgb c = FadeColour(Rgb{layer.red, layer.green, layer.blue}, fadeTo_, fade_);
    colour_ = wxColour(c.r, c.g, c.b);
    penWidth_ = chords_ ? PlainLineWidth(emphasis_) : 1;
    brushColour_ = chords_ ? brushColour_ : colour_;
    brushed_ = brushed_ || !chords_;
    selected_ = false;
}

namespace {

// A layer's buffers: an idle set of scratch's, or a new one.
std::unique_ptr<StrokeBuffers> takeBuffers(PaintScratch& scratch) {
    if (scratch.idleBuffers.empty()) return std::make_unique<StrokeBuffers>();
    std::unique_ptr<StrokeBuffers> b = std::move(scratch.idleBuffers.back());
    scratch.idleBuffers.pop_back();
    return b;
}

template <typename T>
size_t bytesOf(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}

}  // namespace

size_t StrokeBuffers::Bytes() const {
    return sizeof *this + bytesOf(points) + bytesOf(pixelPoints) + bytesOf(counts) + bytesOf(strokeXY) + bytesOf(strokeCounts) +
           bytesOf(outlines) + bytesOf(outlineCounts) + bytesOf(scratch);
}

void PaintScratch::Fit(int themeNow, int w, int h) {
    if (themeNow != theme) {
        raster.Forget();
        idleBuffers.clear();
    } else if (w < width || h < height) {
        raster.Fit(w, h);
        idleBuffers.clear();
    }
    theme = themeNow;
    width = w;
    height = h;
}

size_t PaintScratch::Bytes() const {
    size_t bytes = raster.Bytes() + bytesOf(idleBuffers);
    for (const auto& b : idleBuffers) bytes += b->Bytes();
    return bytes;
}

StrokeLayer::StrokeLayer(wxDC& dc, PaintScratch& scratch, const Rgb& fadeTo, int fade, double emphasis)
    : dc_(dc),
      scratch_(scratch),
      fadeTo_(fadeTo),
      fade_(fade),
      emphasis_(emphasis),
      buffers_(takeBuffers(scratch)),
      points_(buffers_->points),
      counts_(buffers_->counts),
      strokeXY_(buffers_->strokeXY),
      strokeCounts_(buffers_->strokeCounts),
      outlines_(buffers_->outlines),
      outlineCounts_(buffers_->outlineCounts),
      scratchXY_(buffers_->scratch) {
    buffers_->Clear();
}

// The toolkit's own routes draw with the DC's pen and brush; ours take the
// colour and width from the layer.
void StrokeLayer::selectPenAndBrush() {
    if (selected_) return;
    selected_ = true;
    dc_.SetPen(wxPen(colour_, penWidth_));
    if (!chords_) dc_.SetBrush(wxBrush(colour_));
}

// Each pen and brush selected costs the toolkit objects of its own, for
// nothing where our routes draw; only the last layer's are selected, once:
// what selecting each layer's would leave for later painters (a held curve's
// sample marks draw with them).
StrokeLayer::~StrokeLayer() {
    scratch_.idleBuffers.push_back(std::move(buffers_));
    if (penWidth_ == 0) return;
    if (!selected_) dc_.SetPen(wxPen(colour_, penWidth_));
    if (brushed_ && (chords_ || !selected_)) dc_.SetBrush(wxBrush(brushColour_));
}

void StrokeLayer::Polygon(const wxPoint* points, int n) {
    if (n <= 0) return;
    points_.insert(points_.end(), points, points + n);
    counts_.push_back(n);
}

void StrokeLayer::Chord(const wxPoint& a, const wxPoint& b) {
    if (!counts_.empty() && points_.back() == a) {
        points_.push_back(b);
        counts_.back()++;
        return;
    }
    points_.push_back(a);
    points_.push_back(b);
    counts_.push_back(2);
}

// The toolkit's points and the rasteriser's are the same two ints: a
// layer's vertices are copied once, as they are.
static_assert(sizeof(wxPoint) == sizeof(PixelPoint) && offsetof(wxPoint, y) == offsetof(PixelPoint, y) &&
              std::is_trivially_copyable_v<wxPoint> && std::is_trivially_copyable_v<PixelPoint>);

const PixelPoint* StrokeLayer::pixelPoints() {
    std::vector<PixelPoint>& to = buffers_->pixelPoints;
    to.resize(points_.size());
    if (!to.empty()) std::memcpy(static_cast<void*>(to.data()), points_.data(), sizeof(PixelPoint) * to.size());
    return to.data();
}

void StrokeLayer::End() {
    if (!strokeCounts_.empty()) strokePaths();
    strokeXY_.clear();
    strokeCounts_.clear();
    if (counts_.empty() && outlineCounts_.empty()) return;
    if (chords_) {
        if (!StrokePolylines(dc_, colour_, penWidth_, pixelPoints(), counts_.data(), int(counts_.size()),
                             scratch_.raster.polylines))
            drawByToolkit();
    } else if (wxGraphicsContext* gc = dc_.GetGraphicsContext()) {
        fillGrown(*gc, pixelPoints());
    } else if (!counts_.empty()) {
        drawByToolkit();
    }
    points_.clear();
    counts_.clear();
    outlines_.clear();
    outlineCounts_.clear();
}

void StrokeLayer::drawByToolkit() {
    selectPenAndBrush();
    const wxPoint* p = points_.data();
    if (chords_) {
        for (int n : counts_) {
            dc_.DrawLines(n, p);
            p += n;
        }
    } else if (counts_.size() == 1) {
        dc_.DrawPolygon(counts_[0], p, 0, 0, wxWINDING_RULE);
    } else {
        dc_.DrawPolyPolygon(static_cast<int>(counts_.size()), counts_.data(), p, 0, 0, wxWINDING_RULE);
    }
}
