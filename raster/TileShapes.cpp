#include "raster/TileShapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "raster/Limits.h"
#include "raster/ScanConverter.h"
#include "raster/TileGrowth.h"
#include "raster/XyBounds.h"

namespace {

// A shape's key: its vertex count, then each vertex's step from the first,
// a byte across and one down.
constexpr int kKeyBytes = 1 + 2 * (kMaxTileVertices - 1);
constexpr int kKeyWords = (kKeyBytes + 7) / 8;

struct Key {
    uint64_t words[kKeyWords];
    int length;
    uint32_t hash;
};

// The n vertices of v without repeats, dropped as DistinctVertices drops
// them, into p, returning their count; and their key, its length 0 where a
// step does not fit in a byte. One pass: a frame keys thousands of tiles.
inline int distinctKeyed(const PixelPoint* v, int n, PixelPoint* p, Key* key) {
    std::memset(key->words, 0, sizeof key->words);
    key->length = 0;
    n = std::min(n, kMaxTileVertices);
    if (n <= 0) return 0;
    auto* b = reinterpret_cast<uint8_t*>(key->words);
    p[0] = v[0];
    int m = 1;
    unsigned beyond = 0;
    for (int i = 1; i < n; i++) {
        if (v[i] == p[m - 1]) continue;
        const int dx = v[i].x - v[0].x, dy = v[i].y - v[0].y;
        beyond |= unsigned(dx + 128) | unsigned(dy + 128);
        b[2 * m - 1] = uint8_t(dx);
        b[2 * m] = uint8_t(dy);
        p[m++] = v[i];
    }
    while (m > 1 && p[m - 1] == p[0]) {
        m--;
        b[2 * m - 1] = b[2 * m] = 0;
    }
    b[0] = uint8_t(m);
    if (beyond > 255) return m;
    key->length = 2 * m - 1;
    uint64_t h = 0;
    for (int i = 0; i < (key->length + 7) / 8; i++) {
        h = (h ^ key->words[i]) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    }
    key->hash = uint32_t(h >> 32);
    return m;
}

// What a tile of a shape takes.
enum class Use : uint8_t {
    kNothing,   // it grows to nothing
    kPolygon,   // its grown polygon, as the scan converter takes any
    kCached,    // the cached intercepts
};

// A shape, cached as one record: this head, the key's words, the spans the
// scan converter would fill of a tile alone (row, first pixel and end, a
// byte each), then each row's count of intercepts and, two aligned, the
// intercepts, for the scan converter where a tile does not stand apart.
// Everything is from the tile's first vertex (moved by the target's
// whole-pixel translation), in device pixels: a cached shape lies within
// kShapeReach of it.
using rasterlimits::kShapeReach;

struct Shape {
    uint8_t length;  // of the key, in bytes
    Use use;
    uint8_t spans;
    uint8_t rows;
    int8_t top;     // its first row with intercepts
    int8_t k0, k1;  // the pixels its intercepts fall on, across
    // Whole pixels round its grown vertices: inside the clip, no edge of it
    // is cut.
    int8_t bx0, by0, bx1, by1;
    int16_t minX, maxX;  // the scan converter's bounds across, in 1/256
    uint16_t counts;     // where the counts start in the record

    int KeyWords() const { return (length + 7) / 8; }
    const uint8_t* KeyBytes() const { return reinterpret_cast<const uint8_t*>(this) + sizeof(Shape); }
    const int8_t* Spans() const { return reinterpret_cast<const int8_t*>(KeyBytes() + 8 * KeyWords()); }
    ScanConverter::InterceptRows Rows() const {
        ScanConverter::InterceptRows r;
        r.top = top;
        r.rows = rows;
        r.counts = reinterpret_cast<const uint8_t*>(this) + counts;
        r.keys = reinterpret_cast<const int16_t*>(reinterpret_cast<const uint8_t*>(this) + ((counts + rows + 1) & ~1));
        r.minX = minX;
        r.maxX = maxX;
        return r;
    }
    bool Is(const Key& key) const {
        if (length != key.length) return false;
        for (int i = 0; i < KeyWords(); i++) {
            uint64_t w;
            std::memcpy(&w, KeyBytes() + 8 * i, sizeof w);
            if (w != key.words[i]) return false;
        }
        return true;
    }
};

constexpr uint32_t kSlots = rasterlimits::kShapeSlots;
constexpr size_t kChunk = rasterlimits::kShapeChunk;
// The scan converter's clip for working a shape out: nothing of it is cut.
constexpr int kWide = 1 << 20;

class ShapeCache {
public:
    // Starts a layer on a target translated by (dx, dy): a shape's
    // intercepts hold for one fraction of a pixel only.
    void Start(double dx, double dy) {
        const double fx = dx - std::floor(dx), fy = dy - std::floor(dy);
        if (fx != fractionX_ || fy != fractionY_ || count_ >= rasterlimits::kMaxShapes) Clear();
        fractionX_ = fx;
        fractionY_ = fy;
    }

    void Clear() {
        if (slots_.empty()) slots_.resize(kSlots);
        std::fill(slots_.begin(), slots_.end(), Slot{});
        count_ = 0;
        chunk_ = 0;
        used_ = kFirst;
    }

    // Forgets every shape and gives back the table and the chunks.
    void Release() {
        std::vector<Slot>().swap(slots_);
        std::vector<int8_t>().swap(spans_);
        std::vector<std::unique_ptr<uint8_t[]>>().swap(chunks_);
        count_ = 0;
        chunk_ = 0;
        used_ = kFirst;
        fractionX_ = fractionY_ = -1;
    }

    size_t Bytes() const {
        return slots_.capacity() * sizeof(Slot) + spans_.capacity() + chunks_.capacity() * sizeof(chunks_[0]) +
               chunks_.size() * kChunk;
    }

    // Starts fetching where key's shape would be looked up.
    void Fetch(const Key& key) const { __builtin_prefetch(&slots_[key.hash & (kSlots - 1)]); }

    // The shape of p[0..m), keyed, for tiles on target; null where none is
    // kept.
    const Shape* Of(const PixelPoint* p, int m, const Key& key, const RasterTarget& target) {
        uint32_t i = key.hash & (kSlots - 1);
        for (;; i = (i + 1) & (kSlots - 1)) {
            const Slot& s = slots_[i];
            if (s.at == 0) break;
            if (s.hash != key.hash) continue;
            const Shape* shape = at(s.at);
            if (shape->Is(key)) return shape;
        }
        // Room for the layer's new shapes is kept: a full table is only
        // emptied between layers, while the scan converter holds no cached
        // rows.
        if (count_ >= kSlots - kSlots / 4) return nullptr;
        Shape* shape = make(p, m, target, key);
        if (!shape) return nullptr;
        count_++;
        slots_[i] = Slot{key.hash, uint32_t(chunk_ << 16 | (reinterpret_cast<uint8_t*>(shape) - chunks_[chunk_].get()))};
        return shape;
    }

private:
    struct Slot {
        uint32_t hash = 0;
        // The record's chunk and place in it; 0 for none.
        uint32_t at = 0;
    };

    // Where a chunk's first record goes: never at 0.
    static constexpr size_t kFirst = 8;

    const Shape* at(uint32_t at) const {
        return reinterpret_cast<const Shape*>(chunks_[at >> 16].get() + (at & 0xffff));
    }

    // Room for size bytes, 8 aligned, that stays put until Clear.
    uint8_t* allocate(size_t size) {
        size = (size + 7) & ~size_t(7);
        if (chunk_ < chunks_.size() && used_ + size > kChunk) {
            chunk_++;
            used_ = kFirst;
        }
        if (chunk_ == chunks_.size()) chunks_.emplace_back(new uint8_t[kChunk]);
        uint8_t* at = chunks_[chunk_].get() + used_;
        used_ += size;
        return at;
    }

    // Works the shape out where the tile stands, with the scan converter's
    // own steps, and keeps it from the first vertex.
    Shape* make(const PixelPoint* p, int m, const RasterTarget& target, const Key& key) {
        double xy[2 * kMaxTileVertices];
        const int g = GrowDistinct(p, m, xy);
        const int ax = p[0].x + int(std::floor(target.dx)), ay = p[0].y + int(std::floor(target.dy));
        Shape head{};
        head.length = uint8_t(key.length);
        head.use = Use::kNothing;
        if (g == 0) return keep(head, key);
        if (!box(xy, g, target, ax, ay, &head)) return nullptr;
        RasterTarget wide;
        wide.dx = target.dx;
        wide.dy = target.dy;
        wide.x0 = wide.y0 = -kWide;
        wide.x1 = wide.y1 = kWide;
        probe_.Begin(wide);
        probe_.Polygon(xy, g);
        ScanConverter::Intercepts c;
        if (!probe_.TakeIntercepts(&c)) return nullptr;
        head.use = Use::kPolygon;
        if (c.vertical || !within(c, ax, &head) || !spansAlone(c, ax, ay)) return keep(head, key);
        head.use = Use::kCached;
        head.spans = uint8_t(spans_.size() / 3);
        head.top = int8_t(c.top - ay);
        head.rows = uint8_t(c.rows);
        head.minX = int16_t(c.minX - ax * 256);
        head.maxX = int16_t(c.maxX - ax * 256);
        return record(head, key, c, ax);
    }

    // The whole pixels round the grown vertices, a pixel wider, from (ax,
    // ay): false where they reach beyond what a record holds.
    static bool box(const double* xy, int g, const RasterTarget& target, int ax, int ay, Shape* head) {
        const XyBounds b = BoundsOf(xy, g);
        const double bx0 = std::floor(b.left + target.dx) - 1 - ax, bx1 = std::ceil(b.right + target.dx) + 1 - ax;
        const double by0 = std::floor(b.top + target.dy) - 1 - ay, by1 = std::ceil(b.bottom + target.dy) + 1 - ay;
        if (!(bx0 >= -kShapeReach && bx1 <= kShapeReach && by0 >= -kShapeReach && by1 <= kShapeReach)) return false;
        if (std::abs(ax) > kWide / 2 || std::abs(ay) > kWide / 2) return false;
        head->bx0 = int8_t(bx0);
        head->bx1 = int8_t(bx1);
        head->by0 = int8_t(by0);
        head->by1 = int8_t(by1);
        return true;
    }

    // Whether every intercept lies within the whole pixels round the edges,
    // and no row has too many for a count's byte; the pixels they fall on,
    // from ax, into head. One beyond (a nearly horizontal edge's, taken
    // above its top) would be cut by the layer's bounds, which are not this
    // tile's.
    static bool within(const ScanConverter::Intercepts& c, int ax, Shape* head) {
        const int32_t from = c.minX >> 8, to = (c.maxX + 255) >> 8;
        const int32_t keys = c.rows > 0 ? c.start[c.rows] : 0;
        int32_t k0 = INT32_MAX, k1 = INT32_MIN;
        for (int32_t i = 0; i < keys; i++) {
            const int32_t x = c.keys[i] >> 1;
            if (x < from || x > to) return false;
            k0 = std::min(k0, x);
            k1 = std::max(k1, x);
        }
        for (int32_t i = 0; i < c.rows; i++)
            if (c.start[i + 1] - c.start[i] > 255) return false;
        head->k0 = int8_t(keys > 0 ? k0 - ax : 0);
        head->k1 = int8_t(keys > 0 ? k1 - ax : 0);
        return true;
    }

    // The spans the scan converter would fill of the tile alone, for
    // stamping it where it stands apart, into spans_ from (ax, ay); false
    // where there are more than a record counts.
    bool spansAlone(const ScanConverter::Intercepts& c, int ax, int ay) {
        spans_.clear();
        for (int32_t i = 0; i < c.rows; i++) {
            int32_t row[256], found[256];
            const int n = int(c.start[i + 1] - c.start[i]);
            std::copy(c.keys + c.start[i], c.keys + c.start[i + 1], row);
            for (int j = 0, m = ScanConverter::SpansOfRow(row, n, found); j < m; j++)
                if (found[2 * j] < found[2 * j + 1])
                    spans_.insert(spans_.end(), {int8_t(c.top + i - ay), int8_t(found[2 * j] - ax),
                                                 int8_t(found[2 * j + 1] - ax)});
        }
        return spans_.size() / 3 <= 255;
    }

    // A cached shape's record: head and key, spans_, and c's intercepts from
    // ax.
    Shape* record(Shape head, const Key& key, const ScanConverter::Intercepts& c, int ax) {
        const int32_t keys = c.rows > 0 ? c.start[c.rows] : 0;
        const size_t countsAt = sizeof(Shape) + 8 * size_t(head.KeyWords()) + spans_.size();
        const size_t keysAt = (countsAt + size_t(c.rows) + 1) & ~size_t(1);
        const size_t size = keysAt + size_t(keys) * sizeof(int16_t);
        if (size > kChunk - kFirst) return nullptr;  // twenty edges a row cannot come near
        head.counts = uint16_t(countsAt);
        uint8_t* at = allocate(size);
        auto* shape = keep(head, key, at);
        std::copy(spans_.begin(), spans_.end(), const_cast<int8_t*>(shape->Spans()));
        for (int32_t i = 0; i < c.rows; i++) at[countsAt + size_t(i)] = uint8_t(c.start[i + 1] - c.start[i]);
        auto* kept = reinterpret_cast<int16_t*>(at + keysAt);
        for (int32_t i = 0; i < keys; i++) kept[i] = int16_t(c.keys[i] - 2 * ax);
        return shape;
    }

    // The head and key, at record (or in a record of their own).
    Shape* keep(const Shape& head, const Key& key, uint8_t* record = nullptr) {
        if (!record) record = allocate(sizeof(Shape) + 8 * size_t(head.KeyWords()));
        auto* shape = reinterpret_cast<Shape*>(record);
        *shape = head;
        std::memcpy(record + sizeof(Shape), key.words, 8 * size_t(head.KeyWords()));
        return shape;
    }

    std::vector<Slot> slots_;
    std::vector<int8_t> spans_;
    ScanConverter probe_;
    size_t count_ = 0;
    std::vector<std::unique_ptr<uint8_t[]>> chunks_;
    size_t chunk_ = 0, used_ = kFirst;
    double fractionX_ = -1, fractionY_ = -1;
};

// A tile's distinct vertices, their key and its shape.
struct Keyed {
    Key key;
    int m;
    const Shape* shape;
    PixelPoint p[kMaxTileVertices];
};

// A tile where it stands, the rows [r0, r1) it has intercepts in and the
// pixels [k0, k1] they fall on; for a tile given as a polygon (no shape),
// rows and pixels it may have intercepts in.
struct Placed {
    const Shape* shape;
    int32_t x, y;
    int32_t r0, r1, k0, k1;
    bool apart;
};

// A cached tile's intercepts row by row from row r (one of its own).
struct RowWalk {
    const uint8_t* count;
    const int16_t* keys;
    RowWalk(const Placed& t, int32_t r) {
        const ScanConverter::InterceptRows rows = t.shape->Rows();
        count = rows.counts;
        keys = rows.keys;
        for (int32_t i = t.r0; i < r; i++) keys += *count++;
    }
    void Next() { keys += *count++; }
};

// Whether two cached tiles within a pixel of each other fill as each alone,
// but for a pixel between them where they come exactly one apart (the scan
// converter carries the span across it): so whether, in each row both have
// intercepts in, one's all lie left of the other's, or meet them on one
// pixel (the winding there comes to what the right one's alone does). Those
// gap pixels go to gaps, as row and pixel pairs.
bool fillsIndependently(const Placed& a, const Placed& b, std::vector<int32_t>& gaps) {
    const int32_t top = std::max(a.r0, b.r0), bottom = std::min(a.r1, b.r1);
    const size_t before = gaps.size();
    RowWalk p(a, top), q(b, top);
    for (int32_t r = top; r < bottom; r++, p.Next(), q.Next()) {
        const int n = *p.count, m = *q.count;
        if (n == 0 || m == 0) continue;
        const int32_t a0 = (p.keys[0] >> 1) + a.x, a1 = (p.keys[n - 1] >> 1) + a.x;
        const int32_t b0 = (q.keys[0] >> 1) + b.x, b1 = (q.keys[m - 1] >> 1) + b.x;
        int32_t gapAt;
        if (a1 <= b0)
            gapAt = b0 == a1 + 1 ? a1 : INT32_MIN;
        else if (b1 <= a0)
            gapAt = a0 == b1 + 1 ? b1 : INT32_MIN;
        else {
            gaps.resize(before);
            return false;
        }
        if (gapAt != INT32_MIN) gaps.insert(gaps.end(), {r, gapAt});
    }
    return true;
}

// Sorts keys by their high half where they come in a few runs, each rising
// or falling, as a line's tiles do (one run) or a circle's (by halves): a
// natural merge sort, the falling runs turned, then the runs merged.
void naturalMergeSort(std::vector<uint64_t>& v, std::vector<uint64_t>& spare) {
    constexpr int kMostRuns = 8;
    const size_t n = v.size();
    auto lead = [](uint64_t k) { return k >> 32; };
    size_t ends[kMostRuns];
    int runs = 0;
    for (size_t i = 0; i < n;) {
        if (runs == kMostRuns) {
            std::sort(v.begin(), v.end());
            return;
        }
        size_t j = i + 1;
        if (j < n && lead(v[j]) < lead(v[i])) {
            while (j < n && lead(v[j]) <= lead(v[j - 1])) j++;
            std::reverse(v.begin() + std::ptrdiff_t(i), v.begin() + std::ptrdiff_t(j));
        } else {
            while (j < n && lead(v[j]) >= lead(v[j - 1])) j++;
        }
        ends[runs++] = j;
        i = j;
    }
    spare.resize(n);
    for (int r = 1; r < runs; r++) {
        const auto first = v.begin(), middle = first + std::ptrdiff_t(ends[r - 1]), last = first + std::ptrdiff_t(ends[r]);
        std::merge(first, middle, middle, last, spare.begin(), [&](uint64_t a, uint64_t b) { return lead(a) < lead(b); });
        std::copy(spare.begin(), spare.begin() + std::ptrdiff_t(ends[r]), first);
    }
}

// Marks the tiles that come within a pixel across of another in a row
// both have intercepts in, unless both are cached and fill as each alone:
// a sweep along the axis the layer spreads most.
void markNeighbours(std::vector<Placed>& tiles, std::vector<uint64_t>& order, std::vector<uint64_t>& spare,
                    std::vector<int32_t>& gaps) {
    const size_t n = tiles.size();
    if (n < 2) return;
    int64_t loK = INT32_MAX, hiK = INT32_MIN, loR = INT32_MAX, hiR = INT32_MIN;
    for (const Placed& t : tiles) {
        loK = std::min<int64_t>(loK, t.k0);
        hiK = std::max<int64_t>(hiK, t.k0);
        loR = std::min<int64_t>(loR, t.r0);
        hiR = std::max<int64_t>(hiR, t.r0);
    }
    const bool byRows = hiR - loR > hiK - loK;
    // Each tile's lead (biased to sort unsigned) above its index.
    order.resize(n);
    for (size_t i = 0; i < n; i++) {
        const int32_t lead = byRows ? tiles[i].r0 : tiles[i].k0;
        order[i] = uint64_t(uint32_t(lead) ^ 0x80000000u) << 32 | i;
    }
    naturalMergeSort(order, spare);
    for (size_t a = 0; a < n; a++) {
        Placed& s = tiles[uint32_t(order[a])];
        for (size_t b = a + 1; b < n; b++) {
            Placed& t = tiles[uint32_t(order[b])];
            bool close;
            if (byRows) {
                if (t.r0 >= s.r1) break;
                close = t.k0 <= s.k1 + 1 && s.k0 <= t.k1 + 1;
            } else {
                if (t.k0 > s.k1 + 1) break;
                close = t.r0 < s.r1 && s.r0 < t.r1;
            }
            if (close && !(s.shape && t.shape && fillsIndependently(s, t, gaps))) s.apart = t.apart = false;
        }
    }
}

// Where the tile of p[0..m) (its shape, if cached) goes: among the placed
// tiles, to fill as a polygon, or nowhere (wholly above or below the clip,
// the scan converter clips it to nothing).
// (ox, oy) is the target's whole-pixel translation.
[[gnu::always_inline]] inline void place(const PixelPoint* p, int m, const Shape* shape, ScanConverter& fill,
                                         const RasterTarget& target, int ox, int oy, std::vector<Placed>& placed) {
    const int32_t x = p[0].x + ox, y = p[0].y + oy;
    const bool near = std::abs(x) < kWide && std::abs(y) < kWide;
    if (shape && near && (y + shape->by1 <= target.y0 || y + shape->by0 >= target.y1)) return;
    if (shape && shape->use == Use::kCached && x + shape->bx0 >= target.x0 && x + shape->bx1 <= target.x1 &&
        y + shape->by0 >= target.y0 && y + shape->by1 <= target.y1) {
        const int32_t top = y + shape->top;
        placed.push_back({shape, x, y, top, top + shape->rows, x + shape->k0, x + shape->k1, true});
        return;
    }
    double xy[2 * kMaxTileVertices];
    const int g = GrowDistinct(p, m, xy);
    if (g == 0) return;
    const XyBounds b = BoundsOf(xy, g);
    const double lox = b.left + target.dx, hix = b.right + target.dx;
    const double loy = b.top + target.dy, hiy = b.bottom + target.dy;
    const bool nearRows = std::fabs(loy) < kWide && std::fabs(hiy) < kWide;
    if (nearRows && (hiy < target.y0 - 0.01 || loy > target.y1 + 0.01)) return;
    fill.Polygon(xy, g);
    // Its intercepts are not known here, but fall near it: a nearly
    // horizontal edge's, taken just above its top, up to its width away;
    // where it runs past a side of the clip, on that side.
    if (!(nearRows && std::fabs(lox) < kWide && std::fabs(hix) < kWide)) {
        placed.push_back({nullptr, 0, 0, INT32_MIN, INT32_MAX, INT32_MIN / 2, INT32_MAX / 2, false});
        return;
    }
    const int32_t width = int32_t(hix - lox) + 2;
    int32_t k0 = int32_t(std::floor(lox)) - width, k1 = int32_t(std::ceil(hix)) + width;
    if (lox < target.x0) k1 = std::max(k1, target.x0 + 2);
    if (hix > target.x1) k0 = std::min(k0, target.x1 - 2);
    placed.push_back({nullptr, 0, 0, int32_t(std::floor(loy)) - 1, int32_t(std::floor(hiy)) + 2, k0, k1, false});
}

// Sets a tile's pixels from its shape's spans.
void stamp(RasterTarget& target, const Shape& shape, int32_t x, int32_t y, uint32_t pixel) {
    const int8_t* span = shape.Spans();
    uint32_t* const origin = target.pixels + std::ptrdiff_t(y) * target.stride + x;
    for (const int8_t* end = span + 3 * shape.spans; span != end; span += 3)
        FillSpan(origin + std::ptrdiff_t(span[0]) * target.stride, span[1], span[2], pixel);
}

}  // namespace

struct TileScratch::Parts {
    ShapeCache shapes;
    std::vector<Keyed> keyed;
    std::vector<Placed> placed;
    std::vector<uint64_t> order, spare;
    std::vector<int32_t> gaps;
};

TileScratch::TileScratch() = default;
TileScratch::~TileScratch() = default;

TileScratch::Parts& TileScratch::parts() {
    if (!parts_) parts_ = std::make_unique<Parts>();
    return *parts_;
}

void TileScratch::Clear() { parts_.reset(); }

size_t TileScratch::Bytes() const {
    if (!parts_) return 0;
    const Parts& p = *parts_;
    return sizeof p + p.shapes.Bytes() + p.keyed.capacity() * sizeof(Keyed) + p.placed.capacity() * sizeof(Placed) +
           (p.order.capacity() + p.spare.capacity()) * sizeof(uint64_t) + p.gaps.capacity() * sizeof(int32_t);
}

void AddTiles(ScanConverter& fill, RasterTarget& target, const PixelPoint* v, const int* counts, int n, uint32_t pixel,
              TileScratch& scratch) {
    TileScratch::Parts& s = scratch.parts();
    ShapeCache& shapes = s.shapes;
    shapes.Start(target.dx, target.dy);
    std::vector<Keyed>& keyed = s.keyed;
    if (keyed.size() < size_t(n)) keyed.resize(size_t(n));
    // Every key first, its slot prefetched, then every shape looked up.
    for (int t = 0; t < n; t++) {
        Keyed& k = keyed[size_t(t)];
        k.m = distinctKeyed(v, counts[t], k.p, &k.key);
        v += counts[t];
        if (k.key.length > 0) shapes.Fetch(k.key);
    }
    for (int t = 0; t < n; t++) {
        Keyed& k = keyed[size_t(t)];
        k.shape = k.m >= 3 && k.key.length > 0 ? shapes.Of(k.p, k.m, k.key, target) : nullptr;
    }
    s.placed.clear();
    const int ox = int(std::floor(target.dx)), oy = int(std::floor(target.dy));
    for (int t = 0; t < n; t++) {
        const Keyed& k = keyed[size_t(t)];
        if (k.m >= 3 && !(k.shape && k.shape->use == Use::kNothing))
            place(k.p, k.m, k.shape, fill, target, ox, oy, s.placed);
    }
    s.gaps.clear();
    markNeighbours(s.placed, s.order, s.spare, s.gaps);
    int32_t minX = INT32_MAX, maxX = INT32_MIN;
    for (const Placed& t : s.placed) {
        if (!t.shape) continue;
        if (t.apart) {
            stamp(target, *t.shape, t.x, t.y, pixel);
            minX = std::min(minX, t.x * 256 + t.shape->minX);
            maxX = std::max(maxX, t.x * 256 + t.shape->maxX);
        } else {
            fill.AddInterceptRows(t.shape->Rows(), t.x, t.y);
        }
    }
    if (minX <= maxX) fill.ExtendBounds(minX, maxX);
    for (size_t i = 0; i < s.gaps.size(); i += 2) target.pixels[std::ptrdiff_t(s.gaps[i]) * target.stride + s.gaps[i + 1]] = pixel;
}
