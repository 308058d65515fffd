// The slide show's start of a sheet and the restoring of its targets, as
// far as the click of the mouse needs them.
//
// The start is still its least form: an appearing target is hidden until its
// effect plays, a disappearing one shown in place; slides start in place.

#include "model/MyCanvas.h"

namespace {
bool played(const GConst* s) {
    return s->Type >= CONST_EFFECT_POINT && s->Type <= CONST_EFFECT_ANGLE && s->Type != CONST_EFFECT_CURVE;
}
}  // namespace

void MyCanvas::SlideShowStart(GConst* head) {
    // Prepared from the last effect to the first, so the earliest one decides.
    GConst* order[MAX_CONSTS];
    int n = 0;
    for (GConst* s = head; s && n < MAX_CONSTS; s = s->next)
        if (played(s)) order[n++] = s;
    for (int i = n - 1; i >= 0; i--) {
        GConst* s = order[i];
        curEffect = s;
        waitingForClick = s->click == 1;
        GObject* o = EffectOutputOf(s->target, s->Type);
        if (!o) continue;
        o->selected = false;
        o->emphScale = 1.0;
        o->emphStep = 0.2;
        o->slideX = o->slideY = 0;
        o->fade = s->inout == 0 ? 4 : 0;
    }
}

void MyCanvas::RestoreEffectTargets() {
    for (GConst* s = cnHead; s; s = s->next) {
        if (!played(s)) continue;
        GObject* o = EffectOutputOf(s->target, s->Type);
        if (!o) continue;
        o->slideX = o->slideY = 0;
        o->fade = 0;
    }
}
