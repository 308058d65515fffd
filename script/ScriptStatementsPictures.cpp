#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/Prompt.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"
#include "model/PictureFiles.h"
#include "model/TextValues.h"
#include "script/ScriptStatements.h"

// Pictures and brackets. A picture that cannot be had is no error: only its
// statement goes, and the reading tells it at the end. A picture that the
// pictures' budget has no room for is kept unshown, and told at the end in a
// message of its own: it reads fine.

namespace {

// Whether the statement carries the option word from argument from on.
bool hasOption(const ScriptStatement& st, size_t from, const char* word) {
    for (size_t i = from; i < st.args.size(); i++)
        if (st.args[i] == word) return true;
    return false;
}

bool startsWith(const std::string& word, const char* head) { return word.compare(0, std::strlen(head), head) == 0; }

// Pixels as the C conversion floors them, held where sums of them stay ints.
int floorPixels(const std::string& arg) { return static_cast<int>(std::clamp(std::floor(ScriptReal(arg)), -1e9, 1e9)); }

int leftOut(ScriptStatement& st, const std::string& path) {
    st.reading->picturesLeftOut.emplace_back(st.number, path);
    return STATEMENT_DROPPED;
}

const wxImage* decodedBefore(const ScriptStatement& st, const std::string& full) {
    for (const auto& [path, image] : st.reading->decoded)
        if (path == full) return &image;
    return nullptr;
}

// Tells the child how many pictures were read so far, of how many.
void showReading(const ScriptReading& reading) {
    if (reading.busy) ShowPicturesRead(*reading.busy, reading.picturesRead, reading.picturesToRead);
}

// The picture of the file at full, decoded within what the pictures' budget has left.
PictureLoad loadPicture(ScriptStatement& st, const std::string& full, wxImage& image) {
    if (const wxImage* before = decodedBefore(st, full)) {
        image = *before;
        return PictureLoad::Loaded;
    }
    return LoadPictureFile(full, image, st.canvas->PictureBytesLeft());
}

}  // namespace

int Statement_Image(ScriptStatement& st) {
    if (st.args.size() < 5) return StatementFails(st);
    MyCanvas* c = st.canvas;
    const std::string written = hasOption(st, 5, TextEscapesOption) ? UnescapeTextFromScript(st.args[0]) : st.args[0];
    std::string full = ResolvePicturePath(c->DocumentFolder(), written);
    wxImage image;
    showReading(*st.reading);
    PictureLoad loaded = loadPicture(st, full, image);
    st.reading->picturesRead++;
    if (loaded == PictureLoad::Unreadable) {
        // The path is the document's: shown and logged, never a format.
        full = ChoosePictureFile(c, "Choose " + written, std::string(), c->DocumentFolder());
        if (full.empty()) return leftOut(st, written);
        c->WriteLogFile("const_src2cns : fullpath=" + full + "\n");
        loaded = loadPicture(st, full, image);
    } else {
        c->WriteLogFile("const_src2cns : var[0]=" + written + "\n");
    }
    if (loaded != PictureLoad::Loaded) {
        c->WriteLogFile("const_src2cns : failed to load imagefile.\n");
        if (loaded != PictureLoad::TooLarge) return leftOut(st, written);
        image = wxImage();
    }

    // A picture the budget has no room for stays in the document unshown,
    // so that saving it again loses nothing.
    GConst* s = nullptr;
    GImage* im = c->PlaceImage(full, image, floorPixels(st.args[1]), floorPixels(st.args[2]), floorPixels(st.args[3]),
                               floorPixels(st.args[4]), &s);
    if (!im) return StatementPoolFull(st);
    c->curConst = s;
    if (hasOption(st, 5, "invisible")) im->invisible = true;
    if (!im->loaded) {
        st.reading->picturesTooLarge.emplace_back(st.number, written);
    } else if (!decodedBefore(st, full)) {
        st.reading->decoded.emplace_back(full, image);
    }
    return STATEMENT_DONE;
}

int Statement_Bracket(ScriptStatement& st) {
    if (st.args.size() < 6) return StatementFails(st);
    GPoint* p1 = ArgPoint(st, 0);
    GPoint* p2 = ArgPoint(st, 1);
    if (!p1 || !p2) return StatementFails(st);
    MyCanvas* c = st.canvas;
    GBracket* b = c->NewBracket(p1, p2);
    GConst* s = b ? c->NewConst(CONST_BRACKET) : nullptr;
    if (!s) {
        if (b) b->inuse = false;
        return StatementPoolFull(st);
    }
    s->PInput1 = p1;
    s->PInput2 = p2;
    s->BracketOutput = b;
    b->name = st.name;
    b->height = ScriptReal(st.args[2]);
    b->red = ScriptInt(st.args[3]);
    b->green = ScriptInt(st.args[4]);
    b->blue = ScriptInt(st.args[5]);
    b->invisible = false;
    c->curConst = s;
    c->WriteConst(s);
    c->AssignBracket(b);

    const bool escaped = hasOption(st, 6, TextEscapesOption);
    for (size_t i = 6; i < st.args.size(); i++) {
        const std::string& w = st.args[i];
        if (w == "invisible") {
            b->invisible = true;
        } else if (startsWith(w, "caption:")) {
            b->caption = escaped ? UnescapeTextFromScript(w.substr(8)) : w.substr(8);
            b->kind = -1;
        } else if (startsWith(w, "design:")) {
            b->kind = ScriptInt(w.substr(7));
        } else if (startsWith(w, "height:")) {
            b->height = ScriptReal(w.substr(7));
        }
    }
    return STATEMENT_DONE;
}

namespace {

void tellPictures(const char* head, const std::vector<std::pair<int, std::string>>& pictures) {
    if (pictures.empty()) return;
    std::vector<std::string> lines;
    for (const auto& [number, path] : pictures) {
        char line[32];
        std::snprintf(line, sizeof line, "line %d : ", number);
        lines.push_back(line + path);
    }
    Prompts().Message(MessageWithList(head, lines), "Image");
}

}  // namespace

void TellPicturesLeftOut(const ScriptReading& reading) {
    tellPictures(PicturesLeftOut, reading.picturesLeftOut);
    tellPictures(PicturesTooLarge, reading.picturesTooLarge);
}
