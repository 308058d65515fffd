#pragma once

// Every picture the program shows (point strips, background tiles, toolbar
// pictures, the panel buttons and the window icon) is drawn by the program in
// pictures/maker and compiled in; this is the one way to reach them, by name.
// Point strips and the panel buttons are opaque pictures in which pure black
// (0, 0, 0) is transparent; toolbar pictures and the icon carry an alpha channel.

#include <wx/bitmap.h>
#include <wx/image.h>

#include <string>
#include <vector>

namespace pictures {

enum class Kind {
    Strip,      // square frames side by side, a frame's side being the height; black is transparent
    StripMask,  // white where its strip shows, black where it does not
    Tile,       // seamless background tile, fully opaque
    Panel,      // the panel buttons, 64 x 32 each, off then on; black is transparent
    Tool,       // toolbar picture with alpha
    Icon,       // window icon with alpha
};

struct Info {
    const char* name;
    int width;
    int height;
    int frames;  // width / height for strips and masks, 6 for the panel strip, 1 otherwise
    Kind kind;
};

// Every picture, in a fixed order: strips, masks, tiles, panel, toolbar, icon.
const std::vector<Info>& All();

// nullptr for a name no picture has.
const Info* Find(const std::string& name);

// The decoded picture; an invalid image for an unknown name. Strips, masks and
// the panel strip come with black as their mask colour, so a bitmap made from
// them is transparent where they are black.
wxImage Image(const std::string& name);

// Image(name) as a bitmap: with a mask for strips and panel, with alpha for
// toolbar pictures and the icon. An invalid bitmap for an unknown name.
wxBitmap Bitmap(const std::string& name);

// The toolbar's 33 pictures in its own order (0 filenew_xpm ... 32 property_xpm);
// nullptr outside 0 to 32.
const char* ToolbarPictureName(int index);

// The tile of background index 0 to 5 and 8; nullptr for the two flat
// backgrounds (6 and 7) and for any other index.
const char* BackgroundTileName(int index);

}  // namespace pictures
