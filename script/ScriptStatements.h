#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <wx/image.h>

#include "model/Complex.h"
#include "model/PictureFiles.h"
#include "model/StepNameIndex.h"

class BusyWork;
class MyCanvas;
class GConst;
class GPoint;
class GLine;
class GCircle;
class GParaCurve;
class GAngle;
class GText;

// What one reading of a script carries from statement to statement.
struct ScriptReading {
    // The last "WindowSize" read; the rule is applied once, after the reading.
    bool windowSizeSeen = false;
    int windowW = 0, windowH = 0;
    // Texts a copy without texts left out, by name: effects on them go too.
    std::vector<std::string> skippedTexts;
    // Pictures kept in the document unshown, by why, each named by its
    // statement's number and its path as written: told when the reading ends.
    PicturesNotShown picturesNotShown;
    // Picture files decoded so far: a file named again is not decoded again,
    // and its pictures share the one decoded picture.
    PictureFileCache pictureFiles;
    // For a path written that could not be opened, the file the child chose
    // in its place, or nothing: asked once a reading.
    std::map<std::string, ChosenPicture> chosenFor;
    // Read into a sheet, the files of pictures the program wrote by the name
    // they were read by (MyCanvas::picturesKeptByName); null otherwise.
    const std::map<std::string, std::string>* keptFiles = nullptr;
    // The names the text holds for ones typed with letters code page 932
    // lacks (MyCanvas::scriptNamesAsTyped); null when there are none.
    const std::map<std::string, std::string>* typedNames = nullptr;
    // The long work of reading the pictures, when there are any: how many
    // statements make them and how many of them were read so far.
    BusyWork* busy = nullptr;
    int picturesToRead = 0, picturesRead = 0;
    // The names of the current sheet's steps, sealed before each statement.
    StepNameIndex names;
};

// One construction or command statement, cut and ready for its handler.
struct ScriptStatement {
    MyCanvas* canvas = nullptr;
    ScriptReading* reading = nullptr;
    std::string name;     // element name; empty after "void"
    std::string keyword;
    int type = 0;         // the step type the keyword makes; 0 when it makes none
    std::vector<std::string> args;
    int number = 0;       // statement number for messages
    bool withTexts = true;
    const char* error = "";  // the statement's syntax-error text; one %d
};

// How a handler ends.
enum { STATEMENT_DONE, STATEMENT_DROPPED, STATEMENT_FAILED };

using StatementHandler = int (*)(ScriptStatement& st);

// ---- errors (script/ScriptSupport.cpp)
// Shows text (a constant format holding one %d for the statement number) in
// the script's error box with caption; the caption is shown as it is.
void ShowScriptError(const char* text, int number, const std::string& caption);
// Every text the reader shows through ShowScriptError, the keywords' own
// syntax errors included.
std::vector<const char*> ScriptErrorFormats();
// The statement's own syntax error; STATEMENT_FAILED.
int StatementFails(const ScriptStatement& st);
// A pool was full; STATEMENT_FAILED.
int StatementPoolFull(const ScriptStatement& st);

// ---- arguments (script/ScriptSupport.cpp)
// Numbers read like the C conversions: leading blanks, the longest number,
// 0 when there is none; integers are held within int.
double ScriptReal(const std::string& text);
int ScriptInt(const std::string& text);
inline CComplex ScriptR(double v) { return CComplex(v, 0); }
// The point (line, circle) that argument i names in the current sheet; null
// when the name names nothing or an object of another kind.
GPoint* ArgPoint(const ScriptStatement& st, size_t i);
GLine* ArgLine(const ScriptStatement& st, size_t i);
GCircle* ArgCircle(const ScriptStatement& st, size_t i);
GParaCurve* ArgCurve(const ScriptStatement& st, size_t i);
GAngle* ArgAngle(const ScriptStatement& st, size_t i);
// The step that makes the object argument i names; null when there is none.
GConst* ArgStep(const ScriptStatement& st, size_t i);
GPoint* NamedPoint(MyCanvas* canvas, const std::string& name);
GPoint* NamedPoint(const ScriptStatement& st, const std::string& name);
// The first step of the current sheet that makes an object called name, as
// FindNameFromCns finds it; through the reading's index when there is one.
int FindNamedStep(const ScriptStatement& st, const std::string& name, GConst** out);

// ---- making objects (script/ScriptSupport.cpp)
// Each takes an object and a step of type, gives the object the element name
// and the statement defaults, appends it and makes it the step's output and
// the current step. Null, after reporting, when a pool is full.
GPoint* MakePoint(ScriptStatement& st, int type, CComplex x, CComplex y, CComplex z, GConst** step);
GLine* MakeLine(ScriptStatement& st, int type, CComplex a, CComplex b, CComplex c, GConst** step);
GCircle* MakeCircle(ScriptStatement& st, int type, double cx, double cy, double r2, GConst** step);
// Logs the step, reads the options from argument from on and runs the
// relation checks when check is set.
int EndPoint(ScriptStatement& st, GConst* step, GPoint* p, size_t from, bool check);
int EndLine(ScriptStatement& st, GConst* step, GLine* l, size_t from);
int EndCircle(ScriptStatement& st, GConst* step, GCircle* c, size_t from);
// The relation checks without announcements.
void CheckPoint(MyCanvas* canvas, GPoint* p);

// ---- statement options (script/ScriptOptions.cpp)
void ReadPointOptions(const ScriptStatement& st, size_t from, GPoint* p);
void ReadLineOptions(const ScriptStatement& st, size_t from, GLine* l);
void ReadCircleOptions(const ScriptStatement& st, size_t from, GCircle* c);
// The options of the two intersection statements: the point options with
// "not" and a point's name, which goes to the step's PInput1. outOfRangeDefaults:
// a label size or angle out of range gives 14 or 0 instead of being ignored.
void ReadMeetOptions(const ScriptStatement& st, size_t from, GConst* step, GPoint* p, bool outOfRangeDefaults);
// The effect options of an effect step, from argument from on.
void ReadEffectOptions(const std::vector<std::string>& args, size_t from, GConst* step);
// The curve options: "invisible" and "color2" to "color5" (the line style slots).
void ReadCurveOptions(const ScriptStatement& st, size_t from, GParaCurve* k);
// The text options: "invisible", "center", and in the fifth to seventh
// argument any other word as the red, green and blue values, unchecked.
void ReadTextOptions(const ScriptStatement& st, size_t from, GText* t);
// The angle mark options: "invisible", "design:" (a style slot 0 to 4),
// "size:" (20 to 100), "R:", "G:", "B:" (0 to 255); other values are ignored.
void ReadAngleOptions(const ScriptStatement& st, size_t from, GAngle* a);

// ---- intersection statements (script/ScriptStatementsMeets.cpp)
// Whether the first of two candidate points is the one recorded at (p, q):
// only when it is nearer by more than 0.01, so ties go to the second.
bool TakeFirstCandidate(CComplex x1, CComplex y1, CComplex x2, CComplex y2, CComplex p, CComplex q);

// ---- handlers
int Statement_Pt(ScriptStatement& st);
int Statement_PtOnLine(ScriptStatement& st);
int Statement_Meet(ScriptStatement& st);
int Statement_Mid(ScriptStatement& st);
int Statement_PtOnParallel(ScriptStatement& st);
int Statement_PtOnPerp(ScriptStatement& st);
int Statement_PtOnCircle(ScriptStatement& st);
int Statement_Join(ScriptStatement& st);
int Statement_Parallel(ScriptStatement& st);
int Statement_Perp(ScriptStatement& st);
int Statement_Bisector(ScriptStatement& st);
int Statement_3PBisector(ScriptStatement& st);
int Statement_Circle(ScriptStatement& st);
int Statement_MeetCircleAndLine(ScriptStatement& st);
int Statement_Meet2Circles(ScriptStatement& st);
int Statement_SetPtMode(ScriptStatement& st);
int Statement_SetLnMode(ScriptStatement& st);
int Statement_SetBgMode(ScriptStatement& st);
int Statement_SetPointTextColor(ScriptStatement& st);
int Statement_WindowSize(ScriptStatement& st);
int Statement_Graph(ScriptStatement& st);
int Statement_ParaCurve(ScriptStatement& st);
int Statement_OrbitOnCircle(ScriptStatement& st);
int Statement_OrbitOnLine(ScriptStatement& st);
int Statement_Text(ScriptStatement& st);
int Statement_Tangent(ScriptStatement& st);
int Statement_CurveTangent(ScriptStatement& st);
int Statement_Compass(ScriptStatement& st);
int Statement_PtOnCurve(ScriptStatement& st);
int Statement_Orthocenter(ScriptStatement& st);
int Statement_PtOn3PBisector(ScriptStatement& st);
int Statement_PtOnBisector(ScriptStatement& st);
int Statement_PtOnTangent(ScriptStatement& st);
int Statement_PtOnCurveTangent(ScriptStatement& st);
int Statement_PtOnLineWithAngle(ScriptStatement& st);
int Statement_PtOnLineWithAngleDegree(ScriptStatement& st);
int Statement_AngleBy3P(ScriptStatement& st);
int Statement_LineWithAngle(ScriptStatement& st);
int Statement_LineWithAngleDegree(ScriptStatement& st);
int Statement_Image(ScriptStatement& st);
int Statement_Bracket(ScriptStatement& st);
// The six effects, each of the statement's own type.
int Statement_Effect(ScriptStatement& st);

