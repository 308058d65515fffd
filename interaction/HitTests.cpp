// What a press is on besides points: texts, pictures and point labels, which
// stand in pixels, and the apexes of brackets, in world units. Each test walks
// one list and keeps what it hit in the canvas's grab fields; texts and labels
// are measured as their painters lay them out, from the kept measures.

#include <cmath>

#include "interaction/HitGeometry.h"
#include "interaction/Snapping.h"
#include "render/MarkPixels.h"
#include "render/PaintCaches.h"
#include "render/PointGeometry.h"

bool MyCanvas::Snap2Text(GText* head, int px, int py) {
    TextMeasures& measures = Caches().textMeasures;
    for (GText* t = head; t; t = t->next) {
        int w = 0, h = 0;
        measures.TextBox(static_cast<int>(t - texts), t->text, static_cast<int>(std::floor(t->fontSize)), &w, &h);
        const int tx = static_cast<int>(std::floor(t->x)), ty = static_cast<int>(std::floor(t->y));
        if (!t->invisible && StrictlyInside(tx, ty, w, h, px, py)) {
            curText = t;
            t->grabX = px - tx;
            t->grabY = py - ty;
            return true;
        }
        curText = nullptr;
    }
    return false;
}

int MyCanvas::Snap2Image(GImage* head, int px, int py) {
    for (GImage* im = head; im; im = im->next) {
        int offX = 0, offY = 0;
        // A picture left out is not shown, so it cannot be grabbed either.
        const int part = im->invisible || !im->loaded ? 0 : PicturePart(im->x, im->y, im->width, im->height, px, py, &offX, &offY);
        if (part) {
            curImage = im;
            im->grabX = offX;
            im->grabY = offY;
            return part;
        }
        curImage = nullptr;
    }
    return 0;
}

bool MyCanvas::Snap2PtName(GPoint* head, int px, int py) {
    const ViewWindow v = View();
    PaintCaches& caches = Caches();
    for (GPoint* p = head; p; p = p->next) {
        double x, y;
        wxPoint at;
        int left, top;
        // The label where the point painter puts it, slide offsets left out.
        if (!p->invisible && !p->name.empty() && PlanePosition(p, &x, &y) && PixelPlace(v, x, y, 0, 0, &at) &&
            LabelPlace(at.x, at.y, p->labelSize, p->nametheta, &left, &top)) {
            int w = 0, h = 0, descent = 0;
            caches.textMeasures.NameBox(static_cast<int>(p - points), p->name, caches.labelFonts.Get(p->labelSize), &w,
                                        &h, &descent);
            if (StrictlyInside(left, top, w, h + descent, px, py)) {
                curPoint = p;
                return true;
            }
        }
        curPoint = nullptr;
    }
    return false;
}

bool MyCanvas::Snap2Bracket(GBracket* head, double x, double y) {
    // Hidden brackets count: their apex is still where the child drags it.
    for (GBracket* b = head; b; b = b->next) {
        const CComplex x1 = b->x1 / b->z1, y1 = b->y1 / b->z1, x2 = b->x2 / b->z2, y2 = b->y2 / b->z2;
        if (b->z1.zerop() || b->z2.zerop() || !x1.realp() || !y1.realp() || !x2.realp() || !y2.realp()) continue;
        double ax, ay;
        if (!BracketApex(x1.re, y1.re, x2.re, y2.re, b->height, &ax, &ay)) continue;
        if (std::fabs(x - ax) < snapRadius && std::fabs(y - ay) < snapRadius) {
            curBracket = b;
            return true;
        }
    }
    curBracket = nullptr;
    return false;
}
