#pragma once

#include <wx/event.h>

#include <cmath>

#include "gui/BuilderTestSupport.h"

// Mouse tests on the pinned start view (950 x 600, 0.01 world units a pixel,
// world origin at pixel (475, 300)): presses, drags and releases through the
// button handlers, which route by the tool mode as a real click would.
class MouseTest : public BuilderTest {
protected:
    static int PX(double x) { return 475 + static_cast<int>(std::lround(x / 0.01)); }
    static int PY(double y) { return 300 - static_cast<int>(std::lround(y / 0.01)); }

    void Press(int px, int py) {
        wxPoint p(px, py);
        canvas->LButtonDown(p);
    }
    void DragTo(int px, int py) {
        wxPoint p(px, py);
        canvas->LButtonDrag(p);
    }
    void Release(int px, int py) {
        wxPoint p(px, py);
        canvas->LButtonUp(p);
    }
    // With tool, a press at from, drags in steps of about 20 pixels, the
    // release at to.
    void Gesture(int tool, int fx, int fy, int tx, int ty) {
        canvas->toolMode = tool;
        Press(fx, fy);
        const int n = std::max(1, static_cast<int>(std::hypot(tx - fx, ty - fy) / 20));
        for (int i = 1; i <= n; i++) DragTo(fx + (tx - fx) * i / n, fy + (ty - fy) * i / n);
        Release(tx, ty);
    }
    void Click(int tool, int px, int py) {
        canvas->toolMode = tool;
        Press(px, py);
        Release(px, py);
    }

    // A mouse event as the toolkit delivers it to the canvas.
    static wxMouseEvent Event(wxEventType type, int x, int y, bool left = false, bool right = false,
                              bool shift = false) {
        wxMouseEvent e(type);
        e.m_x = x;
        e.m_y = y;
        e.m_leftDown = left;
        e.m_rightDown = right;
        e.m_shiftDown = shift;
        return e;
    }
    void Send(wxEventType type, int x, int y, bool left = false, bool right = false, bool shift = false) {
        wxMouseEvent e = Event(type, x, y, left, right, shift);
        canvas->OnMouseEvent(e);
    }

    // A line through (x1, y1) and (x2, y2), a circle of centre (cx, cy) and
    // radius r, their points unnamed; a curve sampled along a segment.
    GLine* Line(double x1, double y1, double x2, double y2, const char* name) {
        GPoint* p = figures::FreePoint(canvas, x1, y1, "");
        GPoint* q = figures::FreePoint(canvas, x2, y2, "");
        GLine* l = figures::Join(canvas, p, q, name);
        canvas->ResetAllName();
        return l;
    }
    GCircle* CircleAt(double cx, double cy, double r, const char* name) {
        GPoint* c = figures::FreePoint(canvas, cx, cy, "");
        GPoint* on = figures::FreePoint(canvas, cx + r, cy, "");
        GCircle* k = figures::CircleThrough(canvas, c, on, name);
        canvas->ResetAllName();
        return k;
    }
    GParaCurve* Curve(double x1, double y1, double x2, double y2) {
        GParaCurve* k = canvas->NewCurve();
        k->count = 3;
        for (int i = 0; i < 3; i++) {
            k->xs[i] = x1 + (x2 - x1) * i / 2;
            k->ys[i] = y1 + (y2 - y1) * i / 2;
        }
        canvas->AssignCurve(k);
        return k;
    }

    static double X(const GPoint* p) { return p->xz().re; }
    static double Y(const GPoint* p) { return p->yz().re; }
    int Listed(GPoint* head) const {
        int n = 0;
        for (GPoint* p = head; p; p = p->next) n++;
        return n;
    }
    std::string StepTypes() const {
        std::string out;
        for (GConst* s = canvas->cnHead; s; s = s->next) out += (out.empty() ? "" : " ") + canvas->ConstName(s->Type);
        return out;
    }
};
