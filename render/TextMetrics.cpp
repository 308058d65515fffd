#include "render/TextMetrics.h"

#include <wx/dc.h>

#include "model/TextCodec.h"

namespace {

// Past these the stores start again; a frame of a large sheet stays well below.
constexpr size_t kMaxFonts = 64;
constexpr size_t kMaxExtents = 4096;

LineExtent extentOf(wxDC& dc, const std::string& line, const wxFont* font) {
    wxCoord w = 0, h = 0, descent = 0;
    dc.GetTextExtent(ToWx(line), &w, &h, &descent, nullptr, font);
    return LineExtent{w, h + descent};
}

// What makes one context measure apart from another: its resolution and scales.
void appendScale(std::string& key, wxDC& dc) {
    double s[4];
    dc.GetUserScale(&s[0], &s[1]);
    dc.GetLogicalScale(&s[2], &s[3]);
    const wxSize ppi = dc.GetPPI();
    key.append(reinterpret_cast<const char*>(s), sizeof s);
    key.append(reinterpret_cast<const char*>(&ppi), sizeof ppi);
}

}  // namespace

const wxFont& TextMetrics::Font(int points) {
    auto it = fonts_.find(points);
    if (it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxFonts) fonts_.clear();
    return fonts_[points] = wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "",
                                   wxFONTENCODING_DEFAULT);
}

LineExtent TextMetrics::measureLine(wxDC& dc, const wxFont& font, const std::string& key, const std::string& line) {
    auto it = extents_.find(key);
    if (it != extents_.end()) return it->second;
    if (extents_.size() >= kMaxExtents) extents_.clear();
    return extents_[key] = extentOf(dc, line, &font);
}

std::vector<LineExtent> TextMetrics::Measure(wxDC& dc, int points, const std::vector<std::string>& lines) {
    const wxFont& font = Font(points);
    key_.assign(reinterpret_cast<const char*>(&points), sizeof points);
    appendScale(key_, dc);
    const size_t head = key_.size();
    std::vector<LineExtent> out;
    out.reserve(lines.size());
    for (const std::string& line : lines) {
        key_.resize(head);
        key_ += line;
        out.push_back(measureLine(dc, font, key_, line));
    }
    return out;
}

std::vector<LineExtent> MeasureInDcFont(wxDC& dc, const std::vector<std::string>& lines) {
    std::vector<LineExtent> out;
    out.reserve(lines.size());
    for (const std::string& line : lines) out.push_back(extentOf(dc, line, nullptr));
    return out;
}

void DrawTextBlock(wxDC& dc, TextMetrics& metrics, int points, const wxColour& colour,
                   const std::vector<std::string>& lines, const std::vector<LineExtent>& extents,
                   const wxPoint& origin, const TextShift& shift) {
    dc.SetFont(metrics.Font(points));
    dc.SetTextForeground(colour);
    const std::vector<wxPoint> corners = PlaceTextLines(origin, extents, shift);
    for (size_t i = 0; i < lines.size(); i++)
        if (!lines[i].empty()) dc.DrawText(ToWx(lines[i]), corners[i]);
}
