#pragma once

// Motion matrix of the canvas's moved point as of the last evaluation of its
// step: the two-circle intersection predicts from it where a dragged
// construction is going. Zero at start and again when a grab ends
// (MyCanvas::ForgetDragMotion).
extern double moved_point_a11;
extern double moved_point_a12;
extern double moved_point_a21;
extern double moved_point_a22;
