#pragma once

#include <wx/bitmap.h>

#include <cstdint>

// The two off-screen buffers every paint goes through: the frame is drawn
// into gs_bmpScreen over a copy of the background kept in gs_bmpBackGround,
// then copied to the window in one piece.
extern wxBitmap gs_bmpScreen;
extern wxBitmap gs_bmpBackGround;

// The frame's layers, bottom to top, as OnDraw draws them; a paint may draw
// again those from one of them up.
enum class FrameLayer : uint8_t {
    Axes,
    Afterimages,
    Compass,
    Angles,
    Lines,
    Circles,
    Curves,
    Brackets,
    Points,
    Texts,
    Images,
    Preview,
    Panel,
    End
};

// Least size of the buffers; they grow with a larger client area.
constexpr int kScreenBmpWidth = 1600;
constexpr int kScreenBmpHeight = 900;

// Makes both buffers at their least size; always true.
bool InitScreenBmp();
// Makes both buffers again, larger, when they are missing or smaller than
// w x h; true when they were made.
bool EnsureScreenBmp(int w, int h);
// Lets both buffers go (at exit).
void ReleaseScreenBmp();
