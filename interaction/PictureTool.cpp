// The picture tool's release: a chosen picture file placed at its natural
// size, its top-left corner at the release. The element keeps the file's full
// path, so a document names it by where it is saved, not by where it was read.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/Prompt.h"
#include "base/TextCodec.h"
#include "model/MyCanvas.h"
#include "model/PictureFiles.h"

namespace {

// Smaller than this on its longer side, a picture is not worth placing.
constexpr int kSmallestPlaced = 16;

// The picture's own size, shrunk as a whole, so that it keeps its shape,
// until its bitmap fits in bytesLeft; 0 x 0 when it would be too small.
wxSize placedSize(const wxSize& natural, uint64_t bytesLeft) {
    wxSize size = SizeWithin(natural.x, natural.y, kMaxPictureSide);
    const uint64_t bytes = PictureBitmapBytes(uint64_t(size.x), uint64_t(size.y));
    if (bytes > bytesLeft) {
        const double f = std::sqrt(static_cast<double>(bytesLeft) / static_cast<double>(bytes));
        size = SizeWithin(size.x, size.y, static_cast<int>(std::max(size.x, size.y) * f));
    }
    // Rounding may have grown it past the budget by a pixel.
    while (std::max(size.x, size.y) >= kSmallestPlaced &&
           PictureBitmapBytes(uint64_t(size.x), uint64_t(size.y)) > bytesLeft)
        size = SizeWithin(size.x, size.y, std::max(size.x, size.y) - 1);
    if (std::max(size.x, size.y) < kSmallestPlaced && size != natural) return {0, 0};
    return size;
}

// A picture may take seconds to read: the child sees the program busy.
PictureLoad loadShowingBusy(const std::string& file, wxImage& image, uint64_t bytesLeft) {
    BusyWork busy(1);
    ShowPicturesRead(busy, 0, 1);
    return LoadPictureAt(file, image, bytesLeft);
}

// Why the picture at path is not placed, as a document's reading tells it;
// a reading the child stopped needs no word.
void tellNotPlaced(PictureLoad why, const std::string& path) {
    PicturesNotShown told;
    if (why != PictureLoad::Cancelled) told.Note(why, path);
    told.Tell();
}

}  // namespace

void MyCanvas::LUp_Image(wxPoint& pt) {
    const ChosenPicture chosen = ChoosePictureFile(this, "Choose a image file", "untitled");
    const std::string& path = chosen.path;
    if (path.empty()) return;
    // The path is data, never a format.
    WriteLogFile("LUp_Image : g_ImagePath=" + path + "\n");
    // Placed, it would name another file in the document, and none at all
    // once saved and opened again.
    if (chosen.unnamable) {
        WriteLogFile("LUp_Image : the document cannot name the file.\n");
        PicturesNotShown told;
        told.NoteUnnamable(PathForMessage(chosen.file));
        told.Tell();
        return;
    }
    // The step that places the picture empties the redo stack, so what only
    // undone steps hold is left out of the budget, yet let go only when
    // that step is made, once the picture is read and fits: a cancelled
    // chooser or a picture not placed keeps redo. Meanwhile memory may pass
    // the budget by what the undone pictures hold, for one reading; the new
    // bitmap is made after they are gone.
    wxImage image;
    const PictureLoad loaded = loadShowingBusy(chosen.file, image, PictureBytesLeftForNewStep());
    if (loaded != PictureLoad::Loaded) {
        WriteLogFile("LUp_Image : failed to load image file.\n");
        tellNotPlaced(loaded, path);
        return;
    }
    // An element without its step would outlive undo and the document.
    if (!HasRoom(Room())) return;
    const uint64_t source = PictureImageBytes(image), left = PictureBytesLeftForNewStep();
    const wxSize size = placedSize(image.GetSize(), left > source ? left - source : 0);
    if (size.x < 1) {
        tellNotPlaced(PictureLoad::TooLarge, path);
        return;
    }
    GConst* step = nullptr;
    GImage* im = PlaceImage(path, image, pt.x, pt.y, size.x, size.y, &step);
    if (!im) return;
    im->file = chosen.file;
    // Its memory could not be had after all: nothing shown is worth a step.
    if (!im->loaded) {
        DeleteConst(step);
        tellNotPlaced(PictureLoad::TooLarge, path);
        return;
    }
    WriteLogFile("LUp_Image : NewImage=" + im->name + "\n");
}
