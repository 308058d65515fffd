#pragma once

// Fonts and measured line extents of texts and captions, kept between frames:
// making a font for every measure costs three times what a kept one does, and
// most texts measure the same lines frame after frame. Extents are kept per
// font size, line bytes and the drawing context's scale, so a printer or a
// scaled context measures on its own. Both stores are emptied when they grow
// large (values that change while a point is dragged make new lines).

#include <wx/bitmap.h>
#include <wx/font.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "render/TextLayout.h"

class wxColour;
class wxDC;

class TextMetrics {
public:
    // The text font of that point size: default family and face, upright,
    // normal weight, not underlined.
    const wxFont& Font(int points);
    // The extents of the lines in that font as dc measures them; dc's own
    // font is not touched.
    std::vector<LineExtent> Measure(wxDC& dc, int points, const std::vector<std::string>& lines);
    // The line (of that extent) pictured in the text font of that size and
    // colour, once it has been asked for before; null the first time, and
    // for a line too large to keep. Copying a picture costs a fraction of
    // drawing the text, but a live value that changes every frame would only
    // be pictured to be thrown away.
    const wxBitmap* Stamp(int points, const wxColour& colour, const std::string& line, const LineExtent& extent);

private:
    LineExtent measureLine(wxDC& dc, const wxFont& font, const std::string& key, const std::string& line);

    std::unordered_map<int, wxFont> fonts_;
    std::unordered_map<std::string, LineExtent> extents_;
    std::unordered_map<std::string, wxBitmap> stamps_;  // an empty picture: asked for once
    double stampPixels_ = 0;                            // the kept pictures' pixels
    std::string key_;
};

// The extents of the lines in the font dc holds, measured anew.
std::vector<LineExtent> MeasureInDcFont(wxDC& dc, const std::vector<std::string>& lines);

// Draws lines (measured as extents) in the text font of that point size and
// in colour, placed from origin as PlaceTextLines places them; the font and
// colour stay selected in dc. Empty lines draw nothing. On an unscaled memory
// context lines seen before are copied from their kept pictures.
void DrawTextBlock(wxDC& dc, TextMetrics& metrics, int points, const wxColour& colour,
                   const std::vector<std::string>& lines, const std::vector<LineExtent>& extents,
                   const wxPoint& origin, const TextShift& shift);
