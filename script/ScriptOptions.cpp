/*
 * Applies the option words of a parsed script statement to the object or step that the statement
 * made. Each reader walks the arguments from index from and compares them word by word; a word it
 * does not know is skipped without an error, and of words that set the same field the last one
 * wins. Apart from ReadEffectOptions, which first sets its defaults, the readers write only what a
 * word asks for, so the values the object already had remain. Points go through pointOption, which
 * ReadPointOptions and ReadMeetOptions share.
 */
#include <cstring>

#include "model/MyCanvas.h"
#include "model/TextValues.h"
#include "script/ScriptStatements.h"

namespace {

// "color2" to "color5" give style slots 1 to 4; -1 for any other word.
int colorSlot(const std::string& word) {
    // The length test comes first, so word[5] exists and "color23" is refused; "color3" gives '3'
    // - '1' = 2.
    if (word.size() == 6 && word.compare(0, 5, "color") == 0 && word[5] >= '2' && word[5] <= '5')
        return word[5] - '1';
    return -1;
}

// compare stops at the end of a word shorter than head, which then simply does not match.
bool startsWith(const std::string& word, const char* head) { return word.compare(0, std::strlen(head), head) == 0; }

// The point options shared by every point statement. Returns true when the
// word was one of them; value words out of range are taken as matched.
bool pointOption(const std::string& w, GPoint* p, bool outOfRangeDefaults) {
    if (w == "invisible") {
        p->invisible = true;
        return true;
    }
    int slot = colorSlot(w);
    if (slot >= 0) {
        p->style = slot;
        return true;
    }
    if (startsWith(w, "fontsize")) {
        // With outOfRangeDefaults "fontsize120" sets 14; without it the point keeps the size it
        // had.
        int size = ScriptInt(w.substr(8));
        if (size >= 7 && size <= 100)
            p->labelSize = size;
        else if (outOfRangeDefaults)
            p->labelSize = 14;
        return true;
    }
    if (startsWith(w, "nametheta")) {
        double theta = ScriptReal(w.substr(9));
        // The bounds lie just inside a full turn either way, so 6.283 is already out of range. A
        // value that is no number fails both comparisons and is treated the same.
        if (theta >= -6.28 && theta <= 6.28)
            p->nametheta = theta;
        else if (outOfRangeDefaults)
            p->nametheta = 0.0;
        return true;
    }
    return false;
}

}  // namespace

void ReadPointOptions(const ScriptStatement& st, size_t from, GPoint* p) {
    // Passing false means a size or angle out of range leaves the point unchanged.
    for (size_t i = from; i < st.args.size(); i++) pointOption(st.args[i], p, false);
}

// For a line "clipping" sets segment; ReadCircleOptions gives the same word the meaning of an arc.
void ReadLineOptions(const ScriptStatement& st, size_t from, GLine* l) {
    for (size_t i = from; i < st.args.size(); i++) {
        const std::string& w = st.args[i];
        int slot = colorSlot(w);
        if (w == "clipping")
            l->segment = true;
        else if (w == "invisible")
            l->invisible = true;
        else if (slot >= 0)
            l->style = slot;
    }
}

void ReadCircleOptions(const ScriptStatement& st, size_t from, GCircle* c) {
    for (size_t i = from; i < st.args.size(); i++) {
        const std::string& w = st.args[i];
        int slot = colorSlot(w);
        if (w == "clipping")
            c->arc = true;
        else if (w == "invisible")
            c->invisible = true;
        else if (slot >= 0)
            c->style = slot;
    }
}

// Reads the options of a point made as an intersection: the shared point words, and "not" with a
// point's name directly behind it, so "notP" looks up P.
void ReadMeetOptions(const ScriptStatement& st, size_t from, GConst* step, GPoint* p, bool outOfRangeDefaults) {
    for (size_t i = from; i < st.args.size(); i++) {
        const std::string& w = st.args[i];
        if (w == "invisible" || colorSlot(w) >= 0) {
            pointOption(w, p, outOfRangeDefaults);
        } else if (startsWith(w, "not")) {
            // The other intersection point; a name of nothing, of another
            // kind or of this point itself leaves none.
            GPoint* other = NamedPoint(st, w.substr(3));
            // Assigned for each "not" word, so a later one that names no usable point also clears
            // what an earlier one had set.
            step->PInput1 = other != p ? other : nullptr;
        } else {
            pointOption(w, p, outOfRangeDefaults);
        }
    }
}

void ReadEffectOptions(const std::vector<std::string>& args, size_t from, GConst* step) {
    struct Word {
        const char* word;
        int GConst::*field;
        int value;
    };
    // Each row ties a word to the field it sets and the value it stores. Words of one field
    // exclude each other by order: "left" followed by "right" ends with direction 1.
    static const Word kWords[] = {
        {"withClick", &GConst::click, 1},     {"immediately", &GConst::click, 0}, {"fade", &GConst::direction, 0},
        {"right", &GConst::direction, 1},     {"left", &GConst::direction, 2},    {"top", &GConst::direction, 3},
        {"bottom", &GConst::direction, 4},    {"in", &GConst::inout, 0},          {"out", &GConst::inout, 1},
        {"noEffect", &GConst::effect, 0},     {"withEffect", &GConst::effect, 1},
    };
    // The defaults are those of "withClick", "fade", "in" and "noEffect". They are set on every
    // call, so a statement without option words still leaves all four fields defined.
    step->click = 1;
    step->direction = 0;
    step->inout = 0;
    step->effect = 0;
    for (size_t i = from; i < args.size(); i++)
        for (const Word& w : kWords)
            if (args[i] == w.word) step->*w.field = w.value;
}

// Curves know only "invisible" and the colour words; "clipping" is skipped here.
void ReadCurveOptions(const ScriptStatement& st, size_t from, GParaCurve* k) {
    for (size_t i = from; i < st.args.size(); i++) {
        const std::string& w = st.args[i];
        int slot = colorSlot(w);
        if (w == "invisible")
            k->invisible = true;
        else if (slot >= 0)
            k->style = slot;
    }
}

void ReadTextOptions(const ScriptStatement& st, size_t from, GText* t) {
    // Indexed by argument position: arguments 4, 5 and 6 are red, green and blue, so "128" at
    // index 5 sets green. The named words are tested first, so "center" in one of those places
    // sets its flag and leaves that component alone.
    int* const colour[3] = {&t->red, &t->green, &t->blue};
    for (size_t i = from; i < st.args.size(); i++) {
        const std::string& w = st.args[i];
        if (w == "invisible")
            t->invisible = true;
        else if (w == "center")
            t->centred = true;
        else if (w == TextEscapesOption)
            continue;  // tells how the text was written, nothing about the text element
        else if (i >= 4 && i <= 6)
            *colour[i - 4] = ScriptInt(w);
    }
}

// Values here carry their own heads, so unlike a text's colour they may stand in any order. A
// value outside its range is dropped and the angle keeps what it had.
void ReadAngleOptions(const ScriptStatement& st, size_t from, GAngle* a) {
    for (size_t i = from; i < st.args.size(); i++) {
        const std::string& w = st.args[i];
        if (w == "invisible") {
            a->invisible = true;
        } else if (startsWith(w, "design:")) {
            // The design is an angle style slot; another value would index no style.
            int design = ScriptInt(w.substr(7));
            if (design >= 0 && design <= 4) a->style = design;
        } else if (startsWith(w, "size:")) {
            int size = ScriptInt(w.substr(5));
            // "size:20" and "size:100" are both accepted, while "size:10" changes nothing.
            if (size >= 20 && size <= 100) a->size = size;
        } else if (startsWith(w, "R:") || startsWith(w, "G:") || startsWith(w, "B:")) {
            // The three heads are all two characters long, so one cut serves them and the first
            // letter then picks the component.
            int value = ScriptInt(w.substr(2));
            if (value < 0 || value > 255) continue;
            if (w[0] == 'R')
                a->red = value;
            else if (w[0] == 'G')
                a->green = value;
            else
                a->blue = value;
        }
    }
}
