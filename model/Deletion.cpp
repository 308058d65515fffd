#include "model/MyCanvas.h"

// Single-object deletion. These free the slot; unlinking from the sheet's
// lists, incidence records and selection come with the full deletion.

void MyCanvas::DeletePoint(GPoint* p) {
    if (p) p->inuse = false;
}
void MyCanvas::DeleteLine(GLine* l) {
    if (l) l->inuse = false;
}
void MyCanvas::DeleteCircle(GCircle* c) {
    if (c) c->inuse = false;
}
void MyCanvas::DeleteText(GText* t) {
    if (t) t->inuse = false;
}
void MyCanvas::DeleteCurve(GParaCurve* c) {
    if (c) c->inuse = false;
}
void MyCanvas::DeleteAngle(GAngle* a) {
    if (a) a->inuse = false;
}
void MyCanvas::DeleteBracket(GBracket* b) {
    if (b) b->inuse = false;
}
void MyCanvas::DeleteImage(GImage* im) {
    if (!im) return;
    for (GImage** link = &imHead; *link; link = &(*link)->next)
        if (*link == im) {
            if (!im->next) imTail = link;
            *link = im->next;
            SyncSheet();
            break;
        }
    delete im;
}
