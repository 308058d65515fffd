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
#include <cmath>
#include <new>

#include "base/Prompt.h"
#include "base/TextCodec.h"
#include "model/MyCanvas.h"
#include "model/PictureHeaders.h"

const char* const PictureFileWildcard = "image files|*.bmp;*.jpg;*.png;*.gif";

namespace {

// The folder without the slashes that end it; "/" stays.
std::string trimFolder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The part of its size, 1, a half, a quarter or an eighth, at which a JPEG
// is best decoded: the smallest at which it is still no smaller than it is
// kept, else the largest that fits in bytesLeft; 0 when none fits.
int jpegFraction(const PictureDimensions& declared, uint64_t bytesLeft) {
    auto fits = [&](uint64_t k) {
        return PictureImageBytes((declared.width + k - 1) / k, (declared.height + k - 1) / k) <= bytesLeft;
    };
    const uint64_t longest = std::max(declared.width, declared.height);
    for (int k = 8; k >= 2; k /= 2)
        if ((longest + k - 1) / k >= uint64_t(kMaxPictureSide) && fits(k)) return k;
    for (int k = 1; k <= 8; k *= 2)
        if (fits(k)) return k;
    return 0;
}

}  // namespace

wxSize SizeWithin(int w, int h, int longest) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (std::max(w, h) <= longest) return {w, h};
    const double f = static_cast<double>(longest) / std::max(w, h);
    return {std::clamp(static_cast<int>(std::lround(w * f)), 1, longest),
            std::clamp(static_cast<int>(std::lround(h * f)), 1, longest)};
}

PictureLoad LoadPictureFile(const std::string& path, wxImage& image, uint64_t bytesLeft) {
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
    if (!in.IsOk()) return PictureLoad::NotAPicture;
    // A file that is no picture is the caller's to tell, not the toolkit's log.
    wxLogNull quiet;
    const HeaderReader header = [fd](uint64_t offset, void* buf, size_t n) -> size_t {
        const ssize_t got = ::pread(fd, buf, n, static_cast<off_t>(offset));
        return got > 0 ? static_cast<size_t>(got) : 0;
    };
    wxImage loaded;
    bool tooLarge = false;
    try {
        // Each handler that knows the file, in the order any type would try them.
        for (wxList::compatibility_iterator node = wxImage::GetHandlers().GetFirst(); node; node = node->GetNext()) {
            auto* handler = static_cast<wxImageHandler*>(node->GetData());
            if (in.SeekI(0) == wxInvalidOffset || !handler->CanRead(in)) continue;
            const wxBitmapType type = handler->GetType();
            wxImage attempt;
            PictureDimensions declared;
            if (PictureSizeInHeader(type, header, &declared)) {
                // A JPEG can be decoded smaller without ever being whole.
                const uint64_t bytes = PictureImageBytes(declared.width, declared.height);
                const bool fits = bytes <= bytesLeft && declared.decoderBytes <= bytesLeft - bytes;
                const int fraction = type == wxBITMAP_TYPE_JPEG ? jpegFraction(declared, bytesLeft) : fits;
                if (!fraction) {
                    tooLarge = true;
                    continue;
                }
                if (fraction > 1) {
                    attempt.SetOption(wxIMAGE_OPTION_MAX_WIDTH, int((declared.width + fraction - 1) / fraction));
                    attempt.SetOption(wxIMAGE_OPTION_MAX_HEIGHT, int((declared.height + fraction - 1) / fraction));
                }
            }
            if (in.SeekI(0) == wxInvalidOffset) break;
            if (attempt.LoadFile(in, type) && attempt.IsOk() && attempt.GetWidth() > 0 && attempt.GetHeight() > 0) {
                loaded = attempt;
                break;
            }
        }
        if (!loaded.IsOk()) return tooLarge ? PictureLoad::TooLarge : PictureLoad::NotAPicture;
        // A picture is never shown larger, so no more of it is kept.
        const wxSize kept = SizeWithin(loaded.GetWidth(), loaded.GetHeight(), kMaxPictureSide);
        if (kept != loaded.GetSize()) {
            if (!PictureMemoryAvailable(PictureImageBytes(uint64_t(kept.x), uint64_t(kept.y))))
                return PictureLoad::TooLarge;
            loaded.Rescale(kept.x, kept.y, wxIMAGE_QUALITY_HIGH);
            if (!loaded.IsOk()) return PictureLoad::TooLarge;
        }
    } catch (const std::bad_alloc&) {
        return PictureLoad::TooLarge;
    }
    // Formats whose header is not read here are measured once decoded.
    if (PictureImageBytes(loaded) > bytesLeft) return PictureLoad::TooLarge;
    image = loaded;
    return PictureLoad::Loaded;
}

std::string ChoosePictureFile(wxWindow* parent, const std::string& caption, const std::string& defaultName,
                              const std::string& folder) {
    std::string chosen = Prompts().ChooseFile(parent, caption, PictureFileWildcard, false, defaultName, folder);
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

bool SetPictureSize(GImage* im, int width, int height, uint64_t bytesLeft) {
    if (!im) return false;
    width = std::clamp(width, 1, kMaxPictureSide);
    height = std::clamp(height, 1, kMaxPictureSide);
    wxBitmap shown;
    if (im->image.IsOk()) {
        const uint64_t bytes = PictureBitmapBytes(uint64_t(width), uint64_t(height));
        if (bytes > bytesLeft) return false;
        const bool scaled = width != im->image.GetWidth() || height != im->image.GetHeight();
        // The scaled copy and the bitmap are made one after the other; the
        // toolkit does not survive a bitmap whose memory it cannot get.
        if (!PictureMemoryAvailable(bytes + (scaled ? PictureImageBytes(uint64_t(width), uint64_t(height)) : 0)))
            return false;
        try {
            const wxImage source = scaled ? im->image.Scale(width, height, wxIMAGE_QUALITY_BILINEAR) : im->image;
            if (!source.IsOk()) return false;
            shown = wxBitmap(source);
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (!shown.IsOk()) return false;
    }
    im->width = width;
    im->height = height;
    im->bitmap = shown;
    return true;
}

std::string MyCanvas::DocumentFolder() const { return documentFolder.empty() ? FromWx(wxGetCwd()) : documentFolder; }

GImage* MyCanvas::PlaceImage(const std::string& fullPath, const wxImage& image, int x, int y, int width, int height,
                             GConst** step) {
    GConst* s = NewConst(CONST_IMAGE);
    if (!s) return nullptr;
    // Counted once the step has ended redo, which frees the undone pictures.
    const uint64_t left = PictureBytesLeft();
    const uint64_t source = HoldsPictureImage(image) ? 0 : PictureImageBytes(image);
    GImage* im = NewImage();
    GiveName(im, nextName[NAME_IMAGE]);
    im->path = fullPath;
    im->image = image;
    im->x = x;
    im->y = y;
    im->loaded = image.IsOk() && source <= left && SetPictureSize(im, width, height, left - source);
    if (!im->loaded) {
        im->image = wxImage();
        SetPictureSize(im, width, height, 0);
    }
    AssignImage(im);
    s->ImageOutput = im;
    if (step) *step = s;
    return im;
}
