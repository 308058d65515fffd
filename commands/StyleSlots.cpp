// The style slot commands: which of the five slots new points, new lines
// (circles, curves) and new angle marks take, given also to the selected ones.
// The selection stays.

#include "model/MyCanvas.h"

namespace {

template <class T>
void giveSlot(T* head, int slot) {
    for (T* o = head; o; o = o->next)
        if (o->selected) o->style = slot;
}

}  // namespace

void MyCanvas::OnPt(int i) {
    curPtStyle = CMD_POINT_STYLE_0 + i;
    for (GPoint* p = ptHead; p; p = p->next)
        if (p->selected) {
            p->style = i;
            p->spriteFrame = 0;  // the animation starts again in the new look
        }
}

void MyCanvas::OnLn(int i) {
    curLnStyle = CMD_LINE_STYLE_0 + i;
    giveSlot(lnHead, i);
    giveSlot(ccHead, i);
    giveSlot(pcHead, i);
}

void MyCanvas::OnAg(int i) {
    curAgStyle = CMD_ANGLE_STYLE_0 + i;
    // The mark keeps its colour; only its slot changes.
    giveSlot(agHead, i);
}
