#pragma once

// Tile layers filled as MonoFill fills them, each tile shape worked out
// once. A frame draws thousands of tiles but a few thousand shapes
// (vertices on whole pixels, moved by whole pixels), so a shape's
// crossings are kept and serve every tile of that shape, in this frame and
// the next. A tile whose crossings lie apart from every other tile's, row
// by row, is set straight from them: the filler would set it as alone, but
// for a pixel where two tiles come exactly one apart, which it runs on
// across. The rest go to the filler as kept crossings, and the tiles a kept
// shape cannot stand for (cut by the clip, too large, upright) as polygons.

#include <wx/gdicmn.h>

#include <cstdint>

class MonoFill;
struct RasterTarget;

// Adds n tiles, counts[i] vertices each one after another in v, each grown
// by half a pixel (GrowTile), to fill, begun on target; sets those that
// stand apart on target in pixel (0xffRRGGBB) at once, and widens fill's
// bounds by theirs. Filling fill sets the rest.
void AddTiles(MonoFill& fill, RasterTarget& target, const wxPoint* v, const int* counts, int n, uint32_t pixel);

// Forgets every kept shape (tests start from none).
void ForgetTileShapes();
