#include <cstdio>
#include <cstring>
#include <optional>

#include "base/Prompt.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"
#include "script/ScriptStatements.h"
#include "script/StatementCut.h"
#include "script/StatementTable.h"

namespace {

// More arguments than any statement takes: that statement's syntax error.
const size_t kMaxArguments = 20;

const char* const kTooManySheets = "line %d : too many sheets";
const char* const kIllegalFunction = "line %d : illegal function name";

bool startsWith(const std::string& s, const char* head) { return s.compare(0, std::strlen(head), head) == 0; }

// Get_ElementName, looking the name up through the reading's index.
bool elementNameError(ScriptStatement& st, std::string& statement) {
    if (Cut_ElementName(st.name, statement)) return true;
    // An unnamed object clashes with nothing.
    GConst* found = nullptr;
    return !st.name.empty() && FindNamedStep(st, st.name, &found);
}

// A statement starts after the line ends that follow the last one's ';'.
void dropLineEnds(std::string& statement) {
    size_t lineEnds = 0;
    while (lineEnds < statement.size() && (statement[lineEnds] == '\r' || statement[lineEnds] == '\n')) lineEnds++;
    statement.erase(0, lineEnds);
}

// How many statements of the script make pictures, each read from its file,
// which may take long.
int pictureStatements(const std::string& script) {
    if (script.find("Image") == std::string::npos) return 0;
    int count = 0, pos = 0;
    std::string statement, prefix, name, keyword;
    while (GetALine(statement, script, &pos) == 0) {
        dropLineEnds(statement);
        if (Check_Prefix(prefix, statement) || (prefix != "void" && Cut_ElementName(name, statement)) ||
            Get_FunctionName(keyword, statement))
            continue;
        const StatementKind* k = FindStatement(keyword);
        if (k && k->type == CONST_IMAGE) count++;
    }
    return count;
}

}  // namespace

std::vector<const char*> ScriptErrorFormats() {
    std::vector<const char*> out = {ScriptSyntaxError, kTooManySheets, kIllegalFunction, OnPrefixSyntaxError,
                                    UnfinishedStatement};
    for (const StatementKind& k : ScriptStatementKinds()) out.push_back(k.error);
    return out;
}

int MyCanvas::const_src2cns(bool clearFirst, bool withTexts) {
    // Read statements are new steps: the undone ones cannot come back, and
    // their hidden objects must not stay behind without a step.
    EmptyRedoStack();
    if (clearFirst) ClearConst();

    // A copy: nothing a statement does may move the text being read.
    const std::string script = scriptText;
    ScriptReading reading;
    ScriptStatement st;
    st.canvas = this;
    st.reading = &reading;
    st.withTexts = withTexts;
    if (!clearFirst) reading.keptFiles = &picturesKeptByName;
    if (!scriptNamesAsTyped.empty()) reading.typedNames = &scriptNamesAsTyped;
    // The child sees the program busy while pictures are read.
    std::optional<BusyWork> busy;
    if (const int pictures = pictureStatements(script)) {
        busy.emplace(pictures);
        reading.busy = &*busy;
        reading.picturesToRead = pictures;
    }
    // The construction read so far stays to be worked on, so after an error
    // too the next automatic names must be ones it does not use.
    auto stop = [this, &reading, &busy] {
        ResetAllName();
        reading.busy = nullptr;
        busy.reset();
        reading.picturesNotShown.Tell();
        return 0;
    };
    int pos = 0;
    int separators = 0;
    int number = 1;
    std::string statement, prefix, keyword;

    for (; GetALine(statement, script, &pos) == 0; number++) {
        dropLineEnds(statement);
        if (startsWith(statement, "//")) {
            if (!startsWith(statement, "//Sheet ")) continue;
            if (!clearFirst) {
                // Text read into one sheet (the script dialog's) never makes
                // or restarts sheets.
                ShowScriptError(ScriptSyntaxError, number, "Syntax error");
                return stop();
            }
            if (separators == 0) {
                // The first sheet starts afresh; what stood before its separator goes.
                ClearSheet();
                MoveSheet(true);
            } else {
                // A new sheet takes the theme, and with it the theme's colour
                // of point names; but that colour is the document's, and a
                // sheet without steps carries no mode line to set it again.
                int colour[3] = {pointNameColour[0], pointNameColour[1], pointNameColour[2]};
                if (!OpenSheetAfterCurrent()) {
                    ShowScriptError(kTooManySheets, number, "Syntax error");
                    return stop();
                }
                for (int i = 0; i < 3; i++) pointNameColour[i] = colour[i];
            }
            separators++;
            continue;
        }

        if (Check_Prefix(prefix, statement)) {
            ShowScriptError(OnPrefixSyntaxError, number, "Syntax error");
            return stop();
        }
        st.name.clear();
        // Every step made so far belongs to a finished statement.
        reading.names.Seal(*this);
        if (prefix != "void" && elementNameError(st, statement)) {
            char head[64];
            std::snprintf(head, sizeof head, "line %d : element name error : ", number);
            Prompts().Message(head + st.name + " ", "Syntax error");
            return stop();
        }
        const StatementKind* k = Get_FunctionName(keyword, statement) == 0 ? FindStatement(keyword) : nullptr;
        // A copy of the figure alone drops its texts, whatever they hold.
        if (k && !withTexts && k->type == CONST_TEXT) {
            reading.skippedTexts.push_back(st.name);
            continue;
        }
        if (!k) {
            ShowScriptError(kIllegalFunction, number, keyword);
            return stop();
        }

        Get_Variables(st.args, statement);
        st.keyword = keyword;
        st.type = k->type;
        st.number = number;
        st.error = k->error;
        if (st.args.size() > kMaxArguments) {
            StatementFails(st);
            return stop();
        }
        int result = k->handler ? k->handler(st) : STATEMENT_DONE;
        if (result == STATEMENT_FAILED) return stop();
        if (result == STATEMENT_DONE && k->effect && curConst && curConst->Output_Type() == OUT_EFFECT)
            ReadEffectOptions(st.args, 1, curConst);
    }

    if (clearFirst) {
        LeaveSheet();
        curSheet = 0;
        MoveSheet(false);
    }
    if (reading.windowSizeSeen) {
        layoutW = reading.windowW;
        layoutH = reading.windowH;
        convert_textsize();
    }
    if (clearFirst) EvaluateConst(cnHead);
    ResetAllName();
    Refresh(false);
    // Text after the last ';' is a statement cut off (a file that filled the
    // disk, a broken copy): what stood before it is finished as a whole
    // read, and the child is told which statement was lost.
    const bool cut = UnfinishedFrom(script, pos);
    reading.busy = nullptr;
    busy.reset();
    if (cut) ShowScriptError(UnfinishedStatement, number, "Syntax error");
    reading.picturesNotShown.Tell();
    return cut ? 0 : 1;
}
