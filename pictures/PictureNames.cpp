// The names by which the toolbar and the backgrounds find their pictures; the
// picture maker reads them too, so both agree on every name.

#include "pictures/Pictures.h"

#include <iterator>

namespace pictures {

const char* ToolbarPictureName(int index) {
    static const char* const names[] = {
        "filenew_xpm",       "fileopen_xpm",     "filesave_xpm",      "fileprint_xpm",
        "modemove_xpm",      "modespoint_xpm",   "modemline_xpm",     "modepara_xpm",
        "modeperp_xpm",      "modemid_xpm",      "modemcircle_xpm",   "modebisector_xpm",
        "modeselect_xpm",    "modemeet_xpm",     "modegraph_xpm",     "modeclipping_xpm",
        "modeinvisible_xpm", "modeaxis_xpm",     "modetangent_xpm",   "modetext_xpm",
        "modecompass_xpm",   "modeundo_xpm",     "moderedo_xpm",      "modeorbit_xpm",
        "modecircleby3_xpm", "modeangle_xpm",    "modelinewithangle_xpm", "modeeraser_xpm",
        "modeimage_xpm",     "modebracket_xpm",  "zoomin_xpm",        "zoomout_xpm",
        "property_xpm",
    };
    return index >= 0 && index < int(std::size(names)) ? names[index] : nullptr;
}

const char* BackgroundTileName(int index) {
    static const char* const names[] = {
        "bg_qv1_xpm", "bg_qv2_xpm", "bg_qv3_xpm", "bg_cat_xpm", "bg_star_xpm",
        "bg_skeleton_xpm", nullptr, nullptr, "bg_pastel_xpm",
    };
    return index >= 0 && index < int(std::size(names)) ? names[index] : nullptr;
}

}  // namespace pictures
