#pragma once

// Which built-in look each style slot and the background draw. A theme, a
// dialog or a document stores a style number per slot (MyCanvas::ptStyle,
// lnStyle, bgIndex); a number with no look of its own keeps the point style
// or background drawn before and draws line style 0, so what is drawn is
// kept apart from what is stored. The looks themselves are the painters'
// (render/StyleLooks.h), made once and shared by every slot that draws them.

// Point styles 0 to 35, line styles 0 to 30, backgrounds 0 to 8.
constexpr int kPointStyles = 36;
constexpr int kLineStyles = 31;
constexpr int kBackgrounds = 9;

struct DrawnStyles {
    // -1 until a look is chosen: an empty one is drawn.
    int point[5] = {-1, -1, -1, -1, -1};
    int line[5] = {-1, -1, -1, -1, -1};
    int background = -1;

    // slot is 0 to 4.
    void SetPoint(int slot, int style) {
        if (style >= 0 && style < kPointStyles) point[slot] = style;
    }
    void SetLine(int slot, int style) { line[slot] = style >= 0 && style < kLineStyles ? style : 0; }
    void SetBackground(int index) {
        if (index >= 0 && index < kBackgrounds) background = index;
    }
};
