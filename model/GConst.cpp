/*
 * Lets callers handle a step's typed inputs and outputs by code, as plain GObject pointers. The
 * step table found through FindStepType turns a step type into an output kind, and OutputOf turns
 * that kind into the member holding the object. Input, CopyInput and ClearInput share one set of
 * slot codes, so a slot added to one belongs in all three. Converting to GObject needs each
 * object's full class, hence the includes.
 */
#include "model/GConst.h"

#include "model/GAngle.h"
#include "model/GBracket.h"
#include "model/GCircle.h"
#include "model/GImage.h"
#include "model/GLine.h"
#include "model/GParaCurve.h"
#include "model/GPoint.h"
#include "model/GText.h"
#include "model/StepTypes.h"

int GConst::Output_Type() const {
    const StepType* t = FindStepType(Type);
    return t ? t->out : 0;
}

// A type without a table row gives an empty name, not null, so the result can be used as text
// unchecked.
const char* ConstTypeName(int type) {
    const StepType* t = FindStepType(type);
    return t ? t->name : "";
}

// The kind comes from the row of effectType, not from the step's own Type; a null step or an
// unknown effect gives null.
GObject* EffectOutputOf(const GConst* step, int effectType) {
    const StepType* t = FindStepType(effectType);
    return step && t ? step->OutputOf(t->shows) : nullptr;
}

GObject* GConst::OutputOf(int kind) const {
    switch (kind) {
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

GObject* GConst::MadeObject() const { return OutputOf(Output_Type()); }

// Returns the first input set, in the order of the array, so line comes before point if both are
// set. Curve inputs are not looked at.
GObject* GConst::HiddenObject() const {
    if (Type != CONST_INVISIBLE) return nullptr;
    GObject* const slots[] = {LInput1, PInput1, CInput1, TextInput1, AngleInput1, ImageInput1, BracketInput1};
    for (GObject* o : slots)
        if (o) return o;
    return nullptr;
}

// Text, image and bracket inputs have no slot here and give null, as an unset slot does.
GObject* GConst::Input(int slot) const {
    switch (slot) {
        case SLOT_P1: return PInput1;
        case SLOT_P2: return PInput2;
        case SLOT_P3: return PInput3;
        case SLOT_L1: return LInput1;
        case SLOT_L2: return LInput2;
        case SLOT_C1: return CInput1;
        case SLOT_C2: return CInput2;
        case SLOT_K1: return CurveInput1;
        case SLOT_A1: return AngleInput1;
        default: return nullptr;
    }
}

// Overwrites this step's pointer even when the other's is null; an unknown slot changes nothing.
void GConst::CopyInput(int slot, const GConst& from) {
    switch (slot) {
        case SLOT_P1: PInput1 = from.PInput1; break;
        case SLOT_P2: PInput2 = from.PInput2; break;
        case SLOT_P3: PInput3 = from.PInput3; break;
        case SLOT_L1: LInput1 = from.LInput1; break;
        case SLOT_L2: LInput2 = from.LInput2; break;
        case SLOT_C1: CInput1 = from.CInput1; break;
        case SLOT_C2: CInput2 = from.CInput2; break;
        case SLOT_K1: CurveInput1 = from.CurveInput1; break;
        case SLOT_A1: AngleInput1 = from.AngleInput1; break;
        default: break;
    }
}

void GConst::ClearInput(int slot) {
    switch (slot) {
        case SLOT_P1: PInput1 = nullptr; break;
        case SLOT_P2: PInput2 = nullptr; break;
        case SLOT_P3: PInput3 = nullptr; break;
        case SLOT_L1: LInput1 = nullptr; break;
        case SLOT_L2: LInput2 = nullptr; break;
        case SLOT_C1: CInput1 = nullptr; break;
        case SLOT_C2: CInput2 = nullptr; break;
        case SLOT_K1: CurveInput1 = nullptr; break;
        case SLOT_A1: AngleInput1 = nullptr; break;
        default: break;
    }
}
