// The slide-show settings command: the effect dialog over the current sheet.
// Confirming it replaces every effect step of the sheet by the rows, appended
// after all construction steps in row order.

#include <cstdio>

#include "base/FrameHost.h"
#include "base/Prompt.h"
#include "commands/AnimationDialog.h"
#include "model/MyCanvas.h"

namespace {

bool isEffect(const GConst* s) { return s->Type >= CONST_EFFECT_POINT && s->Type <= CONST_EFFECT_ANGLE; }

// The effect type for a target step's output kind; 0 for kinds that take none.
int effectTypeFor(int outputKind) {
    switch (outputKind) {
        case OUT_POINT: return CONST_EFFECT_POINT;
        case OUT_LINE: return CONST_EFFECT_LINE;
        case OUT_CIRCLE: return CONST_EFFECT_CIRCLE;
        case OUT_TEXT: return CONST_EFFECT_TEXT;
        case OUT_CURVE: return CONST_EFFECT_CURVE;
        case OUT_ANGLE: return CONST_EFFECT_ANGLE;
        default: return 0;
    }
}

// Whether the step's output of its kind is selected; steps of other kinds never are.
bool outputSelected(const GConst* s) {
    const int type = effectTypeFor(s->Output_Type());
    if (!type) return false;
    const GObject* o = EffectOutputOf(s, type);
    return o && o->selected;
}

}  // namespace

void FillEffectRows(MyCanvas& c, AnimationDialog& d) {
    for (GConst* s = c.cnHead; s; s = s->next)
        if (isEffect(s)) d.AddRow({s->target, s->click, s->direction, s->effect, s->inout});
    const int firstNew = static_cast<int>(d.rows.size());
    for (GConst* s = c.cnHead; s; s = s->next)
        if (outputSelected(s)) d.AddRow({s, 0, 0, 0, 0});
    d.OpenOn(firstNew);
}

void ApplyEffectRows(MyCanvas& c, const AnimationDialog& d) {
    c.StopSlideShow();
    c.ClearConstEffect();
    for (const AnimationDialog::Row& r : d.rows) c.AddConstEffect(r.target, r.click, r.direction, r.effect, r.inout);
}

void MyCanvas::AnimationProperty() {
    AnimationDialog dialog(frame ? frame->DialogParent() : this);
    FillEffectRows(*this, dialog);
    if (Prompts().RunModal(dialog) == wxID_OK) ApplyEffectRows(*this, dialog);
}

void MyCanvas::AddConstEffect(GConst* target, int click, int direction, int effect, int inout) {
    if (!target) return;
    const int type = effectTypeFor(target->Output_Type());
    if (!type) return;
    GConst* s = NewConst(type);
    if (!s) return;
    s->target = target;
    s->click = click;
    s->direction = direction;
    s->effect = effect;
    s->inout = inout;
    char line[128];
    std::snprintf(line, sizeof line, "  click=%d,direction=%d,effect=%d,inout=%d\n", click, direction, effect, inout);
    WriteLogFile(line);
}

void MyCanvas::ClearConstEffect() {
    GConst** link = &cnHead;
    while (*link) {
        if (isEffect(*link))
            UnlinkStep(link);
        else
            link = &(*link)->next;
    }
}
