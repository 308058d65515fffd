// The picture tool's release: a chosen picture file placed at its natural
// size, its top-left corner at the release. The element keeps the file's full
// path, so a document names it by where it is saved, not by where it was read.

#include "model/MyCanvas.h"
#include "model/PictureFiles.h"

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
    GImage* im = PlaceImage(path, image, pt.x, pt.y, image.GetWidth(), image.GetHeight(), nullptr);
    if (!im) return;
    WriteLogFile("LUp_Image : NewImage=" + im->name + "\n");
}
