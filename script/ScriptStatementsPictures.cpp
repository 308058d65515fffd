#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/Prompt.h"
#include "base/TextCodec.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"
#include "model/PictureFiles.h"
#include "model/TextValues.h"
#include "script/ScriptStatements.h"

// Pictures and brackets. A picture that cannot be had is no error: it stays
// in the document unshown, so that saving it again loses nothing, and the
// reading tells why at the end, a message for each reason.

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

// Tells the child how many pictures were read so far, of how many.
void showReading(const ScriptReading& reading) {
    if (reading.busy) ShowPicturesRead(*reading.busy, reading.picturesRead, reading.picturesToRead);
}

// The picture of the file at file (the file system's bytes), decoded within
// what the pictures' budget has left; keptAs the name it is best kept by.
PictureLoad loadPicture(ScriptStatement& st, const std::string& file, wxImage& image, std::string& keptAs) {
    return LoadPictureAt(file, image, st.canvas->PictureBytesLeft(), &st.reading->pictureFiles, &keptAs);
}

// The file the child finds in place of the path written, asked once a
// reading; its path is "" when the child did not choose one.
ChosenPicture chooseInstead(ScriptStatement& st, const std::string& written) {
    const auto before = st.reading->chosenFor.find(written);
    if (before != st.reading->chosenFor.end()) return before->second;
    MyCanvas* c = st.canvas;
    // The path is the document's: shown and logged, never a format.
    const ChosenPicture chosen = ChoosePictureFile(c, "Choose " + written, std::string(), c->DocumentFolder());
    st.reading->chosenFor[written] = chosen;
    if (!chosen.path.empty()) c->WriteLogFile("const_src2cns : fullpath=" + chosen.path + "\n");
    return chosen;
}

std::string statementAndPath(int number, const std::string& path) {
    char line[32];
    std::snprintf(line, sizeof line, "line %d : ", number);
    return line + path;
}

}  // namespace

int Statement_Image(ScriptStatement& st) {
    if (st.args.size() < 5) return StatementFails(st);
    MyCanvas* c = st.canvas;
    const std::string written = hasOption(st, 5, TextEscapesOption) ? UnescapeTextFromScript(st.args[0]) : st.args[0];
    std::string full = ResolvePicturePath(c->DocumentFolder(), written);
    // Found from the folder the document really lies in, whose name the
    // model may not hold.
    std::string file = ResolvePicturePath(c->DocumentDirectory(), PathFromModel(written));
    std::string readName = written;
    std::string keptAs = file;
    wxImage image;
    showReading(*st.reading);
    // Typed with a letter code page 932 lacks, the name holds a mark in its
    // place, and any file it finds is another.
    const std::map<std::string, std::string>* typedNames = st.reading->typedNames;
    const auto typed = typedNames ? typedNames->find(written) : std::map<std::string, std::string>::const_iterator();
    if (typedNames && typed != typedNames->end()) {
        // The line is refused: a picture kept by the mark would be saved by
        // a name no one typed, which may be another file's.
        st.reading->picturesRead++;
        c->WriteLogFile("const_src2cns : var[0]=" + written + "\n");
        c->WriteLogFile("const_src2cns : failed to load imagefile.\n");
        st.reading->picturesNotShown.NoteUnnamable(statementAndPath(st.number, PathForMessage(typed->second)));
        return STATEMENT_DROPPED;
    }
    PictureLoad loaded = loadPicture(st, file, image, keptAs);
    if (loaded == PictureLoad::Unreadable && st.reading->keptFiles) {
        const auto kept = st.reading->keptFiles->find(written);
        if (kept != st.reading->keptFiles->end()) {
            file = kept->second;
            loaded = loadPicture(st, file, image, keptAs);
        }
    }
    st.reading->picturesRead++;
    // A file chosen whose name, or its folder's, the document cannot write
    // is not used; what is written stays, and the child is told why.
    bool unnamable = false;
    // How the message names the picture: by the name written, unless the
    // name whose letters are lacking is the file chosen.
    std::string shown = written;
    if (loaded == PictureLoad::Unreadable) {
        // A reading stopped asks nothing more.
        const ChosenPicture chosen = BusyWorkCancelled() ? ChosenPicture() : chooseInstead(st, written);
        if (BusyWorkCancelled()) loaded = PictureLoad::Cancelled;
        unnamable = chosen.unnamable;
        if (unnamable) shown = PathForMessage(chosen.file);
        if (!chosen.path.empty() && !chosen.unnamable) {
            std::string chosenKept;
            loaded = loadPicture(st, chosen.file, image, chosenKept);
            // A file that is no picture either leaves the document as it was.
            if (loaded == PictureLoad::Loaded || loaded == PictureLoad::TooLarge) {
                full = readName = chosen.path;
                keptAs = chosenKept;
            }
        }
    } else {
        c->WriteLogFile("const_src2cns : var[0]=" + written + "\n");
    }
    if (loaded != PictureLoad::Loaded) {
        c->WriteLogFile("const_src2cns : failed to load imagefile.\n");
        image = wxImage();
    }

    GConst* s = nullptr;
    GImage* im = c->PlaceImage(full, image, floorPixels(st.args[1]), floorPixels(st.args[2]), floorPixels(st.args[3]),
                               floorPixels(st.args[4]), &s);
    if (!im) return StatementPoolFull(st);
    im->file = keptAs;
    im->readName = readName;
    c->curConst = s;
    if (hasOption(st, 5, "invisible")) im->invisible = true;
    // Decoded, but with no room left for its bitmap, it is too large too,
    // and its decoded picture is given back now rather than at the end.
    if (!im->loaded) {
        if (loaded == PictureLoad::Loaded && !c->HoldsPictureImage(image)) st.reading->pictureFiles.Forget(image);
        const std::string name = statementAndPath(st.number, shown);
        if (unnamable && loaded == PictureLoad::Unreadable)
            st.reading->picturesNotShown.NoteUnnamable(name);
        else
            st.reading->picturesNotShown.Note(loaded == PictureLoad::Loaded ? PictureLoad::TooLarge : loaded, name);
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

