// A left press while the slide show waits for a click: the waiting effect
// plays, or, when the sheet's effects are done, the show goes on to the next
// sheet, or ends after the last one.

#include "app/Prompt.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"

void MyCanvas::SlideShowClick() {
    waitingForClick = false;
    if (curEffect) {
        Refresh(false);
        return;
    }
    RestoreEffectTargets();
    if (NextSheet()) {
        curEffect = nullptr;
        SlideShowStart(cnHead);
        return;
    }
    slideShowRunning = false;
    waitingForClick = true;
    curEffect = nullptr;
    Prompts().Message(EndSlideShow, "");
}
