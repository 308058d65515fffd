// The nine backgrounds and their tiling. The tiling starts at the client
// area's top-left corner and knows nothing of the world window, so zooming
// never moves the background.

#include <wx/dc.h>
#include <wx/dcmemory.h>

#include "model/MyCanvas.h"
#include "pictures/Pictures.h"
#include "render/BGBmp.h"

namespace {

constexpr int kTileW = 256, kTileH = 192;

struct Background {
    bool flat;  // one colour, not a picture
    Rgb flatColour;
    Rgb fade;
};

// Index order is the appearance dialog's: QV1, QV2, QV3, Cat, Star, Skeleton,
// Lumen, TARN, Pastel.
const Background kTable[BGBmp::kBackgrounds] = {
    {false, {}, {240, 189, 255}}, {false, {}, {187, 240, 240}},        {false, {}, {240, 240, 190}},
    {false, {}, {255, 187, 206}}, {false, {}, {0, 0, 96}},             {false, {}, {0, 0, 0}},
    {true, {173, 178, 198}, {177, 178, 198}}, {true, {239, 239, 239}, {239, 239, 239}}, {false, {}, {184, 189, 255}},
};

wxBitmap FlatTile(const Rgb& c) {
    wxBitmap tile(kTileW, kTileH);
    wxMemoryDC dc(tile);
    dc.SetBackground(wxBrush(wxColour(c.r, c.g, c.b)));
    dc.Clear();
    return tile;
}

// A picture tile missing from the compiled-in art would leave the canvas
// unpainted; a quiet tile in the background's fade colour stands in.
wxBitmap PictureTile(int index) {
    const char* name = pictures::BackgroundTileName(index);
    wxBitmap tile = name ? pictures::Bitmap(name) : wxBitmap();
    return tile.IsOk() ? tile : FlatTile(kTable[index].fade);
}

}  // namespace

TileGrid BackgroundTiles(int w, int h, int tileWidth, int tileHeight) {
    TileGrid g;
    if (tileWidth <= 0 || tileHeight <= 0) return g;
    g.columns = w > 0 ? w / tileWidth + 1 : 0;
    g.rows = h > 0 ? h / tileHeight + 1 : 0;
    return g;
}

wxBitmap BackgroundTile(int index) {
    if (index < 0 || index >= BGBmp::kBackgrounds) return wxBitmap();
    const Background& b = kTable[index];
    return b.flat ? FlatTile(b.flatColour) : PictureTile(index);
}

Rgb BackgroundFade(int index) {
    if (index < 0 || index >= BGBmp::kBackgrounds) return Rgb{255, 255, 255};
    return kTable[index].fade;
}

void BGBmp::LoadData(int index) {
    if (index < 0 || index >= kBackgrounds) return;
    picture = BackgroundTile(index);
    tileWidth = kTileW;
    tileHeight = kTileH;
    fade = kTable[index].fade;
    background = index;
}

void MyCanvas::DrawBackGround(wxDC& dc) {
    const BGBmp& bg = BackgroundLook();
    if (!bg.picture.IsOk()) {
        // Nothing loaded yet: plain paper rather than whatever the buffer held.
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        return;
    }
    const TileGrid g = BackgroundTiles(clientW, clientH, bg.tileWidth, bg.tileHeight);
    for (int i = 0; i < g.columns; i++)
        for (int j = 0; j < g.rows; j++) dc.DrawBitmap(bg.picture, i * bg.tileWidth, j * bg.tileHeight, false);
}
