#pragma once

// What a point drag does besides moving the point, at most every 200 ms: the
// afterimages shift one generation, or, in the themes whose selected points
// are animated pictures, the canvas repaints so that they keep moving.

enum class ThrottleAction {
    Wait,              // 200 ms have not passed yet
    ShiftAfterimages,  // shift the generations and repaint; restart
    Repaint,           // repaint only; restart
    Restart,           // nothing to show; restart
};

// elapsedMs since the throttle was last restarted.
ThrottleAction DragThrottleAction(long elapsedMs, bool afterimage, int theme, bool pointSelected);
