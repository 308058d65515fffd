// The motion of the point dragged last, which steers the two-circle
// intersection. It is set and read by the evaluation but kept here, so that
// ending a grab can forget it.

#include "model/DragMotion.h"
#include "model/MyCanvas.h"

double moved_point_a11 = 0.0;
double moved_point_a12 = 0.0;
double moved_point_a21 = 0.0;
double moved_point_a22 = 0.0;

void MyCanvas::ForgetDragMotion() {
    moved_point_a11 = moved_point_a12 = moved_point_a21 = moved_point_a22 = 0.0;
}
