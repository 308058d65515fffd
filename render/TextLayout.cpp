/*
 * Turns a text's bytes and its measured line sizes into pixel positions by arithmetic alone,
 * without a drawing context. A caller splits the text with TextLines, measures the lines itself,
 * and hands the extents to BlockExtent for the box or to PlaceTextLines for the corners. Order is
 * the only link: corner i belongs to extent i.
 */
#include "render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "render/MarkPixels.h"

std::vector<std::string> TextLines(const std::string& text) {
    // Starting with one line keeps back() valid and gives an empty text one empty line.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\r' || c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

LineExtent BlockExtent(const std::vector<LineExtent>& lines) {
    LineExtent box;
    for (const LineExtent& l : lines) {
        box.width = std::max(box.width, l.width);
        box.height += l.height;
    }
    return box;
}

int TextFontPoints(double size, double emphasis) {
    const double points = std::floor(size * emphasis);
    if (!(points >= 1)) return 1;  // also NaN
    // The bound is tested before the cast, since converting a double beyond int's range is
    // undefined.
    return points > kMaxTextPoints ? kMaxTextPoints : static_cast<int>(points);
}

bool TextAnchor(double x, double y, const wxRect& view, wxPoint* anchor) {
    // Compared in doubles: floor(x) lies in [left, right) exactly when x does.
    if (!(x >= view.x && x < view.x + view.width && y >= view.y && y < view.y + view.height)) return false;
    *anchor = wxPoint(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    return true;
}

std::vector<wxPoint> PlaceTextLines(const wxPoint& origin, const std::vector<LineExtent>& lines, const TextShift& shift) {
    const int blockWidth = BlockExtent(lines).width;
    const double grow = (shift.emphasis - 1) * 0.25;
    std::vector<wxPoint> corners;
    corners.reserve(lines.size());
    double down = 0;
    for (const LineExtent& l : lines) {
        double x = origin.x + shift.slideX - std::floor(grow * l.width);
        if (shift.centred) x += std::floor((blockWidth - l.width) * 0.5);
        const double y = origin.y + down + shift.slideY - std::floor(grow * l.height);
        corners.emplace_back(ScreenInt(x), ScreenInt(y));
        down += l.height;
    }
    return corners;
}
