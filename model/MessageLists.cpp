// Messages that list names or lines show a few and count the rest: a box
// with a line per name would grow past the screen, its button with it.

#include <algorithm>
#include <cstdio>

#include "model/Messages.h"

std::string MessageWithList(const std::string& head, const std::vector<std::string>& lines) {
    std::string text = head;
    const size_t shown = std::min(lines.size(), kListedLines);
    for (size_t i = 0; i < shown; i++) text += "\n" + lines[i];
    if (shown < lines.size()) {
        char more[64];
        std::snprintf(more, sizeof more, MoreLines, static_cast<int>(lines.size() - shown));
        text += "\n";
        text += more;
    }
    return text;
}
