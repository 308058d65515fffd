/*
 * Measures and draws lines of text through three stores: fonts by point size, extents by size,
 * scale and line, and pictures by size, colour and line. Measure supplies the extents that
 * DrawTextBlock places and draws, and DrawTextBlock asks Stamp for a picture before falling back
 * to drawing the text. Measure and Stamp both build their lookup key in the member key_, so
 * neither may run while the other still needs it. A store that reaches its limit is emptied whole,
 * which ends the life of references and pointers into it.
 */
#include "render/TextMetrics.h"

#include <wx/dc.h>

#include "base/TextCodec.h"
#include "render/KeptPictures.h"
#include "render/LabelFonts.h"

namespace {

// Past these the stores start again; a frame of a large sheet stays well below.
constexpr size_t kMaxFonts = 64;
constexpr size_t kMaxExtents = 4096;
constexpr size_t kMaxStamps = 4096;
// A line's picture up to a megabyte, all of them up to 32: a text in a
// thousand-point font stays text.
constexpr double kMaxStampPixels = 1 << 18;
// Both limits count pixels: at four bytes each, 262144 make the megabyte and 8388608 the 32.
constexpr double kMaxKeptPixels = 1 << 23;

LineExtent extentOf(wxDC& dc, const std::string& line, const wxFont* font) {
    wxCoord w = 0, h = 0, descent = 0;
    // With a null font the context measures in the font it holds, which MeasureInDcFont relies on.
    dc.GetTextExtent(ToWx(line), &w, &h, &descent, nullptr, font);
    return LineExtent{w, h + descent};
}

// What makes one context measure apart from another: its resolution and scales.
void appendScale(std::string& key, wxDC& dc) {
    double s[4];
    dc.GetUserScale(&s[0], &s[1]);
    dc.GetLogicalScale(&s[2], &s[3]);
    const wxSize ppi = dc.GetPPI();
    // The raw bytes have a fixed length, so the line's bytes start at the same offset in every
    // extent key and cannot be mistaken for a scale.
    key.append(reinterpret_cast<const char*>(s), sizeof s);
    key.append(reinterpret_cast<const char*>(&ppi), sizeof ppi);
}

}  // namespace

const wxFont& TextMetrics::Font(int points) {
    auto it = fonts_.find(points);
    if (it != fonts_.end()) return it->second;
    // Emptying destroys fonts handed out earlier, so a returned reference holds only until a later
    // call with a new size.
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
    // Size and scale are the same for the whole block, so they are written once and only the
    // line's bytes after them are replaced.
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

const wxBitmap* TextMetrics::Stamp(int points, const wxColour& colour, const std::string& line,
                                   const LineExtent& extent) {
    // The product is taken in double so that large extents cannot overflow int. A line of 1000 by
    // 260 counts 1002 * 262 = 262524 pixels, just over the limit, and gets no picture.
    const double pixels = double(extent.width + 2) * (extent.height + 2);
    if (!(pixels <= kMaxStampPixels)) return nullptr;
    const unsigned long rgb = colour.GetRGB();
    key_.assign(reinterpret_cast<const char*>(&points), sizeof points);
    key_.append(reinterpret_cast<const char*>(&rgb), sizeof rgb);
    key_ += line;
    auto it = stamps_.find(key_);
    if (it == stamps_.end()) {
        if (stamps_.size() >= kMaxStamps) {
            stamps_.clear();
            stampPixels_ = 0;
        }
        // The empty bitmap records the first request; the next one with the same key finds it and
        // makes the picture.
        stamps_.emplace(key_, wxBitmap());
        return nullptr;
    }
    if (!it->second.IsOk()) {
        // The limit is tested with the estimate, while the sum below grows by the size of the
        // bitmap really made.
        if (stampPixels_ + pixels > kMaxKeptPixels) {
            // Start again, this line's picture the first to be kept.
            stamps_.clear();
            stampPixels_ = 0;
            // Clearing invalidated the iterator and removed this line's own mark, so both are made
            // again from key_.
            it = stamps_.emplace(key_, wxBitmap()).first;
        }
        it->second = MakeTextStamp(ToWx(line), Font(points), colour);
        stampPixels_ += double(it->second.GetWidth()) * it->second.GetHeight();
    }
    // Points into the store, so it is to be used before the next call to Stamp, which may empty
    // it.
    return &it->second;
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
    // PlaceTextLines returns one corner per extent, so the caller must pass an extent for each
    // line, empty ones included.
    const std::vector<wxPoint> corners = PlaceTextLines(origin, extents, shift);
    const bool stamps = TakesKeptPictures(dc);
    for (size_t i = 0; i < lines.size(); i++) {
        if (lines[i].empty()) continue;
        const wxBitmap* stamp =
            stamps && i < extents.size() ? metrics.Stamp(points, colour, lines[i], extents[i]) : nullptr;
        if (stamp)
            dc.DrawBitmap(*stamp, corners[i], true);
        else
            dc.DrawText(ToWx(lines[i]), corners[i]);
    }
}
