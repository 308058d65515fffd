#pragma once

#include <unistd.h>
#include <wx/image.h>

#include <string>

#include "model/PictureDecoder.h"

// Pictures drawn by the tests themselves, as small PNG files.
namespace pictures {

// Writes a width x height picture of two colours to path; false on failure.
inline bool WritePng(const std::string& path, int width, int height) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 40, 160, 90);
    image.SetRGB(wxRect(0, 0, width / 2 + 1, height / 2 + 1), 230, 120, 30);
    return image.SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG);
}

inline std::string WorkingDirectory() {
    char buf[4096];
    return getcwd(buf, sizeof buf) ? buf : "";
}

// Pictures are decoded by the decoder built with the tests, under a time
// limit that no loaded machine reaches for the pictures the tests read; a
// test of the limit sets its own.
constexpr double kTestDecodeSeconds = 120;

inline void UseBuiltDecoder() {
    SetPictureDecoder(PLUMTREE_DECODER);
    SetPictureDecodeSeconds(kTestDecodeSeconds);
}

// Another decoder, or another time limit, for the life of the object.
class ScopedDecoder {
public:
    explicit ScopedDecoder(const std::string& path, double seconds = kTestDecodeSeconds) {
        SetPictureDecoder(path);
        SetPictureDecodeSeconds(seconds);
    }
    ~ScopedDecoder() { UseBuiltDecoder(); }
    ScopedDecoder(const ScopedDecoder&) = delete;
    ScopedDecoder& operator=(const ScopedDecoder&) = delete;
};

}  // namespace pictures
