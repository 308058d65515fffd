#pragma once

// Pens, brushes and batching shared by the line, circle and curve painters.
// A polygon layer is drawn with a 1-pixel pen and a brush of its faded
// colour, filled by the nonzero rule; a plain-line layer with a pen of
// PlainLineWidth. All tiles of one layer go to the toolkit as one path, and
// the chords of a plain-line layer as polylines: one call per layer, not per
// tile, for the same picture. A layer that is an upright rectangle goes as
// one dashed stroke along a line, or as one outline a dash round a circle.

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <memory>
#include <vector>

#include "raster/Scratch.h"
#include "raster/Target.h"
#include "render/BandGeometry.h"
#include "render/Fade.h"
#include "render/GLnRgn.h"

class wxDC;
class wxGraphicsContext;

// What a layer gathers. Every object of a frame draws through a layer of its
// own; the buffers are kept from one to the next, and from frame to frame,
// rather than grown afresh each time.
struct StrokeBuffers {
    std::vector<wxPoint> points;
    std::vector<PixelPoint> pixelPoints;  // points, as the rasteriser takes them
    std::vector<int> counts;
    std::vector<double> strokeXY;  // lines to stroke, as x, y pairs
    std::vector<int> strokeCounts;
    std::vector<double> outlines;  // polygons grown already, as x, y pairs
    std::vector<int> outlineCounts;
    std::vector<double> scratch;
    // Empties what a layer gathers (scratch is emptied where it is used).
    void Clear() {
        points.clear();
        counts.clear();
        strokeXY.clear();
        strokeCounts.clear();
        outlines.clear();
        outlineCounts.clear();
    }
    size_t Bytes() const;
};

// The painters' scratch memory, one per canvas (held by PaintCaches): the
// rasteriser's, and the stroke layers' buffers no layer holds. More than
// one layer may be alive at once (one painter calling another), so each
// takes a set of its own.
struct PaintScratch {
    RasterScratch raster;
    std::vector<std::unique_ptr<StrokeBuffers>> idleBuffers;
    // What it was last fitted to (Fit).
    int theme = -1, width = 0, height = 0;
    // Called before each frame: forgets what the last look kept when the
    // theme changed, and gives back what a smaller window no longer needs.
    void Fit(int themeNow, int w, int h);
    size_t Bytes() const;
};

class StrokeLayer {
public:
    // Draws on dc, fading toward fadeTo by level fade, plain lines thickened
    // by emphasis; its buffers and the rasteriser's come from scratch.
    StrokeLayer(wxDC& dc, PaintScratch& scratch, const Rgb& fadeTo, int fade, double emphasis);
    StrokeLayer(const StrokeLayer&) = delete;
    StrokeLayer& operator=(const StrokeLayer&) = delete;
    // Leaves the last layer's pen (and the last polygon layer's brush)
    // selected in the DC.
    ~StrokeLayer();

    // Starts a layer of its faded colour.
    void Begin(const GRgn& layer);
    // A polygon of the layer.
    void Polygon(const wxPoint* points, int n);
    // A chord of a plain-line layer; chords that meet end to end join.
    void Chord(const wxPoint& a, const wxPoint& b);
    // Whether Line and Arc can draw on this context (they need cairo's own).
    bool Strokes() const;
    // A rectangle layer's band along a -> b (pixel corners, as tile vertices
    // are), its dashes counted from a.
    void Line(double ax, double ay, double bx, double by, const BandStroke& band);
    // The same round the circle of centre (xc, yc), the pen's middle at
    // radius, from angle a0 to a1 (clockwise on the screen), dashes counted
    // from a0; filled with the layer's polygons.
    void Arc(double xc, double yc, double radius, double a0, double a1, const BandStroke& band);
    // Draws what the layer gathered.
    void End();

private:
    template <typename Visit>
    void eachGrown(const PixelPoint* run, Visit visit) const;
    // Fills the gathered polygons, each grown by half a pixel, starting at run.
    void fillGrown(wxGraphicsContext& gc, const PixelPoint* run);
    // The toolkit's own routes, for a DC that cairo does not draw.
    void drawByToolkit();
    // The gathered points as the rasteriser takes them.
    const PixelPoint* pixelPoints();
    // Strokes the gathered lines with the band's pen.
    void strokePaths();
    // Selects the layer's pen (and brush for a polygon layer) in the DC.
    void selectPenAndBrush();

    wxDC& dc_;
    PaintScratch& scratch_;
    Rgb fadeTo_;
    int fade_;
    double emphasis_;
    wxColour colour_;
    int penWidth_ = 0;       // the layer's pen; 0 before the first layer
    bool selected_ = false;  // whether the layer's pen and brush are selected
    wxColour brushColour_;   // the last polygon layer's
    bool brushed_ = false;   // whether a polygon layer was begun
    std::unique_ptr<StrokeBuffers> buffers_;
    std::vector<wxPoint>& points_;
    std::vector<int>& counts_;
    std::vector<double>& strokeXY_;
    std::vector<int>& strokeCounts_;
    std::vector<double>& outlines_;
    std::vector<int>& outlineCounts_;
    std::vector<double>& scratchXY_;
    BandStroke band_;
    bool chords_ = false;
};
