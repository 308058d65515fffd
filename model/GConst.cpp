#include "model/GConst.h"

#include "model/GAngle.h"
#include "model/GBracket.h"
#include "model/GCircle.h"
#include "model/GImage.h"
#include "model/GLine.h"
#include "model/GParaCurve.h"
#include "model/GPoint.h"
#include "model/GText.h"

namespace {
struct TypeInfo {
    int type;
    const char* name;
    int out;
};

const TypeInfo kTypes[] = {
    {CONST_FREE, "CONST_FREE", OUT_POINT},
    {CONST_ON_LINE, "CONST_ON_LINE", OUT_POINT},
    {CONST_JOIN, "CONST_JOIN", OUT_LINE},
    {CONST_MEET, "CONST_MEET", OUT_POINT},
    {CONST_PARALLEL, "CONST_PARALLEL", OUT_LINE},
    {CONST_PERP, "CONST_PERP", OUT_LINE},
    {CONST_MID, "CONST_MID", OUT_POINT},
    {CONST_PT_ON_PARA, "CONST_PT_ON_PARA", OUT_POINT},
    {CONST_PT_ON_PER, "CONST_PT_ON_PER", OUT_POINT},
    {CONST_MULTI_CIRCLE, "CONST_MULTI_CIRCLE", OUT_CIRCLE},
    {CONST_PT_ON_CIRCLE, "CONST_PT_ON_CIRCLE", OUT_POINT},
    {CONST_MEET_CL, "CONST_MEET_CL", OUT_POINT},
    {CONST_BISECTOR, "CONST_BISECTOR", OUT_LINE},
    {CONST_3P_BISECTOR, "CONST_3P_BISECTOR", OUT_LINE},
    {CONST_CLIPPING, "CONST_CLIPPING", 0},
    {CONST_GRAPH, "CONST_GRAPH", OUT_CURVE},
    {CONST_PT_ON_CURVE, "CONST_PT_ON_CURVE", OUT_POINT},
    {CONST_TANGENT, "CONST_TANGENT", OUT_LINE},
    {CONST_TEXT, "CONST_TEXT", OUT_TEXT},
    {CONST_COMPASS, "CONST_COMPASS", OUT_CIRCLE},
    {CONST_MEET_CC, "CONST_MEET_CC", OUT_POINT},
    {CONST_ORBIT1, "CONST_ORBIT1", OUT_CURVE},
    {CONST_ORBIT2, "CONST_ORBIT2", OUT_CURVE},
    {CONST_ORTHOCENTER, "CONST_ORTHOCENTER", OUT_POINT},
    {CONST_PT_ON_3P_BISECTOR, "CONST_PT_ON_3P_BISECTOR", OUT_POINT},
    {CONST_PT_ON_BISECTOR, "CONST_PT_ON_BISECTOR", OUT_POINT},
    {CONST_PT_ON_TANGENT, "CONST_PT_ON_TANGENT", OUT_POINT},
    {CONST_CURVE_TANGENT, "CONST_CURVE_TANGENT", OUT_LINE},
    {CONST_ZOOMIN, "CONST_ZOOMIN", CONST_ZOOMIN},
    {CONST_ZOOMOUT, "CONST_ZOOMOUT", CONST_ZOOMOUT},
    {CONST_INVISIBLE, "CONST_INVISIBLE", CONST_INVISIBLE},
    {CONST_PARA_CURVE, "", OUT_CURVE},
    {CONST_PT_ON_CURVE_TANGENT, "CONST_PT_ON_CURVE_TANGENT", OUT_POINT},
    {CONST_3P_ANGLE, "CONST_3P_ANGLE", OUT_ANGLE},
    {CONST_LINE_WITH_ANGLE, "CONST_LINE_WITH_ANGLE", OUT_LINE},
    {CONST_LINE_WITH_ANGLE_DEGREE, "CONST_LINE_WITH_ANGLE_DEGREE", OUT_LINE},
    {CONST_PT_ON_LINE_WITH_ANGLE, "CONST_PT_ON_LINE_WITH_ANGLE", OUT_POINT},
    {CONST_PT_ON_LINE_WITH_ANGLE_DEGREE, "", OUT_POINT},
    {CONST_IMAGE, "CONST_IMAGE", OUT_IMAGE},
    {CONST_BRACKET, "CONST_BRACKET", OUT_BRACKET},
    {CONST_EFFECT_POINT, "CONST_EFFECT_POINT", OUT_EFFECT},
    {CONST_EFFECT_LINE, "CONST_EFFECT_LINE", OUT_EFFECT},
    {CONST_EFFECT_CIRCLE, "CONST_EFFECT_CIRCLE", OUT_EFFECT},
    {CONST_EFFECT_CURVE, "CONST_EFFECT_CURVE", OUT_EFFECT},
    {CONST_EFFECT_TEXT, "CONST_EFFECT_TEXT", OUT_EFFECT},
    {CONST_EFFECT_ANGLE, "CONST_EFFECT_ANGLE", OUT_EFFECT},
};

const TypeInfo* find(int type) {
    for (const TypeInfo& t : kTypes)
        if (t.type == type) return &t;
    return nullptr;
}
}  // namespace

int GConst::Output_Type() const {
    const TypeInfo* t = find(Type);
    return t ? t->out : 0;
}

const char* ConstTypeName(int type) {
    const TypeInfo* t = find(type);
    return t ? t->name : "";
}

GObject* EffectOutputOf(const GConst* step, int effectType) {
    if (!step) return nullptr;
    switch (effectType) {
        case CONST_EFFECT_POINT: return step->POutput;
        case CONST_EFFECT_LINE: return step->LOutput;
        case CONST_EFFECT_CIRCLE: return step->COutput;
        case CONST_EFFECT_CURVE: return step->CurveOutput;
        case CONST_EFFECT_TEXT: return step->TextOutput;
        case CONST_EFFECT_ANGLE: return step->AngleOutput;
        default: return nullptr;
    }
}

GObject* GConst::MadeObject() const {
    switch (Output_Type()) {
        case OUT_POINT: return POutput;
        case OUT_LINE: return LOutput;
        case OUT_CIRCLE: return COutput;
        case OUT_TEXT: return TextOutput;
        case OUT_CURVE: return CurveOutput;
        case OUT_ANGLE: return AngleOutput;
        case OUT_IMAGE: return ImageOutput;
        case OUT_BRACKET: return BracketOutput;
        default: return nullptr;
    }
}

GObject* GConst::HiddenObject() const {
    if (Type != CONST_INVISIBLE) return nullptr;
    GObject* const slots[] = {LInput1, PInput1, CInput1, TextInput1, AngleInput1, ImageInput1, BracketInput1};
    for (GObject* o : slots)
        if (o) return o;
    return nullptr;
}
