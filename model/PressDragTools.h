#pragma once

// The press-drag tools of Lumen style, one row each. Their press makes the
// whole object at once with a moving point (the canvas's curPoint) beside
// the press, the drag moves that point, and the release completes the object
// or takes it back. The mouse routes (which tools' drag moves the point), the
// construction preview (what it draws) and the taking back of a creation
// (what it drops) all read this table.

#include <cstdint>

#include "base/Commands.h"

// What a creation in progress holds besides its moving point.
enum class PressDragMakes : uint8_t {
    Point,     // nothing else: the moving point is the new point
    Line,      // creation.line
    Midpoint,  // creation.midpoint
    Circle,    // creation.circle
    Bracket,   // creation.bracket
};

struct PressDragTool {
    int mode;  // the tool mode
    PressDragMakes makes;
    // The press starts on the line under it; the release of any tool that
    // does completes a creation any of them started.
    bool onLine;
};

inline constexpr PressDragTool kPressDragTools[] = {
    {CMD_POINT, PressDragMakes::Point, false},     // point
    {CMD_LINE, PressDragMakes::Line, false},      // line through two points
    {CMD_PARALLEL, PressDragMakes::Line, true},       // parallel
    {CMD_PERPENDICULAR, PressDragMakes::Line, true},       // perpendicular
    {CMD_MIDPOINT, PressDragMakes::Midpoint, false},  // midpoint
    {CMD_CIRCLE, PressDragMakes::Circle, false},    // circle
    {CMD_LINE_WITH_ANGLE, PressDragMakes::Line, true},       // line at an angle
    {CMD_BRACKET, PressDragMakes::Bracket, false},   // bracket
};

// The row of a tool mode; null for a mode that is no press-drag tool.
constexpr const PressDragTool* PressDragToolOf(int mode) {
    for (const PressDragTool& t : kPressDragTools)
        if (t.mode == mode) return &t;
    return nullptr;
}

// Whether the release of tool completes a creation that the press of
// started began.
constexpr bool PressDragReleaseTakes(int tool, int started) {
    if (tool == started) return true;
    const PressDragTool* a = PressDragToolOf(tool);
    const PressDragTool* b = PressDragToolOf(started);
    return a && b && a->onLine && b->onLine;
}
