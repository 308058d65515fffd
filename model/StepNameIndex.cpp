/*
 * Answers name lookups from a hash map while it matches the canvas's step list, and by walking the
 * list otherwise. Seal brings the map up to date and leaves last on the final step taken in, so a
 * lookup that misses the map walks only what follows last.
 */
#include "model/StepNameIndex.h"

#include <cassert>

#include "model/ByteString.h"
#include "model/MyCanvas.h"

namespace {

bool makes(const GConst* s, const std::string& name) {
    const GObject* outputs[7];
    NamedOutputs(s, outputs);
    for (const GObject* o : outputs)
        if (o && mStrcmp(o->name, name)) return true;
    return false;
}

}  // namespace

bool StepNameIndex::current(const MyCanvas& canvas) const {
    return built && head == canvas.cnHead && edits == canvas.stepListEdits;
}

bool StepNameIndex::stillListed(const MyCanvas& canvas) const {
    if (!built || head != canvas.cnHead) return false;
    const GConst* s = canvas.cnHead;
    for (const GConst* t : taken) {
        // A list now shorter than taken makes s null, which differs from the stored step, so
        // s->next is never read from null. With A, B, C taken and A, C listed, the second round
        // compares C with B and fails.
        if (s != t) return false;
        s = s->next;
    }
    return true;
}

void StepNameIndex::Seal(const MyCanvas& canvas) {
    if (!current(canvas)) {
        if (!stillListed(canvas)) {
            first.clear();
            taken.clear();
            head = canvas.cnHead;
            // Sends the loop below back to the head; otherwise it resumes after last.
            last = nullptr;
        }
        edits = canvas.stepListEdits;
        built = true;
    }
    for (GConst* s = last ? last->next : head; s; s = s->next) {
        const GObject* outputs[7];
        NamedOutputs(s, outputs);
        // emplace leaves an existing key alone, so of two steps with the same output name the
        // earlier one stays.
        for (const GObject* o : outputs)
            if (o) first.emplace(o->name.c_str(), s);
        taken.push_back(s);
        last = s;
    }
}

int StepNameIndex::lookUp(const MyCanvas& canvas, const std::string& name, GConst** out) const {
    if (!current(canvas)) return FindNameFromCns(canvas.cnHead, name, out);
    auto it = first.find(name.c_str());
    if (it != first.end()) {
        // A step renamed or emptied in place is no longer what was indexed.
        if (!makes(it->second, name)) return FindNameFromCns(canvas.cnHead, name, out);
        *out = it->second;
        return 1;
    }
    // Only the steps of the statement being read are left.
    return FindNameFromCns(last ? last->next : head, name, out);
}

int StepNameIndex::Find(const MyCanvas& canvas, const std::string& name, GConst** out) const {
    const int found = lookUp(canvas, name, out);
#ifndef NDEBUG
    // Every document a debug build reads checks the index against the walk.
    GConst* walked = nullptr;
    const int byWalk = FindNameFromCns(canvas.cnHead, name, &walked);
    assert(found == byWalk && (!found || *out == walked));
#endif
    return found;
}
