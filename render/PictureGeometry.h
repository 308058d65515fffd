#pragma once

// The frame and corner handles of a selected picture, as plain numbers: the
// frame lies five pixels outside the picture on every side, and each handle
// fills one corner of it.

#include <wx/gdicmn.h>

struct PictureFrame {
    wxRect frame;
    wxRect handles[4];  // top-left, bottom-left, top-right, bottom-right
};

constexpr int kPictureMargin = 5;

// The frame of a width x height picture drawn at (x, y). False when it would
// not fit the int range.
bool PictureFrameAt(long long x, long long y, long long width, long long height, PictureFrame* out);

// Where a picture at (x, y) is drawn with its slide offsets; false when that
// leaves the int range.
bool PicturePlace(int x, int y, int slideX, int slideY, wxPoint* at);
