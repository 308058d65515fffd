#pragma once

// Finds a step by the names of its outputs, giving exactly what
// FindNameFromCns gives on the current list, for a reader that looks up every
// argument of every statement: a walk of the list each time makes reading a
// document quadratic in its steps.
//
// Steps enter the index only once their statement is over (Seal), so a name
// a statement sets on its own new objects is always seen; steps made since
// the last seal are walked. A statement names only what it makes: a step
// taken in keeps its name, or loses it (found again by a walk), but is never
// given another. When steps have left the list since (the step a statement
// made, found to coincide with an earlier one), a seal keeps the index if
// every step taken in is still listed in its place. Anything but appending (a step unlinked, another
// sheet made current, the list cleared) empties the index, and the next seal
// gathers the list again.

#include <string>
#include <unordered_map>
#include <vector>

class MyCanvas;
class GConst;

class StepNameIndex {
public:
    // Takes in the steps appended to the canvas's current list since the
    // last seal.
    void Seal(const MyCanvas& canvas);
    // The first step of the current list with an output of that name, as
    // FindNameFromCns(canvas.cnHead, name, out).
    int Find(const MyCanvas& canvas, const std::string& name, GConst** out) const;

private:
    bool current(const MyCanvas& canvas) const;
    bool stillListed(const MyCanvas& canvas) const;
    int lookUp(const MyCanvas& canvas, const std::string& name, GConst** out) const;

    // Keyed by the name as a C string: lookups compare names that way.
    std::unordered_map<std::string, GConst*> first;
    // The steps taken in, in list order.
    std::vector<GConst*> taken;
    GConst* head = nullptr;
    GConst* last = nullptr;
    unsigned edits = 0;
    bool built = false;
};
