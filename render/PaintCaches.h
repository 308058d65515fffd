#pragma once

// What the painters and the mouse's hit tests keep between frames of one
// canvas: fonts, measured texts and names, pictures of names and discs, the
// looks of the styles drawn, and the painters' scratch memory.
// The record holds it behind a pointer (MyCanvas::Caches), so the model
// never sees these types; it is made on first use and goes with the canvas.

#include <wx/gdicmn.h>

#include <cstdint>
#include <vector>

#include "render/DiscStamps.h"
#include "render/KeptFrame.h"
#include "render/LabelFonts.h"
#include "render/StrokePaint.h"
#include "render/StyleLooks.h"
#include "render/TextMeasure.h"
#include "render/TextMetrics.h"

struct PaintCaches {
    explicit PaintCaches(const wxTimer* tick) : keptFrame(tick) {}
    // Fonts and line extents the text and caption painters keep.
    TextMetrics textMetrics;
    // Sizes of texts and point names the hit tests measured.
    TextMeasures textMeasures;
    // Point names: their fonts and pictures.
    LabelFonts labelFonts;
    // Pictures of plain points' discs.
    DiscStamps discStamps;
    // Point styles, line styles and backgrounds.
    StyleLooks looks;
    // The frame last painted, the objects drawn anew over it, and the key it
    // was drawn for.
    KeptFrame keptFrame;
    std::vector<LiveObject> liveObjects;
    std::vector<wxRect> liveAreas;
    std::vector<uint64_t> frameKey;
    // The stroke layers' buffers and the rasteriser's memory, fitted to the
    // theme and the window before each frame.
    PaintScratch scratch;
};
