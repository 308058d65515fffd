// The three panel buttons of the touch style, off then on, in one 384 x 32
// strip: a soft cream key when off, a glowing yellow one when on.

#include <cmath>

#include "Draw.h"

namespace maker {

namespace {

// Paints three 64-pixel keys twice into one sheet, the dull set from x = 0 and the lit set from x
// = 192, and stores the sheet as a strip of six frames. For each key makePanel lays down the plain
// face first and the symbol second, handing both the same left edge x and the same on flag. All
// helpers draw through one shared graphics context, so a changed transform has to be undone before
// the next key.
const Rgb kEdge{110, 96, 140};

// The 2-pixel border reaches from x + 0.5 to x + 63.5, which keeps it inside its own 64-pixel
// cell.
void key(wxGraphicsContext& gc, double x, bool on) {
    wxGraphicsPath face = roundRectPath(gc, x + 1.5, 1.5, 61, 29, 10);
    wxGraphicsBrush fill = on ? gc.CreateLinearGradientBrush(0, 2, 0, 30, col({255, 236, 130}), col({255, 170, 60}))
                              : gc.CreateLinearGradientBrush(0, 2, 0, 30, col({255, 253, 246}), col({226, 222, 240}));
    setPen(gc, on ? Rgb{176, 96, 30} : kEdge, 2);
    gc.SetBrush(fill);
    gc.DrawPath(face);
    // A shine along the top edge.
    setPen(gc, {255, 255, 255}, 1.5, on ? 200 : 160);
    gc.StrokeLine(x + 11, 5, x + 53, 5);
}

void pointBall(wxGraphicsContext& gc, double x, double y, Rgb c, bool on) { ball(gc, x, y, 5, on ? c : mix(c, {200, 196, 214}, 0.55), 1.1); }

void additive(wxGraphicsContext& gc, double x, bool on) {
    Rgb ring = on ? Rgb{255, 255, 255} : Rgb{190, 186, 206};
    for (int i = 0; i < 2; i++) {
        // Centres 12 apart with rings of radius 7.5 make the pair overlap: red at x + 20, blue at
        // x + 32.
        double bx = x + 20 + 12 * i;
        ringCircle(gc, bx, 16, 7.5, ring, 1.8);
        pointBall(gc, bx, 16, i ? Rgb{58, 142, 238} : Rgb{236, 62, 84}, on);
    }
    Rgb plus = on ? Rgb{30, 150, 60} : Rgb{140, 150, 150};
    line(gc, x + 44, 16, x + 54, 16, plus, 3);
    line(gc, x + 49, 11, x + 49, 21, plus, 3);
}

void create(wxGraphicsContext& gc, double x, bool on) {
    pointBall(gc, x + 25, 18, {236, 62, 84}, on);
    // A pencil just finishing the point.
    gc.PushState();
    // The pencil is laid out flat with its tip at (-5, 0), then turned 45 degrees. The tip lands
    // near (x + 27.5, 15.5), inside the ball of radius 5.
    gc.Translate(x + 31, 12);
    gc.Rotate(-M_PI / 4);
    Rgb wood = on ? Rgb{252, 196, 40} : Rgb{226, 216, 190};
    setPen(gc, kEdge, 1.2);
    gc.SetBrush(solid(gc, wood));
    gc.DrawRectangle(0, -3, 14, 6);
    gc.SetBrush(solid(gc, {250, 222, 180}));
    wxGraphicsPath tip = gc.CreatePath();
    tip.MoveToPoint(0, -3);
    tip.AddLineToPoint(-5, 0);
    tip.AddLineToPoint(0, 3);
    tip.CloseSubpath();
    gc.DrawPath(tip);
    gc.SetBrush(solid(gc, on ? Rgb{255, 150, 176} : Rgb{220, 200, 210}));
    gc.DrawRectangle(14, -3, 3, 6);
    gc.PopState();
}

void move(wxGraphicsContext& gc, double x, bool on) {
    Rgb c = on ? Rgb{230, 110, 30} : Rgb{170, 160, 180};
    double cx = x + 32, cy = 16;
    line(gc, cx - 11, cy, cx + 11, cy, c, 2.6);
    line(gc, cx, cy - 11, cx, cy + 11, c, 2.6);
    for (int i = 0; i < 4; i++) {
        // Tips lie 13 from the centre; for a = 0 the base corners are (cx + 8, cy + 3.5) and (cx +
        // 8, cy - 3.5).
        double a = i * M_PI / 2, tx = cx + 13 * std::cos(a), ty = cy + 13 * std::sin(a);
        wxGraphicsPath head = gc.CreatePath();
        head.MoveToPoint(tx, ty);
        head.AddLineToPoint(tx - 5 * std::cos(a) - 3.5 * std::sin(a), ty - 5 * std::sin(a) + 3.5 * std::cos(a));
        head.AddLineToPoint(tx - 5 * std::cos(a) + 3.5 * std::sin(a), ty - 5 * std::sin(a) - 3.5 * std::cos(a));
        head.CloseSubpath();
        gc.SetPen(wxNullPen);
        gc.SetBrush(solid(gc, c));
        gc.FillPath(head);
    }
    // Drawn last to cover the crossing of the two bars.
    pointBall(gc, cx, cy, {236, 62, 84}, on);
}

}  // namespace

void makePanel(std::vector<Made>& out) {
    Sheet s(384, 32);
    auto& gc = s.gc();
    for (int on = 0; on < 2; on++) {
        double x = on * 192;
        key(gc, x, on);
        additive(gc, x, on);
        key(gc, x + 64, on);
        create(gc, x + 64, on);
        key(gc, x + 128, on);
        move(gc, x + 128, on);
    }
    out.push_back({"panel_button_xpm", toFrame(s.finish(), kEdge), pictures::Kind::Panel, 6});
}

}  // namespace maker
