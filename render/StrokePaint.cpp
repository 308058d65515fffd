#include "render/StrokePaint.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include "render/LineGeometry.h"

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
    if (chords_) {
        const wxPoint* run = points_.data();
        for (int n : counts_) {
            dc_.DrawLines(n, run);
            run += n;
        }
    } else if (counts_.size() == 1) {
        dc_.DrawPolygon(counts_[0], points_.data(), 0, 0, wxWINDING_RULE);
    } else {
        dc_.DrawPolyPolygon(static_cast<int>(counts_.size()), counts_.data(), points_.data(), 0, 0, wxWINDING_RULE);
    }
    points_.clear();
    counts_.clear();
}
