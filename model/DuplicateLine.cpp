// A line comparison kept for the record; the relation tests are what the
// program uses to find equal lines.

#include "model/MyCanvas.h"

int MyCanvas::duplicate_line(GLine* l, GLine* m) {
    const CComplex zero(0.0, 0.0);
    for (; l && m && l != m; l = l->next)
        if (l->a * m->b - m->a * l->b == zero && l->c * m->b - m->c * l->b == zero) return 1;
    return 0;
}
