/*
 * Creates a canvas's paint caches on demand and destroys them.
 */
#include "render/PaintCaches.h"

#include "model/MyCanvas.h"

// The delete needs the complete type to run its destructor.
void PaintCachesDeleter::operator()(PaintCaches* caches) const { delete caches; }

PaintCaches& MyCanvas::Caches() const {
    if (!paintCaches) paintCaches.reset(new PaintCaches(&repaintTimer));
    return *paintCaches;
}
