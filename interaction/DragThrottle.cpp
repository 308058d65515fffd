/*
 * Picks a point drag's periodic side effect by tests in order, so afterimages take precedence over
 * animated points.
 */
#include "interaction/DragThrottle.h"

#include "base/Commands.h"

namespace {

// Themes whose selected points are animated pictures.
bool animatesSelectedPoints(int theme) { return (theme >= THM_STANDARD && theme <= THM_STAR) || theme == THM_SKELETON; }

}  // namespace

ThrottleAction DragThrottleAction(long elapsedMs, bool afterimage, int theme, bool pointSelected) {
    // Exactly 200 still waits; 201 is the first value to reach the tests below.
    if (elapsedMs <= 200) return ThrottleAction::Wait;
    if (afterimage) return ThrottleAction::ShiftAfterimages;
    if (animatesSelectedPoints(theme) && pointSelected) return ThrottleAction::Repaint;
    return ThrottleAction::Restart;
}
