// The hide, eraser and axes commands: each acts the same in every style.

#include "commands/MenuCommands.h"
#include "model/MyCanvas.h"

void RunHideCommand(MyCanvas& c) {
    c.OnModeInvisible();
    RefreshAfterCommand(c);
}

void RunEraserCommand(MyCanvas& c) {
    c.OnModeEraser();
    RefreshAfterCommand(c);
}

void RunAxisCommand(MyCanvas& c) {
    c.axisShown = !c.axisShown;
    c.Refresh(false);
}
