#include "model/MyCanvas.h"
#include "script/ScriptStatements.h"

// The mode lines at the head of every sheet: its styles and background, the
// colour of point names and the window size the document was saved at.

int Statement_SetPtMode(ScriptStatement& st) {
    if (st.args.size() < 5) return StatementFails(st);
    MyCanvas* c = st.canvas;
    for (int i = 0; i < 5; i++) {
        int style = ScriptInt(st.args[i]);
        c->ptStyle[i] = c->sheets[c->curSheet].ptStyle[i] = style;
        c->drawnStyles.SetPoint(i, style);
    }
    return STATEMENT_DONE;
}

int Statement_SetLnMode(ScriptStatement& st) {
    if (st.args.size() < 5) return StatementFails(st);
    MyCanvas* c = st.canvas;
    for (int i = 0; i < 5; i++) {
        int style = ScriptInt(st.args[i]);
        c->lnStyle[i] = c->sheets[c->curSheet].lnStyle[i] = style;
        c->drawnStyles.SetLine(i, style);
    }
    return STATEMENT_DONE;
}

int Statement_SetBgMode(ScriptStatement& st) {
    if (st.args.empty()) return StatementFails(st);
    MyCanvas* c = st.canvas;
    int bg = ScriptInt(st.args[0]);
    c->bgIndex = c->sheets[c->curSheet].bgIndex = bg;
    c->drawnStyles.SetBackground(bg);
    c->backgroundValid = false;
    return STATEMENT_DONE;
}

int Statement_SetPointTextColor(ScriptStatement& st) {
    if (st.args.size() < 3) return StatementFails(st);
    for (int i = 0; i < 3; i++) st.canvas->pointNameColour[i] = ScriptInt(st.args[i]);
    return STATEMENT_DONE;
}

int Statement_WindowSize(ScriptStatement& st) {
    if (st.args.size() < 2) return StatementFails(st);
    // Every sheet carries the same size; the rule runs once, after the reading.
    st.reading->windowSizeSeen = true;
    st.reading->windowW = ScriptInt(st.args[0]);
    st.reading->windowH = ScriptInt(st.args[1]);
    return STATEMENT_DONE;
}
