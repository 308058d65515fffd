#include "model/StepTypes.h"

#include <cstring>

namespace {

constexpr bool sameText(const char* a, const char* b) {
    while (*a && *a == *b) a++, b++;
    return *a == *b;
}

// A keyword or a type twice would make the reader take the first row only.
constexpr bool rowsAreSound() {
    for (const StepType& t : kStepTypes) {
        if (!PatternIsWellFormed(t.args)) return false;
        // A step that writes no statement has no arguments either.
        if (!t.keyword && *t.args) return false;
        for (const StepType& u : kStepTypes) {
            if (&u == &t) break;
            if (u.type == t.type) return false;
            if (u.keyword && t.keyword && sameText(u.keyword, t.keyword)) return false;
        }
    }
    return true;
}
static_assert(rowsAreSound(), "a step type's row is malformed or repeats another's type or keyword");

constexpr bool isPointSlot(int slots) { return (slots & ~(SLOT_P1 | SLOT_P2 | SLOT_P3)) == 0; }

// A point on a line holds its line's inputs and first parameter, which the
// release copies from the line and by which the point finds its line; its
// place is a parameter it writes.
constexpr bool pointOnLineIsSound(const StepType& t) {
    const StepType* l = FindStepType(t.line);
    if (!l || !l->path || l->out != OUT_LINE || t.out != OUT_POINT) return false;
    if ((t.inputs & l->inputs) != l->inputs || (t.params & l->params) != l->params) return false;
    if (t.lineParam == 0) return !t.params;
    return (t.lineParam == 1 || t.lineParam == 2) && (t.params & t.lineParam) && !(l->params & t.lineParam);
}

// What the kinds do agrees with what they make: only points move, each line
// kind with a path has one kind of point on it, a locus follows a point
// that runs along something, an effect shows a kind of object.
constexpr bool behavioursAreSound() {
    for (const StepType& t : kStepTypes) {
        if (t.moves != Moves::Not && t.out != OUT_POINT) return false;
        if (t.moves == Moves::OnLine ? !pointOnLineIsSound(t) : (t.line || t.lineParam)) return false;
        if (t.path) {
            const StepType* p = PointKindOn(t.type);
            if (t.out != OUT_LINE || !p || p->line != t.type) return false;
        } else if (t.keeps || t.paramWithin != 0 || t.pathOffLine) {
            return false;
        }
        if ((t.through & ~t.inputs) || !isPointSlot(t.through)) return false;
        if (t.through && t.out != OUT_LINE && t.out != OUT_CIRCLE) return false;
        if (t.meets && (t.out != OUT_POINT || t.meets > 2)) return false;
        if (t.traces != Moves::Not && (t.out != OUT_CURVE || t.traces == Moves::Free)) return false;
        if ((t.shows != 0) != (t.out == OUT_EFFECT)) return false;
    }
    return true;
}
// With -fsanitize=undefined GCC will not compare a row's address or a path
// function's with null in a constant expression; the plain build holds it.
#ifndef __SANITIZE_ADDRESS__
static_assert(behavioursAreSound(), "what a step kind does disagrees with what it makes or with another kind");
#endif

}  // namespace

const StepType* StepTypeOfKeyword(const char* word) {
    for (const StepType& t : kStepTypes)
        if (t.keyword && std::strcmp(t.keyword, word) == 0) return &t;
    return nullptr;
}
