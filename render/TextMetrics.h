#pragma once

// Fonts and measured line extents of texts and captions, kept between frames:
// making a font for every measure costs three times what a kept one does, and
// most texts measure the same lines frame after frame. Extents are kept per
// font size, line bytes and the drawing context's scale, so a printer or a
// scaled context measures on its own. Both stores are emptied when they grow
// large (values that change while a point is dragged make new lines).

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

private:
    LineExtent measureLine(wxDC& dc, const wxFont& font, const std::string& key, const std::string& line);

    std::unordered_map<int, wxFont> fonts_;
    std::unordered_map<std::string, LineExtent> extents_;
    std::string key_;
};

// The extents of the lines in the font dc holds, measured anew.
std::vector<LineExtent> MeasureInDcFont(wxDC& dc, const std::vector<std::string>& lines);

// Draws lines (measured as extents) in the text font of that point size and
// in colour, placed from origin as PlaceTextLines places them; the font and
// colour stay selected in dc. Empty lines draw nothing.
void DrawTextBlock(wxDC& dc, TextMetrics& metrics, int points, const wxColour& colour,
                   const std::vector<std::string>& lines, const std::vector<LineExtent>& extents,
                   const wxPoint& origin, const TextShift& shift);
