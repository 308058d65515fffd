#include "model/PictureFiles.h"

// A document outlives the folder it was read from and the working directory
// it was read in, so the element keeps the picture's full path and the
// writer decides, for the folder it writes into, how to name it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/bitmap.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/wfstream.h>

#include <algorithm>

#include "app/Prompt.h"
#include "model/MyCanvas.h"
#include "model/TextCodec.h"

const char* const PictureFileWildcard = "image files|*.bmp;*.jpg;*.png;*.gif";

namespace {

// The folder without the slashes that end it; "/" stays.
std::string trimFolder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

PictureLoad LoadPictureFile(const std::string& path, wxImage& image) {
    if (path.empty()) return PictureLoad::Unreadable;
    wxCharBuffer name = ToWx(path).fn_str();
    if (!name.data() || !*name.data()) return PictureLoad::Unreadable;
    // Without blocking, so that a FIFO with no writer cannot hold the program;
    // what is read is the file that was checked.
    int fd = ::open(name.data(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return PictureLoad::Unreadable;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return PictureLoad::Unreadable;
    }
    wxFile file(fd);
    wxFileInputStream in(file);
    // A file that is no picture is the caller's to tell, not the toolkit's log.
    wxLogNull quiet;
    wxImage loaded;
    if (!in.IsOk() || !loaded.LoadFile(in, wxBITMAP_TYPE_ANY) || !loaded.IsOk() || loaded.GetWidth() < 1 ||
        loaded.GetHeight() < 1)
        return PictureLoad::NotAPicture;
    image = loaded;
    return PictureLoad::Loaded;
}

std::string ChoosePictureFile(wxWindow* parent, const std::string& caption, const std::string& defaultName) {
    std::string chosen = Prompts().ChooseFile(parent, caption, PictureFileWildcard, false, defaultName);
    return PathToModel(chosen);
}

std::string ResolvePicturePath(const std::string& folder, const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    std::string f = trimFolder(folder);
    if (f.empty()) return path;
    return f == "/" ? f + path : f + "/" + path;
}

std::string PicturePathInDocument(const std::string& folder, const std::string& fullPath) {
    std::string f = trimFolder(folder);
    if (f.empty()) return fullPath;
    // '/' is never the second byte of a double-byte character.
    std::string prefix = f == "/" ? f : f + "/";
    if (fullPath.size() > prefix.size() && fullPath.compare(0, prefix.size(), prefix) == 0)
        return fullPath.substr(prefix.size());
    return fullPath;
}

void SetPictureSize(GImage* im, int width, int height) {
    if (!im) return;
    im->width = std::clamp(width, 1, kMaxPictureSide);
    im->height = std::clamp(height, 1, kMaxPictureSide);
    if (!im->image.IsOk()) {
        im->bitmap = wxBitmap();
        return;
    }
    if (im->width == im->image.GetWidth() && im->height == im->image.GetHeight())
        im->bitmap = wxBitmap(im->image);
    else
        im->bitmap = wxBitmap(im->image.Scale(im->width, im->height, wxIMAGE_QUALITY_BILINEAR));
}

std::string MyCanvas::DocumentFolder() const { return documentFolder.empty() ? FromWx(wxGetCwd()) : documentFolder; }

GImage* MyCanvas::PlaceImage(const std::string& fullPath, const wxImage& image, int x, int y, int width, int height,
                             GConst** step) {
    GConst* s = NewConst(CONST_IMAGE);
    if (!s) return nullptr;
    GImage* im = NewImage();
    GiveName(im, nextName[NAME_IMAGE]);
    im->path = fullPath;
    im->image = image;
    im->x = x;
    im->y = y;
    SetPictureSize(im, width, height);
    im->loaded = true;
    AssignImage(im);
    s->ImageOutput = im;
    if (step) *step = s;
    return im;
}
