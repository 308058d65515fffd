// The shell's pictures from the compiled-in art (pictures/Pictures.h). A
// picture that cannot be had comes back as an empty one of its size, so a
// toolbar never gets an invalid bitmap.

#include "app/Pictures.h"

#include <wx/image.h>

#include <algorithm>

#include "pictures/Pictures.h"

namespace {

wxBitmap pictureOr(const char* name, int width, int height) {
    wxBitmap b = name ? pictures::Bitmap(name) : wxBitmap();
    if (b.IsOk()) return b;
    wxImage blank(width, height);
    blank.InitAlpha();
    std::fill_n(blank.GetAlpha(), width * height, 0);
    return wxBitmap(blank);
}

}  // namespace

wxBitmap ToolPicture(int index) { return pictureOr(pictures::ToolbarPictureName(index), 24, 24); }

wxBitmap WindowIconPicture() { return pictureOr("qv_xpm", 32, 32); }

wxBitmap PanelButtonStrip() { return pictureOr("panel_button_xpm", 384, 32); }
