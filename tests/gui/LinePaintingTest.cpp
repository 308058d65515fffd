#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cmath>
#include <functional>

#include "gui/ScriptTestSupport.h"
#include "render/CairoOf.h"
#include "render/LineGeometry.h"
#include "render/PaintCaches.h"
#include "render/StrokePaint.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"

namespace {

using figures::R;

const wxColour kWhite(255, 255, 255);
const wxColour kMagenta(255, 64, 255), kGreen(64, 255, 64);

wxColour At(const wxImage& im, int x, int y) { return wxColour(im.GetRed(x, y), im.GetGreen(x, y), im.GetBlue(x, y)); }

// Lines, circles and curves on white paper whose fade colour is white too.
class LinePainting : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        canvas->Caches().looks.Background(canvas->drawnStyles.background).fade = Rgb{255, 255, 255};
    }
    wxImage Draw() {
        wxBitmap bmp(950, 600);
        {
            wxMemoryDC dc(bmp);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            canvas->OnDraw(dc);
        }
        return bmp.ConvertToImage();
    }
    int Inked(const wxImage& im) {
        int n = 0;
        for (int y = 0; y < im.GetHeight(); y++)
            for (int x = 0; x < im.GetWidth(); x++) n += At(im, x, y) != kWhite;
        return n;
    }
    // Screen ends of l as the painter takes them.
    struct Ends {
        bool drawn;
        double x1, y1, x2, y2;
    };
    Ends GeomOf(GLine* l) {
        Ends e{};
        e.drawn = canvas->GetGeomXY(l, &e.x1, &e.y1, &e.x2, &e.y2);
        return e;
    }
};

// The painters' scratch memory, kept from layer to layer as a canvas's
// caches keep theirs.
PaintScratch& scratch() {
    static PaintScratch kept;
    return kept;
}

}  // namespace

TEST_F(LinePainting, AStandardLineIsABandWithItsSelectionRoundItFadedTowardTheBackground) {
    GLine* l = figures::LineBy(canvas, CONST_PARALLEL, 0, 1, 0);  // the x axis: row 300
    // Column 115 is half way along a tile, clear of the pale dash.
    struct Case {
        bool selected;
        int fade;
        wxColour row294, row295, row297, row303, row305;
    } cases[] = {
        {false, 0, kWhite, kWhite, kGreen, kGreen, kWhite},
        {true, 0, kWhite, kMagenta, kGreen, kGreen, kMagenta},
        {false, 2, kWhite, kWhite, wxColour(159, 255, 159), wxColour(159, 255, 159), kWhite},  // 64 -> 159 on white
        {true, 4, kWhite, kWhite, kWhite, kWhite, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << ", fade " << c.fade);
        l->selected = c.selected;
        l->fade = c.fade;
        const wxImage im = Draw();
        EXPECT_EQ(At(im, 115, 294), c.row294);
        EXPECT_EQ(At(im, 115, 295), c.row295);
        EXPECT_EQ(At(im, 115, 297), c.row297);
        EXPECT_EQ(At(im, 115, 303), c.row303);
        EXPECT_EQ(At(im, 115, 305), c.row305);
    }
}

TEST_F(LinePainting, LinesFindTheirPieceOfTheView) {
    // Through the top-left corner only: one crossing, nothing drawn.
    GLine* corner = figures::LineBy(canvas, CONST_PARALLEL, -1, 1, -7.75);
    EXPECT_FALSE(GeomOf(corner).drawn);
    // A clipped line with one recorded point is drawn across the whole view.
    GPoint* A = figures::FreePoint(canvas, -1, 0.5, "A");
    GLine* one = figures::LineBy(canvas, CONST_PARALLEL, 0, 1, -0.5);
    one->segment = true;
    canvas->AssignIncident(one, A, 0);
    const Ends e = GeomOf(one);
    ASSERT_TRUE(e.drawn);
    EXPECT_DOUBLE_EQ(e.x1, 0);
    EXPECT_DOUBLE_EQ(e.x2, 949);
    EXPECT_DOUBLE_EQ(e.y1, 250);
    // ... and so is its afterimage.
    GLine* copy = canvas->makeLClone(one);
    const Ends c = GeomOf(copy);
    ASSERT_TRUE(c.drawn);
    EXPECT_DOUBLE_EQ(c.x1, 0);
    EXPECT_DOUBLE_EQ(c.x2, 949);
    canvas->deleteLClone(copy);
    // Ends on the border of a 45-degree line move out by the margin (5).
    GLine* diagonal = figures::LineBy(canvas, CONST_PARALLEL, 1, -1, 0);
    const Ends d = GeomOf(diagonal);
    ASSERT_TRUE(d.drawn);
    EXPECT_NEAR(d.x1, 176 - 5 * std::sqrt(0.5), 1e-9);  // leaves through the bottom row at x = 176
    EXPECT_NEAR(d.y1, 599 + 5 * std::sqrt(0.5), 1e-9);
}

TEST_F(LinePainting, ASegmentKeepsItsDrawnEndsForItsAfterimages) {
    ASSERT_EQ(scripttest::Read(canvas, "point A=Pt(-1,0);point B=Pt(2,1);line a=Join(A,B,clipping);"), 1);
    GLine* a = canvas->lnHead;
    GPoint* B = scripttest::PointNamed(canvas, "B");
    ASSERT_TRUE(a->segment);
    ASSERT_GE(a->icCount, 2);
    Ends e = GeomOf(a);
    ASSERT_TRUE(e.drawn);
    EXPECT_DOUBLE_EQ(e.x1, 375);  // A
    EXPECT_DOUBLE_EQ(e.y1, 300);
    EXPECT_DOUBLE_EQ(e.x2, 675);  // B
    EXPECT_DOUBLE_EQ(e.y2, 200);
    EXPECT_DOUBLE_EQ(a->drawX2, 2);  // stored in world units
    // The afterimage copy shows the piece drawn when it was made.
    GLine* copy = canvas->makeLClone(a);
    B->x = R(3);
    B->y = R(2);
    canvas->EvaluateConst(canvas->cnHead);
    e = GeomOf(a);
    EXPECT_DOUBLE_EQ(e.x2, 775);
    const Ends old = GeomOf(copy);
    ASSERT_TRUE(old.drawn);
    EXPECT_DOUBLE_EQ(old.x2, 675);
    EXPECT_DOUBLE_EQ(old.y2, 200);
    // Wholly right of the view: not drawn, and the last drawn ends stay.
    scripttest::PointNamed(canvas, "A")->x = R(6);
    B->x = R(8);
    canvas->EvaluateConst(canvas->cnHead);
    EXPECT_FALSE(GeomOf(a).drawn);
    EXPECT_DOUBLE_EQ(a->drawX2, 3);
    canvas->deleteLClone(copy);
}

TEST_F(LinePainting, CirclesAndArcs) {
    GCircle* whole = canvas->NewCircle(0, 0, 1.0);  // radius 100 px round the centre
    canvas->AssignCircle(whole);
    wxImage im = Draw();
    for (auto [x, y] : {std::pair{575, 300}, {375, 300}, {475, 200}, {475, 400}, {574, 290}})
        EXPECT_NE(At(im, x, y), kWhite) << x << ", " << y;
    EXPECT_EQ(At(im, 475, 300), kWhite);
    // An arc through three recorded points: 0, then 2 and -1 (screen angles,
    // clockwise): from 0 round through 2 to 2 pi - 1, leaving out the piece
    // about -0.5.
    whole->arc = true;
    for (double t : {0.0, 2.0, -1.0}) {
        GPoint* p = canvas->NewPoint(R(std::cos(t)), R(-std::sin(t)));
        p->invisible = true;  // only the arc is looked at
        canvas->AssignPoint(p);
        canvas->AssignIncident(whole, p, 0);
    }
    im = Draw();
    auto onCircle = [&](double t) { return At(im, int(std::floor(475 + 100 * std::cos(t))), int(std::floor(300 + 100 * std::sin(t)))); };
    EXPECT_NE(onCircle(2.0), kWhite);
    EXPECT_NE(onCircle(4.0), kWhite);
    EXPECT_EQ(onCircle(-0.5), kWhite);
    // Under a pixel: nothing at all.
    canvas->DeleteAllCircles(canvas->ccHead);
    canvas->ccHead = nullptr;
    canvas->ccTail = &canvas->ccHead;
    canvas->AssignCircle(canvas->NewCircle(0, 0, 1e-6));
    EXPECT_EQ(Inked(Draw()), 0);
}

TEST_F(LinePainting, AHugeCircleShowsItsVisibleArc) {
    // Radius 1e6 pixels, its top along row 300.
    canvas->AssignCircle(canvas->NewCircle(0, -1e4, 1e8));
    const wxImage im = Draw();
    EXPECT_NE(At(im, 475, 302), kWhite);
    EXPECT_NE(At(im, 10, 302), kWhite);
    EXPECT_EQ(At(im, 475, 310), kWhite);
}

TEST_F(LinePainting, OnlyClosedCurvesJoinTheirLastSampleToTheFirst) {
    ASSERT_EQ(scripttest::Read(canvas, "curve g=Graph(x^2,-0.2,0.2);curve h=ParaCurve(cos(x),sin(x),0,6.28);"), 1);
    GParaCurve* graph = canvas->pcHead;
    GParaCurve* ring = graph->next;
    ASSERT_TRUE(ring);
    EXPECT_TRUE(canvas->IsGraph(graph));
    EXPECT_FALSE(canvas->IsCurveClosed(graph));
    EXPECT_FALSE(canvas->IsGraph(ring));
    EXPECT_TRUE(canvas->IsCurveClosed(ring));
    ring->invisible = true;
    const wxImage im = Draw();
    // The parabola's ends are 40 px apart at row 296: no chord across.
    EXPECT_NE(At(im, 475, 300), kWhite);
    EXPECT_EQ(At(im, 475, 294), kWhite);
    // While the left button is held, squares mark the samples instead.
    canvas->leftHeld = true;
    wxImage marks = Draw();
    EXPECT_EQ(At(marks, 475, 294), kWhite);
    EXPECT_NE(Inked(marks), Inked(im));
    canvas->leftHeld = false;
}

// A line leaves the pen and brush of its last layer selected, as if each
// layer had selected its own, and a held curve's sample marks, drawn next,
// take them: the standard style's pale dash, a 1-pixel pen and a brush of
// its colour.
TEST_F(LinePainting, AHeldCurvesMarksTakeThePenAndBrushTheLineBeforeLeft) {
    ASSERT_EQ(
        scripttest::Read(canvas, "point A=Pt(-2,0);point B=Pt(2,0);line a=Join(A,B);curve g=Graph(x^2+1,-0.2,0.2);"),
        1);
    canvas->leftHeld = true;
    const wxImage im = Draw();
    canvas->leftHeld = false;
    const wxColour paleGreen(192, 255, 192);
    int filled = 0, other = 0;
    // Above the line's band: the curve's marks alone, their edges smoothed
    // toward the white paper.
    for (int y = 150; y < 250; y++)
        for (int x = 0; x < im.GetWidth(); x++) {
            const wxColour c = At(im, x, y);
            filled += c == paleGreen;
            other += !(c.Green() == 255 && c.Red() == c.Blue() && c.Red() >= paleGreen.Red());
        }
    EXPECT_GT(filled, 25);
    EXPECT_EQ(other, 0);
}

// Our cairo routes move a pen by the toolkit's half pixel from the pen's
// width alone, not from whatever pen the DC holds.
TEST(StrokeLayer, APensHalfPixelIsTheToolkits) {
    wxBitmap bmp(8, 8);
    wxMemoryDC dc(bmp);
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    ASSERT_TRUE(gc);
    for (bool enabled : {true, false}) {
        gc->EnableOffset(enabled);
        for (int width = 1; width <= 6; width++) {
            dc.SetPen(wxPen(*wxRED, width));
            EXPECT_EQ(OffsetsPen(*gc, width), gc->ShouldOffset()) << "width " << width << ", offset " << enabled;
        }
    }
}

// Filling a tile grown by half a pixel gives the pixels a 1-pixel pen and
// brush give, where the toolkit's path can take it.
TEST(StrokeLayer, AGrownFillCoversWhatPenAndBrushCover) {
    GLnRgn styles[3];
    styles[0].SetLnRgn(0);   // bands
    styles[1].SetLnRgn(10);  // a self-crossing star
    styles[2].SetLnRgn(15);  // bones
    for (const GLnRgn& style : styles) {
        for (int k = 1; k < style.layerCount; k++) {
            const GRgn& layer = style.layers[k];
            SCOPED_TRACE(testing::Message() << "style " << style.style << " layer " << k);
            // The layer's polygon turned 30 degrees and scaled up, twice.
            std::vector<wxPoint> pts;
            for (int t = 0; t < 2; t++)
                for (int j = 0; j < layer.count; j++) {
                    double x = 4.0 * layer.vertices[j].x + 90 * t, y = 4.0 * layer.vertices[j].y;
                    pts.push_back(wxPoint(int(std::floor(40 + x * 0.866 - y * 0.5)), int(std::floor(60 + x * 0.5 + y * 0.866))));
                }
            auto paint = [&](bool grown) {
                wxBitmap bmp(240, 160);
                {
                    wxMemoryDC dc(bmp);
                    dc.SetBackground(*wxBLACK_BRUSH);
                    dc.Clear();
                    if (grown) {
                        StrokeLayer out(dc, scratch(), Rgb{255, 255, 255}, 0, 1.0);
                        out.Begin(layer);
                        out.Polygon(&pts[0], layer.count);
                        out.Polygon(&pts[layer.count], layer.count);
                        out.End();
                    } else {
                        dc.GetGraphicsContext()->SetAntialiasMode(wxANTIALIAS_NONE);
                        dc.SetPen(wxPen(wxColour(layer.red, layer.green, layer.blue), 1));
                        dc.SetBrush(wxBrush(wxColour(layer.red, layer.green, layer.blue)));
                        dc.DrawPolygon(layer.count, &pts[0], 0, 0, wxWINDING_RULE);
                        dc.DrawPolygon(layer.count, &pts[layer.count], 0, 0, wxWINDING_RULE);
                    }
                }
                return bmp.ConvertToImage();
            };
            const wxImage a = paint(true), b = paint(false);
            // The outline: pen-and-brush pixels beside a background one.
            const wxColour background(0, 0, 0);
            int differ = 0, outline = 0, inkedA = 0, inkedB = 0;
            for (int y = 1; y + 1 < a.GetHeight(); y++)
                for (int x = 1; x + 1 < a.GetWidth(); x++) {
                    differ += At(a, x, y) != At(b, x, y);
                    inkedA += At(a, x, y) != background;
                    if (At(b, x, y) == background) continue;
                    inkedB++;
                    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                        if (At(b, x + dx, y + dy) == background) {
                            outline++;
                            break;
                        }
                }
            EXPECT_GT(outline, 20);
            // Rounding settles a pixel of the outline either way here and
            // there; grown the wrong way (or not at all), the whole outline
            // would go.
            EXPECT_LE(differ, outline * 2 / 3);
            EXPECT_LE(std::abs(inkedA - inkedB), outline / 4);
        }
    }
}

// On a plain image target a layer's grown tiles are filled by our own
// filler; on any other (here: a surface with an offset of its own) cairo
// fills them. Both give the same pixels, tiles overlapping, within a pixel
// of each other, lying flat and running off the target's sides. (Both
// targets end at the same right and bottom sides: cairo's cut at a side
// changes the pixels beside it.)
TEST(StrokeLayer, APlainImageTargetGetsThePixelsCairoGives) {
    GLnRgn styles[3];
    styles[0].SetLnRgn(0);   // bands
    styles[1].SetLnRgn(10);  // a self-crossing star
    styles[2].SetLnRgn(15);  // bones
    constexpr int kWidth = 260, kHeight = 200, kShift = 7;
    auto paint = [&](int shift) {
        wxBitmap bmp(kWidth + shift, kHeight + shift);
        {
            wxMemoryDC dc(bmp);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            cairo_surface_t* surface = cairo_get_target(static_cast<cairo_t*>(dc.GetGraphicsContext()->GetNativeContext()));
            cairo_surface_set_device_offset(surface, shift, shift);
            for (const GLnRgn& style : styles)
                for (int k = 1; k < style.layerCount; k++) {
                    const GRgn& layer = style.layers[k];
                    StrokeLayer out(dc, scratch(), Rgb{0, 0, 0}, 0, 1.0);
                    out.Begin(layer);
                    // Rows of the layer's polygon, turned a little more at each.
                    for (int t = 0; t < 24; t++) {
                        const double turn = 0.02 + 0.27 * t, scale = 1.5 + 0.25 * (t % 5);
                        const double cx = -12 + 12.5 * t, cy = 20 + 6.5 * t + 40 * (k - 1);
                        std::vector<wxPoint> pts;
                        for (int j = 0; j < layer.count; j++) {
                            const double x = scale * layer.vertices[j].x, y = scale * layer.vertices[j].y;
                            pts.push_back(wxPoint(int(std::floor(cx + x * std::cos(turn) - y * std::sin(turn))),
                                                  int(std::floor(cy + x * std::sin(turn) + y * std::cos(turn)))));
                        }
                        out.Polygon(pts.data(), layer.count);
                    }
                    // Where the layer is a band, lines of it too, dashed as
                    // the layer is, steep and shallow, some running off.
                    const BandStroke band = BandOf(layer, 1.0);
                    if (band.ok && out.Strokes())
                        for (int t = 0; t < 12; t++)
                            out.Line(-5 + 3.3 * t, 10 + 17.5 * t, 270 - 9.1 * t, 40 + 11.3 * t + 25 * k, band);
                    out.End();
                }
            cairo_surface_set_device_offset(surface, 0, 0);
        }
        return bmp.ConvertToImage();
    };
    const wxImage ours = paint(0), cairos = paint(kShift);
    int differ = 0, inked = 0;
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++) {
            differ += At(ours, x, y) != At(cairos, x + kShift, y + kShift);
            inked += At(ours, x, y) != wxColour(0, 0, 0);
        }
    EXPECT_GT(inked, kWidth * kHeight / 10);
    EXPECT_EQ(differ, 0);
}

// A plain-line layer's chords give the pixels the toolkit's polylines give
// with the layer's pen: round joins and caps, the half-pixel offset of an
// odd width, crossings blended twice. On a plain image target our own
// smoothing takes each pixel's exact area where cairo samples sub-rows, so
// edges may differ by a few levels (a wrong join, offset or blend would
// differ by far more).
TEST(StrokeLayer, PlainLinesAreStrokedAsTheToolkitStrokesThem) {
    GLnRgn thin;
    thin.SetLnRgn(16);
    const GRgn& layer = thin.layers[1];
    ASSERT_TRUE(layer.IsPlainLine());
    // Chords of two crossing circles, one cut open, and a line across both.
    std::vector<std::vector<wxPoint>> polylines;
    for (int c = 0; c < 2; c++) {
        std::vector<wxPoint> chords;
        // A closed ring of short chords; an open one of long chords,
        // sharply joined.
        const int perTurn = c == 0 ? 24 : 7, steps = c == 0 ? 24 : 5;
        for (int i = 0; i <= steps; i++) {
            const double a = 2 * M_PI * i / perTurn, r = 45 + 30 * c;
            chords.push_back(wxPoint(int(std::floor(90 + 50 * c + r * std::cos(a))), int(std::floor(80 + r * std::sin(a)))));
        }
        polylines.push_back(chords);
    }
    polylines.push_back({wxPoint(-2, 150), wxPoint(241, 17)});
    for (double emphasis : {1.0, 1.2000000000000002, 1.5}) {
        SCOPED_TRACE(emphasis);
        auto paint = [&](bool ours) {
            wxBitmap bmp(240, 160);
            {
                wxMemoryDC dc(bmp);
                dc.SetBackground(*wxWHITE_BRUSH);
                dc.Clear();
                const wxColour colour(layer.red, layer.green, layer.blue);
                if (ours) {
                    StrokeLayer out(dc, scratch(), Rgb{255, 255, 255}, 0, emphasis);
                    out.Begin(layer);
                    for (const auto& p : polylines)
                        for (size_t i = 1; i < p.size(); i++) out.Chord(p[i - 1], p[i]);
                    out.End();
                } else {
                    dc.SetPen(wxPen(colour, PlainLineWidth(emphasis)));
                    for (const auto& p : polylines) dc.DrawLines(int(p.size()), p.data());
                }
            }
            return bmp.ConvertToImage();
        };
        const wxImage ours = paint(true), toolkits = paint(false);
        int differ = 0, inked = 0;
        long levels = 0;
        for (int y = 0; y < ours.GetHeight(); y++)
            for (int x = 0; x < ours.GetWidth(); x++) {
                const unsigned char* o = ours.GetData() + 3 * (y * ours.GetWidth() + x);
                const unsigned char* t = toolkits.GetData() + 3 * (y * ours.GetWidth() + x);
                int most = 0;
                for (int c = 0; c < 3; c++) most = std::max(most, std::abs(o[c] - t[c]));
                differ += most > 20;
                if (At(toolkits, x, y) != kWhite) {
                    inked++;
                    levels += most;
                }
            }
        EXPECT_GT(inked, 1000);
        EXPECT_EQ(differ, 0);
        EXPECT_LT(double(levels) / std::max(inked, 1), 2.0);
    }
}

// A rectangle layer drawn as one dashed band covers what its tiles cover,
// the tiles each filled grown by half a pixel: along a line at any slope,
// every pixel on which the two disagree lies on the edge of what both cover.
// Round a circle the band follows the circle itself (its tiles are chords,
// a small circle's a crooked polygon): every pixel within the band's two
// edges, and as many as the band's area.
TEST(StrokeLayer, ABandCoversWhatItsTilesCover) {
    GLnRgn standard;
    standard.SetLnRgn(0);
    const wxColour black(0, 0, 0);
    auto paint = [](const std::function<void(StrokeLayer&)>& draw) {
        wxBitmap bmp(300, 300);
        {
            wxMemoryDC dc(bmp);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            StrokeLayer out(dc, scratch(), Rgb{0, 0, 0}, 0, 1.0);
            draw(out);
        }
        return bmp.ConvertToImage();
    };
    for (int k = 0; k < standard.layerCount; k++) {
        const GRgn& layer = standard.layers[k];
        const BandStroke band = BandOf(layer, 1.0);
        ASSERT_TRUE(band.ok);
        for (double theta : {0.0, 0.3, M_PI / 2, 2.4}) {
            SCOPED_TRACE(testing::Message() << "layer " << k << ", line at " << theta);
            const double c = std::cos(theta), s = std::sin(theta), x1 = 150 - 120 * c, y1 = 150 - 120 * s;
            const LineTiles tiles = TilesAlong(240, layer.period);
            const wxImage stroked = paint([&](StrokeLayer& out) {
                ASSERT_TRUE(out.Strokes());
                out.Begin(layer);
                const double from = band.lead,
                             to = (tiles.count - 1) * layer.period + BandEndInLastTile(band, tiles.lastLength, true);
                const double ox = x1 - s * band.across, oy = y1 + c * band.across;
                out.Line(ox + c * from, oy + s * from, ox + c * to, oy + s * to, band);
                out.End();
            });
            const wxImage tiled = paint([&](StrokeLayer& out) {
                out.Begin(layer);
                for (int i = 0; i < tiles.count; i++) {
                    wxPoint pts[4];
                    for (int j = 0; j < 4; j++) {
                        double u = layer.vertices[j].x;
                        if (i == tiles.count - 1) u = std::min(u, tiles.lastLength);
                        const double along = i * layer.period + u, across = layer.vertices[j].y;
                        pts[j] = wxPoint(ScreenInt(x1 + c * along - s * across), ScreenInt(y1 + s * along + c * across));
                    }
                    out.Polygon(pts, 4);
                }
                out.End();
            });
            auto inked = [&](const wxImage& im, int x, int y) { return At(im, x, y) != black; };
            int ink = 0, stray = 0;
            for (int y = 2; y < 298; y++)
                for (int x = 2; x < 298; x++) {
                    ink += inked(tiled, x, y);
                    if (inked(stroked, x, y) == inked(tiled, x, y)) continue;
                    // Tile vertices are floored to whole pixels, so a sloping
                    // dash's end may move by a pixel either way.
                    bool edge = false;
                    for (int dy = -2; dy <= 2; dy++)
                        for (int dx = -2; dx <= 2; dx++)
                            edge |= inked(stroked, x + dx, y + dy) && inked(tiled, x + dx, y + dy);
                    stray += !edge;
                }
            EXPECT_GT(ink, 300);
            EXPECT_EQ(stray, 0);
        }
        for (double r : {12.0, 60.0, 130.0}) {
            SCOPED_TRACE(testing::Message() << "layer " << k << ", circle of radius " << r);
            const BandStroke arcBand = ArcBandOf(band, r);
            ASSERT_TRUE(arcBand.ok);
            const double m = r + arcBand.across;
            const wxImage stroked = paint([&](StrokeLayer& out) {
                out.Begin(layer);
                out.Arc(150, 150, m, arcBand.lead / m, 2 * M_PI + arcBand.trail / m, arcBand);
                out.End();
            });
            // Pixel centres lie half a pixel right of and below their
            // corners; a thin pen's drawing, tiles' and bands' alike, moves
            // half a pixel more: the circle's centre is the corner (151, 151).
            int ink = 0, outside = 0;
            for (int y = 0; y < 300; y++)
                for (int x = 0; x < 300; x++) {
                    if (At(stroked, x, y) == black) continue;
                    ink++;
                    const double d = std::hypot(x - 150.5, y - 150.5);
                    outside += std::fabs(d - m) > arcBand.width / 2 + 0.75;
                }
            const double area = 2 * M_PI * m * arcBand.width * std::min(1.0, arcBand.on / arcBand.period);
            EXPECT_EQ(outside, 0);
            EXPECT_NEAR(ink, area, 0.12 * area);
        }
    }
}
