#pragma once

#include <string>

#include "model/GObject.h"

class GCalculation;

// A function graph, parametric curve or locus, kept as sampled points.
class GParaCurve : public GObject {
public:
    static const int MaxSamples = 500;

    std::string text1;  // y of a parametric curve, or the graph's expression
    GCalculation* calc1 = nullptr;
    std::string text2;  // x of a parametric curve, or the graph's expression again
    GCalculation* calc2 = nullptr;
    bool inuse = false;
    double xs[MaxSamples] = {};
    double ys[MaxSamples] = {};
    int count = 0;
    // Sample i begins a new run: it is not joined to sample i - 1, because
    // the curve was undefined or out of view between them.
    bool runStart[MaxSamples] = {};
    GParaCurve* next = nullptr;
    // Deselects this object and every later one of its list; selection lists stay.
    void ClearHilight() {
        for (GParaCurve* o = this; o; o = o->next) o->selected = false;
    }
    int style = 0;
    double dmin = 0.0, dmax = 0.0;

    GParaCurve() = default;
    explicit GParaCurve(const std::string&) {}
    GParaCurve(const GParaCurve&) : GObject() {}
    GParaCurve& operator=(const GParaCurve&) = delete;
};
