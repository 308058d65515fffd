#include "interaction/DragThrottle.h"

namespace {

// Themes whose selected points are animated pictures.
bool animatesSelectedPoints(int theme) { return (theme >= 6000 && theme <= 6002) || theme == 6007; }

}  // namespace

ThrottleAction DragThrottleAction(long elapsedMs, bool afterimage, int theme, bool pointSelected) {
    if (elapsedMs <= 200) return ThrottleAction::Wait;
    if (afterimage) return ThrottleAction::ShiftAfterimages;
    if (animatesSelectedPoints(theme) && pointSelected) return ThrottleAction::Repaint;
    return ThrottleAction::Restart;
}
