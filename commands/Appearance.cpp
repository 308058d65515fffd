#include "base/Prompt.h"
#include "commands/AppearanceDialog.h"
#include "commands/DialogFields.h"
#include "model/MyCanvas.h"

// Styles and background chosen by name. The choice goes into the current
// sheet's record too, so the sheet shows it again when the user comes back.
// It is no construction step and writes no log line; the repaint tick shows it.

void ApplyAppearance(MyCanvas& c, const AppearanceChoice& choice) {
    GSheet& sheet = c.sheets[c.curSheet];
    for (int s = 0; s < 5; s++) {
        int pt = NameIndex(choice.point[s], StyleNames, STYLE_NAME_COUNT);
        if (pt >= 0) {
            c.ptStyle[s] = sheet.ptStyle[s] = pt;
            c.drawnStyles.SetPoint(s, pt);
        }
        int ln = NameIndex(choice.line[s], StyleNames, STYLE_NAME_COUNT);
        if (ln >= 0) {
            c.lnStyle[s] = sheet.lnStyle[s] = ln;
            c.drawnStyles.SetLine(s, ln);
        }
    }
    int bg = NameIndex(choice.background, BackgroundNames, BACKGROUND_NAME_COUNT);
    if (bg >= 0) {
        c.bgIndex = sheet.bgIndex = bg;
        // A background without a picture of its own keeps the one shown.
        c.drawnStyles.SetBackground(bg);
        c.backgroundValid = false;
    }
}

void RunAppearanceCommand(MyCanvas& c) {
    AppearanceDialog dialog(&c, c.ptStyle, c.lnStyle, c.bgIndex);
    if (Prompts().RunModal(dialog) == wxID_OK) ApplyAppearance(c, dialog.Choice());
}
