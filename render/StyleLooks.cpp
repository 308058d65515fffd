/*
 * Makes looks on demand: a number picks a table entry, loaded on first use and returned by
 * reference from then on; the canvas's accessors get that number from drawnStyles.
 */
#include "render/StyleLooks.h"

#include "model/MyCanvas.h"
#include "render/PaintCaches.h"

namespace {

// The kept look of number in table, made by load the first time.
template <class Look, size_t N, class Load>
Look& keptLook(std::array<std::unique_ptr<Look>, N>& table, int number, Look& none, int& made, Load load) {
    // Misses in one table share a single object, so a change made through it shows in later
    // misses.
    if (number < 0 || number >= int(N)) return none;
    std::unique_ptr<Look>& look = table[number];
    if (!look) {
        look = std::make_unique<Look>();
        load(*look, number);
        made++;
    }
    return *look;
}

// Slots 0 to 4 stand; any other, such as -1 or 7, reads slot 0.
int slotOf(int slot) { return slot >= 0 && slot < 5 ? slot : 0; }

}  // namespace

PtBmp& StyleLooks::Point(int style) {
    return keptLook(points_, style, noPoint_, made_, [](PtBmp& b, int i) { b.LoadData(i); });
}

GLnRgn& StyleLooks::Line(int style) {
    return keptLook(lines_, style, noLine_, made_, [](GLnRgn& l, int i) { l.SetLnRgn(i); });
}

BGBmp& StyleLooks::Background(int index) {
    return keptLook(backgrounds_, index, noBackground_, made_, [](BGBmp& b, int i) { b.LoadData(i); });
}

const PtBmp& MyCanvas::PointStyleOf(int slot) const { return Caches().looks.Point(drawnStyles.point[slotOf(slot)]); }

const GLnRgn& MyCanvas::LineStyleOf(int slot) const { return Caches().looks.Line(drawnStyles.line[slotOf(slot)]); }

// Needs no slot; keptLook checks the index's range.
const BGBmp& MyCanvas::BackgroundLook() const { return Caches().looks.Background(drawnStyles.background); }
