#pragma once

// Point names as they are drawn. Fonts are made once per size and kept; each
// name is drawn once per font and colour into a small picture with a
// transparent ground and kept, since drawing text costs eight times as much
// as copying that picture, for every point of every frame.

#include <wx/bitmap.h>
#include <wx/font.h>

#include <map>
#include <string>
#include <unordered_map>

#include "render/SpriteBlend.h"

// text drawn in font and colour on a transparent picture, its top-left corner
// where DrawText would put the text's.
wxBitmap MakeTextStamp(const wxString& text, const wxFont& font, const wxColour& colour);

class LabelFonts {
public:
    // The default family at that size, normal style and weight (sizes below 1
    // are taken as 1).
    const wxFont& Get(int pointSize);
    // name (code page 932) in the font of that size and colour, its top-left
    // corner where DrawText would put the text's.
    const KeptSprite& Stamp(const std::string& name, int pointSize, const wxColour& colour);
    int FontCount() const { return int(fonts_.size()); }
    int StampCount() const { return int(stamps_.size()); }

private:
    std::map<int, wxFont> fonts_;
    struct Key {
        std::string name;
        int pointSize;
        unsigned long colour;
        bool operator==(const Key& o) const {
            return pointSize == o.pointSize && colour == o.colour && name == o.name;
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::string>()(k.name) ^ (std::size_t(k.pointSize) << 24 ^ k.colour) * 0x9e3779b97f4a7c15ull;
        }
    };
    // Hashed: a name is looked up for every point of every frame.
    std::unordered_map<Key, KeptSprite, KeyHash> stamps_;
};
