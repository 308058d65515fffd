#pragma once

// The looks of the built-in point styles, line styles and backgrounds, each
// made once, when first drawn or asked for, and kept while the canvas lives:
// a theme, a sheet change or a document read only changes which look a slot
// draws (model/DrawnStyles.h), and never makes a picture again.

#include <array>
#include <memory>

#include "render/BGBmp.h"
#include "render/GLnRgn.h"
#include "render/PtBmp.h"

class StyleLooks {
public:
    // The look of a style or background; a number outside its table (-1
    // before any was chosen) gives an empty look: no picture, no layers, no
    // colours, fading toward white. The kept looks may be changed: tests
    // mark a tile or move a fade colour through them.
    PtBmp& Point(int style);
    GLnRgn& Line(int style);
    BGBmp& Background(int index);
    // How many looks have been made so far.
    int Made() const { return made_; }

private:
    std::array<std::unique_ptr<PtBmp>, PtBmp::kStyles> points_;
    std::array<std::unique_ptr<GLnRgn>, GLnRgn::kStyles> lines_;
    std::array<std::unique_ptr<BGBmp>, BGBmp::kBackgrounds> backgrounds_;
    PtBmp noPoint_;
    GLnRgn noLine_;
    BGBmp noBackground_;
    int made_ = 0;
};
