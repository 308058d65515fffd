#pragma once

// Geometry that more than one layer computes for the same step: the
// evaluation, the release that converts a new point, the drag that moves a
// point along its path and the incidence lists must agree on it to the bit,
// or a point jumps when it is let go or grabbed. Written here once.

#include "model/Complex.h"

// Pi for radians: what atan2 and acos give and what sin, cos and the arcs
// on the screen take.
constexpr double kPi = 3.14159265358979323846;

// Pi cut after ten decimals: a step's angle in degrees turns
// into radians with it, and "pi" in an expression is worth it. Documents
// were drawn with it, so a line saved at 90 degrees stays where it was,
// short of square by the difference.
constexpr double kPiToTenPlaces = static_cast<long long>(kPi * 1e10) / 1e10;

// The other root of an intersection with a circle before one is known: far
// from any figure, so the first evaluation follows the root nearest the
// release.
inline constexpr CComplex kNoOtherRoot(999, 999);

class GConst;
class GLine;

// A step's angle in degrees, in radians.
inline double StepRadians(double degrees) { return degrees * kPiToTenPlaces / 180; }

// ---- The bisector of the angle A B C (real parts of the positions)

// The vertex B and the points one unit from it towards A and C. A point
// within 0.0001 of B makes no ray: B + (1, 0) stands for A, B + (0, 1) for C.
struct AngleRays {
    double bx, by;  // the vertex
    double ax, ay;  // one unit towards A
    double cx, cy;  // one unit towards C
};
AngleRays UnitRays(double ax, double ay, double bx, double by, double cx, double cy);

// The unit direction of the bisector: from the vertex towards the middle of
// the two unit points, or square to the line through them when the rays are
// opposite. False, with a direction that is not a number, when it has no
// length.
bool AngleBisectorDirection(const AngleRays& r, double* ux, double* uy);

// ---- The bisectors of two lines

// The bisector of the lines l1 and l2 that side (1 or -1) picks: n2 l1 +
// side n1 l2, with n1 and n2 the lengths of their normals (a, b).
void LinesBisector(const GLine& l1, const GLine& l2, const CComplex& side, CComplex* a, CComplex* b,
                   CComplex* c);

// ---- Points on a line

// A line at an angle theta to the line l runs along l's direction (b, -a)
// turned by theta.
void TurnedDirection(const GLine& l, double theta, CComplex* dx, CComplex* dy);

// Where the points on the line of a step lie: the point of parameter t is
// origin + t (dx, dy). The parameter of a place is that of the nearest point
// (Along); on the bisector of three points it is read off the height alone,
// or off x on a level bisector (Height); on the bisector of two parallel
// lines, which have no vertex, it is 0 (AtZero).
struct LinePath {
    enum Rule { Along, Height, AtZero } rule = Along;
    CComplex ox, oy, dx, dy;
};

// ---- The paths of the line kinds, each named by its row in the step-type
// table (model/StepTypes.h) and shared with the points on the line: s is the
// line's step or a point's, which hold the same inputs. False when an input
// is missing.
using LinePathRule = bool (*)(const GConst& s, const GLine* line, LinePath* path);
bool PathThroughTwoPoints(const GConst& s, const GLine* line, LinePath* path);
bool PathParallel(const GConst& s, const GLine* line, LinePath* path);
bool PathPerpendicular(const GConst& s, const GLine* line, LinePath* path);
bool PathTwoLineBisector(const GConst& s, const GLine* line, LinePath* path);
bool PathThreePointBisector(const GConst& s, const GLine* line, LinePath* path);
bool PathCircleTangent(const GConst& s, const GLine* line, LinePath* path);
// Along the line itself, whose direction the evaluation found.
bool PathCurveTangent(const GConst& s, const GLine* line, LinePath* path);
bool PathAtAngle(const GConst& s, const GLine* line, LinePath* path);
bool PathAtDegrees(const GConst& s, const GLine* line, LinePath* path);

// The path of the points that the step s puts on its line. s is the line's
// own step or the step of a point on it (CONST_JOIN or CONST_ON_LINE,
// CONST_PARALLEL or CONST_PT_ON_PARA, ...): both hold the same inputs.
// line is the line itself, by which the tangent of a curve is known. False
// for any other step, or when an input is missing.
bool LinePathOf(const GConst& s, const GLine* line, LinePath* path);

// The parameter of (x, y) on the path. False when the path has no direction
// (a degenerate figure) or the parameter is not a number.
bool ParamOnPath(const LinePath& path, const CComplex& x, const CComplex& y, CComplex* t);

// Both at once: the parameter that puts a point of the step s at (x, y), the
// one the release, the drag and the incidence lists all record.
bool ParamOnLine(const GConst& s, const GLine* line, const CComplex& x, const CComplex& y, CComplex* t);

// Where the step of a point on a line holds its parameter, as its row says:
// the second parameter for the bisector of two lines and the line at an
// angle in degrees, whose first holds the side or the degrees; the first
// otherwise. (A point between two points holds two weights instead.)
CComplex& LineParamSlot(GConst& s);
