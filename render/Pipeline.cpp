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
    FrameKey(liveObjects, frameKey);
    animateFrame = true;
    if (!keepable || !keptFrame.Holds(w, h, frameKey, liveObjects)) {
        wxMemoryDC& kept = keptFrame.Begin(w, h);
        if (w > 0 && h > 0) kept.Blit(0, 0, w, h, &backgroundDC, 0, 0);
        // The live objects are left out; they are drawn over the copy below.
        std::vector<bool> shown;
        for (const LiveObject& o : liveObjects) {
            shown.push_back(o.object->invisible);
            o.object->invisible = true;
        }
        OnDraw(kept);
        for (size_t i = 0; i < liveObjects.size(); i++) liveObjects[i].object->invisible = shown[i];
        keptFrame.Done(w, h, frameKey, liveObjects);
    }
    if (liveObjects.empty()) {
        keptFrame.CopyTo(target, w, h);
    } else {
        if (w > 0 && h > 0) screenDC.Blit(0, 0, w, h, &keptFrame.DC(), 0, 0);
        DrawLive(liveObjects, screenDC);
        if (w > 0 && h > 0) target.Blit(0, 0, w, h, &screenDC, 0, 0);
    }
    animateFrame = false;
    moved = false;
    if (!keepable) keptFrame.Stale();
}

void MyCanvas::OnEraseBG(wxEraseEvent&) {}

// The tick asks for a paint and changes nothing: the kept frame holds.
void MyCanvas::OnTimer(wxTimerEvent&) { wxWindow::Refresh(false); }

// Layers from bottom to top. Painters of the object kinds take their places
// where the comments name them, in this order.
void MyCanvas::OnDraw(wxDC& dc) {
    if (axisShown) DrawAxis(dc);
    // Afterimages, while a point is dragged by the Move tool with the
    // afterimage switch on: lines, circles, then points of generations 3, 2,
    // 1, the faintest first.
    if (toolMode == CMD_MOVE && afterimage && grab.point) DrawAfterimages(dc);
    if (toolMode == CMD_COMPASS) DrawCompassCircle(dc);
    // The figure: angle marks, lines, circles, curves, brackets, points,
    // texts, pictures.
    DrawAngles(agHead, dc);
    DrawLines(lnHead, dc);
    DrawCircles(ccHead, dc);
    DrawCurves(pcHead, dc);
    DrawBrackets(brHead, dc);
    DrawPoints(ptHead, dc);
    DrawTexts(txHead, dc);
    DrawImages(imHead, dc);
    // Construction preview of the press-drag tools while a creation is on:
    // the current point, then what it makes.
    const PressDragTool* pressDrag = creation.active ? PressDragToolOf(toolMode) : nullptr;
    if (pressDrag) {
        DrawOnePoint(curPoint, dc);
        switch (pressDrag->makes) {
            case PressDragMakes::Line: DrawOneLine(creation.line, dc); break;
            case PressDragMakes::Midpoint: DrawOnePoint(creation.midpoint, dc); break;
            case PressDragMakes::Circle: DrawOneCircle(creation.circle, dc); break;
            case PressDragMakes::Bracket: DrawOneBracket(creation.bracket, dc); break;
            case PressDragMakes::Point: break;
        }
    }
    if (GMode == GMODE_PANEL) DrawPanelButton(dc);
    ShowSheetStatus();
}

void MyCanvas::ShowSheetStatus() {
    if (!frame) return;
    char text[32];
    std::snprintf(text, sizeof text, "Sheet: %d/%d", curSheet + 1, sheetCount);
    frame->ShowStatus(text);
}
