#include "model/MyCanvas.h"

// Hiding gives every selected object a step of its own, so that one undo
// shows one object again, newest first. Curves are not hidden.

namespace {

// Hides each selected object of the list from head with a hiding step that
// names it in slot; false once no step slot is left.
template <class T>
bool hideSelected(MyCanvas* c, T* head, T* GConst::*slot, Selection<T>* sel) {
    for (T* o = head; o; o = o->next) {
        if (!o->selected) continue;
        // Making the step may delete undone objects of this very list; o is
        // listed and selected, so it is not one of them.
        GConst* s = c->NewConst(CONST_INVISIBLE);
        if (!s) return false;
        o->invisible = true;
        s->*slot = o;
        o->selected = false;
        sel->Drop(o);
        c->WriteConst(s);
    }
    return true;
}

}  // namespace

void MyCanvas::OnModeInvisible() {
    // A show plays over the figure as it stood when it started.
    StopSlideShow();
    // Without a free step slot an object stays shown: hidden with no step,
    // no undo could show it again.
    hideSelected(this, lnHead, &GConst::LInput1, &selLines) &&
        hideSelected(this, ptHead, &GConst::PInput1, &selPoints) &&
        hideSelected(this, ccHead, &GConst::CInput1, &selCircles) &&
        hideSelected(this, txHead, &GConst::TextInput1, &selTexts) &&
        hideSelected(this, agHead, &GConst::AngleInput1, &selAngles) &&
        hideSelected(this, imHead, &GConst::ImageInput1, &selImages) &&
        hideSelected(this, brHead, &GConst::BracketInput1, &selBrackets);
    Refresh(false);
}
