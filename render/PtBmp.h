#pragma once

// The look of one point style: either a picture style (a fade strip whose
// frame i is shown at fade level i, and a selection strip that animates a
// selected point and carries the slide show's pulse) or a plain style of
// concentric discs. Loading a picture style replaces the strips; loading a
// plain one keeps them unused. Where a point stands in its animation is the
// point's own (GPoint::spriteFrame), so one look serves every slot.

#include <wx/bitmap.h>

#include <vector>

#include "model/DrawnStyles.h"
#include "render/PointGeometry.h"
#include "render/SpriteBlend.h"

// A strip of square frames side by side, a frame's side being the strip's
// height, cut into frames once when loaded; pure black in the strip's mask
// source is transparent.
struct PointStrip {
    std::vector<KeptSprite> frames;
    int width = 0, height = 0;
    int FrameCount() const { return height > 0 ? width / height : 0; }
};

class PtBmp {
public:
    static constexpr int kStyles = kPointStyles;

    // Loads point style 0 to 35; any other index changes nothing.
    void LoadData(int index);
    // Nothing to let go: loading a picture style replaces the strips.
    void ClearBitmap() {}

    bool hasPicture = false;
    PointStrip fadeStrip;
    PointStrip selStrip;
    PlainLook plain;
    // The style last loaded; -1 before the first.
    int style = -1;
};

// The compiled-in pictures of a picture style (0 to 15).
struct PointStripNames {
    const char* fade;
    const char* fadeMask;  // null: the strip is its own mask source
    const char* selection;
    const char* selectionMask;
};
// False for a plain style or an index outside 0 to 35.
bool PointStyleStrips(int index, PointStripNames* names);
// The colours and radii of a plain style (16 to 35); false for any other index.
bool PointStylePlain(int index, PlainLook* look);
// A strip as it is drawn: cut into frames, black in maskSource transparent.
// An empty strip when the picture is missing or its mask source differs in size.
PointStrip MakePointStrip(const wxImage& picture, const wxImage& maskSource);
