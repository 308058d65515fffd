#include "interaction/AngleDialog.h"
#include "interaction/Builders.h"
#include "script/ScriptStatements.h"

// The line through a point at a given angle to a line. The angle is the
// tool's: an angle mark, which the dialog may make from three named points,
// or a number of degrees. A mark counts only while a step of the sheet shown
// makes it, so a mark erased, undone or left on another sheet is never used.

using namespace builders;

namespace {

// The point that a typed name names in the current sheet; null for an empty text.
GPoint* namedPoint(MyCanvas* c, const std::string& name) { return name.empty() ? nullptr : NamedPoint(c, name); }

bool isMarkOn(const GConst* s, GPoint* first, GPoint* vertex, GPoint* third) {
    return s->Type == CONST_3P_ANGLE && s->AngleOutput && s->PInput2 == vertex &&
           ((s->PInput1 == first && s->PInput3 == third) || (s->PInput1 == third && s->PInput3 == first));
}

}  // namespace

GAngle* MyCanvas::ToolAngleMark() {
    GConst* s = nullptr;
    return toolAngle && FindAngleFromCn(cnHead, toolAngle, &s) ? toolAngle : nullptr;
}

bool MyCanvas::SetToolAngle(const AngleChoice& choice) {
    if (!choice.markForm) {
        toolAngle = nullptr;
        toolAngleDegrees = ReadToolDegrees(choice.degrees);
        return true;
    }
    GPoint* p[3];
    for (int i = 0; i < 3; i++)
        if (!(p[i] = namedPoint(this, choice.names[i]))) return false;
    // The same angle read either way round is the same mark.
    for (GConst* s = cnHead; s; s = s->next)
        if (isMarkOn(s, p[0], p[1], p[2])) {
            toolAngle = s->AngleOutput;
            return true;
        }
    GAngle* a = NewAngleMark(this, p[0], p[1], p[2]);
    if (!a) return false;
    toolAngle = a;
    return true;
}

void MyCanvas::LineWithAngleCommand() {
    if (GMode != GMODE_LUMEN) {
        ConstDefLineWithAngle();
        return;
    }
    toolMode = CMD_LINE_WITH_ANGLE;
    UpdateToolbar();
    // The tool's press picks the point itself.
    if (ptHead) {
        ptHead->ClearHilight();
        selPoints.count = 0;
    }
    AngleChoice choice;
    if (selAngles.count > 0)
        toolAngle = selAngles.items[0];
    else if (AskToolAngle(GetParent(), &choice))
        SetToolAngle(choice);
    Refresh(false);
}

void MyCanvas::ConstDefLineWithAngle() {
    if (selPoints.count < 1 || selLines.count < 1) return;
    // Taken before the dialog: a mark it makes becomes the whole selection.
    GPoint* p = selPoints.items[0];
    GLine* base = selLines.items[0];
    AngleChoice choice;
    if (selAngles.count > 0)
        toolAngle = selAngles.items[0];
    else if (AskToolAngle(GetParent(), &choice) && !SetToolAngle(choice))
        return;
    // Cancel leaves the earlier angle, which still builds.
    if (!HasLineRoom(this)) return;
    GAngle* mark = ToolAngleMark();
    GConst* s = nullptr;
    GLine* l = NewLineThrough(this, mark ? CONST_LINE_WITH_ANGLE : CONST_LINE_WITH_ANGLE_DEGREE, p, &s);
    l->spriteFrame = 3;
    s->PInput1 = p;
    s->LInput1 = base;
    if (mark)
        s->AngleInput1 = mark;
    else
        s->Param1 = CComplex(toolAngleDegrees, 0);
    EndLineThrough(this, s, p, true);
}
