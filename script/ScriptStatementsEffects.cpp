#include <algorithm>

#include "model/MyCanvas.h"
#include "script/ScriptStatements.h"

// Slide-show effects: each names an object of its own kind, which the show
// will fade or slide; the options are read by the reader after the handler.

namespace {

int effectOn(ScriptStatement& st, int type) {
    if (st.args.empty()) return StatementFails(st);
    GConst* target = ArgStep(st, 0);
    const GObject* shown = EffectOutputOf(target, type);
    // The show takes the target's output of the effect's kind; another kind
    // would give it nothing to show.
    if (!shown || shown->name != st.args[0]) {
        const auto& skipped = st.reading->skippedTexts;
        if (type == CONST_EFFECT_TEXT && std::find(skipped.begin(), skipped.end(), st.args[0]) != skipped.end())
            return STATEMENT_DROPPED;
        return StatementFails(st);
    }
    GConst* s = st.canvas->NewConst(type);
    if (!s) return StatementPoolFull(st);
    s->target = target;
    st.canvas->curConst = s;
    return STATEMENT_DONE;
}

}  // namespace

int Statement_EffectPoint(ScriptStatement& st) { return effectOn(st, CONST_EFFECT_POINT); }
int Statement_EffectLine(ScriptStatement& st) { return effectOn(st, CONST_EFFECT_LINE); }
int Statement_EffectCircle(ScriptStatement& st) { return effectOn(st, CONST_EFFECT_CIRCLE); }
int Statement_EffectCurve(ScriptStatement& st) { return effectOn(st, CONST_EFFECT_CURVE); }
int Statement_EffectText(ScriptStatement& st) { return effectOn(st, CONST_EFFECT_TEXT); }
int Statement_EffectAngle(ScriptStatement& st) { return effectOn(st, CONST_EFFECT_ANGLE); }
