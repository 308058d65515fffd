#pragma once

#include <wx/image.h>

#include <cstdint>
#include <string>

#include "model/PictureBudget.h"

class BusyWork;
class GImage;
class wxWindow;

// Picture files: the one way a picture element gets its picture, whether a
// document names it or the user chooses it. Paths are code page 932 like
// every text of the model; they become the file system's bytes only here.

// The chooser's filter.
extern const char* const PictureFileWildcard;

// A picture is never shown larger than this on either side: a document may
// ask for any size, and the scaled copy must still fit in memory.
constexpr int kMaxPictureSide = 4096;

enum class PictureLoad {
    Loaded,
    Unreadable,   // missing, not permitted, or not a regular file
    NotAPicture,  // opened, but no BMP, JPEG, PNG or GIF that its decoder reads through in time
    TooLarge,     // a picture, but more than the memory left for it
};

// The size of a w x h picture shrunk as a whole, keeping its shape, until
// neither side is longer than longest; at least 1 x 1.
wxSize SizeWithin(int w, int h, int longest);

// Loads the file at path as a picture into image, decoded apart under
// limits (model/PictureDecoder.h); image is left as it was unless the
// result is Loaded. Only a regular file
// is read: a FIFO, a device or a folder is Unreadable, and opening one never
// waits. Decoding may take at most bytesLeft: a picture whose decoder says it
// needs more is not decoded (a JPEG is decoded at a fraction of its size
// instead, where that fits). The picture kept is never larger than a
// picture may be shown.
PictureLoad LoadPictureFile(const std::string& path, wxImage& image, uint64_t bytesLeft = kPictureBudgetBytes);

// Tells the child, through the long work of reading pictures, that done of
// total are read.
void ShowPicturesRead(BusyWork& work, int done, int total);

// Asks for a picture file through the prompt layer, with caption shown as
// it stands, opening in folder with defaultName offered; the chosen full
// path, or "" when the user cancelled.
std::string ChoosePictureFile(wxWindow* parent, const std::string& caption,
                              const std::string& defaultName = std::string(),
                              const std::string& folder = std::string());

// The full path of a picture that a document in folder names by path;
// absolute paths stay as they are.
std::string ResolvePicturePath(const std::string& folder, const std::string& path);
// How a document in folder names the picture at fullPath: relative to the
// folder when the picture lies in it or below, otherwise in full.
std::string PicturePathInDocument(const std::string& folder, const std::string& fullPath);

// Sets the picture's size, at least 1 and at most kMaxPictureSide on each
// side, and makes its displayed bitmap from its picture at that size. When
// that bitmap would take more than bytesLeft, or its memory cannot be had,
// the picture stays as it was and the answer is false. A picture without
// its picture only takes the size.
bool SetPictureSize(GImage* im, int width, int height, uint64_t bytesLeft);
