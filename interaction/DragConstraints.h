#pragma once

// Where the Move tool may take a point, by how the row of its step's type
// says it moves (model/StepTypes.h): each case turns the drag target into the
// step's parameters (or a free point's place) so that the evaluation puts the
// point as near the target as its construction allows. One case per way of
// moving, in DragConstraints.cpp; plain functions of the step and numbers,
// so tests call them directly.

class GConst;

enum class DragEffect {
    Fixed,  // nothing changed: a type that does not move, or no finite answer
    Moved,  // the step was changed; evaluate
    Walk,   // a point on a circle: walk its parameter to the angle given
};

struct DragOutcome {
    DragEffect effect = DragEffect::Fixed;
    double angle = 0.0;
};

struct DragContext {
    GConst* head = nullptr;    // the step list, where curve tangents are found
    double curveReach2 = 0.0;  // squared distance within which a curve holds its point
};

// How the step s of a dragged point takes the target (tx, ty), world units.
DragOutcome ConstrainDrag(GConst& s, double tx, double ty, const DragContext& ctx);

// The sub-steps by which a point on a circle goes from parameter p to angle a
// (both radians) so that the intersections that follow it keep their branch:
// count evaluations at first, first + step, ... before the last one at a.
// p is first brought into (-pi, pi] by whole turns, and a turn is added or
// taken when a lies across the jump of atan2, so count stays below 20.
struct AngleWalk {
    double first = 0.0, step = 0.0;
    int count = 0;
};
AngleWalk PlanAngleWalk(double p, double a);

// The step and the reach of the walk.
constexpr double kAngleWalkStep = 0.3;

// A bracket's height for an apex dragged to (x, y), world units; false, with
// *height unchanged, when it leaves (-0.5, 0.5) or the chord has no length.
bool BracketHeightAt(double x1, double y1, double x2, double y2, double x, double y, double* height);

// A picture's rectangle, pixels.
struct PictureRect {
    int x = 0, y = 0, w = 0, h = 0;
};
// The rectangle when handle part (2 top-left, 3 bottom-left, 4 top-right,
// 5 bottom-right) is dragged to (px, py), (offX, offY) being where on the
// handle it was picked. The opposite corner stays; width and height stay
// between 1 and the largest picture side, however far the handle goes.
PictureRect ResizePicture(PictureRect r, int part, int px, int py, int offX, int offY);
