#pragma once

#include <string>

#include "model/MyCanvas.h"

// Checks that every object in every list of every sheet is made by exactly
// one step, listed on its sheet or waiting on the redo stack for it, and that
// every stacked step waits for a sheet that exists. Returns one line per
// fault; empty when all is well.
namespace ownership {

namespace detail {

inline int makers(MyCanvas* c, int sheet, const GObject* o) {
    int n = 0;
    for (GConst* s = c->sheets[sheet].cnHead; s; s = s->next) n += s->MadeObject() == o;
    for (int i = 0; i < c->redoCount; i++)
        if (c->redoStack[i]->UndoneOnSheet == c->sheets[sheet].id) n += c->redoStack[i]->MadeObject() == o;
    return n;
}

template <class T>
void audit(MyCanvas* c, int sheet, T* head, const char* kind, std::string& faults) {
    for (T* o = head; o; o = o->next) {
        int n = makers(c, sheet, o);
        if (n != 1)
            faults += std::string(kind) + " '" + o->name + "' on sheet " + std::to_string(sheet) + " has " +
                      std::to_string(n) + " steps\n";
    }
}

}  // namespace detail

inline std::string Faults(MyCanvas* c) {
    c->SyncSheet();
    std::string faults;
    for (int i = 0; i < c->sheetCount; i++) {
        const GSheet& r = c->sheets[i];
        detail::audit(c, i, r.ptHead, "point", faults);
        detail::audit(c, i, r.lnHead, "line", faults);
        detail::audit(c, i, r.ccHead, "circle", faults);
        detail::audit(c, i, r.txHead, "text", faults);
        detail::audit(c, i, r.pcHead, "curve", faults);
        detail::audit(c, i, r.agHead, "angle", faults);
        detail::audit(c, i, r.imHead, "picture", faults);
        detail::audit(c, i, r.brHead, "bracket", faults);
    }
    for (int i = 0; i < c->redoCount; i++)
        if (c->SheetIndexOf(c->redoStack[i]->UndoneOnSheet) < 0)
            faults += "redo entry " + std::to_string(i) + " waits for a sheet that is gone\n";
    return faults;
}

}  // namespace ownership
