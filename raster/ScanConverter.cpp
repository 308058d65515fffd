#include "raster/ScanConverter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "raster/Fixed.h"

// Coordinates are kept in 1/256 pixel. Every intercept is the floor of an
// exact quotient, so that no rounding of ours can differ from cairo's.

namespace {

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if (a % b != 0 && (a < 0) != (b < 0)) q--;
    return q;
}

// floor(a / b) and its remainder, b > 0, from the quotient of doubles
// (given 1 / b), put right by whole steps, in place of a division of
// integers.
int64_t floorDivBy(int64_t a, int64_t b, double inverse, int64_t* rem) {
    int64_t q = int64_t(double(a) * inverse);
    int64_t r = a - q * b;
    while (r < 0) {
        q--;
        r += b;
    }
    while (r >= b) {
        q++;
        r -= b;
    }
    *rem = r;
    return q;
}

// Sorts a row's intercepts, which come mostly in order, or mostly in
// reverse (tiles laid right to left, as on a circle's lower half), by
// insertion; a row of very many is left to a sort that cannot go quadratic.
void sortKeys(int32_t* k, int n) {
    if (n > 256) {
        std::sort(k, k + n);
        return;
    }
    if (k[0] > k[n - 1]) std::reverse(k, k + n);
    for (int i = 1; i < n; i++) {
        const int32_t v = k[i];
        int j = i;
        for (; j > 0 && k[j - 1] > v; j--) k[j] = k[j - 1];
        k[j] = v;
    }
}

// Sorts four intercepts by a network of five compare-exchanges: a band round
// a circle, across its middle, gives them inner and outer side by turns.
void sortFour(int32_t* k) {
    int32_t a = k[0], b = k[1], c = k[2], d = k[3];
    auto order = [](int32_t& lo, int32_t& hi) {
        const int32_t l = std::min(lo, hi), h = std::max(lo, hi);
        lo = l;
        hi = h;
    };
    order(a, b);
    order(c, d);
    order(a, c);
    order(b, d);
    order(b, c);
    k[0] = a;
    k[1] = b;
    k[2] = c;
    k[3] = d;
}

}  // namespace

// Calls put(row, pixel) for each row of e: the pixel from which the row is
// inside, by e's intercept 1/256 above the row's centre, floored. The pixel
// is floor((x + 127 + floor(n / dy)) / 256), n the intercept's offset across
// times dy, which is floor(((x + 127) * dy + n) / (256 * dy)): stepped a
// row at a time as a whole and a remainder, without a division.
template <typename Put>
[[gnu::always_inline]] inline void ScanConverter::eachIntercept(const Edge& e, Put put) {
    const int32_t x = e.x, dx = e.dx, dy = e.dy;
    if (dx == 0) {
        const int32_t at = PixelFrom(x);
        for (int32_t r = e.r0; r < e.r1; r++) put(r, at);
        return;
    }
    const int64_t d = int64_t(dy) * 256;
    const double inverse = 1.0 / double(d);
    int64_t rem, stepRem;
    int64_t at = floorDivBy((int64_t(x) + 127) * dy + (int64_t(e.r0) * 256 + 127 - e.y) * dx, d, inverse, &rem);
    const int64_t step = floorDivBy(int64_t(dx) * 256, d, inverse, &stepRem);
    // rem + stepRem - d: negative (all ones when shifted) unless it carries.
    const int64_t over = stepRem - d, stepUp = step + 1;
    for (int32_t r = e.r0; r < e.r1; r++) {
        put(r, int32_t(at));
        const int64_t t = rem + over, none = t >> 63;
        at += stepUp + none;
        rem = t + (d & none);
    }
}

void ScanConverter::Begin(const RasterTarget& target) {
    cx0_ = target.x0;
    cy0_ = target.y0;
    cx1_ = target.x1;
    cy1_ = target.y1;
    clipX0_ = cx0_ * 256;
    clipY0_ = cy0_ * 256;
    clipX1_ = cx1_ * 256;
    clipY1_ = cy1_ * 256;
    dx_ = target.dx;
    dy_ = target.dy;
    open_ = false;
    vertical_ = true;
    outOfRange_ = false;
    minX_ = rowMin_ = INT32_MAX;
    maxX_ = rowMax_ = INT32_MIN;
    edges_.clear();
    kept_.clear();
    subpathEnds_.clear();
    monotone_ = true;
    firstDir_ = lastDir_ = turns_ = 0;
}

void ScanConverter::endSubpath() {
    if (lastDir_ != firstDir_) turns_++;
    if (turns_ > 2) monotone_ = false;
    subpathEnds_.push_back(int32_t(edges_.size()));
    firstDir_ = lastDir_ = turns_ = 0;
}

// Field by field, in place.
[[gnu::always_inline]] inline void ScanConverter::pushEdge(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t r0, int32_t r1, int dir) {
    Edge& e = edges_.emplace_back();
    e.x = x;
    e.y = y;
    e.dx = dx;
    e.dy = dy;
    e.r0 = r0;
    e.r1 = r1;
    e.dir = dir;
}

// The line as an edge, clipped where it crosses a side of the clip
// (clipLine): the part outside goes onto the side, so that the winding
// inside is kept. Most lines lie inside; theirs is the short way, inline.
[[gnu::always_inline]] inline void ScanConverter::line(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    if (y0 == y1) return;
    if (x0 != x1) vertical_ = false;
    int dir = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        dir = -1;
    }
    if (dir != lastDir_) {
        if (lastDir_ != 0)
            turns_++;
        else
            firstDir_ = dir;
        lastDir_ = dir;
    }
    const int32_t lo = std::min(x0, x1), hi = std::max(x0, x1);
    if (clipX0_ <= lo && hi <= clipX1_ && clipY0_ <= y0 && y1 <= clipY1_) {
        // The edge is the whole line.
        const int32_t r0 = PixelFrom(y0), r1 = PixelFrom(y1);
        rowMin_ = std::min(rowMin_, r0);
        rowMax_ = std::max(rowMax_, r1);
        minX_ = std::min(minX_, lo);
        maxX_ = std::max(maxX_, hi);
        if (r0 < r1) pushEdge(x0, y0, x1 - x0, y1 - y0, r0, r1, dir);
        return;
    }
    clipLine(x0, y0, x1, y1, dir);
}

// As cairo: to device space, then onto the 1/256 grid.
inline bool ScanConverter::toFixed(double x, double y, int32_t* fx, int32_t* fy) {
    const double sx = x + dx_, sy = y + dy_;
    if (!(InFixedRange(sx) && InFixedRange(sy))) {
        outOfRange_ = true;
        *fx = *fy = 0;
        return false;
    }
    *fx = ToFixed(sx);
    *fy = ToFixed(sy);
    return true;
}

void ScanConverter::MoveTo(double x, double y) {
    if (open_) Close();
    toFixed(x, y, &startX_, &startY_);
    lastX_ = startX_;
    lastY_ = startY_;
    open_ = true;
}

void ScanConverter::LineTo(double x, double y) {
    if (!open_) {
        MoveTo(x, y);
        return;
    }
    int32_t fx, fy;
    if (toFixed(x, y, &fx, &fy)) line(lastX_, lastY_, fx, fy);
    lastX_ = fx;
    lastY_ = fy;
}

void ScanConverter::Close() {
    if (open_) closeFrom(lastX_, lastY_);
}

[[gnu::always_inline]] inline void ScanConverter::closeFrom(int32_t x, int32_t y) {
    line(x, y, startX_, startY_);
    endSubpath();
    lastX_ = startX_;
    lastY_ = startY_;
}

void ScanConverter::Polygon(const double* xy, int n) {
    if (n <= 0) return;
    MoveTo(xy[0], xy[1]);
    int32_t lastX = lastX_, lastY = lastY_;
    for (int i = 1; i < n; i++) {
        int32_t fx, fy;
        if (toFixed(xy[2 * i], xy[2 * i + 1], &fx, &fy)) line(lastX, lastY, fx, fy);
        lastX = fx;
        lastY = fy;
    }
    closeFrom(lastX, lastY);
}

void ScanConverter::FixedPolygon(const int32_t* xy, int n) {
    if (n <= 0) return;
    if (open_) Close();
    for (int i = 0; i < 2 * n; i++)
        if (!(std::abs(int64_t(xy[i])) < int64_t(kFixedRange * 256))) {
            outOfRange_ = true;
            return;
        }
    startX_ = xy[0];
    startY_ = xy[1];
    open_ = true;
    for (int i = 1; i < n; i++) line(xy[2 * i - 2], xy[2 * i - 1], xy[2 * i], xy[2 * i + 1]);
    closeFrom(xy[2 * n - 2], xy[2 * n - 1]);
}

void ScanConverter::clipLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int dir) {
    const int32_t dx = x1 - x0, dy = y1 - y0;
    const int32_t lo = std::min(x0, x1), hi = std::max(x0, x1);
    int32_t top = std::max(y0, clipY0_), bottom = std::min(y1, clipY1_);
    if (top >= bottom) return;
    if (clipX0_ <= lo && hi <= clipX1_) {
        edgeBetween(x0, y0, dx, dy, top, bottom, dir);
        return;
    }
    if (hi <= clipX0_) {
        sideEdge(clipX0_, top, bottom, dir);
        return;
    }
    if (lo >= clipX1_) {
        sideEdge(clipX1_, top, bottom, dir);
        return;
    }
    // A cut is at the intercept's row (1/256), floored; where the line comes
    // in from outside, a row lower unless the line is inside there already.
    auto xAt = [&](int64_t y) { return x0 + floorDiv((y - y0) * dx, dy); };
    auto yAt = [&](int64_t x) { return int32_t(y0 + floorDiv((x - x0) * dy, dx)); };
    auto cutAbove = [&](int32_t sideX, int32_t y) {
        y = std::min(y, bottom);
        if (top < y) {
            sideEdge(sideX, top, y, dir);
            top = y;
        }
    };
    auto cutBelow = [&](int32_t sideX, int32_t y) {
        y = std::max(y, top);
        if (bottom > y) {
            sideEdge(sideX, y, bottom, dir);
            bottom = y;
        }
    };
    if (dx > 0) {
        if (lo < clipX0_) {
            const int32_t y = yAt(clipX0_);
            cutAbove(clipX0_, xAt(y) < clipX0_ ? y + 1 : y);
        }
        if (hi > clipX1_) cutBelow(clipX1_, yAt(clipX1_));
    } else {
        if (hi > clipX1_) {
            const int32_t y = yAt(clipX1_);
            cutAbove(clipX1_, xAt(y) > clipX1_ ? y + 1 : y);
        }
        if (lo < clipX0_) cutBelow(clipX0_, yAt(clipX0_));
    }
    if (top < bottom) edgeBetween(x0, y0, dx, dy, top, bottom, dir);
}

void ScanConverter::edgeBetween(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t top, int32_t bottom, int dir) {
    // A row takes the edges whose [top, bottom) holds its centre.
    const int32_t r0 = PixelFrom(top), r1 = PixelFrom(bottom);
    if (r0 < r1) pushEdge(x, y, dx, dy, r0, r1, dir);
    rowMin_ = std::min(rowMin_, r0);
    rowMax_ = std::max(rowMax_, r1);
    // The bounds take the edge's ends, cut or not.
    const int32_t xa = top == y ? x : int32_t(x + floorDiv(int64_t(top - y) * dx, dy));
    const int32_t xb = bottom == y + dy ? x + dx : int32_t(x + floorDiv(int64_t(bottom - y) * dx, dy));
    minX_ = std::min({minX_, xa, xb});
    maxX_ = std::max({maxX_, xa, xb});
}

void ScanConverter::sideEdge(int32_t x, int32_t top, int32_t bottom, int dir) { edgeBetween(x, top, 0, 1, top, bottom, dir); }

namespace {

// A row's spans, from its intercepts in order: a span ends where the winding
// falls to zero, unless the next intercept is within a pixel.
template <typename Span>
[[gnu::always_inline]] inline void spansOf(int32_t* k, int32_t n, Span span) {
    if (n == 2) {
        // One span between the two (the winding of a row sums to zero).
        const int32_t k0 = k[0] >> 1, k1 = k[1] >> 1;
        span(std::min(k0, k1), std::max(k0, k1));
        return;
    }
    if (n == 4) {
        // The winding is not zero after the first intercept or the third
        // (the row's sums to zero): the span breaks after the second at
        // most, where the first two wind apart and a gap follows.
        sortFour(k);
        const int32_t a = k[0] >> 1, b = k[1] >> 1, c = k[2] >> 1, d = k[3] >> 1;
        if (((k[0] ^ k[1]) & 1) && c > b + 1) {
            span(a, b);
            span(c, d);
        } else {
            span(a, d);
        }
        return;
    }
    sortKeys(k, n);
    int winding = 0;
    int32_t from = 0;
    bool running = false;
    for (int32_t i = 0; i < n; i++) {
        const int32_t key = k[i], x = key >> 1;
        winding += (key & 1) ? 1 : -1;
        if (winding != 0) {
            if (!running) from = x;
            running = true;
        } else if (i + 1 == n || (k[i + 1] >> 1) > x + 1) {
            span(from, x);
            running = false;
        }
    }
}

}  // namespace

int ScanConverter::SpansOfRow(int32_t* k, int n, int32_t* spans) {
    if (n <= 0) return 0;
    int count = 0;
    spansOf(k, n, [spans, &count](int32_t a, int32_t b) {
        spans[2 * count] = a;
        spans[2 * count + 1] = b;
        count++;
    });
    return count;
}

void ScanConverter::AddInterceptRows(const InterceptRows& rows, int32_t x, int32_t y) {
    kept_.push_back({rows, x, y});
    vertical_ = false;
    monotone_ = false;
    rowMin_ = std::min(rowMin_, y + rows.top);
    rowMax_ = std::max(rowMax_, y + rows.top + rows.rows);
    ExtendBounds(x * 256 + rows.minX, x * 256 + rows.maxX);
}

void ScanConverter::ExtendBounds(int32_t minX, int32_t maxX) {
    minX_ = std::min(minX_, minX);
    maxX_ = std::max(maxX_, maxX);
}

void ScanConverter::finish() {
    if (open_) line(lastX_, lastY_, startX_, startY_);
    endSubpath();
    open_ = false;
}

// A bucket sort by row: the intercepts of each row counted, then placed in
// the order of the edges, which lie mostly in order across (tile after
// tile), so that each row's sort has little to do. start[r + 1] holds where
// row r's intercepts start, then (placing one moves it on) where they end,
// which is where row r + 1's start. Fields are read into locals before the
// loops: the compiler cannot tell the stores to rows, intercepts and pixels
// (all 32-bit) from them, and would read them again at every step.
void ScanConverter::bucket(int32_t ya, int32_t h) {
    // Grown only: a vector resized down and up again sets its new part to
    // zero, which these do not need.
    if (rowStart_.size() < size_t(h) + 2) rowStart_.resize(size_t(h) + 2);
    int32_t* const start = rowStart_.data();
    std::memset(start, 0, (size_t(h) + 2) * sizeof *start);
    const Edge* const first = edges_.data();
    const Edge* const end = first + edges_.size();
    for (const Edge* e = first; e != end; ++e) {
        start[e->r0 - ya + 1]++;
        start[e->r1 - ya + 1]--;
    }
    for (const Placed& k : kept_) {
        int32_t* const row = start + (k.y + k.rows.top - ya);
        for (int32_t i = 0; i < k.rows.rows; i++) {
            row[i + 1] += k.rows.counts[i];
            row[i + 2] -= k.rows.counts[i];
        }
    }
    int32_t running = 0, total = 0;
    for (int32_t r = 1; r <= h; r++) {
        running += start[r];
        start[r] = total;
        total += running;
    }
    if (keys_.size() < size_t(total)) keys_.resize(size_t(total));
    int32_t* const keys = keys_.data();
    int32_t* const at = start + 1 - ya;
    for (const Edge* e = first; e != end; ++e) {
        const int32_t down = e->dir > 0 ? 1 : 0;
        eachIntercept(*e, [keys, at, down](int32_t r, int32_t x) { keys[at[r]++] = x * 2 + down; });
    }
    for (const Placed& k : kept_) {
        int32_t* const row = at + k.y + k.rows.top;
        const uint8_t* const counts = k.rows.counts;
        const int16_t* from = k.rows.keys;
        const int32_t shift = 2 * k.x;
        for (int32_t i = 0; i < k.rows.rows; i++) {
            int32_t* to = keys + row[i];
            for (const int16_t* last = from + counts[i]; from != last; ++from) *to++ = *from + shift;
            row[i] += counts[i];
        }
    }
}

bool ScanConverter::TakeIntercepts(Intercepts* out) {
    finish();
    if (outOfRange_) return false;
    out->vertical = vertical_;
    out->minX = minX_;
    out->maxX = maxX_;
    out->top = rowMin_;
    out->rows = 0;
    if (edges_.empty() && kept_.empty()) return true;
    out->rows = rowMax_ - rowMin_;
    bucket(rowMin_, out->rows);
    out->start = rowStart_.data();
    out->keys = keys_.data();
    for (int32_t i = 0; i < out->rows; i++) {
        const int32_t from = rowStart_[size_t(i)], n = rowStart_[size_t(i) + 1] - from;
        if (n > 1) sortKeys(keys_.data() + from, n);
    }
    return true;
}

bool ScanConverter::Fill(RasterTarget& target, uint32_t colour) {
    finish();
    if (outOfRange_) return false;
    const bool any = !edges_.empty() || !kept_.empty();
    if (vertical_ && any) return false;
    // Nothing is drawn beyond the whole pixels round the edges.
    const int32_t xa = std::max(cx0_, minX_ >> 8), xb = std::min(int64_t(cx1_), (int64_t(maxX_) + 255) >> 8);
    if (!any || xa >= xb) return true;
    const int32_t ya = rowMin_, h = rowMax_ - rowMin_;
    const uint32_t pixel = 0xff000000u | colour;
    const int32_t x0 = std::max(xa, int32_t(target.x0)), x1 = std::min(xb, int32_t(target.x1));
    if (monotone_ && fillMonotone(target, pixel, x0, x1)) return true;

    bucket(ya, h);
    const int32_t* const start = rowStart_.data();
    int32_t* const keys = keys_.data();
    const int32_t y0 = std::max(ya, int32_t(target.y0)), y1 = std::min(ya + h, int32_t(target.y1));
    uint32_t* const pixels = target.pixels;
    const std::ptrdiff_t stride = target.stride;
    for (int32_t y = y0; y < y1; y++) {
        const int32_t from0 = start[y - ya], n = start[y - ya + 1] - from0;
        if (n == 0) continue;
        uint32_t* const line = pixels + y * stride;
        spansOf(keys + from0, n,
                [line, x0, x1, pixel](int32_t a, int32_t b) { FillSpan(line, std::max(a, x0), std::min(b, x1), pixel); });
    }
    return true;
}

// A set whose subpaths are each monotone in y (down once and up once) and
// share no row, as the quads of a band and its dashes mostly are: each row
// of a subpath has two intercepts, one of each side, and the span between
// them is the row's only one. Such a set needs no bucket sort: subpath by
// subpath, each side's intercepts go straight to their row. False, with
// nothing drawn, when two subpaths share a row.
bool ScanConverter::fillMonotone(RasterTarget& target, uint32_t pixel, int32_t x0, int32_t x1) {
    const Edge* const edges = edges_.data();
    // The rows [top, bottom) a subpath's edges cover.
    auto rowsOf = [](const Edge* e, const Edge* end, int32_t* top, int32_t* bottom) {
        *top = INT32_MAX;
        *bottom = INT32_MIN;
        for (; e != end; ++e) {
            *top = std::min(*top, e->r0);
            *bottom = std::max(*bottom, e->r1);
        }
    };
    // The subpaths' rows, which must come one after another, in either
    // order, as a band's dashes do.
    int order = 0;
    int32_t lastTop = 0, lastBottom = 0, begin = 0;
    bool any = false;
    for (const int32_t end : subpathEnds_) {
        if (end == begin) continue;
        int32_t top, bottom;
        rowsOf(edges + begin, edges + end, &top, &bottom);
        begin = end;
        if (any) {
            const int way = top >= lastBottom ? 1 : bottom <= lastTop ? -1 : 0;
            if (way == 0 || (order != 0 && way != order)) return false;
            order = way;
        }
        any = true;
        lastTop = top;
        lastBottom = bottom;
    }
    const int32_t y0 = target.y0, y1 = target.y1;
    uint32_t* const pixels = target.pixels;
    const std::ptrdiff_t stride = target.stride;
    begin = 0;
    for (const int32_t end : subpathEnds_) {
        if (end == begin) continue;
        int32_t top, bottom;
        rowsOf(edges + begin, edges + end, &top, &bottom);
        const int32_t n = bottom - top;
        if (monotoneSides_.size() < 2 * size_t(n)) monotoneSides_.resize(2 * size_t(n));
        int32_t* const down = monotoneSides_.data();
        int32_t* const up = down + n;
        for (const Edge* e = edges + begin; e != edges + end; ++e) {
            int32_t* const to = e->dir > 0 ? down : up;
            eachIntercept(*e, [to, top](int32_t r, int32_t x) { to[r - top] = x; });
        }
        begin = end;
        for (int32_t y = std::max(top, y0), last = std::min(bottom, y1); y < last; y++) {
            const int32_t a = down[y - top], b = up[y - top];
            FillSpan(pixels + y * stride, std::max(std::min(a, b), x0), std::min(std::max(a, b), x1), pixel);
        }
    }
    return true;
}

namespace {

// Shrinks v to at most n elements' room.
template <typename T>
void trimTo(std::vector<T>& v, size_t n) {
    if (v.capacity() <= n) return;
    std::vector<T> kept;
    kept.reserve(n);
    kept.assign(v.begin(), v.begin() + std::ptrdiff_t(std::min(n, v.size())));
    v.swap(kept);
}

template <typename T>
size_t bytesOf(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}

}  // namespace

void ScanConverter::Trim(size_t edges, size_t rows, size_t intercepts) {
    trimTo(edges_, edges);
    trimTo(kept_, edges);
    trimTo(subpathEnds_, edges);
    trimTo(monotoneSides_, 2 * rows);
    trimTo(rowStart_, rows + 2);
    trimTo(keys_, intercepts);
}

size_t ScanConverter::Bytes() const {
    return bytesOf(edges_) + bytesOf(kept_) + bytesOf(subpathEnds_) + bytesOf(monotoneSides_) + bytesOf(rowStart_) +
           bytesOf(keys_);
}
