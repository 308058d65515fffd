// Shapes and the frame steps of the picture maker.

#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace maker {

namespace {

// Rounds to the nearest whole number before cutting to 0 to 255, so mixed colours do not drift
// darker by truncation.
int clamp255(double v) { return std::max(0, std::min(255, int(std::lround(v)))); }

// Pure black means "transparent" to the painters, so a shown pixel that
// comes out black is lifted by one step.
void keepVisible(unsigned char* p) {
    if (p[0] == 0 && p[1] == 0 && p[2] == 0) p[0] = p[1] = p[2] = 1;
}

// Holds each of 0 to 15 once, so a threshold of 4, 8 or 12 picks exactly that many pixels of every
// 4 x 4 block, spread evenly.
const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

wxColour col(Rgb c, int alpha) { return wxColour(c.r, c.g, c.b, alpha); }

// Each channel moves on its own: from 100 to 200 at t = 0.25 gives 125.
Rgb mix(Rgb a, Rgb b, double t) {
    return {clamp255(a.r + (b.r - a.r) * t), clamp255(a.g + (b.g - a.g) * t), clamp255(a.b + (b.b - a.b) * t)};
}

Rgb lighter(Rgb c, double t) { return mix(c, {255, 255, 255}, t); }

Rgb darker(Rgb c, double t) { return {clamp255(c.r * (1 - t)), clamp255(c.g * (1 - t)), clamp255(c.b * (1 - t))}; }

Sheet::Sheet(int w, int h) : image_(w, h) {
    // InitAlpha() makes every pixel opaque, so the alpha plane has to be zeroed after it, and
    // before the context is created on the image.
    image_.InitAlpha();
    std::fill_n(image_.GetData(), w * h * 3, 0);
    std::fill_n(image_.GetAlpha(), w * h, 0);
    gc_.reset(wxGraphicsContext::Create(image_));
    gc_->SetAntialiasMode(wxANTIALIAS_DEFAULT);
}

// No alpha plane is added here; toFrame() takes an image without one as fully covered.
Sheet::Sheet(int w, int h, Rgb fill) : image_(w, h) {
    image_.SetRGB(wxRect(0, 0, w, h), fill.r, fill.g, fill.b);
    gc_.reset(wxGraphicsContext::Create(image_));
    gc_->SetAntialiasMode(wxANTIALIAS_DEFAULT);
}

Sheet::~Sheet() = default;

// Ends the drawing for good: gc_ is null afterwards, so gc() must not be used on this sheet again.
wxImage Sheet::finish() {
    gc_.reset();  // the context copies its pixels back when it goes
    return image_;
}

wxGraphicsBrush solid(wxGraphicsContext& gc, Rgb c, int alpha) { return gc.CreateBrush(wxBrush(col(c, alpha))); }

// Clears the pen so that no outline widens the circle. The context keeps this pen and brush, so
// later drawing must set its own.
void fillCircle(wxGraphicsContext& gc, double x, double y, double r, const wxGraphicsBrush& brush) {
    gc.SetPen(wxNullPen);
    gc.SetBrush(brush);
    gc.DrawEllipse(x - r, y - r, 2 * r, 2 * r);
}

void fillCircle(wxGraphicsContext& gc, double x, double y, double r, Rgb c, int alpha) {
    fillCircle(gc, x, y, r, solid(gc, c, alpha));
}

void setPen(wxGraphicsContext& gc, Rgb c, double width, int alpha) {
    wxGraphicsPenInfo info(col(c, alpha));
    info.Width(width).Cap(wxCAP_ROUND).Join(wxJOIN_ROUND);
    gc.SetPen(gc.CreatePen(info));
}

// The stroke is centred on radius r, so half of width falls outside it. The null brush leaves the
// inside untouched.
void ringCircle(wxGraphicsContext& gc, double x, double y, double r, Rgb c, double width, int alpha) {
    wxGraphicsPenInfo info(col(c, alpha));
    info.Width(width);
    gc.SetPen(gc.CreatePen(info));
    gc.SetBrush(wxNullBrush);
    gc.DrawEllipse(x - r, y - r, 2 * r, 2 * r);
}

wxGraphicsPath starPath(wxGraphicsContext& gc, double cx, double cy, double outer, double inner, int points,
                        double turn) {
    wxGraphicsPath path = gc.CreatePath();
    for (int i = 0; i < 2 * points; i++) {
        // Corners alternate between outer and inner, half a point apart: 5 points give 10 corners,
        // 36 degrees from each other. Since y grows downward, subtracting a quarter turn puts the
        // first tip straight up when turn is 0.
        double a = turn - M_PI / 2 + i * M_PI / points;
        double r = i % 2 ? inner : outer;
        if (i == 0)
            path.MoveToPoint(cx + r * std::cos(a), cy + r * std::sin(a));
        else
            path.AddLineToPoint(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    path.CloseSubpath();
    return path;
}

wxGraphicsPath roundRectPath(wxGraphicsContext& gc, double x, double y, double w, double h, double r) {
    wxGraphicsPath path = gc.CreatePath();
    path.AddRoundedRectangle(x, y, w, h, r);
    return path;
}

void line(wxGraphicsContext& gc, double x0, double y0, double x1, double y1, Rgb c, double width, int alpha) {
    setPen(gc, c, width, alpha);
    gc.StrokeLine(x0, y0, x1, y1);
}

// Painted from back to front: the shaded body, the reflected light, the outline, then the shine.
// Changing the order would let the body cover the details.
void ball(wxGraphicsContext& gc, double x, double y, double r, Rgb base, double outline) {
    wxGraphicsGradientStops stops(col(lighter(base, 0.75)), col(darker(base, 0.28)));
    stops.Add(col(lighter(base, 0.3)), 0.35f);
    stops.Add(col(base), 0.7f);
    // The light's focus sits up and to the left. The gradient's circle is centred 0.14 r off the
    // ball's centre, so the ball's far edge is 1.14 r away, inside the 1.25 r radius, and the
    // shading runs across the whole ball.
    wxGraphicsBrush body = gc.CreateRadialGradientBrush(x - 0.35 * r, y - 0.4 * r, x - 0.1 * r, y - 0.1 * r, 1.25 * r,
                                                        stops);
    fillCircle(gc, x, y, r, body);
    // Light bouncing back from below gives the ball its roundness.
    wxGraphicsPath rim = gc.CreatePath();
    // From 27 to 153 degrees, clockwise with y downward, which is the lower part of the ball.
    rim.AddArc(x, y, r * 0.78, M_PI * 0.15, M_PI * 0.85, true);
    wxGraphicsPenInfo rimInfo(col(lighter(base, 0.5), 110));
    rimInfo.Width(std::max(1.0, r * 0.12)).Cap(wxCAP_ROUND);
    gc.SetPen(gc.CreatePen(rimInfo));
    gc.SetBrush(wxNullBrush);
    gc.StrokePath(rim);
    // Drawn half the outline's width inward, so its outer edge lands on r and the ball grows no
    // larger than asked.
    ringCircle(gc, x, y, r - outline / 2, darker(base, 0.5), outline);
    // The shine.
    gc.SetPen(wxNullPen);
    gc.SetBrush(solid(gc, {255, 255, 255}, 235));
    // The move and tilt apply to the shine's ellipse alone, which is drawn around the origin;
    // without the matching PopState() the small spot below would be displaced too.
    gc.PushState();
    gc.Translate(x - 0.38 * r, y - 0.42 * r);
    gc.Rotate(-0.6);
    gc.DrawEllipse(-0.3 * r, -0.17 * r, 0.6 * r, 0.34 * r);
    gc.PopState();
    fillCircle(gc, x + 0.02 * r, y - 0.62 * r, 0.07 * r, Rgb{255, 255, 255}, 200);
}

wxImage toFrame(const wxImage& drawn, Rgb fade) {
    int w = drawn.GetWidth(), h = drawn.GetHeight();
    wxImage out(w, h);
    const unsigned char* src = drawn.GetData();
    const unsigned char* alpha = drawn.GetAlpha();
    unsigned char* dst = out.GetData();
    for (int i = 0; i < w * h; i++) {
        int a = alpha ? alpha[i] : 255;
        unsigned char* p = dst + 3 * i;
        // 85 is a third of 255: alpha 84 turns transparent, alpha 85 is shown with two thirds of
        // the fade colour in it.
        if (a < 85) {
            p[0] = p[1] = p[2] = 0;
            continue;
        }
        double t = a / 255.0;
        // Coverage weighs the drawing against the fade colour: 200 at alpha 153 (t = 0.6) over a
        // fade of 100 gives 160.
        p[0] = clamp255(src[3 * i] * t + fade.r * (1 - t));
        p[1] = clamp255(src[3 * i + 1] * t + fade.g * (1 - t));
        p[2] = clamp255(src[3 * i + 2] * t + fade.b * (1 - t));
        keepVisible(p);
    }
    return out;
}

// Works on a copy, so one frame can serve for several levels. The dither depends on position
// alone, so a pixel gone at one level is gone at the higher ones too.
wxImage fadeFrame(const wxImage& frame, Rgb fade, int level) {
    wxImage out = frame.Copy();
    int w = out.GetWidth(), h = out.GetHeight();
    unsigned char* d = out.GetData();
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            unsigned char* p = d + 3 * (y * w + x);
            // Already transparent pixels must stay black; moved toward the fade colour they would
            // show up.
            if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
            // Level 1 drops the cells holding 0 to 3, a quarter of them; level 3 drops 0 to 11,
            // three quarters.
            if (kBayer[y % 4][x % 4] < 4 * level) {
                p[0] = p[1] = p[2] = 0;
                continue;
            }
            // Whole-number steps that truncate toward the old value: 200 toward 101 at level 1
            // moves by -99 / 4 = -24, to 176.
            p[0] = p[0] + (fade.r - p[0]) * level / 4;
            p[1] = p[1] + (fade.g - p[1]) * level / 4;
            p[2] = p[2] + (fade.b - p[2]) * level / 4;
            keepVisible(p);
        }
    return out;
}

// Needs at least one frame, and expects square frames of one size, since the first one's height
// sets every place: three 32-pixel frames make 96 x 32, the last starting at x = 64.
wxImage strip(const std::vector<wxImage>& frames) {
    int side = frames.front().GetHeight();
    wxImage out(side * int(frames.size()), side);
    for (size_t k = 0; k < frames.size(); k++) out.Paste(frames[k], int(k) * side, 0);
    return out;
}

namespace {

// A group of distinct colours that will end up as one palette colour; limitColours() keeps
// splitting such groups.
struct Box {
    std::vector<std::pair<unsigned, unsigned>> colours;  // packed RGB, count
    // The range of one channel, chosen by shift: 16 for red, 8 for green, 0 for blue. Pixel counts
    // play no part.
    int spread(int shift) const {
        int lo = 255, hi = 0;
        for (auto& c : colours) {
            int v = (c.first >> shift) & 255;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return hi - lo;
    }
    // Averages by pixel count, so common colours pull harder: a red of 100 on three pixels and 200
    // on one gives 125. The box must not be empty.
    unsigned mean() const {
        double sum[3] = {0, 0, 0}, n = 0;
        for (auto& c : colours) {
            for (int k = 0; k < 3; k++) sum[k] += ((c.first >> (16 - 8 * k)) & 255) * double(c.second);
            n += c.second;
        }
        unsigned r = unsigned(std::lround(sum[0] / n)), g = unsigned(std::lround(sum[1] / n)),
                 b = unsigned(std::lround(sum[2] / n));
        unsigned packed = (r << 16) | (g << 8) | b;
        // Near-black colours can average to zero, as 0x000001, 0x000100 and 0x010000 in equal
        // numbers do; zero would make shown pixels transparent.
        return packed ? packed : 0x010101;
    }
};

}  // namespace

// Median cut: split the box with the widest channel at its weighted median.
wxImage limitColours(const wxImage& image, int colours) {
    int n = image.GetWidth() * image.GetHeight();
    const unsigned char* d = image.GetData();
    std::map<unsigned, unsigned> histogram;
    for (int i = 0; i < n; i++) {
        unsigned c = (d[3 * i] << 16) | (d[3 * i + 1] << 8) | d[3 * i + 2];
        // Black is left out, so it takes no palette place and is never averaged with shown
        // colours.
        if (c) histogram[c]++;
    }
    if (int(histogram.size()) <= colours) return image;
    std::vector<Box> boxes(1);
    boxes[0].colours.assign(histogram.begin(), histogram.end());
    // Each round splits one box in two, so the number of boxes rises by one until it reaches the
    // limit.
    while (int(boxes.size()) < colours) {
        int best = -1, bestSpread = 0, bestShift = 0;
        for (int b = 0; b < int(boxes.size()); b++)
            for (int shift : {16, 8, 0}) {
                int s = boxes[b].colours.size() > 1 ? boxes[b].spread(shift) : 0;
                // Only a strictly wider spread wins, so ties go to the earlier box, and within a
                // box to red, then green, then blue.
                if (s > bestSpread) best = b, bestSpread = s, bestShift = shift;
            }
        if (best < 0) break;
        auto& cs = boxes[best].colours;
        // Equal channel values fall back to the whole packed colour. Colours in a box are
        // distinct, so the order, and with it the cut, is the same on every run.
        std::sort(cs.begin(), cs.end(), [&](auto& a, auto& b) {
            unsigned va = (a.first >> bestShift) & 255, vb = (b.first >> bestShift) & 255;
            return va != vb ? va < vb : a.first < b.first;
        });
        unsigned long total = 0, run = 0;
        for (auto& c : cs) total += c.second;
        size_t cut = 1;
        // run counts the pixels in the first cut colours. Counts 5, 1, 1, 1 cut after the first
        // colour; 1, 1, 1, 5 stop at three, because the bound always leaves a colour for the upper
        // half.
        for (; cut < cs.size() - 1; cut++) {
            run += cs[cut - 1].second;
            if (run * 2 >= total) break;
        }
        Box upper;
        upper.colours.assign(cs.begin() + cut, cs.end());
        // Shortened after the upper half is copied and before push_back(), which may move the
        // boxes and leave cs dangling.
        cs.resize(cut);
        boxes.push_back(std::move(upper));
    }
    std::map<unsigned, unsigned> palette;
    for (auto& b : boxes) {
        unsigned m = b.mean();
        for (auto& c : b.colours) palette[c.first] = m;
    }
    wxImage out = image.Copy();
    unsigned char* o = out.GetData();
    for (int i = 0; i < n; i++) {
        unsigned c = (o[3 * i] << 16) | (o[3 * i + 1] << 8) | o[3 * i + 2];
        if (!c) continue;
        // Every colour but black was put in a box, so the lookup always finds its replacement.
        unsigned m = palette[c];
        o[3 * i] = m >> 16;
        o[3 * i + 1] = (m >> 8) & 255;
        o[3 * i + 2] = m & 255;
    }
    return out;
}

wxImage maskOf(const wxImage& s) {
    wxImage out = s.Copy();
    unsigned char* d = out.GetData();
    for (int i = 0; i < out.GetWidth() * out.GetHeight(); i++) {
        unsigned char* p = d + 3 * i;
        // One non-zero channel is enough to count as shown, so the (1, 1, 1) that stands for
        // visible black comes out white.
        unsigned char v = (p[0] || p[1] || p[2]) ? 255 : 0;
        p[0] = p[1] = p[2] = v;
    }
    return out;
}

}  // namespace maker
