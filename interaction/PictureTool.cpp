// The picture tool's release: a chosen picture file placed at its natural
// size, its top-left corner at the release. The element keeps the file's full
// path, so a document names it by where it is saved, not by where it was read.

#include <algorithm>
#include <cmath>

#include "model/MyCanvas.h"
#include "model/PictureFiles.h"

namespace {

// The picture's own size, unless a side is longer than a picture may be
// shown: then both sides shrink by one factor, so a photograph keeps its shape.
wxSize placedSize(int w, int h) {
    const int longest = std::max(w, h);
    if (longest <= kMaxPictureSide) return {w, h};
    const double f = static_cast<double>(kMaxPictureSide) / longest;
    return {std::max(1, static_cast<int>(std::lround(w * f))), std::max(1, static_cast<int>(std::lround(h * f)))};
}

}  // namespace

void MyCanvas::LUp_Image(wxPoint& pt) {
    const std::string path = ChoosePictureFile(this, "Choose a image file", "untitled");
    if (path.empty()) return;
    // The path is data, never a format.
    WriteLogFile("LUp_Image : g_ImagePath=" + path + "\n");
    wxImage image;
    if (LoadPictureFile(path, image) != PictureLoad::Loaded) {
        WriteLogFile("LUp_Image : failed to load image file.\n");
        return;
    }
    // An element without its step would outlive undo and the document.
    if (!HasRoom(Room())) return;
    const wxSize size = placedSize(image.GetWidth(), image.GetHeight());
    GImage* im = PlaceImage(path, image, pt.x, pt.y, size.x, size.y, nullptr);
    if (!im) return;
    WriteLogFile("LUp_Image : NewImage=" + im->name + "\n");
}
