#include <cstdio>
#include <cstring>

#include "base/Prompt.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"
#include "script/ScriptStatements.h"
#include "script/StatementCut.h"

namespace {

// More arguments than any statement takes: that statement's syntax error.
const size_t kMaxArguments = 20;

const char* const kSyntaxError = "line %d : syntax error";
const char* const kTooManySheets = "line %d : too many sheets";
const char* const kIllegalFunction = "line %d : illegal function name";

int acceptAndSkip(ScriptStatement&) { return STATEMENT_DONE; }

struct Keyword {
    const char* word;
    StatementHandler handler;
    const char* error;
    bool effect;
};

const Keyword kKeywords[] = {
    {"Pt", Statement_Pt, "line %d : Pt : syntax error", false},
    {"PtOnLine", Statement_PtOnLine, kSyntaxError, false},
    {"Join", Statement_Join, "line %d : Join : syntax error", false},
    {"Meet", Statement_Meet, kSyntaxError, false},
    {"Parallel", Statement_Parallel, kSyntaxError, false},
    {"Perp", Statement_Perp, kSyntaxError, false},
    {"Mid", Statement_Mid, kSyntaxError, false},
    {"PtOnParallel", Statement_PtOnParallel, kSyntaxError, false},
    {"PtOnPerp", Statement_PtOnPerp, kSyntaxError, false},
    {"Circle", Statement_Circle, kSyntaxError, false},
    {"PtOnCircle", Statement_PtOnCircle, kSyntaxError, false},
    {"MeetCircleAndLine", Statement_MeetCircleAndLine, kSyntaxError, false},
    {"Bisector", Statement_Bisector, kSyntaxError, false},
    {"3PBisector", Statement_3PBisector, kSyntaxError, false},
    {"Meet2Circles", Statement_Meet2Circles, "line %d : Meet_CC syntax error", false},
    {"Graph", Statement_Graph, "line %d : Graph syntax error", false},
    {"ParaCurve", Statement_ParaCurve, "line %d : Graph syntax error", false},
    {"OrbitOnCircle", Statement_OrbitOnCircle, "line %d :OrbitOnCircle syntax error", false},
    {"OrbitOnLine", Statement_OrbitOnLine, "line %d :OrbitOnLine syntax error", false},
    {"Text", Statement_Text, "line %d :Text syntax error", false},
    {"Tangent", Statement_Tangent, "line %d : Tangent syntax error", false},
    {"CurveTangent", Statement_CurveTangent, "line %d : TangentGraph syntax error", false},
    {"Compass", Statement_Compass, "line %d :Compass syntax error", false},
    {"PtOnCurve", Statement_PtOnCurve, "line %d : PtOnGraph syntax error", false},
    {"Orthocenter", Statement_Orthocenter, "line %d : Orthocenter syntax error", false},
    {"PtOn3PBisector", Statement_PtOn3PBisector, kSyntaxError, false},
    {"PtOnBisector", Statement_PtOnBisector, kSyntaxError, false},
    {"PtOnTangent", Statement_PtOnTangent, kSyntaxError, false},
    {"PtOnCurveTangent", Statement_PtOnCurveTangent, kSyntaxError, false},
    {"PtOnLineWithAngle", Statement_PtOnLineWithAngle, "line %d : PtOnLineWithAngle : syntax error", false},
    {"PtOnLineWithAngleDegree", Statement_PtOnLineWithAngleDegree,
     "line %d : PtOnLineWithAngleDegree : syntax error", false},
    {"AngleBy3P", Statement_AngleBy3P, "line %d : Angle By 3P syntax error", false},
    {"LineWithAngle", Statement_LineWithAngle, "line %d : LineWithAngle syntax error", false},
    {"LineWithAngleDegree", Statement_LineWithAngleDegree, "line %d : LineWithAngle syntax error", false},
    {"SetPtMode", Statement_SetPtMode, "line %d : SetPtMode : syntax error", false},
    {"SetLnMode", Statement_SetLnMode, "line %d : SetLnMode : syntax error", false},
    {"SetBgMode", Statement_SetBgMode, "line %d : SetBgMode : syntax error", false},
    {"SetPointTextColor", Statement_SetPointTextColor, "line %d : SetPointTextColor : syntax error", false},
    {"WindowSize", Statement_WindowSize, "line %d : WindowSize : syntax error", false},
    {"Clipping", acceptAndSkip, kSyntaxError, false},
    {"Angle", acceptAndSkip, kSyntaxError, false},
    {"AngleByDegree", acceptAndSkip, kSyntaxError, false},
    {"Image", Statement_Image, "line %d :Image syntax error", false},
    {"Bracket", Statement_Bracket, "line %d : Bracket : syntax error", false},
    {"EffectPoint", Statement_EffectPoint, kSyntaxError, true},
    {"EffectLine", Statement_EffectLine, kSyntaxError, true},
    {"EffectCircle", Statement_EffectCircle, kSyntaxError, true},
    {"EffectCurve", Statement_EffectCurve, kSyntaxError, true},
    {"EffectText", Statement_EffectText, "line %d : EffectText : syntax error", true},
    {"EffectAngle", Statement_EffectAngle, "line %d : EffectAngle : syntax error", true},
};

const Keyword* findKeyword(const std::string& word) {
    for (const Keyword& k : kKeywords)
        if (word == k.word) return &k;
    return nullptr;
}

bool startsWith(const std::string& s, const char* head) { return s.compare(0, std::strlen(head), head) == 0; }

}  // namespace

std::vector<const char*> ScriptErrorFormats() {
    std::vector<const char*> out = {kSyntaxError, kTooManySheets, kIllegalFunction, OnPrefixSyntaxError,
                                    UnfinishedStatement};
    for (const Keyword& k : kKeywords) out.push_back(k.error);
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
    // The construction read so far stays to be worked on, so after an error
    // too the next automatic names must be ones it does not use.
    auto stop = [this, &reading] {
        ResetAllName();
        TellPicturesLeftOut(reading);
        return 0;
    };
    int pos = 0;
    int separators = 0;
    int number = 1;
    std::string statement, prefix, keyword;

    for (; GetALine(statement, script, &pos) == 0; number++) {
        size_t lineEnds = 0;
        while (lineEnds < statement.size() && (statement[lineEnds] == '\r' || statement[lineEnds] == '\n')) lineEnds++;
        statement.erase(0, lineEnds);

        if (startsWith(statement, "//")) {
            if (!startsWith(statement, "//Sheet ")) continue;
            if (!clearFirst) {
                // Text read into one sheet (the script dialog's) never makes
                // or restarts sheets.
                ShowScriptError(kSyntaxError, number, "Syntax error");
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
        if (prefix != "void" && Get_ElementName(cnHead, st.name, statement)) {
            char head[64];
            std::snprintf(head, sizeof head, "line %d : element name error : ", number);
            Prompts().Message(head + st.name + " ", "Syntax error");
            return stop();
        }
        bool known = Get_FunctionName(keyword, statement) == 0;
        // A copy of the figure alone drops its texts, whatever they hold.
        if (known && !withTexts && keyword == "Text") {
            reading.skippedTexts.push_back(st.name);
            continue;
        }
        const Keyword* k = known ? findKeyword(keyword) : nullptr;
        if (!k) {
            ShowScriptError(kIllegalFunction, number, keyword);
            return stop();
        }

        Get_Variables(st.args, statement);
        st.keyword = keyword;
        st.number = number;
        st.error = k->error;
        if (st.args.size() > kMaxArguments) {
            StatementFails(st);
            return stop();
        }
        int result = k->handler(st);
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
    if (cut) ShowScriptError(UnfinishedStatement, number, "Syntax error");
    TellPicturesLeftOut(reading);
    return cut ? 0 : 1;
}
