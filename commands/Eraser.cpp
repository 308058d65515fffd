#include <unordered_map>
#include <unordered_set>

#include "model/MyCanvas.h"
#include "model/StepTypes.h"

// The eraser deletes the steps of the selected objects and every step that
// loses an input with them, however long the chain. Inputs are tested
// against the set of what the kept steps make, so each step is looked at a
// few times instead of once per deletion; the result is the one a rescan of
// the list after every deletion would give, since a step only ever loses
// inputs. The redo stack keeps exactly the undone steps that can still come
// back.

namespace {

// What the steps kept so far make, and which steps they are.
class Present {
public:
    void Add(const GConst* s) {
        steps.insert(s);
        if (const GObject* o = s->MadeObject()) made[o]++;
    }
    void Remove(const GConst* s) {
        steps.erase(s);
        const GObject* o = s->MadeObject();
        auto it = o ? made.find(o) : made.end();
        if (it != made.end() && --it->second == 0) made.erase(it);
    }
    // An empty slot is not a lost input.
    bool Made(const GObject* o) const { return !o || made.count(o) != 0; }
    bool Kept(const GConst* s) const { return !s || steps.count(s) != 0; }

private:
    std::unordered_map<const GObject*, int> made;
    std::unordered_set<const GConst*> steps;
};

bool losesInput(const GConst* s, const Present& present) {
    // A hiding step whose object went would show whatever takes its slot.
    if (s->Type == CONST_INVISIBLE) return !present.Made(s->HiddenObject());
    if (s->Output_Type() == OUT_EFFECT) return !present.Kept(s->target);
    const int in = StepInputs(s->Type);
    for (int slot = 1; slot <= SLOT_LAST; slot <<= 1)
        if ((in & slot) && !present.Made(s->Input(slot))) return true;
    return false;
}

// A selected bracket is not erased by itself; every other kind is.
bool selectedForErasing(const GConst* s) {
    const GObject* o = s->MadeObject();
    return o && o->selected && s->Output_Type() != OUT_BRACKET;
}

// An intersection point keeps its branch without the other one of its pair.
void forgetLostPartner(GConst* s, const Present& present) {
    const int partners = StepPartners(s->Type);
    for (int slot = 1; slot <= SLOT_LAST; slot <<= 1)
        if ((partners & slot) && !present.Made(s->Input(slot))) s->ClearInput(slot);
}

}  // namespace

void MyCanvas::OnModeEraser() {
    StopSlideShow();
    // A grabbed point is selected, so it may be among what goes.
    EndGrab();
    GConst* order[MAX_CONSTS];
    bool gone[MAX_CONSTS] = {};
    int n = 0;
    Present present;
    for (GConst* s = cnHead; s && n < MAX_CONSTS; s = s->next) {
        order[n++] = s;
        present.Add(s);
    }
    // A pass finds every step whose inputs come before it; one more finds
    // nothing, unless a step refers to a later one.
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < n; i++) {
            if (gone[i] || !(selectedForErasing(order[i]) || losesInput(order[i], present))) continue;
            gone[i] = true;
            present.Remove(order[i]);
            changed = true;
        }
    }

    // Every deletion would reset its kind's name counter against the whole
    // list; they are all recomputed once at the end instead.
    holdNameCounters = true;
    GConst** link = &cnHead;
    for (int i = 0; i < n && *link; i++) {
        if (!gone[i]) {
            forgetLostPartner(*link, present);
            link = &(*link)->next;
            continue;
        }
        DeleteOutputOf(*link);
        UnlinkStep(link);
    }
    SyncSheet();

    // From the top down each undone step comes back after those above it.
    bool keep[MAX_REDO] = {};
    for (int i = redoCount - 1; i >= 0; i--) {
        GConst* s = redoStack[i];
        // A step undone on another sheet uses nothing of this one.
        if (s->UndoneOnSheet != sheets[curSheet].id) {
            keep[i] = true;
            continue;
        }
        keep[i] = !losesInput(s, present);
        if (!keep[i]) continue;
        forgetLostPartner(s, present);
        present.Add(s);
    }
    int kept = 0;
    for (int i = 0; i < redoCount; i++)
        if (keep[i]) redoStack[kept++] = redoStack[i];
        else DeleteOutputOf(redoStack[i]);
    redoCount = kept;
    holdNameCounters = false;

    ResetAllName();
}
