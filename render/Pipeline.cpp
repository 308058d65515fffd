// Double-buffered painting. The window receives exactly one copy per paint
// and is never erased, so the ten paints a second of the repaint timer never
// flicker; the background is tiled only after something invalidated it, and
// the figure drawn only after something changed (render/KeptFrame.h).
//
// The buffers grow with the client area: a window larger than 1600 x 900
// shows the whole figure, and no copy ever reads outside a buffer.

#include "render/Pipeline.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/FrameHost.h"
#include "model/MyCanvas.h"
#include "model/PressDragTools.h"
#include "render/PaintCaches.h"

wxBitmap gs_bmpScreen;
wxBitmap gs_bmpBackGround;

namespace {

// Selects the buffers into the canvas's memory DCs unless they hold them
// already; true when they did not (their background is then unknown).
bool SelectBuffers(wxMemoryDC& screen, wxMemoryDC& background) {
    if (screen.GetSelectedBitmap().IsSameAs(gs_bmpScreen) && background.GetSelectedBitmap().IsSameAs(gs_bmpBackGround))
        return false;
    screen.SelectObject(gs_bmpScreen);
    background.SelectObject(gs_bmpBackGround);
    return true;
}

}  // namespace

bool InitScreenBmp() {
    gs_bmpScreen.Create(kScreenBmpWidth, kScreenBmpHeight);
    gs_bmpBackGround.Create(kScreenBmpWidth, kScreenBmpHeight);
    return true;
}

bool EnsureScreenBmp(int w, int h) {
    if (gs_bmpScreen.IsOk() && gs_bmpBackGround.IsOk() && gs_bmpScreen.GetWidth() >= w && gs_bmpScreen.GetHeight() >= h)
        return false;
    w = std::max(w, kScreenBmpWidth);
    h = std::max(h, kScreenBmpHeight);
    // Replace, never resize in place: a memory DC may still hold the old ones.
    gs_bmpScreen = wxBitmap(w, h);
    gs_bmpBackGround = wxBitmap(w, h);
    return true;
}

void ReleaseScreenBmp() {
    gs_bmpScreen = wxNullBitmap;
    gs_bmpBackGround = wxNullBitmap;
}

void MyCanvas::ReleasePaintBuffers() { ReleaseScreenBmp(); }

void MyCanvas::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    PaintFrame(dc);
}

void MyCanvas::PaintFrame(wxDC& target) {
    const int w = clientW, h = clientH;
    PaintCaches& caches = Caches();
    KeptFrame& keptFrame = caches.keptFrame;
    std::vector<LiveObject>& liveObjects = caches.liveObjects;
    std::vector<uint64_t>& frameKey = caches.frameKey;
    std::vector<wxRect>& areas = caches.liveAreas;
    caches.scratch.Fit(theme, w, h);
    EnsureScreenBmp(w, h);
    if (SelectBuffers(screenDC, backgroundDC)) backgroundValid = false;
    if (!backgroundValid) {
        DrawBackGround(backgroundDC);
        backgroundValid = true;
        keptFrame.Stale();
    }
    // Only the canvas's own paint moves the show, before anything is drawn:
    // its tick moves its target, and may make another effect current.
    if (slideShowRunning && !waitingForClick) Animnext();
    if (moved) keptFrame.Stale();
    const bool keepable = LiveObjects(liveObjects);
    // The layers from the live objects' up are drawn anew at every paint
    // over the live objects' areas; the rest of the frame is kept.
    const FrameLayer from = keepable ? LiveLayer(liveObjects) : FrameLayer::End;
    FrameKey(liveObjects, frameKey);
    animateFrame = true;
    if (!keepable || !keptFrame.Holds(w, h, frameKey, liveObjects)) {
        wxMemoryDC& kept = keptFrame.Begin(w, h);
        if (w > 0 && h > 0) kept.Blit(0, 0, w, h, &backgroundDC, 0, 0);
        DrawLayers(kept, FrameLayer::Axes, from);
        if (from != FrameLayer::End) {
            // The layers below are kept for the areas; around them the frame
            // is drawn whole but for the live objects.
            keptFrame.KeepBelow(w, h);
            std::vector<bool> shown;
            for (const LiveObject& o : liveObjects) {
                shown.push_back(o.object->invisible);
                o.object->invisible = true;
            }
            animateFrame = false;
            DrawLayers(kept, from, FrameLayer::End);
            for (size_t i = 0; i < liveObjects.size(); i++) liveObjects[i].object->invisible = shown[i];
        }
        ShowSheetStatus();
        keptFrame.Done(w, h, frameKey, liveObjects);
    }
    animateFrame = false;
    // The kept frame, from the display's copy in a window.
    keptFrame.CopyTo(target, w, h);
    if (from != FrameLayer::End) {
        LiveAreas(liveObjects, areas);
        // Each area holds the layers below, then every layer from the live
        // objects' up, clipped to it, and goes over the kept frame. A point
        // may be drawn in several areas, so the pictures step once after.
        for (const wxRect& a : areas) {
            screenDC.Blit(a.x, a.y, a.width, a.height, &keptFrame.Below(), a.x, a.y);
            screenDC.SetClippingRegion(a);
            DrawLayers(screenDC, from, FrameLayer::End);
            screenDC.DestroyClippingRegion();
        }
        for (const wxRect& a : areas) target.Blit(a.x, a.y, a.width, a.height, &screenDC, a.x, a.y);
        StepLivePictures(liveObjects);
    }
    moved = false;
    if (!keepable) keptFrame.Stale();
}

void MyCanvas::OnEraseBG(wxEraseEvent&) {}

// The tick asks for a paint and changes nothing: the kept frame holds.
void MyCanvas::OnTimer(wxTimerEvent&) { wxWindow::Refresh(false); }

void MyCanvas::OnDraw(wxDC& dc) {
    DrawLayers(dc, FrameLayer::Axes, FrameLayer::End);
    ShowSheetStatus();
}

// Layers from bottom to top, those in [from, to). Painters of the object
// kinds take their places where the comments name them, in this order.
void MyCanvas::DrawLayers(wxDC& dc, FrameLayer from, FrameLayer to) {
    auto in = [from, to](FrameLayer l) { return from <= l && l < to; };
    if (in(FrameLayer::Axes) && axisShown) DrawAxis(dc);
    // Afterimages, while a point is dragged by the Move tool with the
    // afterimage switch on: lines, circles, then points of generations 3, 2,
    // 1, the faintest first.
    if (in(FrameLayer::Afterimages) && toolMode == CMD_MOVE && afterimage && grab.point) DrawAfterimages(dc);
    if (in(FrameLayer::Compass) && toolMode == CMD_COMPASS) DrawCompassCircle(dc);
    // The figure: angle marks, lines, circles, curves, brackets, points,
    // texts, pictures.
    if (in(FrameLayer::Angles)) DrawAngles(agHead, dc);
    if (in(FrameLayer::Lines)) DrawLines(lnHead, dc);
    if (in(FrameLayer::Circles)) DrawCircles(ccHead, dc);
    if (in(FrameLayer::Curves)) DrawCurves(pcHead, dc);
    if (in(FrameLayer::Brackets)) DrawBrackets(brHead, dc);
    if (in(FrameLayer::Points)) DrawPoints(ptHead, dc);
    if (in(FrameLayer::Texts)) DrawTexts(txHead, dc);
    if (in(FrameLayer::Images)) DrawImages(imHead, dc);
    // Construction preview of the press-drag tools while a creation is on:
    // the current point, then what it makes.
    const PressDragTool* pressDrag = creation.active ? PressDragToolOf(toolMode) : nullptr;
    if (in(FrameLayer::Preview) && pressDrag) {
        DrawOnePoint(curPoint, dc);
        switch (pressDrag->makes) {
            case PressDragMakes::Line: DrawOneLine(creation.line, dc); break;
            case PressDragMakes::Midpoint: DrawOnePoint(creation.midpoint, dc); break;
            case PressDragMakes::Circle: DrawOneCircle(creation.circle, dc); break;
            case PressDragMakes::Bracket: DrawOneBracket(creation.bracket, dc); break;
            case PressDragMakes::Point: break;
        }
    }
    if (in(FrameLayer::Panel) && GMode == GMODE_PANEL) DrawPanelButton(dc);
}

void MyCanvas::ShowSheetStatus() {
    if (!frame) return;
    char text[32];
    std::snprintf(text, sizeof text, "Sheet: %d/%d", curSheet + 1, sheetCount);
    frame->ShowStatus(text);
}
