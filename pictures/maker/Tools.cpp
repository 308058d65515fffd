// Toolbar pictures (24 x 24) and the window icon (32 x 32). Every shape has a
// dark ink outline, so a picture still reads when the toolbar greys it out;
// points are the same little balls the figure shows.

#include <cmath>
#include <functional>

#include <wx/font.h>

#include "Draw.h"

namespace maker {

namespace {

// Draws each toolbar picture with its own function on a 24-pixel sheet, plus one larger window
// icon. The picture functions are built from a few helpers that put a coloured shape over a wider
// dark one, so the dark part remains as a rim. Within a picture the order of calls decides what
// lies on top. makeTools runs through a table of these functions and names each result by its
// index, so the order of the table is part of the contract.
const Rgb kInk{56, 44, 78};
const Rgb kRed{236, 62, 84}, kBlue{58, 130, 232}, kGreen{56, 180, 80}, kYellow{252, 196, 40};
const Rgb kOrange{255, 148, 48}, kPurple{156, 92, 220}, kPaper{255, 253, 246}, kGrey{150, 160, 186};

// The ink line is 2 wider than the colour, which leaves 1 pixel of rim along each side.
void inkLine(wxGraphicsContext& gc, double x0, double y0, double x1, double y1, Rgb c, double w = 2.2) {
    line(gc, x0, y0, x1, y1, kInk, w + 2);
    line(gc, x0, y0, x1, y1, c, w);
}

void inkStroke(wxGraphicsContext& gc, const wxGraphicsPath& path, Rgb c, double w = 2.2) {
    // An open path should only be stroked, so the brush is cleared, and the ink has to go first or
    // it would hide the colour.
    gc.SetBrush(wxNullBrush);
    setPen(gc, kInk, w + 2);
    gc.StrokePath(path);
    setPen(gc, c, w);
    gc.StrokePath(path);
}

// Here fill and outline come from a single DrawPath, and the outline is centred on the path: half
// of w falls outside the shape.
void inkFill(wxGraphicsContext& gc, const wxGraphicsPath& path, const wxGraphicsBrush& brush, double w = 1.3) {
    setPen(gc, kInk, w);
    gc.SetBrush(brush);
    gc.DrawPath(path);
}

void inkFill(wxGraphicsContext& gc, const wxGraphicsPath& path, Rgb c, double w = 1.3) {
    inkFill(gc, path, solid(gc, c), w);
}

// The gradient runs between two points given in the current coordinates, so under a rotation it
// turns with the shape.
wxGraphicsBrush glossy(wxGraphicsContext& gc, double x0, double y0, double x1, double y1, Rgb c) {
    return gc.CreateLinearGradientBrush(x0, y0, x1, y1, col(lighter(c, 0.45)), col(c));
}

void dot(wxGraphicsContext& gc, double x, double y, Rgb c, double r = 2.8) {
    // The ink disc is 1.1 larger than the ball, so a dot takes up r + 1.1 in every direction.
    fillCircle(gc, x, y, r + 1.1, kInk);
    wxGraphicsGradientStops stops(col(lighter(c, 0.7)), col(c));
    fillCircle(gc, x, y, r, gc.CreateRadialGradientBrush(x - 0.4 * r, y - 0.4 * r, x, y, 1.2 * r, stops));
}

wxGraphicsPath polygon(wxGraphicsContext& gc, std::initializer_list<wxPoint2DDouble> pts) {
    wxGraphicsPath p = gc.CreatePath();
    bool first = true;
    for (auto& q : pts) {
        // The first point has to open the path; the rest are joined to it, and CloseSubpath adds
        // the last side.
        if (first) p.MoveToPoint(q);
        else p.AddLineToPoint(q);
        first = false;
    }
    p.CloseSubpath();
    return p;
}

// A filled arrow head with its tip at (x, y), pointing along angle a.
void arrowHead(wxGraphicsContext& gc, double x, double y, double a, double size, Rgb c) {
    // The base lies size behind the tip and is 0.6 size wide to each side. For the tip (23, 17), a
    // = 0 and size 4, the corners are (19, 19.4) and (19, 14.6). With y pointing down, -pi / 2
    // points up.
    double bx = x - size * std::cos(a), by = y - size * std::sin(a);
    double px = -std::sin(a) * size * 0.6, py = std::cos(a) * size * 0.6;
    inkFill(gc, polygon(gc, {{x, y}, {bx + px, by + py}, {bx - px, by - py}}), c, 1.2);
}

void sparkle(wxGraphicsContext& gc, double x, double y, double r, Rgb c) {
    inkFill(gc, starPath(gc, x, y, r, r * 0.42, 4, 0), c, 1.1);
}

void ringShape(wxGraphicsContext& gc, double x, double y, double r, Rgb c, double w = 2.2) {
    ringCircle(gc, x, y, r, kInk, w + 2);
    ringCircle(gc, x, y, r, c, w);
}

// ---- the pictures, in the toolbar's order ----

void fileNew(wxGraphicsContext& gc) {
    wxGraphicsPath paper = polygon(gc, {{5, 2.5}, {14.5, 2.5}, {19.5, 7.5}, {19.5, 21.5}, {5, 21.5}});
    inkFill(gc, paper, gc.CreateLinearGradientBrush(5, 2, 19, 21, col(kPaper), col({226, 232, 246})));
    inkFill(gc, polygon(gc, {{14.5, 2.5}, {14.5, 7.5}, {19.5, 7.5}}), {206, 214, 236}, 1.1);
    // The comparison counts as 1 for the last rule only, so it ends at 12.5 instead of 15.5 and
    // leaves room for the sparkle.
    for (int i = 0; i < 3; i++) line(gc, 7.5, 10.5 + 3 * i, 15.5 - 3 * (i == 2), 10.5 + 3 * i, {190, 200, 226}, 1.2);
    sparkle(gc, 17.5, 17.5, 6, kYellow);
}

void folderBack(wxGraphicsContext& gc) {
    inkFill(gc, polygon(gc, {{2.5, 4.5}, {9, 4.5}, {11, 6.5}, {20.5, 6.5}, {20.5, 20.5}, {2.5, 20.5}}), {232, 160, 40});
}

void fileOpen(wxGraphicsContext& gc) {
    // Back, paper, then front flap: this order makes the sheet look tucked into the folder.
    folderBack(gc);
    gc.PushState();
    gc.Translate(12, 11);
    gc.Rotate(-0.12);
    inkFill(gc, roundRectPath(gc, -6.5, -4.5, 13, 10, 1), kPaper, 1.1);
    line(gc, -4, -1.5, 4, -1.5, {190, 200, 226}, 1.2);
    line(gc, -4, 1.5, 3, 1.5, {190, 200, 226}, 1.2);
    // The front flap is given in picture coordinates, so the paper's tilt must be undone first.
    gc.PopState();
    inkFill(gc, polygon(gc, {{5.5, 11.5}, {23, 11.5}, {19.5, 20.5}, {2.5, 20.5}}),
            glossy(gc, 0, 11, 0, 21, {255, 200, 60}));
}

void fileSave(wxGraphicsContext& gc) {
    // The tray goes first, so the arrow's tip at y = 15.5 lies over its upper edge at 12.5.
    inkFill(gc, roundRectPath(gc, 3, 12.5, 18, 9, 2), glossy(gc, 0, 12, 0, 22, kBlue));
    line(gc, 7, 17, 17, 17, {30, 80, 170}, 2);
    inkFill(gc, polygon(gc, {{9.5, 1.5}, {14.5, 1.5}, {14.5, 8}, {18.5, 8}, {12, 15.5}, {5.5, 8}, {9.5, 8}}),
            glossy(gc, 6, 0, 18, 16, kGreen));
}

void filePrint(wxGraphicsContext& gc) {
    inkFill(gc, polygon(gc, {{6.5, 2.5}, {17.5, 2.5}, {17.5, 9}, {6.5, 9}}), kPaper, 1.1);
    inkFill(gc, roundRectPath(gc, 2.5, 8.5, 19, 9, 2.5), glossy(gc, 0, 8, 0, 18, {140, 160, 210}));
    fillCircle(gc, 18.5, 11.5, 1.3, kGreen);
    // The printed sheet covers the lower part of the printer body, while the blank one above was
    // drawn before the body and slips behind it.
    inkFill(gc, polygon(gc, {{6.5, 14.5}, {17.5, 14.5}, {17.5, 22}, {6.5, 22}}), kPaper, 1.1);
    fillCircle(gc, 9.5, 18, 1.6, kRed);
    fillCircle(gc, 12.5, 18, 1.6, kYellow);
    fillCircle(gc, 15.5, 18, 1.6, kBlue);
}

void moveArrows(wxGraphicsContext& gc, double cx, double cy, double s, Rgb c, Rgb ballColour) {
    // The shafts reach 6 s and the heads start at 10 s - 5 s = 5 s, so they overlap without a gap.
    // Line widths do not scale with s.
    inkLine(gc, cx - 6 * s, cy, cx + 6 * s, cy, c, 2.2);
    inkLine(gc, cx, cy - 6 * s, cx, cy + 6 * s, c, 2.2);
    for (int i = 0; i < 4; i++) {
        double a = i * M_PI / 2;
        arrowHead(gc, cx + 10 * s * std::cos(a), cy + 10 * s * std::sin(a), a, 5 * s, c);
    }
    dot(gc, cx, cy, ballColour, 3.2 * s);
}

void modeMove(wxGraphicsContext& gc) { moveArrows(gc, 12, 12, 1, kOrange, kRed); }

void modePoint(wxGraphicsContext& gc) {
    dot(gc, 11, 13, kRed, 6.5);
    fillCircle(gc, 8.6, 10.4, 1.8, {255, 255, 255});
    sparkle(gc, 19, 5, 4, kYellow);
}

void modeLine(wxGraphicsContext& gc) {
    inkLine(gc, 1.5, 19.5, 22.5, 4.5, kBlue);
    // Both dots are worked out by hand to lie on the line: at x = 7.5 its y is 19.5 - 6 * 15 / 21,
    // about 15.2. If the line moves, the dots must follow.
    dot(gc, 7.5, 15.2, kRed);
    dot(gc, 16.5, 8.8, kRed);
}

void chevron(wxGraphicsContext& gc, double x, double y, double a) {
    double s = 2.6;
    wxGraphicsPath p = gc.CreatePath();
    // Both arms start s behind the point and s to either side, so they open at a right angle.
    p.MoveToPoint(x - s * std::cos(a) - s * std::sin(a), y - s * std::sin(a) + s * std::cos(a));
    p.AddLineToPoint(x, y);
    p.AddLineToPoint(x - s * std::cos(a) + s * std::sin(a), y - s * std::sin(a) - s * std::cos(a));
    gc.SetBrush(wxNullBrush);
    setPen(gc, kInk, 1.5);
    gc.StrokePath(p);
}

void modeParallel(wxGraphicsContext& gc) {
    inkLine(gc, 1.5, 13.5, 13.5, 1.5, kBlue);
    inkLine(gc, 10.5, 22.5, 22.5, 10.5, kGreen);
    // The chevrons point along the lines and sit on them: x + y is 33 on the green line and 15 on
    // the blue one.
    chevron(gc, 17.8, 15.2, -M_PI / 4);
    chevron(gc, 8.8, 6.2, -M_PI / 4);
}

void modePerp(wxGraphicsContext& gc) {
    inkLine(gc, 1.5, 18.5, 22.5, 18.5, kBlue);
    inkLine(gc, 11, 18.5, 11, 3, kRed);
    setPen(gc, kInk, 1.2);
    gc.SetBrush(solid(gc, {255, 236, 140}));
    gc.DrawRectangle(12.5, 12.5, 4.5, 4.5);
    // Covers the place where the two lines meet.
    dot(gc, 11, 18.5, kYellow, 2.4);
}

void modeMid(wxGraphicsContext& gc) {
    inkLine(gc, 3, 17, 21, 7, kBlue);
    // One tick across each half of the segment, at right angles to it, marks the halves as equal.
    // The red dot at (12, 12) is the exact middle of (3, 17) and (21, 7).
    line(gc, 6.5, 11.5, 8.8, 15.6, kInk, 1.5);
    line(gc, 15.2, 6.6, 17.5, 10.7, kInk, 1.5);
    dot(gc, 3.5, 16.7, kBlue, 2.3);
    dot(gc, 20.5, 7.3, kBlue, 2.3);
    dot(gc, 12, 12, kRed, 3.4);
}

void modeCircle(wxGraphicsContext& gc) {
    ringShape(gc, 12, 12, 9.3, kBlue, 2);
    line(gc, 12, 12, 18.6, 5.4, kInk, 1.4);
    // 6.6 across and 6.6 up from the centre is a distance of about 9.3, the ring's radius, so the
    // dot sits on the circle.
    dot(gc, 18.6, 5.4, kGreen, 2.3);
    dot(gc, 12, 12, kRed, 2.8);
}

wxGraphicsPath arcPath(wxGraphicsContext& gc, double x, double y, double r, double a0, double a1) {
    wxGraphicsPath p = gc.CreatePath();
    // Clockwise is the direction of growing angles here, so the arc always runs straight from a0
    // to a1 and never the long way round.
    p.AddArc(x, y, r, a0, a1, a1 > a0);
    return p;
}

void modeBisector(wxGraphicsContext& gc) {
    double vx = 3, vy = 20, a = -M_PI * 0.3;
    inkLine(gc, vx, vy, 22.5, vy, kBlue);
    // The second arm stands at 2a and the red line at a, so the line halves the angle for whatever
    // a is chosen: 108 and 54 degrees now.
    inkLine(gc, vx, vy, vx + 19 * std::cos(2 * a), vy + 19 * std::sin(2 * a), kBlue);
    inkLine(gc, vx, vy, vx + 19 * std::cos(a), vy + 19 * std::sin(a), kRed, 2);
    gc.SetBrush(wxNullBrush);
    setPen(gc, kOrange, 1.6);
    // The small offsets hold the two arcs clear of the arms and of the red line between them.
    gc.StrokePath(arcPath(gc, vx, vy, 9, a + 0.1, -0.05));
    gc.StrokePath(arcPath(gc, vx, vy, 9, 2 * a + 0.05, a - 0.1));
    dot(gc, vx, vy, kYellow, 2.2);
}

void modeSelect(wxGraphicsContext& gc) {
    ringCircle(gc, 7, 7, 5.6, {255, 220, 60}, 2.2);
    dot(gc, 7, 7, kRed, 3.3);
    inkFill(gc, polygon(gc, {{10, 9}, {10, 22}, {13.3, 18.8}, {16, 23}, {18.4, 21.8}, {15.8, 17.6}, {20.3, 17.6}}),
            kPaper, 1.4);
}

void modeMeet(wxGraphicsContext& gc) {
    // Both lines have (12, 12) as their midpoint, which is where the dot goes.
    inkLine(gc, 1.5, 5.7, 22.5, 18.3, kBlue);
    inkLine(gc, 1.5, 19.4, 22.5, 4.6, kGreen);
    dot(gc, 12, 12, kRed, 3.6);
}

void modeGraph(wxGraphicsContext& gc) {
    line(gc, 2, 17, 21, 17, kInk, 1.5);
    arrowHead(gc, 23, 17, 0, 4, kInk);
    line(gc, 7, 22.5, 7, 3, kInk, 1.5);
    arrowHead(gc, 7, 1, -M_PI / 2, 4, kInk);
    wxGraphicsPath p = gc.CreatePath();
    for (int i = 0; i <= 24; i++) {
        // A parabola sampled at 25 points. Since y grows downward, its lowest point is (12.5,
        // 19.5), below the axis at 17, and it rises to about 5 at x = 4.
        double x = 4 + 16.5 * i / 24.0, y = 19.5 - 0.2 * (x - 12.5) * (x - 12.5);
        if (i == 0) p.MoveToPoint(x, y);
        else p.AddLineToPoint(x, y);
    }
    inkStroke(gc, p, kOrange, 2.2);
}

void modeClipping(wxGraphicsContext& gc) {
    // setPen is only ever given a colour, a width and an alpha here, so the dashed pen is built by
    // hand.
    wxGraphicsPenInfo dash(col(kGrey));
    dash.Width(1.4).Style(wxPENSTYLE_SHORT_DASH);
    gc.SetPen(gc.CreatePen(dash));
    gc.StrokeLine(1, 20.2, 23, 3.8);
    // The ends of the blue piece are chosen on the dashed line, so it reads as a part cut out of
    // it.
    inkLine(gc, 6, 16.5, 18, 7.5, kBlue, 2.6);
    dot(gc, 6, 16.5, kRed);
    dot(gc, 18, 7.5, kRed);
}

void modeInvisible(wxGraphicsContext& gc) {
    wxGraphicsPath eye = gc.CreatePath();
    eye.MoveToPoint(1.5, 12);
    eye.AddCurveToPoint(6, 4.5, 18, 4.5, 22.5, 12);
    eye.AddCurveToPoint(18, 19.5, 6, 19.5, 1.5, 12);
    eye.CloseSubpath();
    inkFill(gc, eye, kPaper, 1.4);
    fillCircle(gc, 12, 12, 4.4, kInk);
    fillCircle(gc, 12, 12, 3.5, kBlue);
    fillCircle(gc, 12, 12, 1.7, kInk);
    fillCircle(gc, 10.8, 10.8, 1.0, {255, 255, 255});
    // The stroke goes last, to cross out the finished eye.
    inkLine(gc, 4, 21, 20, 3, kRed, 2.4);
}

void modeAxis(wxGraphicsContext& gc) {
    // The shaft stops at 19 and the head of size 5 starts at 18, so they overlap by one pixel; the
    // upright axis does the same between 5 and 6.
    inkLine(gc, 1.5, 14, 19, 14, kRed, 2);
    arrowHead(gc, 23, 14, 0, 5, kRed);
    inkLine(gc, 9, 22.5, 9, 5, kBlue, 2);
    arrowHead(gc, 9, 1, -M_PI / 2, 5, kBlue);
    for (double t : {4.0, 14.0}) line(gc, t, 12, t, 16, kInk, 1.3);
    for (double t : {9.5, 19.0}) line(gc, 7, t, 11, t, kInk, 1.3);
}

void modeTangent(wxGraphicsContext& gc) {
    double cx = 10, cy = 14, r = 7.5, a = -M_PI / 4;
    ringShape(gc, cx, cy, r, kBlue);
    // The touching point and the direction at right angles to the radius are both computed from a,
    // so the line stays a tangent if the circle or a changes. At -45 degrees the point is about
    // (15.3, 8.7).
    double tx = cx + r * std::cos(a), ty = cy + r * std::sin(a);
    double dx = std::cos(a + M_PI / 2), dy = std::sin(a + M_PI / 2);
    inkLine(gc, tx - 13 * dx, ty - 13 * dy, tx + 13 * dx, ty + 13 * dy, kRed);
    dot(gc, tx, ty, kYellow, 2.6);
}

void modeText(wxGraphicsContext& gc) {
    inkFill(gc, roundRectPath(gc, 2.5, 2.5, 19, 19, 4), gc.CreateLinearGradientBrush(0, 2, 0, 22, col(kPaper),
                                                                                      col({236, 240, 255})));
    wxFont font(wxFontInfo(13).Bold().Family(wxFONTFAMILY_SWISS));
    gc.SetFont(font, col({200, 50, 90}));
    // Written as UTF-8 bytes and decoded explicitly, so the result does not depend on the source
    // encoding or the locale.
    wxString text = wxString::FromUTF8("\xe3\x81\x82");  // the first kana a child writes
    double w, h;
    // The size is measured with the font set above, so SetFont has to come first. Half the width
    // and height are then taken off the centre.
    gc.GetTextExtent(text, &w, &h);
    gc.DrawText(text, 12 - w / 2, 12 - h / 2);
}

void modeCompass(wxGraphicsContext& gc) {
    // The needle stands at the left; the circle it draws sweeps round below the pencil.
    inkStroke(gc, arcPath(gc, 3.5, 16.5, 14, -0.42, 0.5), kBlue, 1.8);
    inkLine(gc, 9, 2.5, 3.5, 15, {170, 178, 200}, 2.2);
    inkLine(gc, 9, 2.5, 14, 10, {170, 178, 200}, 2.2);
    inkFill(gc, polygon(gc, {{12.4, 9.6}, {15.2, 7.8}, {18.4, 12.6}, {17.6, 14.6}}), kYellow, 1.2);
    fillCircle(gc, 17.6, 14, 0.9, kInk);
    dot(gc, 3.5, 16.5, kRed, 2);
    // The hinge is drawn over the tops of both legs to hide where they join.
    fillCircle(gc, 9, 2.8, 2.5, kInk);
    fillCircle(gc, 9, 2.8, 1.5, kRed);
}

void turnArrow(wxGraphicsContext& gc, bool back) {
    gc.PushState();
    if (!back) {
        // Mirrors the picture for redo: x becomes 24 - x, so one set of numbers serves both
        // arrows.
        gc.Translate(24, 0);
        gc.Scale(-1, 1);
    }
    Rgb c = back ? Rgb{40, 170, 160} : Rgb{255, 140, 40};
    wxGraphicsPath p = gc.CreatePath();
    // Runs counter-clockwise from the lower right over the top to just above the left end.
    p.AddArc(12.5, 14, 7, M_PI * 0.25, -M_PI * 0.95, false);
    inkStroke(gc, p, c, 3);
    // The end of the arc, about (5.6, 12.9), computed with the same centre, radius and angle so
    // that the head stays attached. The head points straight down.
    double ex = 12.5 + 7 * std::cos(-M_PI * 0.95), ey = 14 + 7 * std::sin(-M_PI * 0.95);
    inkFill(gc, polygon(gc, {{ex - 4.3, ey - 1.3}, {ex + 4.3, ey - 1.3}, {ex - 0.3, ey + 5.5}}), c, 1.2);
    gc.PopState();
}

void modeUndo(wxGraphicsContext& gc) { turnArrow(gc, true); }
void modeRedo(wxGraphicsContext& gc) { turnArrow(gc, false); }

void modeOrbit(wxGraphicsContext& gc) {
    const double trail[][2] = {{2.5, 21}, {4.5, 17}, {7, 13.8}, {10.2, 12.3}, {13.5, 12}, {16.5, 10.5}};
    for (int i = 0; i < 6; i++) {
        // The trail grows from 1.2 to 2.1 towards the ball, and i / 6.0 changes the colour in the
        // same order.
        double r = 1.2 + 0.18 * i;
        fillCircle(gc, trail[i][0], trail[i][1], r + 0.8, kInk);
        fillCircle(gc, trail[i][0], trail[i][1], r, mix({210, 190, 250}, kPurple, i / 6.0));
    }
    dot(gc, 19.3, 6.3, kRed, 3.6);
}

void modeCircleBy3(wxGraphicsContext& gc) {
    ringShape(gc, 12, 12, 8.6, kBlue);
    const double at[3] = {-M_PI * 0.55, M_PI * 0.12, M_PI * 0.82};
    const Rgb cs[3] = {kRed, kGreen, kYellow};
    // Placed by angle on the ring's own centre and radius, so the points lie exactly on it.
    for (int i = 0; i < 3; i++) dot(gc, 12 + 8.6 * std::cos(at[i]), 12 + 8.6 * std::sin(at[i]), cs[i], 2.7);
}

void modeAngle(wxGraphicsContext& gc) {
    double vx = 3, vy = 20, a = -0.95;
    wxGraphicsPath wedge = gc.CreatePath();
    wedge.MoveToPoint(vx, vy);
    // Starting at the vertex makes a slice: one edge out to the arc, the arc up to a, and the
    // closing edge back. The arms drawn afterwards use the same a and cover both straight edges.
    wedge.AddArc(vx, vy, 10, 0, a, false);
    wedge.CloseSubpath();
    inkFill(gc, wedge, {255, 196, 90}, 1.2);
    inkLine(gc, vx, vy, 22.5, vy, kBlue);
    inkLine(gc, vx, vy, vx + 20 * std::cos(a), vy + 20 * std::sin(a), kBlue);
    dot(gc, vx, vy, kRed, 2.4);
}

// A protractor at the foot of the new line: the angle is set, not measured.
void modeLineWithAngle(wxGraphicsContext& gc) {
    double vx = 12, vy = 19, a = -M_PI * 0.3;
    wxGraphicsPath half = gc.CreatePath();
    // From pi to 2 pi clockwise passes over the top, giving the upper half disc.
    half.AddArc(vx, vy, 10, M_PI, 2 * M_PI, true);
    half.CloseSubpath();
    inkFill(gc, half, {255, 240, 170}, 1.2);
    // A tick every 30 degrees; 0 and 6 are left out because they would fall on the base line.
    for (int i = 1; i < 6; i++) {
        double t = M_PI + i * M_PI / 6;
        line(gc, vx + 10 * std::cos(t), vy + 10 * std::sin(t), vx + 7.8 * std::cos(t), vy + 7.8 * std::sin(t), kInk,
             1);
    }
    inkLine(gc, 1.5, vy, 22.5, vy, kGrey, 2);
    // The line starts 6 behind the vertex, so it visibly passes through the point.
    inkLine(gc, vx - 6 * std::cos(a), vy - 6 * std::sin(a), vx + 14 * std::cos(a), vy + 14 * std::sin(a), kRed);
    dot(gc, vx, vy, kYellow, 2.4);
}

void modeEraser(wxGraphicsContext& gc) {
    wxGraphicsPenInfo trail(col({206, 196, 226}));
    trail.Width(2.2).Style(wxPENSTYLE_DOT);
    gc.SetPen(gc.CreatePen(trail));
    gc.StrokeLine(2, 21.5, 13, 21.5);
    gc.PushState();
    gc.Translate(14, 12);
    gc.Rotate(-0.6);
    inkFill(gc, roundRectPath(gc, -9, -4.5, 18, 9, 2.2), glossy(gc, 0, -5, 0, 5, {255, 150, 176}), 1.4);
    gc.SetPen(wxNullPen);
    gc.SetBrush(glossy(gc, 0, -5, 0, 5, kBlue));
    // The band has no pen and stays just short of the body's edge at 4.5, so the ink outline of
    // the eraser remains visible.
    gc.DrawRectangle(1.5, -3.85, 5, 7.7);
    line(gc, 1.5, -4, 1.5, 4, kInk, 1.1);
    line(gc, 6.5, -4, 6.5, 4, kInk, 1.1);
    gc.PopState();
}

void modeImage(wxGraphicsContext& gc) {
    inkFill(gc, roundRectPath(gc, 1.5, 3.5, 21, 17, 2), {186, 120, 64}, 1.3);
    gc.SetPen(wxNullPen);
    gc.SetBrush(gc.CreateLinearGradientBrush(0, 6, 0, 18, col({140, 206, 255}), col({214, 240, 255})));
    gc.DrawRectangle(4, 6, 16, 12);
    fillCircle(gc, 16, 9.5, 2.3, {255, 90, 70});
    gc.SetBrush(solid(gc, kGreen));
    // Both hills stand on y = 18, the bottom of the sky, and keep within its sides at 4 and 20.
    // The nearer one comes second and overlaps the first.
    gc.FillPath(polygon(gc, {{4, 18}, {9.5, 10.5}, {15, 18}}));
    gc.SetBrush(solid(gc, {40, 150, 70}));
    gc.FillPath(polygon(gc, {{10, 18}, {15, 13}, {20, 18}}));
}

void modeBracket(wxGraphicsContext& gc) {
    inkLine(gc, 4, 19.5, 20, 19.5, kBlue, 2);
    dot(gc, 4, 19.5, kRed, 2.4);
    dot(gc, 20, 19.5, kRed, 2.4);
    wxGraphicsPath brace = gc.CreatePath();
    // The brace is symmetric about x = 12, with its point at y = 6; an x on the left has its
    // partner at 24 - x.
    brace.MoveToPoint(3.5, 14.5);
    brace.AddQuadCurveToPoint(3.5, 10.5, 7.5, 10.5);
    brace.AddLineToPoint(9.5, 10.5);
    brace.AddQuadCurveToPoint(12, 10.5, 12, 6);
    brace.AddQuadCurveToPoint(12, 10.5, 14.5, 10.5);
    brace.AddLineToPoint(16.5, 10.5);
    brace.AddQuadCurveToPoint(20.5, 10.5, 20.5, 14.5);
    inkStroke(gc, brace, kPurple, 2);
}

void magnifier(wxGraphicsContext& gc, bool in) {
    // The handle goes first so that the dark disc of the lens covers its upper end.
    inkLine(gc, 14.5, 14.5, 21, 21, {186, 120, 64}, 3.4);
    fillCircle(gc, 10, 10, 7.6, kInk);
    fillCircle(gc, 10, 10, 6.5, {200, 206, 226});
    fillCircle(gc, 10, 10, 5.2, gc.CreateLinearGradientBrush(4, 4, 16, 16, col({236, 248, 255}), col({160, 214, 250})));
    Rgb sign = in ? Rgb{30, 150, 60} : Rgb{210, 50, 70};
    line(gc, 7, 10, 13, 10, sign, 2.4);
    if (in) line(gc, 10, 7, 10, 13, sign, 2.4);
}

void zoomIn(wxGraphicsContext& gc) { magnifier(gc, true); }
void zoomOut(wxGraphicsContext& gc) { magnifier(gc, false); }

void property(wxGraphicsContext& gc) {
    wxGraphicsPath gear = gc.CreatePath();
    const int teeth = 8;
    for (int i = 0; i < 4 * teeth; i++) {
        // There are 32 corners, four to a tooth, 11.25 degrees apart. Taking off half a step
        // centres the first tooth on angle 0, with corners at -5.6 and 5.6 degrees.
        double a = (i - 0.5) * 2 * M_PI / (4 * teeth);
        // Two corners at radius 10 form the top of a tooth, the next two at 7.4 the gap after it.
        double r = (i % 4 == 0 || i % 4 == 1) ? 10 : 7.4;
        if (i == 0) gear.MoveToPoint(12 + r * std::cos(a), 12 + r * std::sin(a));
        else gear.AddLineToPoint(12 + r * std::cos(a), 12 + r * std::sin(a));
    }
    gear.CloseSubpath();
    // Under the default odd-even rule a circle inside the outline is left unfilled, so it becomes
    // the hole.
    gear.AddCircle(12, 12, 3.2);
    inkFill(gc, gear, glossy(gc, 4, 2, 20, 22, {140, 156, 204}), 1.3);
    ringCircle(gc, 12, 12, 5.3, {100, 116, 170}, 1.2);
}

// The window icon: a plum blossom on a circle drawn round a triangle of points.
wxImage windowIcon() {
    Sheet s(32, 32);
    auto& gc = s.gc();
    // The ring with its ink is 4.4 wide, so it reaches 13.7 from the centre: down to 31.7 and left
    // to 0.3, just inside the icon.
    double cx = 14, cy = 18, r = 11.5;
    ringShape(gc, cx, cy, r, kBlue, 2.4);
    const double at[3] = {-M_PI / 2, M_PI / 6, M_PI * 5 / 6};
    const Rgb cs[3] = {kRed, kGreen, kYellow};
    double px[3], py[3];
    // All corners are needed before the sides can be drawn, and the dots come in a loop of their
    // own so that no side crosses them.
    for (int i = 0; i < 3; i++) px[i] = cx + r * std::cos(at[i]), py[i] = cy + r * std::sin(at[i]);
    for (int i = 0; i < 3; i++) inkLine(gc, px[i], py[i], px[(i + 1) % 3], py[(i + 1) % 3], {150, 110, 230}, 1.6);
    for (int i = 0; i < 3; i++) dot(gc, px[i], py[i], cs[i], 3.2);
    // The plum blossom the program is named after.
    double bx = 25.5, by = 6.5;
    for (int pass = 0; pass < 2; pass++)
        for (int i = 0; i < 5; i++) {
            // The first pass lays down the ink for all five petals and the second the colour, 0.9
            // smaller. Petal by petal, the ink of one would cut into the colour of the one before.
            double a = -M_PI / 2 + i * 2 * M_PI / 5;
            fillCircle(gc, bx + 3.1 * std::cos(a), by + 3.1 * std::sin(a), pass ? 2.6 : 3.5,
                       pass ? Rgb{255, 150, 190} : kInk);
        }
    fillCircle(gc, bx, by, 2, {255, 220, 80});
    return s.finish();
}

}  // namespace

void makeTools(std::vector<Made>& out) {
    using Art = void (*)(wxGraphicsContext&);
    // Entry i gets the name ToolbarPictureName(i), from fileNew at 0 to property at 32, so the
    // order must match that list. The size 33 is repeated in the loop below; with too few entries
    // the rest would be null pointers and the loop would call them.
    static const Art art[33] = {
        fileNew,      fileOpen,      fileSave,    filePrint,     modeMove,       modePoint,     modeLine,
        modeParallel, modePerp,      modeMid,     modeCircle,    modeBisector,   modeSelect,    modeMeet,
        modeGraph,    modeClipping,  modeInvisible, modeAxis,    modeTangent,    modeText,      modeCompass,
        modeUndo,     modeRedo,      modeOrbit,   modeCircleBy3, modeAngle,      modeLineWithAngle,
        modeEraser,   modeImage,     modeBracket, zoomIn,        zoomOut,        property,
    };
    for (int i = 0; i < 33; i++) {
        // A new sheet for each picture, so no pen, brush or transform carries over to the next.
        Sheet s(24, 24);
        art[i](s.gc());
        out.push_back({pictures::ToolbarPictureName(i), s.finish(), pictures::Kind::Tool, 1});
    }
    out.push_back({"qv_xpm", windowIcon(), pictures::Kind::Icon, 1});
}

}  // namespace maker
