#pragma once

#include <string>
#include <vector>

#include "support/CanvasFixture.h"
#include "support/Figures.h"
#include "support/LogReader.h"

// A canvas on which the builder tests make small figures, select objects in
// order and look at what a builder left: steps, selection, log.
class BuilderTest : public CanvasFixture {
protected:
    // A free point; the name counters then skip the fixture's names.
    GPoint* Pt(double x, double y, const char* name) {
        GPoint* p = figures::FreePoint(canvas, x, y, name);
        canvas->ResetAllName();
        return p;
    }
    GLine* Join(GPoint* a, GPoint* b, const char* name) {
        GLine* l = figures::Join(canvas, a, b, name);
        canvas->AssignIncident(l, a, 0.0);
        canvas->AssignIncident(l, b, 1.0);
        canvas->ResetAllName();
        return l;
    }
    GCircle* Circle(GPoint* centre, GPoint* on, const char* name) {
        GCircle* k = figures::CircleThrough(canvas, centre, on, name);
        canvas->AssignIncident(k, on, 0.0);
        canvas->ResetAllName();
        return k;
    }

    template <class... T>
    void Select(T*... objects) {
        canvas->ClearAllHilights();
        (canvas->Sethilighted(objects), ...);
    }

    int Steps() const {
        int n = 0;
        for (GConst* s = canvas->cnHead; s; s = s->next) n++;
        return n;
    }
    GConst* Last() const {
        GConst* last = nullptr;
        for (GConst* s = canvas->cnHead; s; s = s->next) last = s;
        return last;
    }
    // The steps of the current sheet from the first of type on.
    std::vector<GConst*> StepsOf(int type) const {
        std::vector<GConst*> out;
        for (GConst* s = canvas->cnHead; s; s = s->next)
            if (s->Type == type) out.push_back(s);
        return out;
    }
    static bool Recorded(GIncident* head, GPoint* p) {
        for (GIncident* r = head; r; r = r->next)
            if (r->point == p) return true;
        return false;
    }
    static int Occurrences(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
        return n;
    }
    std::vector<GPoint*> SelectedPoints() const {
        return {canvas->selPoints.items, canvas->selPoints.items + canvas->selPoints.count};
    }
    int SelectedCount() const {
        const MyCanvas& c = *canvas;
        return c.selPoints.count + c.selLines.count + c.selCircles.count + c.selCurves.count + c.selAngles.count +
               c.selBrackets.count;
    }
};
