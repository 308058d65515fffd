#pragma once

#include "model/ViewTransform.h"

// The canvas's start view as plain numbers: 950 x 600 at 0.01 units a pixel.
inline ViewWindow StartView() {
    ViewWindow v;
    v.scale = 0.01;
    v.ox = 475;
    v.oy = 300;
    return v;
}
