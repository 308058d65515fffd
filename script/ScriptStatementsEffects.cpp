#include <algorithm>

#include "model/MyCanvas.h"
#include "script/ScriptStatements.h"

// Slide-show effects: each names an object of its own kind, which the show
// will fade or slide; the options are read by the reader after the handler.

int Statement_Effect(ScriptStatement& st) {
    const int type = st.type;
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
