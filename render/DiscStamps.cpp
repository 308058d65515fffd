#include "render/DiscStamps.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Looks a theme and the pulse can give number a few dozen; anything past
// this starts the store over rather than growing without end.
constexpr std::size_t kMaxStamps = 512;

}  // namespace

const DiscStamps::Stamp& DiscStamps::Get(const DiscSet& d) {
    Key key{};
    key[0] = d.count;
    for (int i = 0; i < d.count; i++) {
        key[1 + 4 * i] = d.discs[i].colour.r;
        key[2 + 4 * i] = d.discs[i].colour.g;
        key[3 + 4 * i] = d.discs[i].colour.b;
        key[4 + 4 * i] = d.discs[i].radius;
    }
    auto it = stamps_.find(key);
    if (it == stamps_.end()) {
        if (stamps_.size() >= kMaxStamps) stamps_.clear();
        int reach = 0;
        for (int i = 0; i < d.count; i++) reach = std::max(reach, d.discs[i].radius);
        // One pixel of room for the pen's half width and the smoothed edge.
        const int c = reach + 1, side = 2 * c + 2;
        wxImage image(side, side);
        image.InitAlpha();
        std::memset(image.GetAlpha(), 0, side * side);
        {
            std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
            for (int i = 0; gc && i < d.count; i++) {
                const Disc& disc = d.discs[i];
                const wxColour colour(disc.colour.r & 255, disc.colour.g & 255, disc.colour.b & 255);
                gc->SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
                gc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
                // The window's DC centres a one-pixel pen on pixel centres.
                gc->DrawEllipse(c - disc.radius + 0.5, c - disc.radius + 0.5, 2 * disc.radius, 2 * disc.radius);
            }
        }  // the context writes the picture back as it closes
        it = stamps_.emplace(key, Stamp{KeptSprite(wxBitmap(image)), c}).first;
    }
    return it->second;
}
