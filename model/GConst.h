#pragma once

#include <string>

#include "model/Complex.h"

class GLine;
class GPoint;
class GCircle;
class GParaCurve;
class GText;
class GAngle;
class GImage;
class GBracket;
class GObject;
struct PictureNaming;

// Step types. The numbers are stored nowhere but the log; the script names
// the types by keyword. Each has its row in model/StepTypes.h.
enum {
    CONST_FREE = 2000,
    CONST_ON_LINE = 2001,
    CONST_JOIN = 2002,
    CONST_MEET = 2003,
    CONST_PARALLEL = 2004,
    CONST_PERP = 2005,
    CONST_MID = 2006,
    CONST_PT_ON_PARA = 2007,
    CONST_PT_ON_PER = 2008,
    CONST_MULTI_CIRCLE = 2009,
    CONST_PT_ON_CIRCLE = 2010,
    CONST_MEET_CL = 2011,
    CONST_BISECTOR = 2012,
    CONST_3P_BISECTOR = 2013,
    CONST_CLIPPING = 2014,
    CONST_GRAPH = 2015,
    CONST_PT_ON_CURVE = 2016,
    CONST_TANGENT = 2017,
    CONST_TEXT = 2018,
    CONST_COMPASS = 2019,
    CONST_MEET_CC = 2020,
    CONST_ORBIT1 = 2021,
    CONST_ORBIT2 = 2022,
    CONST_ORTHOCENTER = 2023,
    CONST_PT_ON_3P_BISECTOR = 2024,
    CONST_PT_ON_BISECTOR = 2025,
    CONST_PT_ON_TANGENT = 2026,
    CONST_CURVE_TANGENT = 2027,
    CONST_ZOOMIN = 2028,
    CONST_ZOOMOUT = 2029,
    CONST_INVISIBLE = 2030,
    CONST_PARA_CURVE = 2031,
    CONST_PT_ON_CURVE_TANGENT = 2032,
    CONST_3P_ANGLE = 2035,
    CONST_LINE_WITH_ANGLE = 2036,
    CONST_LINE_WITH_ANGLE_DEGREE = 2037,
    CONST_PT_ON_LINE_WITH_ANGLE = 2038,
    CONST_PT_ON_LINE_WITH_ANGLE_DEGREE = 2039,
    CONST_IMAGE = 2040,
    CONST_BRACKET = 2041,
    CONST_EFFECT_POINT = 2100,
    CONST_EFFECT_LINE = 2101,
    CONST_EFFECT_CIRCLE = 2102,
    CONST_EFFECT_CURVE = 2103,
    CONST_EFFECT_TEXT = 2104,
    CONST_EFFECT_ANGLE = 2105,
};

// What a step makes.
enum {
    OUT_POINT = 9000,
    OUT_LINE = 9001,
    OUT_CIRCLE = 9002,
    OUT_TEXT = 9003,
    OUT_CURVE = 9004,
    OUT_EFFECT = 9005,
    OUT_ANGLE = 9006,
    OUT_IMAGE = 9007,
    OUT_BRACKET = 9008,
};

class MyCanvas;

// One construction step: its type, the objects it reads and the one it makes.
class GConst {
public:
    GLine *LInput1 = nullptr, *LInput2 = nullptr, *LInput3 = nullptr;
    GPoint *PInput1 = nullptr, *PInput2 = nullptr, *PInput3 = nullptr;
    GCircle *CInput1 = nullptr, *CInput2 = nullptr, *CInput3 = nullptr;
    GParaCurve *CurveInput1 = nullptr, *CurveInput2 = nullptr;
    GText* TextInput1 = nullptr;
    GAngle* AngleInput1 = nullptr;
    // A hiding step's picture or bracket: an input, never the step's output.
    GImage* ImageInput1 = nullptr;
    GBracket* BracketInput1 = nullptr;
    GLine* LOutput = nullptr;
    GPoint* POutput = nullptr;
    GCircle* COutput = nullptr;
    GText* TextOutput = nullptr;
    GAngle* AngleOutput = nullptr;
    GParaCurve* CurveOutput = nullptr;
    GImage* ImageOutput = nullptr;
    GBracket* BracketOutput = nullptr;
    CComplex Param1, Param2, Param3, Param4;
    GConst* next = nullptr;
    GConst* ListHead = nullptr;
    GConst* CnInput1 = nullptr;
    GConst* CnInput2 = nullptr;
    bool InUse = false;
    short Type = CONST_FREE;
    double ViewScale = 0, ViewXmin = 0, ViewXmax = 0, ViewYtop = 0, ViewYbottom = 0;
    GConst* target = nullptr;
    int click = 0;
    int direction = 0;
    int effect = 0;
    int inout = 0;
    // Whether the made object was hidden when the step was undone, so that
    // redo puts back a document's hidden objects hidden.
    bool OutputWasHidden = false;
    // While on the redo stack: the id of the sheet it was undone on, whose
    // lists still hold what it made.
    int UndoneOnSheet = 0;

    GConst() = default;
    explicit GConst(short type) : Type(type) {}
    GConst(const GConst&) = delete;
    GConst& operator=(const GConst&) = delete;

    int Output_Type() const;
    // The object the step made, by its output kind; null for effect, zoom
    // and hiding steps.
    GObject* MadeObject() const;
    // Its output of kind (OUT_*), whatever kind it makes; null when it has none.
    GObject* OutputOf(int kind) const;
    // The one object a hiding step names; null for every other step.
    GObject* HiddenObject() const;
    // The input in slot (one SLOT_* bit of model/StepTypes.h); null when
    // the slot is empty.
    GObject* Input(int slot) const;
    // Empties slot.
    void ClearInput(int slot);
    // Takes the input in slot from another step.
    void CopyInput(int slot, const GConst& from);
    // Recomputes the made object from the inputs; 1 when an input is missing.
    int Evaluate(MyCanvas* canvas);
    // Appends this step's script statement, CR LF included; nothing for
    // steps that have none (script/ScriptWriter.cpp). A picture is named
    // from the folder naming gives (model/PictureFiles.h); without one, by
    // its full path.
    void ConstSrc(std::string& out, const PictureNaming* naming = nullptr) const;

    // One evaluation per step type (evaluation/): 1 when a slot the type
    // needs is null (or for the type's own reasons), the output unchanged;
    // 0 after writing the output.
    int Evaluate_FreePoint();
    int Evaluate_PtOnLine();
    int Evaluate_Join();
    int Evaluate_Meet();
    int Evaluate_Parallel();
    int Evaluate_Perp();
    int Evaluate_Mid();
    int Evaluate_PtOnPara();
    int Evaluate_PtOnPerp();
    int Evaluate_MCircle();
    int Evaluate_PtOnCircle();
    int Evaluate_Compass();
    int Evaluate_Orthcenter();
    int Evaluate_MeetCL();
    int Evaluate_MeetCC();
    int Evaluate_Bisector();
    int Evaluate_3pBisector();
    int Evaluate_PtOnCurve();
    int Evaluate_Tangent();
    int Evaluate_PtOn3PBisector();
    int Evaluate_PtOnBisector();
    int Evaluate_PtOnTangent();
    int Evaluate_CurveTangent();
    int Evaluate_PtOnCurveTangent();
    int Evaluate_3PAngle();
    int Evaluate_LineWithAngle();
    int Evaluate_LineWithAngleDegree();
    int Evaluate_PtOnLineWithAngle();
    int Evaluate_PtOnLineWithAngleDegree();
    int Evaluate_Bracket();
    int Evaluate_Graph();
    int Evaluate_ParaCurve();
    int Evaluate_Orbit1();
    int Evaluate_Orbit2();
};

// The log name of a step type; "" for unnamed and unknown types.
const char* ConstTypeName(int type);

// What an effect of type effectType shows of step: its output of the kind
// the effect's row names (its point for CONST_EFFECT_POINT, and so on); null
// when the step has none, and for types that are no effect.
GObject* EffectOutputOf(const GConst* step, int effectType);
