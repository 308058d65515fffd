#pragma once

// The frame last painted, kept: a paint with nothing changed copies it to
// the window. Where picture points animate (selected, or a held press's),
// the frame is kept without them, and so are the layers below theirs: each
// paint copies those below into the points' areas and draws there again,
// clipped, every layer from theirs up, so that what lies above them stays
// above; so is the slide show's target, in the area its box at rest, slid,
// may cover.
//
// What may change a pixel makes it stale, in these few places: every event
// the program handles but the repaint timers' ticks, paints and idle time (a
// mouse move, a key, a menu command, a dialog, a resize); every Refresh of
// the canvas but the tick's; every evaluation of the step list; and, for
// changes made by a direct call, a key of the values the view, the look,
// the tools, the selection and the lists are read from, compared at each
// paint.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/eventfilter.h>

#include <cstdint>
#include <vector>

#include "render/Pipeline.h"

class GObject;
class wxTimer;

// An object drawn anew at every paint: a selected picture point, a held
// press's animating point, or the slide show's target; in its layer.
struct LiveObject {
    GObject* object = nullptr;
    FrameLayer layer = FrameLayer::Points;
    bool point = true;
    bool operator==(const LiveObject& o) const { return object == o.object && layer == o.layer && point == o.point; }
};

class KeptFrame : public wxEventFilter {
public:
    // tick: the repaint timer, whose events change nothing; nor do those of
    // another canvas's repaint timer (of the same id).
    explicit KeptFrame(const wxTimer* tick);
    ~KeptFrame() override;
    KeptFrame(const KeptFrame&) = delete;
    KeptFrame& operator=(const KeptFrame&) = delete;

    int FilterEvent(wxEvent& event) override;
    void Stale() { valid_ = false; }
    // Whether the kept frame shows w x h for this key, with these objects left out.
    bool Holds(int w, int h, const std::vector<uint64_t>& key, const std::vector<LiveObject>& live) const;
    // The buffer to draw the frame into, at least w x h.
    wxMemoryDC& Begin(int w, int h);
    // The frame is drawn: it holds for key and live until something changes.
    void Done(int w, int h, const std::vector<uint64_t>& key, const std::vector<LiveObject>& live);
    wxMemoryDC& DC() { return dc_; }
    // Keeps the w x h drawn so far as the layers below the live objects'.
    void KeepBelow(int w, int h);
    wxMemoryDC& Below() { return belowDC_; }
    // Copies the frame's w x h to target at (0, 0). A window's paint keeps
    // a copy on the display's side, made after each change: a still frame
    // then costs the display one copy and the program almost nothing.
    void CopyTo(wxDC& target, int w, int h);
    // How many frames were drawn anew; tests count them.
    long Draws() const { return draws_; }

private:
    const wxTimer* tick_;
    wxBitmap bitmap_;
    wxMemoryDC dc_;
    wxBitmap below_;
    wxMemoryDC belowDC_;
    std::vector<uint64_t> key_;
    std::vector<LiveObject> live_;
    int w_ = 0, h_ = 0;
    bool valid_ = false;
    long draws_ = 0;
    // The display's copy, of the frame drawn as number copied_.
    struct _cairo_surface* onDisplay_ = nullptr;
    long copied_ = -1;
    int copyW_ = 0, copyH_ = 0;
};
