#pragma once

// Where the lines of a text element go, as plain numbers: its lines, its
// font size, its anchor and each line's top-left corner from the measured
// line extents. The text painter (render/Texts.cpp) measures and draws; the
// caption of a bracket is laid out the same way.

#include <wx/gdicmn.h>

#include <string>
#include <vector>

// The lines of a text: every CR and every LF byte ends one, so CR LF leaves
// an empty line, and a text ending with a break has an empty last line.
std::vector<std::string> TextLines(const std::string& text);

// A line as the drawing context measures it: its width, and its height plus
// the font's descent (the line height).
struct LineExtent {
    int width = 0, height = 0;
};

// The box of a block of lines: the widest line by the sum of line heights.
LineExtent BlockExtent(const std::vector<LineExtent>& lines);

// The text font's point size for a stored size and the slide show's emphasis:
// floor(size * emphasis), held between 1 and kMaxTextPoints (also for sizes
// that are no number).
constexpr int kMaxTextPoints = 1000;
int TextFontPoints(double size, double emphasis);

// The anchor of a text at (x, y) within the view rectangle: (floor(x),
// floor(y)). False when it lies outside (left and top edges inside, right and
// bottom outside) or is no number.
bool TextAnchor(double x, double y, const wxRect& view, wxPoint* anchor);

// How a block is shifted: alignment, slide offsets and the emphasis pulse.
struct TextShift {
    bool centred = false;
    int slideX = 0, slideY = 0;
    double emphasis = 1.0;
};

// The top-left corner of every line of a block anchored at origin: each line
// moves left by a quarter of (emphasis - 1) times its width and up by a
// quarter of it times its height, centred lines right by half what they lack
// of the widest line; lines follow each other by their heights.
std::vector<wxPoint> PlaceTextLines(const wxPoint& origin, const std::vector<LineExtent>& lines, const TextShift& shift);
