// Point strips: balls, cats, stars and the skeleton. Each style has a fade
// strip (frame i shown at fade level i) and a selection strip whose frames
// 0 to 5 grow (the slide show's pulse reads them too) and whose later frames
// lead back to frame 0, so the selection animation loops without a jump.

#include <algorithm>
#include <cmath>
#include <functional>

#include "Draw.h"

namespace maker {

namespace {

// Builds the animation strips for the point figures from small drawing functions. An art maker
// such as ballArt returns a FrameArt closure; addFadeStrip and addSelectionStrip call it through
// drawFrame, which gives each frame a fresh sheet, and the joined frames go into the output list
// with their count. Fade strips draw one still and derive the fainter frames from it, while
// selection strips redraw the figure at a size from selectionScale. The skeleton masks are made
// last, from strips already in the list.
const Rgb kBallFade{240, 189, 255};
const Rgb kCatFade{255, 187, 206};
const Rgb kStarFade{0, 0, 96};
const Rgb kSkeletonFade{0, 0, 0};

// Size of selection frame k of n, from first to top over frames 0 to 5 (or to
// the last frame of a short strip), then easing back toward first.
double selectionScale(int k, int n, double first, double top) {
    // The peak is at frame 5, or at the last frame when n is below 6. The skeleton's n = 4 gives
    // rise = 3 and sizes 8.8, 9.4, 10.0 and 10.6. n must be at least 2, since rise is a divisor.
    int rise = std::min(n - 1, 5);
    if (k <= rise) return first + (top - first) * k / rise;
    // Dividing by n - rise makes t reach 1 only at k = n, which is frame 0 of the next round, so
    // the first size is not shown twice. For a cat with n = 7, frame 6 has t = 1/2 and a size
    // midway between 17.5 and 10.8, that is 14.15.
    double t = double(k - rise) / (n - rise);
    return top + (first - top) * (0.5 - 0.5 * std::cos(M_PI * t));
}

// A four-pointed twinkle.
void twinkle(wxGraphicsContext& gc, double x, double y, double r, Rgb c, int alpha = 255) {
    gc.SetPen(wxNullPen);
    // The brush carries the alpha; with no pen the star has no outline.
    gc.SetBrush(solid(gc, c, alpha));
    gc.FillPath(starPath(gc, x, y, r, r * 0.3, 4, 0));
}

// Sparkles circling a selected figure; phase turns them a little each frame.
void sparkles(wxGraphicsContext& gc, double x, double y, double dist, double size, double phase, Rgb c) {
    for (int i = 0; i < 4; i++) {
        double a = phase + i * M_PI / 2;
        // Odd sparkles are smaller, so large and small ones alternate round the circle.
        double s = i % 2 ? size * 0.7 : size;
        twinkle(gc, x + dist * std::cos(a), y + dist * std::sin(a), s, c);
    }
}

using FrameArt = std::function<void(wxGraphicsContext&, double cx, double cy, double scale, int k, int n)>;

// The art receives the centre of the square and draws outward from it; a positive dy moves the
// figure down. The last parameters, k and n, tell the art which frame of how many it is drawing.
// fade is also the colour handed to toFrame.
wxImage drawFrame(int side, Rgb fade, double scale, int k, int n, const FrameArt& art, double dy = 0) {
    Sheet sheet(side, side);
    art(sheet.gc(), side / 2.0, side / 2.0 + dy, scale, k, n);
    return toFrame(sheet.finish(), fade);
}

void addFadeStrip(std::vector<Made>& out, const std::string& name, int side, Rgb fade, double scale,
                  const FrameArt& art, double dy = 0) {
    // The still is frame 0 of 1, so an art that divides by n stays defined.
    wxImage still = drawFrame(side, fade, scale, 0, 1, art, dy);
    std::vector<wxImage> frames{still};
    // Each level starts again from the untouched still, not from the level before, so rounding
    // losses do not add up.
    for (int level = 1; level <= 3; level++) frames.push_back(fadeFrame(still, fade, level));
    out.push_back({name, strip(frames), pictures::Kind::Strip, 4});
}

void addSelectionStrip(std::vector<Made>& out, const std::string& name, int side, int n, Rgb fade, double first,
                       double top, const FrameArt& art, double dy = 0) {
    std::vector<wxImage> frames;
    // The size comes from selectionScale, but k and n are passed on as well, because the arts use
    // them for motion that does not follow the size, such as winks and turning twinkles.
    for (int k = 0; k < n; k++) frames.push_back(drawFrame(side, fade, selectionScale(k, n, first, top), k, n, art, dy));
    out.push_back({name, strip(frames), pictures::Kind::Strip, n});
}

// ---- Balls ----

const Rgb kBalls[5] = {{236, 62, 84}, {58, 142, 238}, {64, 188, 86}, {252, 186, 36}, {162, 92, 226}};

FrameArt ballArt(Rgb base, bool selected) {
    // Captured by value, since the closure is called after ballArt has returned and its parameters
    // are gone.
    return [=](wxGraphicsContext& gc, double x, double y, double r, int k, int n) {
        if (selected) {
            // A golden ring with twinkles going round it.
            ringCircle(gc, x, y, r + 2.8, {255, 206, 60}, 2.4);
            ringCircle(gc, x, y, r + 2.8, {255, 250, 210}, 0.9);
            // Over the whole strip the phase advances a quarter turn, the spacing of the four
            // twinkles. With n = 8, frame 1 stands at 45 + 11.25 degrees. M_PI makes the whole
            // product a double, so k / n is not cut to an integer.
            double phase = 2 * M_PI * k / n / 4 + M_PI / 4;
            for (int i = 0; i < 4; i++) {
                // At the largest radius, 20.5, the centre distance is 24.9 and a large twinkle
                // adds about 4.4, giving 29.3 of the 30 pixels available in a 60-pixel frame. A
                // larger top size would need a larger frame.
                double a = phase + i * M_PI / 2, d = r + 4.4, s = (i % 2 ? 2.6 : 3.4) + r * 0.05;
                gc.SetBrush(solid(gc, {255, 255, 255}));
                setPen(gc, {240, 170, 30}, 0.9);
                gc.DrawPath(starPath(gc, x + d * std::cos(a), y + d * std::sin(a), s, s * 0.34, 4, 0));
            }
        }
        // The ball comes after the ring and twinkles and so lies on top of them. The floor of 1.2
        // applies while r is below about 13.3.
        ball(gc, x, y, r, base, std::max(1.2, r * 0.09));
    };
}

// ---- Cats ----

struct CatCoat {
    // marks serves three purposes in catFace: it tints the outer head shading, colours the
    // stripes, and colours the patch on a coat without stripes.
    Rgb fur, marks, line;
    bool stripes;
    Rgb eye;
};

const CatCoat kCats[5] = {
    {{250, 168, 84}, {222, 118, 48}, {128, 66, 30}, true, {70, 46, 30}},      // ginger tabby
    {{176, 178, 196}, {132, 134, 156}, {70, 70, 92}, true, {52, 60, 96}},     // grey tabby
    {{252, 248, 240}, {238, 160, 84}, {132, 112, 100}, false, {60, 46, 50}},  // white with a ginger patch
    {{74, 66, 86}, {74, 66, 86}, {34, 30, 42}, false, {156, 208, 60}},        // black cat, green eyes
    {{196, 146, 104}, {150, 100, 66}, {96, 60, 36}, true, {62, 40, 30}},      // brown tabby
};

// side is -1 or 1 and mirrors the x offsets. Both base corners fall inside the head ellipse, so
// catFace draws the ears first and lets the head cover the join.
void ear(wxGraphicsContext& gc, double x, double y, double s, int side, const CatCoat& c) {
    wxGraphicsPath outer = gc.CreatePath();
    outer.MoveToPoint(x + side * 0.98 * s, y - 0.22 * s);
    outer.AddLineToPoint(x + side * 0.80 * s, y - 1.06 * s);
    outer.AddLineToPoint(x + side * 0.22 * s, y - 0.74 * s);
    outer.CloseSubpath();
    gc.SetBrush(solid(gc, c.fur));
    setPen(gc, c.line, std::max(1.0, s * 0.1));
    gc.DrawPath(outer);
    wxGraphicsPath inner = gc.CreatePath();
    inner.MoveToPoint(x + side * 0.80 * s, y - 0.42 * s);
    inner.AddLineToPoint(x + side * 0.76 * s, y - 0.88 * s);
    inner.AddLineToPoint(x + side * 0.42 * s, y - 0.68 * s);
    inner.CloseSubpath();
    gc.SetPen(wxNullPen);
    gc.SetBrush(solid(gc, {255, 160, 178}));
    gc.FillPath(inner);
}

void catFace(wxGraphicsContext& gc, double x, double y, double s, const CatCoat& c, bool happy) {
    ear(gc, x, y, s, -1, c);
    ear(gc, x, y, s, 1, c);
    // Head, a little wider than tall, shaded softly from the top.
    wxGraphicsGradientStops stops(col(lighter(c.fur, 0.35)), col(mix(c.fur, c.marks, 0.35)));
    wxGraphicsBrush head = gc.CreateRadialGradientBrush(x - 0.3 * s, y - 0.4 * s, x, y, 1.5 * s, stops);
    gc.SetBrush(head);
    setPen(gc, c.line, std::max(1.0, s * 0.1));
    gc.DrawEllipse(x - 1.1 * s, y - 0.86 * s, 2.2 * s, 1.86 * s);
    // Without this the patch ellipse below would get the head's outline.
    gc.SetPen(wxNullPen);
    if (c.stripes) {
        // Three forehead stripes for i = -1, 0 and 1, slightly closer together at the lower end.
        for (int i = -1; i <= 1; i++) line(gc, x + i * 0.24 * s, y - 0.8 * s, x + i * 0.2 * s, y - 0.5 * s, c.marks,
                                           std::max(1.0, s * 0.12));
        line(gc, x - 1.02 * s, y + 0.02 * s, x - 0.78 * s, y + 0.06 * s, c.marks, std::max(1.0, s * 0.1));
        line(gc, x + 1.02 * s, y + 0.02 * s, x + 0.78 * s, y + 0.06 * s, c.marks, std::max(1.0, s * 0.1));
    } else if (c.marks.r != c.fur.r) {
        // A coat gets a patch when it has no stripes and the red values of marks and fur differ:
        // 238 against 252 for the white cat. The black cat has 74 in both and stays plain. Only
        // red is compared, so a new coat must differ there to show its patch.
        gc.SetBrush(solid(gc, c.marks));
        gc.DrawEllipse(x + 0.22 * s, y - 0.78 * s, 0.7 * s, 0.62 * s);
    }
    // Muzzle.
    fillCircle(gc, x - 0.2 * s, y + 0.38 * s, 0.27 * s, lighter(c.fur, 0.55));
    fillCircle(gc, x + 0.2 * s, y + 0.38 * s, 0.27 * s, lighter(c.fur, 0.55));
    // Cheeks.
    fillCircle(gc, x - 0.66 * s, y + 0.3 * s, 0.17 * s, {255, 140, 160}, 150);
    fillCircle(gc, x + 0.66 * s, y + 0.3 * s, 0.17 * s, {255, 140, 160}, 150);
    // Eyes.
    Rgb dark{44, 32, 48};
    if (happy) {
        for (int side : {-1, 1}) {
            wxGraphicsPath arc = gc.CreatePath();
            // Angles grow clockwise because y points down, so 1.1 pi to 1.9 pi passes over the top
            // and gives the arched, closed eye.
            arc.AddArc(x + side * 0.4 * s, y + 0.02 * s, 0.17 * s, M_PI * 1.1, M_PI * 1.9, true);
            setPen(gc, dark, std::max(1.2, s * 0.11));
            gc.SetBrush(wxNullBrush);
            gc.StrokePath(arc);
        }
    } else {
        for (int side : {-1, 1}) {
            double ex = x + side * 0.4 * s, ey = y - 0.04 * s;
            // An eye whose red equals that of dark is painted as one dark disc; otherwise it is a
            // coloured disc with a dark pupil. The white glint follows in both cases.
            fillCircle(gc, ex, ey, 0.2 * s, c.eye.r == dark.r ? dark : c.eye);
            if (c.eye.r != dark.r) fillCircle(gc, ex, ey, 0.1 * s, dark);
            fillCircle(gc, ex - 0.06 * s, ey - 0.07 * s, 0.07 * s + 0.3, {255, 255, 255});
        }
    }
    // Nose and mouth.
    wxGraphicsPath nose = gc.CreatePath();
    nose.MoveToPoint(x - 0.1 * s, y + 0.2 * s);
    nose.AddLineToPoint(x + 0.1 * s, y + 0.2 * s);
    nose.AddLineToPoint(x, y + 0.31 * s);
    nose.CloseSubpath();
    gc.SetBrush(solid(gc, {240, 96, 128}));
    setPen(gc, {220, 80, 112}, std::max(0.8, s * 0.05));
    gc.DrawPath(nose);
    wxGraphicsPath mouth = gc.CreatePath();
    mouth.AddArc(x - 0.1 * s, y + 0.33 * s, 0.1 * s, 0, M_PI, true);
    // The second half circle starts at its right end. Without this move the path would be joined
    // across the mouth from where the first one stopped.
    mouth.MoveToPoint(x + 0.2 * s, y + 0.33 * s);
    mouth.AddArc(x + 0.1 * s, y + 0.33 * s, 0.1 * s, 0, M_PI, true);
    setPen(gc, c.line, std::max(0.9, s * 0.06));
    gc.SetBrush(wxNullBrush);
    gc.StrokePath(mouth);
    // Whiskers.
    for (int side : {-1, 1})
        for (int i = -1; i <= 1; i += 2)
            line(gc, x + side * 0.62 * s, y + 0.4 * s + i * 0.04 * s, x + side * 1.34 * s,
                 y + 0.38 * s + i * 0.18 * s, c.line, std::max(0.8, s * 0.05), 220);
}

FrameArt catArt(const CatCoat& c, bool selected) {
    // c is a reference, but the capture copies the whole coat, so the closure does not depend on
    // the caller's object.
    return [=](wxGraphicsContext& gc, double x, double y, double s, int k, int n) {
        if (selected) {
            // A little heart bobs between the ears of a chosen cat.
            double hs = 0.2 * s + 1.4;
            // The heart is drawn before the face, which hides its point. At s = 17.5 the point is
            // 12.6 above the face centre and the head reaches 15.05 above it, so a bob of 1.75
            // either way does not uncover it.
            double hx = x, hy = y - 1.0 * s + 0.1 * s * std::sin(2 * M_PI * k / n);
            wxGraphicsPath heart = gc.CreatePath();
            heart.MoveToPoint(hx, hy + hs);
            heart.AddCurveToPoint(hx - 1.6 * hs, hy - 0.2 * hs, hx - 0.7 * hs, hy - 1.3 * hs, hx, hy - 0.45 * hs);
            heart.AddCurveToPoint(hx + 0.7 * hs, hy - 1.3 * hs, hx + 1.6 * hs, hy - 0.2 * hs, hx, hy + hs);
            gc.SetBrush(solid(gc, {250, 70, 120}));
            setPen(gc, {255, 255, 255}, 1.0);
            gc.DrawPath(heart);
        }
        catFace(gc, x, y, s, c, selected);
    };
}

// ---- Stars ----

const Rgb kStars[5] = {{255, 214, 40}, {255, 128, 196}, {80, 222, 240}, {150, 236, 84}, {255, 156, 60}};

// turn rocks only the body; the face is placed from x and y directly and stays upright.
void star(wxGraphicsContext& gc, double x, double y, double r, Rgb base, double turn, bool wink) {
    wxGraphicsPath body = starPath(gc, x, y, r, r * 0.5, 5, turn);
    wxGraphicsGradientStops stops(col(lighter(base, 0.7)), col(mix(base, {200, 80, 40}, 0.2)));
    stops.Add(col(base), 0.55f);
    gc.SetBrush(gc.CreateRadialGradientBrush(x - 0.2 * r, y - 0.3 * r, x, y, 1.1 * r, stops));
    setPen(gc, darker(base, 0.45), std::max(1.2, r * 0.12));
    gc.DrawPath(body);
    // Face: two eyes and a smile.
    Rgb dark{60, 36, 40};
    // The floors keep the features visible on small stars; the eye floor of 0.9 applies up to r =
    // 12.
    double er = std::max(0.9, r * 0.075);
    double ey = y + 0.02 * r;
    fillCircle(gc, x - 0.2 * r, ey, er, dark);
    if (wink) {
        wxGraphicsPath arc = gc.CreatePath();
        arc.AddArc(x + 0.2 * r, ey + er * 0.6, er * 1.3, M_PI * 1.15, M_PI * 1.85, true);
        setPen(gc, dark, std::max(1.0, r * 0.06));
        gc.SetBrush(wxNullBrush);
        gc.StrokePath(arc);
    } else {
        fillCircle(gc, x + 0.2 * r, ey, er, dark);
    }
    wxGraphicsPath smile = gc.CreatePath();
    // From 0.15 pi to 0.85 pi clockwise passes through the bottom, which makes a smile and not an
    // arch.
    smile.AddArc(x, y + 0.14 * r, 0.13 * r, M_PI * 0.15, M_PI * 0.85, true);
    setPen(gc, dark, std::max(0.9, r * 0.055));
    gc.SetBrush(wxNullBrush);
    gc.StrokePath(smile);
    fillCircle(gc, x - 0.34 * r, y + 0.16 * r, 0.09 * r, {255, 120, 140}, 140);
    fillCircle(gc, x + 0.34 * r, y + 0.16 * r, 0.09 * r, {255, 120, 140}, 140);
    // Shine on the upper arm.
    fillCircle(gc, x - 0.1 * r, y - 0.58 * r, 0.08 * r + 0.4, {255, 255, 255}, 220);
}

FrameArt starArt(Rgb base, bool selected) {
    return [=](wxGraphicsContext& gc, double x, double y, double r, int k, int n) {
        // The star rocks by up to 0.18 radians, about 10 degrees each way, and one full sine wave
        // spans the strip, so the rocking joins up with frame 0.
        double turn = selected ? 0.18 * std::sin(2 * M_PI * k / n) : 0;
        if (selected) sparkles(gc, x, y, r * 1.08, 1.6 + r * 0.1, M_PI / 5 + 2 * M_PI * k / n / 4, lighter(base, 0.6));
        // With 8 frames the wink falls on frames 2 and 6.
        star(gc, x, y, r, base, turn, selected && k % 4 == 2);
    };
}

// ---- Skeleton ----

void skull(wxGraphicsContext& gc, double x, double y, double s, bool glowing, double jaw) {
    // jaw is a fraction of s that lowers the jaw and the teeth together, while the cranium and eye
    // sockets stay put.
    Rgb bone{246, 240, 222}, edge{150, 140, 128}, hole{62, 52, 78};
    setPen(gc, edge, std::max(0.9, s * 0.1));
    gc.SetBrush(solid(gc, bone));
    // Jaw first, so the cranium overlaps it.
    gc.DrawPath(roundRectPath(gc, x - 0.6 * s, y + 0.2 * s + jaw * s, 1.2 * s, 0.72 * s, 0.28 * s));
    gc.DrawEllipse(x - 1.0 * s, y - 1.12 * s, 2.0 * s, 1.78 * s);
    gc.SetPen(wxNullPen);
    gc.DrawRectangle(x - 0.52 * s, y + 0.2 * s, 1.04 * s, 0.3 * s);
    // Eye sockets, nose and teeth.
    for (int side : {-1, 1}) {
        gc.SetBrush(solid(gc, hole));
        gc.DrawEllipse(x + side * 0.38 * s - 0.28 * s, y - 0.42 * s, 0.56 * s, 0.62 * s);
        if (glowing) fillCircle(gc, x + side * 0.38 * s, y - 0.1 * s, 0.14 * s + 0.3, {255, 96, 150});
        else fillCircle(gc, x + side * 0.38 * s - 0.08 * s, y - 0.22 * s, 0.08 * s + 0.2, {200, 196, 220});
    }
    wxGraphicsPath nose = gc.CreatePath();
    nose.MoveToPoint(x, y + 0.22 * s);
    nose.AddLineToPoint(x - 0.12 * s, y + 0.42 * s);
    nose.AddLineToPoint(x + 0.12 * s, y + 0.42 * s);
    nose.CloseSubpath();
    gc.SetBrush(solid(gc, hole));
    gc.FillPath(nose);
    for (int i = -1; i <= 1; i++)
        line(gc, x + i * 0.22 * s, y + 0.6 * s + jaw * s, x + i * 0.22 * s, y + 0.82 * s + jaw * s, edge,
             std::max(0.8, s * 0.08));
}

FrameArt skullArt(bool selected) {
    return [=](wxGraphicsContext& gc, double x, double y, double s, int k, int) {
        // Odd frames of the selected skull open the jaw by a tenth of s, roughly one pixel at
        // these sizes. An unselected skull keeps it shut.
        skull(gc, x, y, s, selected, selected && k % 2 ? 0.1 : 0);
    };
}

}  // namespace

void makePoints(std::vector<Made>& out) {
    // The selection strips differ in length from ball to ball. With 6 or 4 frames the strip ends
    // at its largest size, with no easing back.
    static const int ballFrames[5] = {8, 14, 6, 4, 4};
    for (int i = 0; i < 5; i++) {
        std::string d = std::to_string(i);
        addFadeStrip(out, "ball_r" + d + "_xpm", 60, kBallFade, 10, ballArt(kBalls[i], false));
        addSelectionStrip(out, "ball_h" + d + "_xpm", 60, ballFrames[i], kBallFade, 11, 20.5,
                          ballArt(kBalls[i], true));
    }
    for (int i = 0; i < 5; i++) {
        std::string d = std::to_string(i);
        addFadeStrip(out, "cat_r" + d + "_xpm", 50, kCatFade, 10, catArt(kCats[i], false), 1.5);
        addSelectionStrip(out, "cat_h" + d + "_xpm", 50, 7, kCatFade, 10.8, 17.5, catArt(kCats[i], true), 2);
    }
    for (int i = 0; i < 5; i++) {
        std::string d = std::to_string(i);
        addFadeStrip(out, "star_r" + d + "_xpm", 40, kStarFade, 11, starArt(kStars[i], false), 1);
        addSelectionStrip(out, "star_h" + d + "_xpm", 50, 8, kStarFade, 12.5, 21.5, starArt(kStars[i], true), 1);
    }
    addFadeStrip(out, "skeleton_xpm", 24, kSkeletonFade, 8.3, skullArt(false), 1);
    addSelectionStrip(out, "skeleton_r_xpm", 24, 4, kSkeletonFade, 8.8, 10.6, skullArt(true), 1);
    // The skeleton's masks are pictures of their own.
    for (const char* name : {"skeleton_xpm", "skeleton_r_xpm"}) {
        // Looked up by name because out holds many other pictures by now; both strips must already
        // have been added. The search runs anew for each mask, since push_back may move the
        // elements and invalidate an earlier iterator.
        auto it = std::find_if(out.begin(), out.end(), [&](const Made& m) { return m.name == name; });
        // Wrapped in std::string to compare the text; two plain char pointers would compare
        // addresses.
        std::string maskName = std::string(name) == "skeleton_xpm" ? "skeleton_mask_xpm" : "skeleton_rmask_xpm";
        out.push_back({maskName, maskOf(it->image), pictures::Kind::StripMask, 4});
    }
}

}  // namespace maker
