#include "render/LabelFonts.h"

#include <wx/graphics.h>
#include <wx/image.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "base/TextCodec.h"

namespace {

// Names of a few sheets of points; past this the store starts over rather
// than growing without end.
constexpr std::size_t kMaxStamps = 4096;

}  // namespace

const wxFont& LabelFonts::Get(int pointSize) {
    if (pointSize < 1) pointSize = 1;
    auto it = fonts_.find(pointSize);
    if (it == fonts_.end())
        it = fonts_.emplace(pointSize, wxFont(pointSize, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                                              wxFONTWEIGHT_NORMAL, false)).first;
    return it->second;
}

wxBitmap MakeTextStamp(const wxString& text, const wxFont& font, const wxColour& colour) {
    double w = 0, h = 0;
    {
        wxImage probe(1, 1);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(probe));
        if (gc) {
            gc->SetFont(font, colour);
            gc->GetTextExtent(text, &w, &h);
        }
    }
    // Two pixels of room for glyphs that reach past their advance.
    const int width = static_cast<int>(std::ceil(w)) + 2, height = static_cast<int>(std::ceil(h)) + 2;
    wxImage image(width, height);
    image.InitAlpha();
    std::memset(image.GetAlpha(), 0, static_cast<std::size_t>(width) * height);
    {
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        if (gc) {
            gc->SetFont(font, colour);
            gc->DrawText(text, 0, 0);
        }
    }  // the context writes the picture back as it closes
    return wxBitmap(image);
}

const KeptSprite& LabelFonts::Stamp(const std::string& name, int pointSize, const wxColour& colour) {
    const Key key{name, pointSize, static_cast<unsigned long>(colour.GetRGB())};
    auto it = stamps_.find(key);
    if (it != stamps_.end()) return it->second;
    if (stamps_.size() >= kMaxStamps) stamps_.clear();
    return stamps_.emplace(key, KeptSprite(MakeTextStamp(ToWx(name), Get(pointSize), colour))).first->second;
}
