#include "render/StrokePaint.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <cmath>

#include "render/LineGeometry.h"

// A polygon layer is filled and outlined by a 1-pixel pen. Stroking costs
// the toolkit several times what filling does, so where the device context
// can take a path of reals, the polygon is filled once, grown by the pen's
// half width, without smoothing: the pixels pen and brush would cover, for a
// fraction of the time. (Smoothing the thousands of small tiles of a figure
// would cost more than the whole frame may.)

namespace {

// The pen's half width, and how far a sharp corner's growth may reach.
constexpr double kHalfPen = 0.5;
constexpr double kMaxCornerReach = 1.0;

// Adds the polygon, grown by half a pixel on every side, to path. Vertices
// are pixel corners; a pixel's centre lies half a pixel right of and below
// its corner, where the pen would centre its outline.
void addGrown(wxGraphicsPath& path, const wxPoint* v, int n) {
    // Repeated vertices (flooring makes them) have no edge to grow from.
    wxPoint p[GRgn::kMaxVertices];
    int m = 0;
    for (int i = 0; i < n; i++)
        if (m == 0 || v[i] != p[m - 1]) p[m++] = v[i];
    while (m > 1 && p[m - 1] == p[0]) m--;
    if (m < 3) return;
    double area2 = 0;
    for (int i = 0; i < m; i++) {
        const wxPoint &a = p[i], &b = p[(i + 1) % m];
        area2 += double(a.x) * b.y - double(b.x) * a.y;
    }
    if (area2 == 0) return;
    const double side = area2 > 0 ? 1 : -1;
    // Unit normal pointing away from the filled side of edge a -> b.
    auto normal = [side](const wxPoint& a, const wxPoint& b, double* nx, double* ny) {
        // Whole pixels: the plain root is exact enough and far cheaper than hypot.
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        *nx = side * dy / len;
        *ny = -side * dx / len;
    };
    for (int i = 0; i < m; i++) {
        double n1x, n1y, n2x, n2y;
        normal(p[(i + m - 1) % m], p[i], &n1x, &n1y);
        normal(p[i], p[(i + 1) % m], &n2x, &n2y);
        // The corner where both edges, moved out by the half width, meet.
        const double cosine = n1x * n2x + n1y * n2y;
        double ox = n1x + n2x, oy = n1y + n2y;
        const double k = cosine > -0.99 ? kHalfPen / (1 + cosine) : 0;
        ox *= k;
        oy *= k;
        const double reach = std::sqrt(ox * ox + oy * oy);
        if (reach > kMaxCornerReach) {
            ox *= kMaxCornerReach / reach;
            oy *= kMaxCornerReach / reach;
        }
        const double x = p[i].x + kHalfPen + ox, y = p[i].y + kHalfPen + oy;
        if (i == 0)
            path.MoveToPoint(x, y);
        else
            path.AddLineToPoint(x, y);
    }
    path.CloseSubpath();
}

}  // namespace

void StrokeLayer::Begin(const GRgn& layer) {
    points_.clear();
    counts_.clear();
    chords_ = layer.IsPlainLine();
    const Rgb c = FadeColour(Rgb{layer.red, layer.green, layer.blue}, fadeTo_, fade_);
    const wxColour colour(c.r, c.g, c.b);
    if (chords_) {
        dc_.SetPen(wxPen(colour, PlainLineWidth(emphasis_)));
    } else {
        dc_.SetPen(wxPen(colour, 1));
        dc_.SetBrush(wxBrush(colour));
    }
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

void StrokeLayer::End() {
    if (counts_.empty()) return;
    const wxPoint* run = points_.data();
    if (chords_) {
        for (int n : counts_) {
            dc_.DrawLines(n, run);
            run += n;
        }
    } else if (wxGraphicsContext* gc = dc_.GetGraphicsContext()) {
        wxGraphicsPath path = gc->CreatePath();
        for (int n : counts_) {
            addGrown(path, run, std::min(n, GRgn::kMaxVertices));
            run += n;
        }
        const wxAntialiasMode smoothing = gc->GetAntialiasMode();
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
        gc->FillPath(path, wxWINDING_RULE);
        gc->SetAntialiasMode(smoothing);
    } else if (counts_.size() == 1) {
        dc_.DrawPolygon(counts_[0], run, 0, 0, wxWINDING_RULE);
    } else {
        dc_.DrawPolyPolygon(static_cast<int>(counts_.size()), counts_.data(), run, 0, 0, wxWINDING_RULE);
    }
    points_.clear();
    counts_.clear();
}
