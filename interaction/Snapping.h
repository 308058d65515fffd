#pragma once

#include "model/MyCanvas.h"

// The plane position of a point as the snaps and hit tests take it; false for
// a point at infinity or one whose coordinates are not real (it is not drawn).
bool PlanePosition(const GPoint* p, double* x, double* y);
