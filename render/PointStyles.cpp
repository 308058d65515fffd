// The 36 point styles: sixteen picture styles (ball, cat, star, skeleton) and
// twenty plain ones (Lumen, Tarn, pastel, user), and their loading into a slot.

#include <wx/image.h>

#include <iterator>

#include "render/PtBmp.h"
#include "pictures/Pictures.h"

namespace {

// The array index is the style number. A null mask name makes the picture serve as its own mask,
// so its pure black pixels become transparent.
const PointStripNames kStrips[16] = {
    {"ball_r0_xpm", nullptr, "ball_h0_xpm", nullptr},
    {"ball_r1_xpm", nullptr, "ball_h1_xpm", nullptr},
    {"ball_r2_xpm", nullptr, "ball_h2_xpm", nullptr},
    {"ball_r3_xpm", nullptr, "ball_h3_xpm", nullptr},
    {"ball_r4_xpm", nullptr, "ball_h4_xpm", nullptr},
    {"cat_r0_xpm", nullptr, "cat_h0_xpm", nullptr},
    {"cat_r1_xpm", nullptr, "cat_h1_xpm", nullptr},
    {"cat_r2_xpm", nullptr, "cat_h2_xpm", nullptr},
    {"cat_r3_xpm", nullptr, "cat_h3_xpm", nullptr},
    {"cat_r4_xpm", nullptr, "cat_h4_xpm", nullptr},
    {"star_r0_xpm", nullptr, "star_h0_xpm", nullptr},
    {"star_r1_xpm", nullptr, "star_h1_xpm", nullptr},
    {"star_r2_xpm", nullptr, "star_h2_xpm", nullptr},
    {"star_r3_xpm", nullptr, "star_h3_xpm", nullptr},
    {"star_r4_xpm", nullptr, "star_h4_xpm", nullptr},
    {"skeleton_xpm", "skeleton_mask_xpm", "skeleton_r_xpm", "skeleton_rmask_xpm"},
};

// Styles 16 to 30; the five user styles 31 to 35 repeat style 29.
const PlainLook kPlain[15] = {
    {{255, 255, 255}, {0, 0, 0}, {255, 0, 0}, 9, 7, 6},
    {{255, 255, 255}, {0, 0, 0}, {130, 255, 0}, 9, 7, 6},
    {{255, 255, 255}, {0, 0, 0}, {0, 130, 255}, 9, 7, 6},
    {{255, 255, 255}, {0, 0, 0}, {130, 0, 255}, 9, 7, 6},
    {{255, 255, 255}, {0, 0, 0}, {255, 130, 0}, 9, 7, 6},
    {{255, 0, 0}, {0, 0, 0}, {0, 0, 0}, 8, 6, 4},
    {{255, 0, 0}, {0, 0, 0}, {0, 255, 0}, 8, 6, 4},
    {{255, 0, 0}, {0, 0, 0}, {0, 0, 255}, 8, 6, 4},
    {{255, 0, 0}, {0, 0, 0}, {255, 0, 0}, 8, 6, 4},
    {{255, 0, 0}, {0, 0, 0}, {0, 128, 128}, 8, 6, 4},
    {{200, 255, 200}, {120, 255, 120}, {255, 255, 0}, 9, 7, 5},
    {{200, 255, 200}, {120, 255, 120}, {0, 255, 255}, 9, 7, 5},
    {{200, 255, 200}, {120, 255, 120}, {255, 130, 180}, 9, 7, 5},
    {{200, 255, 200}, {120, 255, 120}, {130, 180, 255}, 9, 7, 5},
    {{200, 255, 200}, {120, 255, 120}, {130, 250, 180}, 9, 7, 5},
};
// 16 strips, 15 plain looks and the 5 user styles must add up to the style count; adding a row to
// either table without adjusting the rest stops the build.
static_assert(std::size(kStrips) + std::size(kPlain) + 5 == PtBmp::kStyles);

PointStrip loadStrip(const char* name, const char* maskName) {
    wxImage picture = pictures::Image(name);
    return MakePointStrip(picture, maskName ? pictures::Image(maskName) : picture);
}

}  // namespace

// False leaves *names untouched, which lets LoadData go on to try the plain styles with the same
// index.
bool PointStyleStrips(int index, PointStripNames* names) {
    if (index < 0 || index >= int(std::size(kStrips))) return false;
    *names = kStrips[index];
    return true;
}

bool PointStylePlain(int index, PlainLook* look) {
    const int first = int(std::size(kStrips));
    // Index 31 gives 31 - 16 = 15, past the table's end, so it takes entry 13, the row of style
    // 29.
    if (index < first || index >= PtBmp::kStyles) return false;
    *look = kPlain[index - first < int(std::size(kPlain)) ? index - first : 13];
    return true;
}

// Cuts a horizontal strip into square frames whose side is the strip's height. A missing picture
// or a mask of another size yields a strip without frames, because the mask is read with the
// picture's own dimensions.
PointStrip MakePointStrip(const wxImage& picture, const wxImage& maskSource) {
    PointStrip s;
    if (!picture.IsOk() || !maskSource.IsOk() || picture.GetSize() != maskSource.GetSize()) return s;
    const int side = picture.GetHeight();
    if (side <= 0) return s;
    // Width and height are set before the loop, as FrameCount is asked of the strip itself.
    s.width = picture.GetWidth();
    s.height = side;
    const unsigned char* mask = maskSource.GetData();
    for (int k = 0; k < s.FrameCount(); k++) {
        // Drawn with an alpha channel rather than a mask: the same pixels show,
        // at a third of the cost per point.
        wxImage frame = picture.GetSubImage(wxRect(k * side, 0, side, side));
        // Any mask colour that came with the picture is dropped first, so that transparency comes
        // from maskSource alone; SetAlpha then needs the channel InitAlpha creates.
        frame.SetMask(false);
        frame.InitAlpha();
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++) {
                // Three bytes per pixel, with rows as long as the whole strip: for side 20, width
                // 60, frame 1, x 3 and y 2, the pixel is 2 * 60 + 20 + 3 = 143, at byte 429. One
                // non-zero channel is enough to make it opaque.
                const unsigned char* m = mask + 3 * (y * s.width + k * side + x);
                frame.SetAlpha(x, y, (m[0] | m[1] | m[2]) ? 255 : 0);
            }
        s.frames.emplace_back(wxBitmap(frame));
    }
    return s;
}

// The slot's previous strips or plain look may remain after a switch between kinds, so readers
// must go by hasPicture.
void PtBmp::LoadData(int index) {
    PointStripNames names;
    if (PointStyleStrips(index, &names)) {
        fadeStrip = loadStrip(names.fade, names.fadeMask);
        selStrip = loadStrip(names.selection, names.selectionMask);
        hasPicture = true;
    } else if (PointStylePlain(index, &plain)) {
        hasPicture = false;
    } else {
        // An index in neither range leaves the slot as it was, including its style number.
        return;
    }
    style = index;
}
