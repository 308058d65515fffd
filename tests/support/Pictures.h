#pragma once

#include <unistd.h>
#include <wx/image.h>

#include <string>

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

}  // namespace pictures
