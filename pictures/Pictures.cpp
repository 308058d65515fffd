// Decodes each compiled-in PNG once and hands out copies (wxImage shares its
// data, so a copy is cheap). A picture that fails to decode comes back
// invalid rather than taking the program down.

#include "pictures/Pictures.h"

#include <wx/mstream.h>

#include <map>
#include <mutex>

#include "pictures/PictureTable.h"

namespace pictures {

namespace {

bool blackIsTransparent(Kind kind) {
    return kind == Kind::Strip || kind == Kind::StripMask || kind == Kind::Panel;
}

const Entry* findEntry(const std::string& name) {
    for (std::size_t i = 0; i < kEntryCount; i++)
        if (name == kEntries[i].info.name) return &kEntries[i];
    return nullptr;
}

wxImage decode(const Entry& e) {
    // The toolkit's reader is used for these bytes only, never registered
    // where a file from outside could reach it.
    wxPNGHandler png;
    wxMemoryInputStream in(e.png, e.size);
    wxImage image;
    if (!png.LoadFile(&image, in, false) || !image.IsOk()) return wxImage();
    if (image.GetWidth() != e.info.width || image.GetHeight() != e.info.height) return wxImage();
    if (blackIsTransparent(e.info.kind)) image.SetMaskColour(0, 0, 0);
    return image;
}

}  // namespace

const std::vector<Info>& All() {
    static const std::vector<Info> all = [] {
        std::vector<Info> v;
        for (std::size_t i = 0; i < kEntryCount; i++) v.push_back(kEntries[i].info);
        return v;
    }();
    return all;
}

const Info* Find(const std::string& name) {
    for (const Info& info : All())
        if (name == info.name) return &info;
    return nullptr;
}

wxImage Image(const std::string& name) {
    static std::map<std::string, wxImage> cache;
    static std::mutex lock;
    const Entry* e = findEntry(name);
    if (!e) return wxImage();
    std::lock_guard<std::mutex> hold(lock);
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, decode(*e)).first;
    // A deep copy, so a caller that draws on its image never changes the next caller's.
    return it->second.IsOk() ? it->second.Copy() : wxImage();
}

wxBitmap Bitmap(const std::string& name) {
    wxImage image = Image(name);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

}  // namespace pictures
