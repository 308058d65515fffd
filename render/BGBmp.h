#pragma once

// The theme background: one tile repeated over the whole client area, and
// the fade colour that faded objects are blended toward (render/Fade.h), so a
// fading object melts into the background it stands on.

#include <wx/bitmap.h>

#include "model/DrawnStyles.h"
#include "render/Fade.h"

class BGBmp {
public:
    static constexpr int kBackgrounds = ::kBackgrounds;

    // Loads background 0 to 8; any other index (the appearance dialog's user
    // entries 9 to 11 among them) changes nothing. The caller clears the
    // paint pipeline's background-valid flag.
    void LoadData(int index);
    // Nothing to let go: loading replaces the picture.
    void ClearData() {}

    wxBitmap picture;
    int tileWidth = 256;
    int tileHeight = 192;
    Rgb fade{255, 255, 255};
    // The background last loaded; -1 before the first.
    int background = -1;
};

// Tiles drawn from the top-left corner to cover w x h: columns and rows, one
// more of each than whole tiles fit, so the last may lie wholly outside.
struct TileGrid {
    int columns = 0, rows = 0;
};
TileGrid BackgroundTiles(int w, int h, int tileWidth, int tileHeight);

// The tile of background 0 to 8 (an invalid bitmap for any other index).
wxBitmap BackgroundTile(int index);
// Its fade colour (white for any other index).
Rgb BackgroundFade(int index);
