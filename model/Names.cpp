#include <unordered_set>

#include "model/ByteString.h"
#include "model/MyCanvas.h"

namespace {

bool isUpperToY(unsigned char c) { return c >= 'A' && c <= 'Y'; }
bool isLowerToY(unsigned char c) { return c >= 'a' && c <= 'y'; }

template <class T>
bool listHolds(const T* head, const std::string& name, const GObject* except) {
    for (const T* o = head; o; o = o->next)
        if (o != except && mStrcmp(o->name, name)) return true;
    return false;
}

// A counter can only meet a cycle of used names after wrapping a byte, and
// every such cycle is far longer than the names a sheet can hold; this bound
// only makes sure a broken counter cannot hang the program.
const int kMaxAdvances = 100000;

}  // namespace

int MyCanvas::next_name_sub(std::string& s) {
    if (s == "ZZZ") {
        s = "A";
        return 0;
    }
    if (s == "zzz") {
        s = "a";
        return 0;
    }
    if (s == "SZZ") {
        s = "TA";
        return 0;
    }
    if (s.empty()) return 1;

    if (s.size() == 1) {
        unsigned char c = static_cast<unsigned char>(s[0]);
        if (isUpperToY(c) || isLowerToY(c)) {
            s[0] = static_cast<char>(c + 1);
            return 0;
        }
        if (c == 'Z') {
            s = "AA";
            return 0;
        }
        if (c == 'z') {
            s = "aa";
            return 0;
        }
        return 1;
    }

    size_t last = s.size() - 1;
    unsigned char c = static_cast<unsigned char>(s[last]);
    // The byte before the last steps on with no carry further left, so the
    // length never changes: after Z comes [, after z comes {.
    auto carry = [&s, last](char reset) {
        s[last] = reset;
        s[last - 1] = static_cast<char>(static_cast<unsigned char>(s[last - 1]) + 1);
    };
    if ((c >= '0' && c <= '8') || isUpperToY(c) || isLowerToY(c)) {
        s[last] = static_cast<char>(c + 1);
    } else if (c == '9') {
        carry('0');
    } else if (c == 'Z') {
        carry('A');
    } else if (c == 'z') {
        carry('a');
    } else {
        return 1;
    }
    return 0;
}

int MyCanvas::next_name(std::string& counter) {
    for (int i = 0; i < kMaxAdvances; i++) {
        if (next_name_sub(counter) == 1) return 1;
        GConst* found = nullptr;
        if (!FindNameFromCns(cnHead, counter, &found)) return 0;
    }
    return 1;
}

void MyCanvas::ResetAllName() {
    // The names in use are gathered once: advancing each counter against the
    // whole list for every name it passes would cost names times steps.
    // Names compare as C strings, as every name lookup does.
    std::unordered_set<std::string> used;
    for (GConst* s = cnHead; s; s = s->next) {
        const GObject* outputs[7];
        NamedOutputs(s, outputs);
        for (const GObject* o : outputs)
            if (o) used.insert(o->name.c_str());
    }
    static const char* const seeds[8] = {"ZZZ", "zzz", "C0", "x0", "SZZ", "ag0", "im0", "br0"};
    for (int i = 0; i < 8; i++) {
        std::string& counter = nextName[i];
        counter = seeds[i];
        for (int k = 0; k < kMaxAdvances; k++)
            if (next_name_sub(counter) == 1 || used.count(counter.c_str()) == 0) break;
    }
}

void MyCanvas::GiveName(GObject* o, std::string& counter) {
    if (!o) return;
    o->name = counter;
    next_name(counter);
}

void MyCanvas::SetPointName(GPoint* p) {
    if (!p) return;
    GiveName(p, nextName[NAME_POINT]);
    p->labelSize = labelSize;
    p->nametheta = 0.0;
}

void MyCanvas::SetCircleName(GCircle* c) { GiveName(c, nextName[NAME_CIRCLE]); }

void MyCanvas::SetBracketName(GBracket* b) { GiveName(b, nextName[NAME_BRACKET]); }

bool MyCanvas::NameTaken(const std::string& name, const GObject* except) const {
    // Undone steps' objects wait hidden in these lists, and redo brings them back.
    return listHolds(ptHead, name, except) || listHolds(lnHead, name, except) || listHolds(ccHead, name, except) ||
           listHolds(pcHead, name, except) || listHolds(txHead, name, except) || listHolds(agHead, name, except) ||
           listHolds(imHead, name, except) || listHolds(brHead, name, except);
}

void MyCanvas::SkipTakenNames() {
    for (std::string& counter : nextName) {
        GConst* found = nullptr;
        if (FindNameFromCns(cnHead, counter, &found)) next_name(counter);
    }
}
