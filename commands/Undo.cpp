#include "model/MyCanvas.h"
#include "model/ViewTransform.h"

// Undo takes the newest step of the current sheet off its list and puts it on
// the redo stack; what it made stays in the sheet's lists, hidden, until redo
// shows it again or a new step deletes it. A stacked step's slot counts as
// free, so every road that takes a step slot empties the stack first. The
// stack is the document's: a change of sheet leaves it, and redo brings a
// step back only on the sheet it was undone on.

namespace {

template <class T>
void deselect(MyCanvas* c, GObject* o) {
    c->Deletehilighted(static_cast<T*>(o));
}

// Hides what s made and takes it out of the selection, remembering whether
// it was hidden already.
void hideMade(MyCanvas* c, GConst* s) {
    GObject* o = s->MadeObject();
    if (!o) return;
    s->OutputWasHidden = o->invisible;
    o->invisible = true;
    switch (s->Output_Type()) {
        case OUT_POINT:
            // A hidden point must not hold a line or circle it no longer follows.
            c->DeleteUndonePtFromIcs(s->POutput);
            deselect<GPoint>(c, o);
            break;
        case OUT_LINE: deselect<GLine>(c, o); break;
        case OUT_CIRCLE: deselect<GCircle>(c, o); break;
        case OUT_CURVE: deselect<GParaCurve>(c, o); break;
        case OUT_ANGLE: deselect<GAngle>(c, o); break;
        case OUT_IMAGE: deselect<GImage>(c, o); break;
        case OUT_BRACKET: deselect<GBracket>(c, o); break;
        case OUT_TEXT:
            // A text is selected by its flag alone.
            o->selected = false;
            c->selTexts.Drop(static_cast<GText*>(o));
            break;
        default: break;
    }
}

void showMade(GConst* s) {
    if (GObject* o = s->MadeObject()) o->invisible = s->OutputWasHidden;
}

void setHidden(GConst* s, bool hidden) {
    if (GObject* o = s->HiddenObject()) o->invisible = hidden;
}

}  // namespace

void MyCanvas::PushConst(GConst* s) {
    FreeStepSlot(s);
    s->next = nullptr;
    s->UndoneOnSheet = sheets[curSheet].id;
    if (redoCount == MAX_REDO) {
        // The oldest entry was the newest step when it was undone: nothing
        // listed or stacked refers to what it made.
        DeleteUndoneOutput(redoStack[0]);
        for (int i = 1; i < redoCount; i++) redoStack[i - 1] = redoStack[i];
        redoCount--;
    }
    redoStack[redoCount++] = s;
}

GConst* MyCanvas::PopConst() {
    if (redoCount == 0) return nullptr;
    GConst* s = redoStack[--redoCount];
    s->InUse = true;
    return s;
}

void MyCanvas::OnUndo() {
    // The step taken back may be the show's current effect or its target.
    StopSlideShow();
    // The step taken back may have made what the Move tool holds.
    EndGrab();
    if (!cnHead) return;
    GConst** link = &cnHead;
    while ((*link)->next) link = &(*link)->next;
    GConst* s = *link;

    switch (s->Output_Type()) {
        case CONST_ZOOMIN: OnModeZoomOut(kZoomStep); break;
        case CONST_ZOOMOUT: OnModeZoomIn(kZoomStep); break;
        case CONST_INVISIBLE: setHidden(s, false); break;
        default: hideMade(this, s); break;
    }
    UnlinkStep(link);
    PushConst(s);

    EvaluateConst(cnHead);
    Refresh(false);
    ResetAllName();
}

void MyCanvas::OnRedo() {
    StopSlideShow();
    EndGrab();
    // The step refers to objects of the sheet it was undone on; it waits
    // there until that sheet is shown again.
    if (redoCount > 0 && redoStack[redoCount - 1]->UndoneOnSheet != sheets[curSheet].id) return;
    GConst* s = PopConst();
    if (!s) return;
    AppendStep(s);

    switch (s->Output_Type()) {
        case CONST_ZOOMIN: OnModeZoomIn(kZoomStep); break;
        case CONST_ZOOMOUT: OnModeZoomOut(kZoomStep); break;
        case CONST_INVISIBLE: setHidden(s, true); break;
        default: showMade(s); break;
    }
    // Free points may have moved while the step waited: its point must be
    // where the construction puts it before its incidences are looked for.
    EvaluateConst(cnHead);
    if (s->Output_Type() == OUT_POINT && s->POutput) CheckIncidency(s->POutput, false);

    Refresh(false);
    ResetAllName();
}
