// The theme commands and the point, line and angle style slot commands.

#include "base/Commands.h"
#include "base/FrameHost.h"
#include "commands/MenuCommands.h"
#include "model/MyCanvas.h"

void RunThemeCommand(MyCanvas& c, int theme) {
    c.SetTheme(theme, true);
    if (c.frame) c.frame->RefreshWindow();
}

// The slot's item is ticked here: the menu unticks a ticked item chosen again.
void RunStyleSlotCommand(MyCanvas& c, int command) {
    struct Family {
        int first;
        void (MyCanvas::*apply)(int);
    };
    static const Family families[] = {
        {CMD_POINT_STYLE_0, &MyCanvas::OnPt},
        {CMD_LINE_STYLE_0, &MyCanvas::OnLn},
        {CMD_ANGLE_STYLE_0, &MyCanvas::OnAg},
    };
    for (const Family& f : families) {
        const int slot = command - f.first;
        if (slot < 0 || slot > 4) continue;
        (c.*f.apply)(slot);
        if (c.frame) {
            c.frame->CheckCommand(command, true);
            c.frame->RefreshWindow();
        }
        return;
    }
}
