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

}  // namespace

const StepType* StepTypeOfKeyword(const char* word) {
    for (const StepType& t : kStepTypes)
        if (t.keyword && std::strcmp(t.keyword, word) == 0) return &t;
    return nullptr;
}
