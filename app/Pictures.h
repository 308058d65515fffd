#pragma once

// The program's compiled-in pictures as the shell uses them. Each accessor
// makes a fresh bitmap; callers keep what they need.

#include <wx/bitmap.h>

// Toolbar picture by index (PIC_* in app/ToolbarTools.h), 24 x 24.
wxBitmap ToolPicture(int index);
// The window icon, 32 x 32.
wxBitmap WindowIconPicture();
// The panel buttons of Panel style: six 64 x 32 frames side by side
// (additive, create, move off; the same on), 384 x 32.
wxBitmap PanelButtonStrip();
