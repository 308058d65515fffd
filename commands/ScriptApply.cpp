#include "commands/ScriptDialog.h"
#include "model/MyCanvas.h"

// Applying an edited script to the current sheet. The pools are shared by all
// sheets, so a large sheet cannot be read beside its old steps: the old steps
// are written out first, and read back when the new text fails.

namespace {

// What the mode lines carry; a sheet without steps writes none, so these
// are put back by hand.
struct SheetLook {
    int pt[5], ln[5], bg;
    int nameColour[3];
};

SheetLook lookOf(const MyCanvas& c) {
    SheetLook k;
    for (int s = 0; s < 5; s++) {
        k.pt[s] = c.ptStyle[s];
        k.ln[s] = c.lnStyle[s];
    }
    k.bg = c.bgIndex;
    for (int i = 0; i < 3; i++) k.nameColour[i] = c.pointNameColour[i];
    return k;
}

void restoreLook(MyCanvas& c, const SheetLook& k) {
    GSheet& sheet = c.sheets[c.curSheet];
    for (int s = 0; s < 5; s++) {
        c.ptStyle[s] = sheet.ptStyle[s] = k.pt[s];
        c.drawnStyles.SetPoint(s, k.pt[s]);
        c.lnStyle[s] = sheet.lnStyle[s] = k.ln[s];
        c.drawnStyles.SetLine(s, k.ln[s]);
    }
    c.bgIndex = sheet.bgIndex = k.bg;
    c.drawnStyles.SetBackground(k.bg);
    c.backgroundValid = false;
    for (int i = 0; i < 3; i++) c.pointNameColour[i] = k.nameColour[i];
}

// Frees the sheet's steps with every object they made and empties its lists.
void emptySheet(MyCanvas& c) {
    c.DeleteAllConstFromSheet(c.cnHead);
    c.MoveSheet(true);
}

bool readIntoSheet(MyCanvas& c, const std::string& text, const std::map<std::string, std::string>& typed = {}) {
    c.scriptText = text;
    c.scriptNamesAsTyped = typed;
    const bool read = c.const_src2cns(false, true) == 1;
    c.scriptNamesAsTyped.clear();
    return read;
}

}  // namespace

std::string SheetScript(MyCanvas& c) { return c.SetConstSrc(c.cnHead); }

bool ApplySheetScript(MyCanvas& c, const std::string& text, const std::map<std::string, std::string>& typed) {
    c.LeaveSheet();
    // Undone steps may build on the steps being replaced, and their objects
    // are in the lists about to be emptied.
    c.EmptyRedoStack();
    const SheetLook look = lookOf(c);
    const std::string before = SheetScript(c);
    emptySheet(c);
    bool ok = readIntoSheet(c, text, typed);
    if (!ok) {
        emptySheet(c);
        readIntoSheet(c, before);
        restoreLook(c, look);
    }
    c.scriptText.clear();
    c.EvaluateConst(c.cnHead);
    c.Refresh(false);
    return ok;
}
