// The preferences file, read once by the canvas as it is made and written at
// quit, and the log switch.

#include "app/Preferences.h"

#include <cstring>

#include "app/CommandIds.h"
#include "app/FileBytes.h"
#include "app/MyFrame.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"

const char* const PreferencesFileName = "ziRA.pref";
const size_t PreferencesReadLimit = 1 << 16;

namespace {

struct PrefRow {
    const char* text;  // as written
    PrefKey key;
    int value;
    // The style tokens are read without their ';', so that "GMode=LUMEN"
    // followed by anything still counts.
    bool readWithoutEnd;
};

const PrefRow kRows[] = {
    {"GMode=LUMEN;", PREF_GMODE, 1500, true},
    {"GMode=TARN;", PREF_GMODE, 1501, true},
    {"GMode=PANEL;", PREF_GMODE, 1503, true},
    {"ThemeMode=THM_STANDARD;", PREF_THEME, 6000, false},
    {"ThemeMode=THM_CAT;", PREF_THEME, 6001, false},
    {"ThemeMode=THM_STAR;", PREF_THEME, 6002, false},
    {"ThemeMode=THM_RAILROAD;", PREF_THEME, 6003, false},
    {"ThemeMode=THM_TARN;", PREF_THEME, 6004, false},
    {"ThemeMode=THM_LUMEN;", PREF_THEME, 6005, false},
    {"ThemeMode=THM_PASTEL;", PREF_THEME, 6006, false},
    {"ThemeMode=THM_SKELETON;", PREF_THEME, 6007, false},
    {"PointMode=PT_1;", PREF_POINT, 3100, false},
    {"PointMode=PT_2;", PREF_POINT, 3101, false},
    {"PointMode=PT_3;", PREF_POINT, 3102, false},
    {"PointMode=PT_4;", PREF_POINT, 3103, false},
    {"PointMode=PT_5;", PREF_POINT, 3104, false},
    {"LineMode=LN_1;", PREF_LINE, 4100, false},
    {"LineMode=LN_2;", PREF_LINE, 4101, false},
    {"LineMode=LN_3;", PREF_LINE, 4102, false},
    {"LineMode=LN_4;", PREF_LINE, 4103, false},
    {"LineMode=LN_5;", PREF_LINE, 4104, false},
    {"AngleMode=AG_1;", PREF_ANGLE, 5500, false},
    {"AngleMode=AG_2;", PREF_ANGLE, 5501, false},
    {"AngleMode=AG_3;", PREF_ANGLE, 5502, false},
    {"AngleMode=AG_4;", PREF_ANGLE, 5503, false},
    {"AngleMode=AG_5;", PREF_ANGLE, 5504, false},
    {"WriteLogfile;", PREF_LOG, 1, false},
};

void writeToken(std::string& out, PrefKey key, int value) {
    for (const PrefRow& r : kRows)
        if (r.key == key && r.value == value) {
            out += r.text;
            return;
        }
}

}  // namespace

std::vector<PrefToken> ScanPreferences(const std::string& bytes) {
    std::vector<PrefToken> found;
    for (size_t p = 0; p < bytes.size(); p++)
        for (const PrefRow& r : kRows) {
            size_t n = std::strlen(r.text) - (r.readWithoutEnd ? 1 : 0);
            if (n <= bytes.size() - p && bytes.compare(p, n, r.text, n) == 0) {
                found.push_back({r.key, r.value});
                break;
            }
        }
    return found;
}

std::string PreferencesText(const PrefValues& v) {
    std::string out;
    writeToken(out, PREF_GMODE, v.gmode);
    writeToken(out, PREF_THEME, v.theme);
    writeToken(out, PREF_POINT, v.pointSlot);
    writeToken(out, PREF_LINE, v.lineSlot);
    writeToken(out, PREF_ANGLE, v.angleSlot);
    if (v.log) writeToken(out, PREF_LOG, 1);
    return out;
}

void MyCanvas::ReadPrefFile() {
    std::string bytes, reason;
    // No file: every setting keeps its start-up value. The program writes
    // under 200 bytes; a huge file, whatever made it, must not hold the start.
    if (!ReadFileStart(PreferencesFileName, PreferencesReadLimit, bytes, reason)) return;
    logSwitch = false;
    for (const PrefToken& t : ScanPreferences(bytes)) switch (t.key) {
            case PREF_GMODE: GMode = t.value; break;
            case PREF_THEME: SetTheme(t.value, true); break;
            case PREF_POINT: curPtStyle = t.value; break;
            case PREF_LINE: curLnStyle = t.value; break;
            case PREF_ANGLE: curAgStyle = t.value; break;
            case PREF_LOG: logSwitch = true; break;
        }
    // The slot items show the slots in force; the theme setter ticks its own.
    if (frame)
        for (int slot : {curPtStyle, curLnStyle, curAgStyle}) frame->CheckCommand(slot, true);
}

void MyCanvas::WritePrefFile() {
    std::string reason;
    const PrefValues values{GMode, theme, curPtStyle, curLnStyle, curAgStyle, logSwitch};
    if (!ReplaceFileBytes(PreferencesFileName, PreferencesText(values), reason))
        TellFileError(FileNotWritten, PreferencesFileName);
}

void MyFrame::OnLogfile(wxCommandEvent&) {
    canvas->logSwitch = !canvas->logSwitch;
    CheckCommand(CMD_LOGFILE, canvas->logSwitch);
}
