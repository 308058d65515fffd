#pragma once

#include <cstdio>
#include <string>

#include "model/MyCanvas.h"

// Small helpers shared by the script tests.
namespace scripttest {

inline int Read(MyCanvas* c, const std::string& script, bool clearFirst = true, bool withTexts = true) {
    c->scriptText = script;
    return c->const_src2cns(clearFirst, withTexts);
}

inline int CountSteps(GConst* head) {
    int n = 0;
    for (GConst* s = head; s; s = s->next) n++;
    return n;
}

inline GConst* StepNamed(MyCanvas* c, const std::string& name) {
    GConst* s = nullptr;
    return FindNameFromCns(c->cnHead, name, &s) ? s : nullptr;
}

inline GPoint* PointNamed(MyCanvas* c, const std::string& name) {
    GConst* s = StepNamed(c, name);
    return s ? s->POutput : nullptr;
}

// What the step of that name made.
inline GObject* ObjectNamed(MyCanvas* c, const std::string& name) {
    GConst* s = StepNamed(c, name);
    return s ? s->MadeObject() : nullptr;
}

// The whole document as the save command writes it.
inline std::string Document(MyCanvas* c) {
    c->SyncSheet();
    std::string doc;
    for (int i = 0; i < c->sheetCount; i++) {
        char sep[32];
        std::snprintf(sep, sizeof sep, "//Sheet %d;\r\n", i);
        doc += sep;
        doc += c->SetConstSrc(c->sheets[i].cnHead);
    }
    return doc;
}

}  // namespace scripttest
