// Background tiles, 256 x 192, quiet and mostly in their theme's fade colour
// so the figure stays readable; every motif is drawn wrapped, so the tiles
// repeat without seams.

#include <cmath>

#include "Draw.h"

namespace maker {

namespace {

// Paints seven background tiles, each on a sheet that starts out in one flat colour. A tile
// usually lays a sprinkle of dots first and then scatters larger motifs over them, with small
// drawing functions for the shapes. scatter and dots take their places and sizes from a Dice with
// a fixed seed and pass each place through wrapped, which calls the motif back with the position
// to draw at. Motifs must therefore use the coordinates they are given, not the ones first drawn
// by lot.
const int kW = 256, kH = 192;

// Places on a jittered grid: spread evenly, never in rows a child would notice.
template <class F>
void scatter(unsigned seed, int cols, int rows, F draw) {
    Dice dice(seed);
    // The cast matters for grids that do not divide evenly: 5 columns give cells of 51.2 pixels,
    // not 51.
    double cw = double(kW) / cols, ch = double(kH) / rows;
    for (int j = 0; j < rows; j++)
        for (int i = 0; i < cols; i++) {
            // The 0.15 to 0.85 range keeps neighbours in a row at least 0.3 of a cell apart, and
            // odd rows shift by half a cell. With 4 columns x can reach 3.85 * 64 + 32 = 278.4,
            // past the 256-pixel edge, which is why the place goes through wrapped.
            double x = (i + dice.uniform(0.15, 0.85)) * cw + (j % 2) * cw / 2;
            double y = (j + dice.uniform(0.15, 0.85)) * ch;
            // Size, turn and pick are drawn for every place, even if the motif ignores them.
            // Adding, dropping or reordering a draw changes all the places after it.
            double size = dice.uniform(0, 1), turn = dice.uniform(0, 2 * M_PI);
            int pick = int(dice.next() % 4);
            wrapped(x, y, kW, kH, [&](double wx, double wy) { draw(wx, wy, size, turn, pick); });
        }
}

void blossom(wxGraphicsContext& gc, double x, double y, double r, double turn, Rgb petal, Rgb heart) {
    for (int i = 0; i < 5; i++) {
        // Five petals 72 degrees apart; with centres at 0.55 r and radius 0.5 r the flower reaches
        // 1.05 r.
        double a = turn + i * 2 * M_PI / 5;
        fillCircle(gc, x + 0.55 * r * std::cos(a), y + 0.55 * r * std::sin(a), 0.5 * r, petal);
    }
    fillCircle(gc, x, y, 0.28 * r, heart);
}

void paw(wxGraphicsContext& gc, double x, double y, double r, double turn, Rgb c) {
    gc.PushState();
    // Moving the origin to the paw's centre lets the pad and toes be written upright and turned
    // together.
    gc.Translate(x, y);
    gc.Rotate(turn);
    gc.SetPen(wxNullPen);
    gc.SetBrush(solid(gc, c));
    gc.DrawEllipse(-0.62 * r, -0.2 * r, 1.24 * r, 1.0 * r);
    const double toes[4][2] = {{-0.78, -0.5}, {-0.28, -0.92}, {0.28, -0.92}, {0.78, -0.5}};
    // The table holds toe centres, while DrawEllipse wants the top left corner, hence the minus
    // half width and half height.
    for (auto& t : toes) gc.DrawEllipse((t[0] - 0.22) * r, (t[1] - 0.26) * r, 0.44 * r, 0.52 * r);
    gc.PopState();
}

void heart(wxGraphicsContext& gc, double x, double y, double s, Rgb c) {
    wxGraphicsPath p = gc.CreatePath();
    // The path runs from the bottom point up the left side to the notch at y - 0.45 s and back
    // down the right side.
    p.MoveToPoint(x, y + s);
    p.AddCurveToPoint(x - 1.6 * s, y - 0.2 * s, x - 0.7 * s, y - 1.3 * s, x, y - 0.45 * s);
    p.AddCurveToPoint(x + 0.7 * s, y - 1.3 * s, x + 1.6 * s, y - 0.2 * s, x, y + s);
    gc.SetPen(wxNullPen);
    gc.SetBrush(solid(gc, c));
    gc.FillPath(p);
}

void cloud(wxGraphicsContext& gc, double x, double y, double s, Rgb c) {
    // The parts overlap in one opaque colour, so an outline would show the joins.
    gc.SetPen(wxNullPen);
    gc.SetBrush(solid(gc, c));
    gc.DrawPath(roundRectPath(gc, x - 1.3 * s, y - 0.1 * s, 2.6 * s, 0.75 * s, 0.37 * s));
    fillCircle(gc, x - 0.5 * s, y, 0.5 * s, c);
    fillCircle(gc, x + 0.25 * s, y - 0.15 * s, 0.7 * s, c);
    fillCircle(gc, x + 0.95 * s, y + 0.15 * s, 0.42 * s, c);
}

void bone(wxGraphicsContext& gc, double x, double y, double s, double turn, Rgb c) {
    gc.PushState();
    gc.Translate(x, y);
    gc.Rotate(turn);
    // The shaft runs from -s to s, and two knobs at each end, a little above and below it, form
    // the bone's ends.
    line(gc, -s, 0, s, 0, c, 0.45 * s);
    for (int e : {-1, 1}) {
        fillCircle(gc, e * s, -0.25 * s, 0.3 * s, c);
        fillCircle(gc, e * s, 0.25 * s, 0.3 * s, c);
    }
    gc.PopState();
}

void bat(wxGraphicsContext& gc, double x, double y, double s, Rgb c) {
    wxGraphicsPath p = gc.CreatePath();
    // The outline goes from the head along the right wing, under the body and back along the left
    // wing. The left half repeats the right one with x negated, so a change to one side needs the
    // same change on the other.
    p.MoveToPoint(x, y - 0.3 * s);
    p.AddCurveToPoint(x + 0.5 * s, y - 0.9 * s, x + 1.2 * s, y - 0.7 * s, x + 1.6 * s, y - 0.5 * s);
    p.AddCurveToPoint(x + 1.2 * s, y - 0.2 * s, x + 1.2 * s, y + 0.2 * s, x + 1.1 * s, y + 0.25 * s);
    p.AddCurveToPoint(x + 0.8 * s, y - 0.05 * s, x + 0.5 * s, y + 0.05 * s, x + 0.35 * s, y + 0.35 * s);
    p.AddCurveToPoint(x + 0.2 * s, y + 0.2 * s, x - 0.2 * s, y + 0.2 * s, x - 0.35 * s, y + 0.35 * s);
    p.AddCurveToPoint(x - 0.5 * s, y + 0.05 * s, x - 0.8 * s, y - 0.05 * s, x - 1.1 * s, y + 0.25 * s);
    p.AddCurveToPoint(x - 1.2 * s, y + 0.2 * s, x - 1.2 * s, y - 0.2 * s, x - 1.6 * s, y - 0.5 * s);
    p.AddCurveToPoint(x - 1.2 * s, y - 0.7 * s, x - 0.5 * s, y - 0.9 * s, x, y - 0.3 * s);
    p.CloseSubpath();
    gc.SetPen(wxNullPen);
    gc.SetBrush(solid(gc, c));
    gc.FillPath(p);
    fillCircle(gc, x, y - 0.15 * s, 0.38 * s, c);
}

void twinkle(wxGraphicsContext& gc, double x, double y, double r, Rgb c) {
    gc.SetPen(wxNullPen);
    gc.SetBrush(solid(gc, c));
    gc.FillPath(starPath(gc, x, y, r, r * 0.28, 4, 0));
}

void dots(wxGraphicsContext& gc, unsigned seed, int count, double r0, double r1, Rgb c) {
    Dice dice(seed);
    for (int i = 0; i < count; i++) {
        // Position and radius are fixed before wrapped is called, so any repeated drawing of one
        // dot has the same size.
        double x = dice.uniform(0, kW), y = dice.uniform(0, kH), r = dice.uniform(r0, r1);
        wrapped(x, y, kW, kH, [&](double wx, double wy) { fillCircle(gc, wx, wy, r, c); });
    }
}

wxImage qv1() {
    // The same value as kBallFade in Points.cpp; the cat, star and skeleton tiles likewise repeat
    // the fade colours of their points.
    Rgb fade{240, 189, 255};
    Sheet s(kW, kH, fade);
    auto& gc = s.gc();
    dots(gc, 11, 40, 0.8, 1.6, {246, 206, 255});
    scatter(1, 4, 3, [&](double x, double y, double size, double turn, int pick) {
        Rgb petal = pick % 2 ? Rgb{248, 208, 255} : Rgb{246, 198, 250};
        blossom(gc, x, y, 8 + 5 * size, turn, petal, {236, 176, 240});
    });
    return s.finish();
}

wxImage qv2() {
    Rgb fade{187, 240, 240};
    Sheet s(kW, kH, fade);
    auto& gc = s.gc();
    dots(gc, 21, 30, 0.8, 1.5, {204, 248, 248});
    scatter(2, 5, 3, [&](double x, double y, double size, double, int) {
        // Bubbles range from radius 4 to 13, each with a rim and a glint at the upper left.
        double r = 4 + 9 * size;
        fillCircle(gc, x, y, r, {196, 244, 244});
        ringCircle(gc, x, y, r, {210, 250, 250}, 1.4);
        fillCircle(gc, x - 0.4 * r, y - 0.4 * r, 0.22 * r, {226, 254, 254});
    });
    return s.finish();
}

wxImage qv3() {
    Rgb fade{240, 240, 190};
    Sheet s(kW, kH, fade);
    auto& gc = s.gc();
    dots(gc, 31, 36, 0.8, 1.5, {234, 236, 176});
    scatter(3, 4, 3, [&](double x, double y, double size, double turn, int) {
        // A four-leaf clover: four hearts with their tips to the middle.
        double r = 6 + 4 * size;
        for (int i = 0; i < 4; i++) {
            double a = turn + i * M_PI / 2;
            gc.PushState();
            // Each heart sits 0.5 r out and has its point 0.5 r from its own origin. The turn by a
            // + pi / 2 aims that point inward, so the four points meet exactly at (x, y).
            gc.Translate(x + 0.5 * r * std::cos(a), y + 0.5 * r * std::sin(a));
            gc.Rotate(a + M_PI / 2);
            heart(gc, 0, 0, 0.5 * r, {228, 234, 168});
            gc.PopState();
        }
        fillCircle(gc, x, y, 0.16 * r, {246, 246, 206});
    });
    return s.finish();
}

wxImage catTile() {
    Rgb fade{255, 187, 206};
    Sheet s(kW, kH, fade);
    auto& gc = s.gc();
    dots(gc, 41, 24, 0.9, 1.6, {255, 200, 216});
    scatter(4, 4, 3, [&](double x, double y, double size, double turn, int pick) {
        // pick runs from 0 to 3, so about one place in four gets a heart and the rest get paws.
        if (pick == 0)
            heart(gc, x, y, 4 + 2 * size, {255, 200, 216});
        else
            paw(gc, x, y, 6 + 3 * size, turn, {246, 174, 196});
    });
    return s.finish();
}

wxImage starTile() {
    Rgb fade{0, 0, 96};
    Sheet s(kW, kH, fade);
    auto& gc = s.gc();
    dots(gc, 51, 50, 0.5, 1.1, {40, 40, 140});
    scatter(5, 5, 4, [&](double x, double y, double size, double, int pick) {
        if (pick == 0)
            fillCircle(gc, x, y, 1.2 + size, {44, 44, 146});
        else
            twinkle(gc, x, y, 2.5 + 3 * size, {46, 50, 150});
    });
    // One small moon.
    wrapped(200, 46, kW, kH, [&](double x, double y) {
        fillCircle(gc, x, y, 11, {40, 44, 138});
        // A second disc in the background colour, moved by (5, -3), cuts the full disc down to a
        // crescent. It must come second.
        fillCircle(gc, x + 5, y - 3, 10, fade);
    });
    return s.finish();
}

wxImage skeletonTile() {
    Rgb fade{0, 0, 0};
    Sheet s(kW, kH, fade);
    auto& gc = s.gc();
    dots(gc, 61, 30, 0.6, 1.2, {20, 18, 30});
    scatter(6, 4, 3, [&](double x, double y, double size, double turn, int pick) {
        // Bats ignore turn and stay upright; bones lie at any angle.
        if (pick == 0)
            bat(gc, x, y, 7 + 3 * size, {26, 20, 38});
        else
            bone(gc, x, y, 5 + 3 * size, turn, {24, 22, 32});
    });
    return s.finish();
}

wxImage pastelTile() {
    Rgb fade{184, 189, 255};
    Sheet s(kW, kH, fade);
    auto& gc = s.gc();
    // Clouds go first so that the smaller hearts and dots of the second pass lie over them.
    scatter(7, 3, 2, [&](double x, double y, double size, double, int) { cloud(gc, x, y, 12 + 6 * size, {196, 201, 255}); });
    const Rgb tints[4] = {{204, 190, 250}, {178, 204, 250}, {196, 206, 246}, {206, 196, 255}};
    scatter(8, 6, 4, [&](double x, double y, double size, double, int pick) {
        if (pick == 0)
            heart(gc, x, y, 2.5 + 2 * size, tints[0]);
        else
            fillCircle(gc, x, y, 1.5 + 2 * size, tints[pick]);
    });
    return s.finish();
}

}  // namespace

void makeTiles(std::vector<Made>& out) {
    // One frame each, and the finished sheet is stored as it is, without the toFrame step used for
    // points.
    out.push_back({"bg_qv1_xpm", qv1(), pictures::Kind::Tile, 1});
    out.push_back({"bg_qv2_xpm", qv2(), pictures::Kind::Tile, 1});
    out.push_back({"bg_qv3_xpm", qv3(), pictures::Kind::Tile, 1});
    out.push_back({"bg_cat_xpm", catTile(), pictures::Kind::Tile, 1});
    out.push_back({"bg_star_xpm", starTile(), pictures::Kind::Tile, 1});
    out.push_back({"bg_skeleton_xpm", skeletonTile(), pictures::Kind::Tile, 1});
    out.push_back({"bg_pastel_xpm", pastelTile(), pictures::Kind::Tile, 1});
}

}  // namespace maker
