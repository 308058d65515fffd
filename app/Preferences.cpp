// The preferences file, read once by the canvas as it is made and written at
// quit, and the log switch.

#include "app/Preferences.h"

#include <cstring>

#include "app/CommandIds.h"
#include "app/FileTelling.h"
#include "app/MyFrame.h"
#include "base/Prompt.h"
#include "model/FolderWork.h"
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
    {"GMode=LUMEN;", PREF_GMODE, GMODE_LUMEN, true},
    {"GMode=TARN;", PREF_GMODE, GMODE_TARN, true},
    {"GMode=PANEL;", PREF_GMODE, GMODE_PANEL, true},
    {"ThemeMode=THM_STANDARD;", PREF_THEME, THM_STANDARD, false},
    {"ThemeMode=THM_CAT;", PREF_THEME, THM_CAT, false},
    {"ThemeMode=THM_STAR;", PREF_THEME, THM_STAR, false},
    {"ThemeMode=THM_RAILROAD;", PREF_THEME, THM_RAILROAD, false},
    {"ThemeMode=THM_TARN;", PREF_THEME, THM_TARN, false},
    {"ThemeMode=THM_LUMEN;", PREF_THEME, THM_LUMEN, false},
    {"ThemeMode=THM_PASTEL;", PREF_THEME, THM_PASTEL, false},
    {"ThemeMode=THM_SKELETON;", PREF_THEME, THM_SKELETON, false},
    {"PointMode=PT_1;", PREF_POINT, CMD_POINT_STYLE_0, false},
    {"PointMode=PT_2;", PREF_POINT, CMD_POINT_STYLE_0 + 1, false},
    {"PointMode=PT_3;", PREF_POINT, CMD_POINT_STYLE_0 + 2, false},
    {"PointMode=PT_4;", PREF_POINT, CMD_POINT_STYLE_0 + 3, false},
    {"PointMode=PT_5;", PREF_POINT, CMD_POINT_STYLE_0 + 4, false},
    {"LineMode=LN_1;", PREF_LINE, CMD_LINE_STYLE_0, false},
    {"LineMode=LN_2;", PREF_LINE, CMD_LINE_STYLE_0 + 1, false},
    {"LineMode=LN_3;", PREF_LINE, CMD_LINE_STYLE_0 + 2, false},
    {"LineMode=LN_4;", PREF_LINE, CMD_LINE_STYLE_0 + 3, false},
    {"LineMode=LN_5;", PREF_LINE, CMD_LINE_STYLE_0 + 4, false},
    {"AngleMode=AG_1;", PREF_ANGLE, CMD_ANGLE_STYLE_0, false},
    {"AngleMode=AG_2;", PREF_ANGLE, CMD_ANGLE_STYLE_0 + 1, false},
    {"AngleMode=AG_3;", PREF_ANGLE, CMD_ANGLE_STYLE_0 + 2, false},
    {"AngleMode=AG_4;", PREF_ANGLE, CMD_ANGLE_STYLE_0 + 3, false},
    {"AngleMode=AG_5;", PREF_ANGLE, CMD_ANGLE_STYLE_0 + 4, false},
    {"WriteLogfile;", PREF_LOG, 1, false},
};

void writeToken(std::string& out, PrefKey key, int value) {
    for (const PrefRow& r : kRows)
        if (r.key == key && r.value == value) {
            out += r.text;
            return;
        }
}

// Why the settings could not be read, and that they will not be written over.
std::string notReadText(bool unanswered, FileRead read) {
    const char* why = unanswered                     ? SettingsFolderUnanswered
                      : read == FileRead::Read       ? SettingsNoSetting
                      : read == FileRead::Unfinished ? SettingsNotReadWhole
                      : read == FileRead::NotAFile   ? SettingsNotAFile
                                                     : SettingsNotOpened;
    return std::string(why) + SettingsNotRead + SettingsLeftAsTheyAre;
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
    // Read on a thread of its own: a working folder on a share that stopped
    // answering holds that thread, not the start, which goes on with every
    // setting at its start-up value. The program writes under 200 bytes; a
    // huge file, whatever made it, must not hold the start.
    std::string bytes, reason;
    bool unanswered = false;
    const FileRead read = ReadFileWaiting(PreferencesFileName, PreferencesReadLimit, bytes, reason, unanswered, false,
                                          std::string(), &settingsFound);
    // No file: every setting keeps its start-up value, and the quit writes
    // one. A file there but not read is the teacher's all the same, and so
    // is one that holds bytes but no setting: a lesson, say, that the name
    // or a link to it leads to.
    if (!unanswered && read == FileRead::NotThere) return;
    const std::vector<PrefToken> tokens = ScanPreferences(bytes);
    if (unanswered || read != FileRead::Read || (tokens.empty() && !bytes.empty())) {
        settingsUnread = true;
        workingFolderSilent = unanswered;
        // Told once the window is up: the box would run the toolkit's loop
        // within a frame half made.
        CallAfter([text = notReadText(unanswered, read)] { Prompts().Message(text, "File error"); });
        return;
    }
    logSwitch = false;
    for (const PrefToken& t : tokens) switch (t.key) {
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
    // What could not be read stays the teacher's, whatever this run changed.
    if (settingsUnread) return;
    // Written on a thread of its own, as the file is read, and only where
    // the start read it, or found none: a link the name became meanwhile
    // leads the write nowhere else. A write the quit stops waiting for is
    // given up: the file stays as it was, or is put back, whenever the
    // folder answers.
    const PrefValues values{GMode, theme, curPtStyle, curLnStyle, curAgStyle, logSwitch};
    const FileWrite write =
        WriteFileWaiting(PreferencesFileName, PreferencesText(values), SavingSettings, &settingsFound);
    if (write.end == FolderWorkEnd::Unanswered)
        Prompts().Message(std::string(SettingsFolderUnanswered) + SettingsNotKept, "File error");
    else if (!write.written)
        TellNotWritten(PreferencesFileName, write.kind, write.refusal);
}

void MyFrame::OnLogfile(wxCommandEvent&) {
    canvas->logSwitch = !canvas->logSwitch;
    CheckCommand(CMD_LOGFILE, canvas->logSwitch);
}
