#pragma once

// The one rule for where a kept picture may stand in for drawing: point
// names, point discs and texts are kept as pictures of one pixel per pixel,
// so they are copied only where a pixel is a pixel (the canvas's buffer, an
// exported picture). A printed page or a scaled context draws them anew, as
// shapes and text, sharp at any resolution and readable in a PDF.

class wxDC;

bool TakesKeptPictures(wxDC& dc);
