// The Move tool: grabs one thing at the press and drags it. A point goes
// where its step allows and the figure follows (interaction/MoveDrag.cpp); a
// text or a picture moves in pixels, a picture's corner handles resize it, a
// bracket's apex sets its height, and with Shift a point's name label turns
// about its point. Only one thing is held at a time, tested in that order.

#include <cmath>

#include "interaction/DragConstraints.h"
#include "interaction/Snapping.h"
#include "model/MyCanvas.h"
#include "model/PictureFiles.h"
#include "model/ViewTransform.h"

namespace {

// A press keeps the motion records of no earlier drag.
void clearMotion(GPoint* head) {
    for (GPoint* p = head; p; p = p->next) p->a11 = p->a12 = p->a21 = p->a22 = 0;
}

}  // namespace

void MyCanvas::LDown_Move(wxPoint& pt) {
    const ViewWindow v = View();
    double x = ToWorldX(v, pt.x), y = ToWorldY(v, pt.y);
    grab.point = NearPoint(ptHead, &x, &y, &grab.movedPoint);
    if (grab.point) {
        double px, py;
        PlanePosition(grab.movedPoint, &px, &py);
        grab.dx = px - x;
        grab.dy = py - y;
        throttleStart = MoveClockNow();
        if (afterimage) OnCloneOn();
        panel.pending[0] = true;
        clearMotion(ptHead);
    }
    if (!additiveSelection) ClearAllHilights();
    if (grab.movedPoint) Sethilighted(grab.movedPoint);
    if (grab.point) return;

    if (Snap2Text(txHead, pt.x, pt.y)) {
        grab.text = true;
        panel.pending[1] = true;
        curText->selected = true;
    } else if ((grab.imagePart = Snap2Image(imHead, pt.x, pt.y)) > 0) {
        curImage->selected = true;
    } else if ((grab.bracketApex = Snap2Bracket(brHead, x, y))) {
        Sethilighted(curBracket);
    } else if (additiveSelection && Snap2PtName(ptHead, pt.x, pt.y)) {
        grab.label = true;
        panel.pending[2] = true;
    }
}

void MyCanvas::LDrag_Move(wxPoint& pt) {
    const ViewWindow v = View();
    if (grab.point && grab.movedPoint) {
        DragThrottle();
        DragPoint(ToWorldX(v, pt.x) + grab.dx, ToWorldY(v, pt.y) + grab.dy);
    } else if (grab.text && curText) {
        curText->x = pt.x - curText->grabX;
        curText->y = pt.y - curText->grabY;
        moved = true;
    } else if (grab.imagePart == 1 && curImage) {
        curImage->x = pt.x - curImage->grabX;
        curImage->y = pt.y - curImage->grabY;
        moved = true;
    } else if (grab.imagePart > 1 && curImage) {
        const PictureRect r = ResizePicture(PictureRect{curImage->x, curImage->y, curImage->width, curImage->height},
                                            grab.imagePart, pt.x, pt.y, curImage->grabX, curImage->grabY);
        // A picture grows no further than the pictures' budget allows.
        if ((r.w == curImage->width && r.h == curImage->height) ||
            SetPictureSize(curImage, r.w, r.h, PictureBytesLeft(curImage))) {
            curImage->x = r.x;
            curImage->y = r.y;
        }
    } else if (grab.bracketApex && curBracket) {
        GBracket& b = *curBracket;
        const CComplex x1 = b.x1 / b.z1, y1 = b.y1 / b.z1, x2 = b.x2 / b.z2, y2 = b.y2 / b.z2;
        BracketHeightAt(x1.re, y1.re, x2.re, y2.re, ToWorldX(v, pt.x), ToWorldY(v, pt.y), &b.height);
    } else if (grab.label && curPoint) {
        double x, y;
        if (!PlanePosition(curPoint, &x, &y)) return;
        curPoint->nametheta = std::atan2(PointPixelY(v, y) - pt.y, pt.x - PointPixelX(v, x));
        moved = true;
    }
}

void MyCanvas::LUp_Move(wxPoint&) {
    if (!additiveSelection && ptHead) ptHead->ClearHilight();
    if (grab.movedPoint) Sethilighted(grab.movedPoint);
    // The afterimages go whatever the switch says now: it may have changed
    // since the press. A Panel grab waits for its second tap instead.
    EndGrab();
    curText = nullptr;
}
