#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cctype>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/TextCodec.h"
#include "gui/ScriptTestSupport.h"
#include "model/GCalculation.h"
#include "model/Messages.h"
#include "script/StatementCut.h"
#include "script/StatementTable.h"
#include "support/CanvasFixture.h"
#include "support/Pictures.h"

#if defined(__SANITIZE_ADDRESS__)
#define SCRIPT_ROBUSTNESS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SCRIPT_ROBUSTNESS_ASAN 1
#endif
#endif
#ifdef SCRIPT_ROBUSTNESS_ASAN
#include <sanitizer/asan_interface.h>
#endif

// Broken documents, made by mutating a valid one, must each give one clear
// message or a clean read, and must leave the canvas whole.

using namespace scripttest;
using ScriptRobustness = CanvasFixture;

namespace {

// Every statement the reader builds, over four sheets (the third empty);
// texts hold double-byte characters whose second byte is a backslash. The
// pictures lie beside the document (kPicture, drawn by the test).
const std::string kModes =
    "void SetPtMode(0,1,2,3,4);\r\nvoid SetLnMode(0,1,2,3,4);\r\nvoid SetBgMode(0);\r\n"
    "void SetPointTextColor(0,0,0);\r\nvoid WindowSize(950,600);\r\n";
const std::string kNihon = "\x93\xfa\x96\x7b\x95\x5c\x83\x5c";  // 日本表ソ
const std::string kDesu = "\x82\xc5\x82\xb7";                  // です
const char* const kPicture = "pic.png";

const std::string kRichDocument =
    "//Sheet 0;\r\n" + kModes +
    "point A=Pt(0,0,fontsize7);\r\npoint B=Pt(4,0,color2,nametheta1.5707963);\r\n"
    "point C=Pt(0.5,3,invisible);\r\npoint N=Pt(1,5,fontsize100,color5);\r\n"
    "line a=Join(A,B,clipping,color3);\r\nline b=Join(N,C,invisible);\r\n"
    "point D=PtOnLine(B,A,0.25,0.75,color4);\r\npoint G=Meet(a,b,nametheta-1);\r\n"
    "line p=Parallel(a,C);\r\nline q=Perp(a,C,clipping);\r\n"
    "point E=PtOnParallel(a,C,2);\r\npoint F=PtOnPerp(a,C,-1.5,invisible);\r\npoint M=Mid(A,N);\r\n"
    "point R=Pt(1,0);\r\ncircle c=Circle(A,R,clipping,color2);\r\npoint P=PtOnCircle(c,0.7);\r\n"
    "point Q1=MeetCircleAndLine(c,a,1,0,0,0);\r\npoint Q2=MeetCircleAndLine(c,a,-1,0,0,0,notQ1,fontsize30);\r\n"
    "point S=Pt(1.5,0.2);\r\ncircle d=Circle(S,A,invisible);\r\n"
    "point T1=Meet2Circles(c,d,0.2,0,0.9,0);\r\npoint T2=Meet2Circles(c,d,0.2,0,-0.9,0,notT1,color3);\r\n"
    "line s=Bisector(a,b,1);\r\nline t=3PBisector(B,A,N,color4);\r\n"
    "text TA=Text(" + kNihon + "\\," + kDesu + "\\n" + kNihon + ",100,50,18,255,0,0,center);\r\n"
    "image im1=Image(pic.png,10,20,30,40);image im2=Image(pic.png,-5,0,12,9,invisible);\r\n"
    "bracket br1=Bracket(A,B,0.3,1,2,3,height:0.4,design:3);bracket br2=Bracket(B,N,-0.2,0,0,0,caption:" + kNihon +
    ");\r\n"
    "void EffectPoint(A,immediately,top,out,withEffect);void EffectLine(a);void EffectText(TA,right);\r\n"
    "void Clipping(A);void Angle(1,2);void AngleByDegree(x);// a comment;\r\n"
    "//Sheet 1;\r\n" + kModes +
    "point A=Pt(0,0);point B=Pt(4,0);point C=Pt(1,3);point O=Pt(0.5,0.5);point R=Pt(1.5,0.5);\r\n"
    "line a=Join(A,B);line b=Join(A,C);line d=Join(B,C);circle c=Circle(O,R);\r\n"
    "point P=PtOnCircle(c,0.3);point M=Mid(P,C);point Q=PtOnLine(A,B,0.25,0.75);point N=Mid(Q,C);\r\n"
    "text TA=Text(a\\,b\\nline2 100% " + kNihon + ",100,50,18,255,0,0,center);\r\n"
    "text TB=Text(%s%n,10,20.25,12,0,0,0,invisible);\r\n"
    "text TC=Text(x\\sy\\cz\\b,10,20,12,0,0,0,escaped);\r\n"
    "line t1=Tangent(c,P);point T1=PtOnTangent(c,P,0.5);\r\n"
    "circle k=Compass(A,C,B,clipping,color2);point H=Orthocenter(A,B,C,fontsize24);\r\n"
    "line s1=3PBisector(B,A,C);point S1=PtOn3PBisector(B,A,C,1);\r\n"
    "line s2=Bisector(a,d,1);point S2=PtOnBisector(a,d,1,0.7);\r\n"
    "angle ag1=AngleBy3P(B,A,C,design:2,size:50,R:10,G:20,B:30);\r\n"
    "line w1=LineWithAngle(d,A,ag1,color4);point W1=PtOnLineWithAngle(d,A,ag1,0.5,invisible);\r\n"
    "line w2=LineWithAngleDegree(b,B,30);point W2=PtOnLineWithAngleDegree(b,B,30,0.7);\r\n"
    // Curves last, as every evaluation after them samples them again.
    "curve x1=Graph(sin(x),-2,2);graph x2=Graph({Ax}x+1,-5,5,invisible,color3);\r\n"
    "curve x3=ParaCurve(cos(x),2sin(x),0,6.28);\r\n"
    "point K=PtOnCurve(x1,2.5);line t2=CurveTangent(x1,K,clipping);point K2=PtOnCurveTangent(x1,K,0.3);\r\n"
    "curve o1=OrbitOnCircle(P,M,color2);curve o2=OrbitOnLine(Q,N,invisible);\r\n"
    "bracket br1=Bracket(A,C,0.3,0,0,0,caption:{br1_}\\c{ag1_}\\s,invisible,escaped);image im1=Image(pic.png,1,1,8,6);\r\n"
    "void EffectCircle(c,left,withClick);void EffectCurve(x1);void EffectAngle(ag1,bottom);void EffectText(TB);\r\n"
    "//Sheet 2;\r\n"
    "//Sheet 3;\r\n"
    "void SetPtMode(5,6,7,8,9);void SetLnMode(9,8,7,6,5);void SetBgMode(2);void SetPointTextColor(10,20,30);\r\n"
    "void WindowSize(950,600);\r\n"
    "point A=Pt(2,2);point B=Pt(3,-1);line a=Join(A,B);circle c=Circle(B,A);\r\n"
    "point Q=MeetCircleAndLine(c,a,4,0,-4,0,nametheta6.28);void Pt(7,8);\r\n";

// ---- reporting

// The document as a C++ string literal, so that a failure can be pasted
// into the regression table.
std::string Escaped(const std::string& doc) {
    static const char* const kHex = "0123456789abcdef";
    std::string out = "\"";
    bool hexEscape = false;
    for (char ch : doc) {
        unsigned char c = static_cast<unsigned char>(ch);
        bool hexDigit = std::isxdigit(c) != 0;
        if (hexEscape && hexDigit) out += "\" \"";
        hexEscape = false;
        if (c == '\\' || c == '"') {
            out += '\\';
            out += ch;
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c >= 0x20 && c < 0x7f) {
            out += ch;
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            hexEscape = true;
        }
    }
    return out + "\"";
}

// The document being read, for the last words of a crash, a sanitizer
// report or a hang, which no assertion can print.
std::mutex gNoteLock;
char gNote[1 << 20];
std::atomic<size_t> gNoteLength{0};
std::atomic<unsigned> gProgress{0};

void Note(const std::string& doc) {
    std::string text = "\nScriptRobustness: reading " + Escaped(doc) + "\n";
    std::lock_guard<std::mutex> lock(gNoteLock);
    size_t n = std::min(text.size(), sizeof gNote);
    std::memcpy(gNote, text.data(), n);
    gNoteLength = n;
    gProgress++;
}

void WriteNote() {
    ssize_t ignored = write(2, gNote, gNoteLength);
    (void)ignored;
}

extern "C" void OnFatalSignal(int sig) {
    WriteNote();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Installed for one test: the note on crashes and sanitizer reports, and a
// watchdog that names the document when one read makes no progress for a
// minute (a hang; no read takes more than a fraction of a second).
class CrashNote {
public:
    CrashNote() {
#ifdef SCRIPT_ROBUSTNESS_ASAN
        // The sanitizer keeps its own signal handlers, which report more.
        __asan_set_death_callback(WriteNote);
#else
        for (int i = 0; i < 4; i++) old_[i] = std::signal(kSignals[i], OnFatalSignal);
#endif
        watchdog_ = std::thread([this] {
            std::unique_lock<std::mutex> lock(m_);
            unsigned seen = gProgress;
            while (!done_) {
                if (cv_.wait_for(lock, std::chrono::seconds(60), [this] { return done_; })) break;
                if (gProgress == seen) {
                    WriteNote();
                    std::fputs("ScriptRobustness: no progress for a minute\n", stderr);
                    std::abort();
                }
                seen = gProgress;
            }
        });
    }
    ~CrashNote() {
        {
            std::lock_guard<std::mutex> lock(m_);
            done_ = true;
        }
        cv_.notify_all();
        watchdog_.join();
#ifdef SCRIPT_ROBUSTNESS_ASAN
        __asan_set_death_callback(nullptr);
#else
        for (int i = 0; i < 4; i++) std::signal(kSignals[i], old_[i]);
#endif
    }

private:
    static constexpr int kSignals[4] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT};
    void (*old_[4])(int) = {};
    std::thread watchdog_;
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
};

// ---- the canvas's own consistency

bool Live(const GConst* s) { return s->InUse; }
// Pictures live on the heap: listed is alive.
bool Live(const GImage*) { return true; }
template <class T>
bool Live(const T* o) {
    return o->inuse;
}

// Which sheet lists each object; the problems found, if any.
struct Census {
    std::map<const void*, int> owner;
    std::string problems;

    void Problem(const std::string& p) {
        if (problems.size() < 2000) problems += p + "; ";
    }

    template <class T>
    void List(T* head, T** tail, int sheet, const char* what) {
        T* last = nullptr;
        int n = 0;
        for (T* o = head; o; o = o->next) {
            if (++n > 2000) {
                Problem(std::string(what) + " list of sheet " + std::to_string(sheet) + " does not end");
                return;
            }
            if (!Live(o)) Problem(std::string("released ") + what + " listed in sheet " + std::to_string(sheet));
            if (!owner.emplace(o, sheet).second)
                Problem(std::string(what) + " listed twice, again in sheet " + std::to_string(sheet));
            last = o;
        }
        if (last && tail != &last->next)
            Problem(std::string(what) + " list of sheet " + std::to_string(sheet) + " has a stale tail");
    }

    // An object a step names must be listed in the step's own sheet.
    void Ref(const void* o, int sheet, const char* slot) {
        if (!o) return;
        auto it = owner.find(o);
        if (it == owner.end() || it->second != sheet)
            Problem(std::string("a step of sheet ") + std::to_string(sheet) + " names an unlisted object in " + slot);
    }
};

template <class T, size_t N>
int InUse(const T (&pool)[N]) {
    int n = 0;
    for (const T& o : pool) n += Live(&o);
    return n;
}

int CountTree(const GCalculation* n, int depth = 0) {
    if (!n || depth > GCAL_POOL_SIZE) return 0;
    return 1 + CountTree(n->left, depth + 1) + CountTree(n->right, depth + 1);
}

// Every slot in use is listed in exactly one sheet, lists end where their
// tails say, and steps, incidences and selections name only listed objects
// of their own sheet. Empty when all holds.
std::string Inconsistencies(MyCanvas* c) {
    Census k;
    if (c->sheetCount < 1 || c->sheetCount > MAX_SHEETS || c->curSheet < 0 || c->curSheet >= c->sheetCount)
        return "sheet count " + std::to_string(c->sheetCount) + ", current " + std::to_string(c->curSheet);
    c->SyncSheet();
    for (int i = 0; i < c->sheetCount; i++) {
        GSheet& s = c->sheets[i];
        k.List(s.cnHead, s.cnTail, i, "step");
        k.List(s.ptHead, s.ptTail, i, "point");
        k.List(s.lnHead, s.lnTail, i, "line");
        k.List(s.ccHead, s.ccTail, i, "circle");
        k.List(s.txHead, s.txTail, i, "text");
        k.List(s.pcHead, s.pcTail, i, "curve");
        k.List(s.agHead, s.agTail, i, "angle");
        k.List(s.brHead, s.brTail, i, "bracket");
        k.List(s.imHead, s.imTail, i, "picture");
    }
    if (!k.problems.empty()) return k.problems;

    int incidents = 0, nodes = 0;
    for (int i = 0; i < c->sheetCount; i++) {
        GSheet& s = c->sheets[i];
        for (GConst* st = s.cnHead; st; st = st->next) {
            const void* refs[] = {st->LInput1,     st->LInput2,     st->LInput3,     st->PInput1,    st->PInput2,
                                  st->PInput3,     st->CInput1,     st->CInput2,     st->CInput3,    st->CurveInput1,
                                  st->CurveInput2, st->TextInput1,  st->AngleInput1, st->LOutput,    st->POutput,
                                  st->COutput,     st->TextOutput,  st->AngleOutput, st->CurveOutput, st->BracketOutput,
                                  st->CnInput1,    st->CnInput2,    st->ImageOutput, st->target};
            for (const void* r : refs) k.Ref(r, i, c->ConstName(st->Type).c_str());
            // An effect shows an object of its own kind.
            if (st->Output_Type() == OUT_EFFECT && !EffectOutputOf(st->target, st->Type))
                k.Problem("an effect of sheet " + std::to_string(i) + " shows nothing");
        }
        auto incidences = [&](GIncident* head) {
            int n = 0;
            for (GIncident* r = head; r && n <= MAX_INCIDENTS; r = r->next, n++) {
                if (!r->inuse) k.Problem("a released incidence is listed");
                k.Ref(r->point, i, "an incidence");
            }
            incidents += n;
        };
        for (GLine* l = s.lnHead; l; l = l->next) incidences(l->icHead);
        for (GCircle* cc = s.ccHead; cc; cc = cc->next) incidences(cc->icHead);
        for (GParaCurve* pc = s.pcHead; pc; pc = pc->next) nodes += CountTree(pc->calc1) + CountTree(pc->calc2);
    }

    int listed[8] = {};
    auto count = [&](const void* lo, const void* hi) {
        int n = 0;
        for (const auto& o : k.owner) {
            auto at = reinterpret_cast<uintptr_t>(o.first);
            n += at >= reinterpret_cast<uintptr_t>(lo) && at < reinterpret_cast<uintptr_t>(hi);
        }
        return n;
    };
    listed[0] = count(c->points, c->points + MAX_POINTS);
    listed[1] = count(c->lines, c->lines + MAX_LINES);
    listed[2] = count(c->circles, c->circles + MAX_CIRCLES);
    listed[3] = count(c->consts, c->consts + MAX_CONSTS);
    listed[4] = count(c->texts, c->texts + MAX_TEXTS);
    listed[5] = count(c->curves, c->curves + MAX_CURVES);
    listed[6] = count(c->angles, c->angles + MAX_ANGLES);
    listed[7] = count(c->brackets, c->brackets + MAX_BRACKETS);
    const int used[8] = {InUse(c->points), InUse(c->lines),  InUse(c->circles), InUse(c->consts),
                         InUse(c->texts),  InUse(c->curves), InUse(c->angles),  InUse(c->brackets)};
    static const char* const kKinds[8] = {"points", "lines", "circles", "steps", "texts", "curves", "angles", "brackets"};
    for (int i = 0; i < 8; i++)
        if (used[i] != listed[i])
            k.Problem(std::to_string(used[i]) + " " + kKinds[i] + " in use, " + std::to_string(listed[i]) + " listed");
    if (InUse(c->incidents) != incidents)
        k.Problem(std::to_string(InUse(c->incidents)) + " incidences in use, " + std::to_string(incidents) + " listed");
    if (InUse(gcalbuffer) != nodes)
        k.Problem(std::to_string(InUse(gcalbuffer)) + " formula nodes in use, " + std::to_string(nodes) + " in curves");

    auto selected = [&](const auto& sel, const char* what) {
        if (sel.count < 0 || sel.count > MAX_SELECTED) return k.Problem(std::string("selection count of ") + what);
        for (int j = 0; j < sel.count; j++) k.Ref(sel.items[j], c->curSheet, what);
    };
    selected(c->selPoints, "the point selection");
    selected(c->selLines, "the line selection");
    selected(c->selCircles, "the circle selection");
    selected(c->selCurves, "the curve selection");
    selected(c->selAngles, "the angle selection");
    selected(c->selImages, "the picture selection");
    selected(c->selBrackets, "the bracket selection");
    return k.problems;
}

// Step types and output names of every sheet: what a reading built.
std::string Signature(MyCanvas* c) {
    c->SyncSheet();
    std::string sig;
    for (int i = 0; i < c->sheetCount; i++) {
        sig += "|";
        for (GConst* s = c->sheets[i].cnHead; s; s = s->next) {
            const GObject* outs[] = {s->POutput,     s->LOutput,     s->COutput,       s->TextOutput,
                                     s->CurveOutput, s->AngleOutput, s->BracketOutput, s->ImageOutput,
                                     EffectOutputOf(s->target, s->Type)};
            sig += std::to_string(s->Type) + ":";
            for (const GObject* o : outs)
                if (o) sig += o->name;
            sig += " ";
        }
    }
    return sig;
}

// The statement number a message names: its first number.
int MessageNumber(const std::string& text) {
    size_t i = text.find_first_of("0123456789");
    return i == std::string::npos ? -1 : std::atoi(text.c_str() + i);
}

// The statements before statement number, cut as the reader cuts them.
std::string StatementsBefore(const std::string& doc, int number) {
    int pos = 0;
    std::string statement;
    for (int i = 1; i < number && GetALine(statement, doc, &pos) == 0; i++) {
    }
    return doc.substr(0, pos);
}

// The view a successful WindowSize statement zooms; put back after each
// document so that every document is read at the same scale.
struct View {
    double scale, snapRadius, snapRadius2, xmin, xmax, ytop, ybottom, worldCx, worldCy;
    int layoutW, layoutH;
    explicit View(MyCanvas* c)
        : scale(c->scale), snapRadius(c->snapRadius), snapRadius2(c->snapRadius2), xmin(c->xmin), xmax(c->xmax),
          ytop(c->ytop), ybottom(c->ybottom), worldCx(c->worldCx), worldCy(c->worldCy), layoutW(c->layoutW),
          layoutH(c->layoutH) {}
    void Restore(MyCanvas* c) const {
        c->scale = scale, c->snapRadius = snapRadius, c->snapRadius2 = snapRadius2;
        c->xmin = xmin, c->xmax = xmax, c->ytop = ytop, c->ybottom = ybottom;
        c->worldCx = worldCx, c->worldCy = worldCy, c->layoutW = layoutW, c->layoutH = layoutH;
    }
};

// What a reading told: the texts of its messages, less those naming the
// pictures it left out, which may only come last; problem is set when it
// asked anything but to find a picture.
struct Told {
    std::vector<std::string> messages;
    std::string problem;
};

bool startsWith(const std::string& text, const char* head) { return text.compare(0, std::strlen(head), head) == 0; }

Told WhatWasTold(const TestPrompter& prompts) {
    Told told;
    const auto& calls = prompts.calls;
    for (size_t i = 0; i < calls.size(); i++) {
        const TestPrompter::Call& call = calls[i];
        if (call.kind == "file" && call.caption.compare(0, 7, "Choose ") == 0) continue;
        if (call.kind != "message") {
            told.problem = "the reader asked a question: " + call.kind + " " + call.caption;
        } else if (call.caption == "Image") {
            // Every picture message comes after everything else.
            for (size_t j = i + 1; j < calls.size(); j++)
                if (calls[j].caption != "Image") told.problem = "pictures left out were told before the end";
            bool headed = false;
            for (const char* head : {PicturesNotFound, PicturesNotPictures, PicturesWantResources, PicturesTooLarge,
                                     PicturesTooSlow, PicturesUnanswered, DecoderNotStarted})
                headed = headed || startsWith(call.text, head);
            if (!headed) told.problem = "a picture message without its head";
        } else {
            told.messages.push_back(call.text);
        }
    }
    return told;
}

// Reads doc as File > Open does and checks everything the reader promises
// about a document, valid or not; original and its written form must read
// back afterwards. Empty when all holds.
std::string CheckDocument(MyCanvas* c, TestPrompter& prompts, const std::string& doc, const std::string& original,
                          const std::string& originalWritten) {
    Note(doc);
    prompts.calls.clear();
    int r = Read(c, doc);
    if (r != 0 && r != 1) return "the reader returned " + std::to_string(r);
    const Told told = WhatWasTold(prompts);
    if (!told.problem.empty()) return told.problem;
    if (r == 1 && !told.messages.empty()) return "a complete read showed \"" + told.messages[0] + "\"";
    if (r == 0 && told.messages.size() != 1)
        return "a failed read showed " + std::to_string(told.messages.size()) + " messages";
    if (r == 0 && ToWx(told.messages[0]).empty()) return "a failed read showed an empty message";
    std::string bad = Inconsistencies(c);
    if (!bad.empty()) return "after reading: " + bad;
    // The next automatic names are free, or the next object made by hand
    // would repeat a name and the document would not read back.
    for (const std::string& next : c->nextName) {
        GConst* taken = nullptr;
        if (FindNameFromCns(c->cnHead, next, &taken)) return "the next automatic name " + next + " is taken";
    }

    // The canvas goes on working: every sheet evaluates, and it writes.
    const std::string built = Signature(c);
    const int sheets = c->sheetCount;
    const int current = c->curSheet;
    while (c->curSheet > 0) c->PrevSheet();
    do c->EvaluateConst(c->cnHead);
    while (c->NextSheet());
    while (c->curSheet > current) c->PrevSheet();
    const std::string written = Document(c);
    bad = Inconsistencies(c);
    if (!bad.empty()) return "after evaluating and writing: " + bad;

    if (r == 0) {
        // What stands is exactly what the statements before the failing one build.
        const std::string message = told.messages[0];
        int number = MessageNumber(message);
        if (number < 1) return "the message names no statement: " + message;
        const std::string before = StatementsBefore(doc, number);
        Note(before);
        prompts.calls.clear();
        if (Read(c, before) != 1 || !WhatWasTold(prompts).messages.empty())
            return "the statements before the failing one (" + message + ") do not read alone";
        if (c->sheetCount != sheets || Signature(c) != built)
            return "after \"" + message + "\" the sheets hold " + built + " where the statements before it build " +
                   Signature(c);
    }

    // What it wrote reads back without a word. Its numbers are rounded to
    // the written decimals, and what follows from them may change with them
    // (the position an intersection records, whether an angle is there to
    // mark), so it need not be written again the same; what that writes is:
    // write, read, write gives the same bytes.
    std::string document = written;
    for (int round = 0; round < 2; round++) {
        Note(document);
        prompts.calls.clear();
        if (Read(c, document) != 1 || !prompts.calls.empty())
            return "its written form does not read back: " + (prompts.calls.empty() ? "" : prompts.calls[0].text) +
                   "\n  written: " + Escaped(document);
        const std::string again = Document(c);
        if (round == 1 && again != document)
            return "written, read and written again it differs:\n  first:  " + Escaped(document) +
                   "\n  second: " + Escaped(again);
        document = again;
    }

    c->ClearConst();
    Note(original);
    prompts.calls.clear();
    if (Read(c, original) != 1 || !prompts.calls.empty()) return "the original document no longer reads";
    if (Document(c) != originalWritten) return "the original document reads differently now";
    bad = Inconsistencies(c);
    if (!bad.empty()) return "after reading the original again: " + bad;
    return "";
}

// ---- mutations

// A small generator of its own, so that every platform makes the same documents.
struct Rng {
    uint64_t s;
    uint64_t Next() {
        s += 0x9e3779b97f4a7c15ULL;
        uint64_t z = s;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    size_t Below(size_t n) { return n ? static_cast<size_t>(Next() % n) : 0; }
    template <class T, size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(N)];
    }
};

// Bytes that mean something to the reader, or start a double-byte character.
char InterestingByte(Rng& rng) {
    static const unsigned char kBytes[] = {0x81, 0x9f, 0xe0, 0xfc, 0x80, 0xa0, 0xfd, 0xff, '\\', ',', ')', '(',
                                           ';',  '=',  ' ',  '\0', '\r', '\n', '{',  '}',  '/',  '-', '.', 'e'};
    return static_cast<char>(rng.Below(2) ? rng.Pick(kBytes) : rng.Below(256));
}

// Start and end of every statement, as the reader cuts them.
std::vector<std::pair<size_t, size_t>> Statements(const std::string& doc) {
    std::vector<std::pair<size_t, size_t>> out;
    int pos = 0;
    std::string statement;
    for (int from = 0; GetALine(statement, doc, &pos) == 0; from = pos) out.emplace_back(from, pos);
    return out;
}

// Positions at which one of chars stands.
std::vector<size_t> Positions(const std::string& doc, const char* chars) {
    std::vector<size_t> out;
    for (size_t i = 0; i < doc.size(); i++)
        if (std::strchr(chars, doc[i]) && doc[i] != '\0') out.push_back(i);
    return out;
}

// Arguments: the spans between '(' or ',' and ',' or ')'.
std::vector<std::pair<size_t, size_t>> Arguments(const std::string& doc) {
    std::vector<std::pair<size_t, size_t>> out;
    for (size_t i = 0; i < doc.size(); i++) {
        if (doc[i] != '(' && doc[i] != ',') continue;
        size_t end = doc.find_first_of(",);", i + 1);
        if (end != std::string::npos) out.emplace_back(i + 1, end);
    }
    return out;
}

// Element names: between the prefix's blank and '='.
std::vector<std::string> ElementNames(const std::string& doc) {
    std::vector<std::string> out;
    for (auto [from, to] : Statements(doc)) {
        std::string s = doc.substr(from, to - from);
        size_t blank = s.find(' '), eq = s.find('=');
        if (blank != std::string::npos && eq != std::string::npos && blank < eq)
            out.push_back(s.substr(blank + 1, eq - blank - 1));
    }
    return out;
}

void Mutate(std::string& doc, Rng& rng) {
    static const char* const kNumbers[] = {
        "1e308", "-1e308", "1e309", "-1e309", "1e-320", "4.9e-324", "nan", "-nan", "inf", "-inf", "-0", "", "-", "+",
        "99999999999999999999", "2147483648", "-2147483649", "0", "-1", "1e5", "-1e5", "0x10", "1.5e", "1e-5",
        "6.2832", "1000000", "3.4e38", "1e15", ".", "--1", "+-1", "1,2"};
    static const char* const kPrefixes[] = {"line", "point", "circle", "void", "graph", "text", "curve",
                                            "angle", "image", "bracket", "Point", "", "poin"};
    static const char* const kWords[] = {
        "invisible", "clipping", "color2", "color5", "center", "escaped", "fontsize7", "fontsize1000", "nametheta9",
        "notA", "not", "design:9", "size:20", "R:-1", "G:255", "B:", "sin(x)", "x^x^x", "((((x", "x)", "log(-1)",
        "1/0", "{A}", "{Ax", "{x1}x", "e^x^x", "x^1e308", "tan(x)/0", "withClick", "top", "out", "withEffect",
        "caption:a", "caption:", "design:-1", "height:1e9", "pic.png", "a\\cb\\s"};
    if (doc.empty()) doc = "x";
    const auto statements = Statements(doc);
    switch (rng.Below(20)) {
        case 0: {  // a flipped bit
            doc[rng.Below(doc.size())] ^= static_cast<char>(1 << rng.Below(8));
            break;
        }
        case 1: {  // a byte replaced
            doc[rng.Below(doc.size())] = InterestingByte(rng);
            break;
        }
        case 2: {  // bytes inserted
            size_t at = rng.Below(doc.size() + 1);
            for (size_t n = 1 + rng.Below(3); n > 0; n--) doc.insert(at, 1, InterestingByte(rng));
            break;
        }
        case 3: {  // cut anywhere, or just before or after punctuation or a double-byte character
            auto at = Positions(doc, ",();= .\x93\x95\x83\x82\x96{");
            if (rng.Below(3) == 0 || at.empty())
                doc.resize(rng.Below(doc.size()));
            else
                doc.resize(std::min(doc.size(), at[rng.Below(at.size())] + rng.Below(2)));
            break;
        }
        case 4:  // a statement deleted
            if (!statements.empty()) {
                auto [from, to] = statements[rng.Below(statements.size())];
                doc.erase(from, to - from);
            }
            break;
        case 5:  // a statement repeated, here or later
            if (!statements.empty()) {
                auto [from, to] = statements[rng.Below(statements.size())];
                std::string copy = doc.substr(from, to - from);
                size_t at = rng.Below(2) ? to : statements[rng.Below(statements.size())].second;
                doc.insert(at, copy);
            }
            break;
        case 6:  // two statements swapped
            if (statements.size() >= 2) {
                size_t i = rng.Below(statements.size()), j = rng.Below(statements.size());
                if (i > j) std::swap(i, j);
                if (i == j) break;
                auto [f1, t1] = statements[i];
                auto [f2, t2] = statements[j];
                std::string a = doc.substr(f1, t1 - f1), b = doc.substr(f2, t2 - f2);
                doc.replace(f2, t2 - f2, a);
                doc.replace(f1, t1 - f1, b);
            }
            break;
        case 7: {  // a number argument made huge, tiny, no number or empty
            std::vector<std::pair<size_t, size_t>> numbers;
            for (auto a : Arguments(doc))
                if (a.second > a.first && std::strchr("-0123456789.", doc[a.first])) numbers.push_back(a);
            if (numbers.empty()) break;
            auto [from, to] = numbers[rng.Below(numbers.size())];
            std::string value = rng.Pick(kNumbers);
            if (rng.Below(8) == 0) value = std::string(300 + rng.Below(5000), '9');
            doc.replace(from, to - from, value);
            break;
        }
        case 8: {  // an argument naming another element, or its own
            auto names = ElementNames(doc);
            auto args = Arguments(doc);
            if (names.empty() || args.empty()) break;
            auto [from, to] = args[rng.Below(args.size())];
            doc.replace(from, to - from, names[rng.Below(names.size())]);
            break;
        }
        case 9: {  // a bracket more or less
            auto parens = Positions(doc, "()");
            if (rng.Below(2) && !parens.empty())
                doc.erase(parens[rng.Below(parens.size())], 1);
            else
                doc.insert(rng.Below(doc.size() + 1), 1, rng.Below(2) ? '(' : ')');
            break;
        }
        case 10: {  // a very long name or number
            std::string longToken(256 + rng.Below(6000), rng.Below(2) ? 'N' : '7');
            auto eqs = Positions(doc, "=");
            if (rng.Below(2) && !eqs.empty()) {
                size_t eq = eqs[rng.Below(eqs.size())];
                size_t blank = doc.rfind(' ', eq);
                if (blank != std::string::npos) doc.replace(blank + 1, eq - blank - 1, longToken);
            } else {
                auto args = Arguments(doc);
                if (args.empty()) break;
                auto [from, to] = args[rng.Below(args.size())];
                doc.replace(from, to - from, longToken);
            }
            break;
        }
        case 11: {  // a ';' removed
            auto semis = Positions(doc, ";");
            if (!semis.empty()) doc.erase(semis[rng.Below(semis.size())], 1);
            break;
        }
        case 12: {  // another keyword
            auto opens = Positions(doc, "(");
            if (opens.empty()) break;
            size_t open = opens[rng.Below(opens.size())];
            size_t start = doc.find_last_of("= ", open);
            if (start == std::string::npos) break;
            doc.replace(start + 1, open - start - 1, ScriptStatementKinds()[rng.Below(50)].keyword);
            break;
        }
        case 13:  // another prefix
            if (!statements.empty()) {
                size_t from = statements[rng.Below(statements.size())].first;
                while (from < doc.size() && (doc[from] == '\r' || doc[from] == '\n')) from++;
                size_t blank = doc.find(' ', from);
                if (blank != std::string::npos) doc.replace(from, blank - from, rng.Pick(kPrefixes));
            }
            break;
        case 14: {  // a sheet separator more or less
            auto seps = Positions(doc, "/");
            if (rng.Below(2) && !seps.empty()) {
                size_t at = seps[rng.Below(seps.size())];
                size_t semi = doc.find(';', at);
                doc.erase(at, semi == std::string::npos ? std::string::npos : semi + 1 - at);
            } else {
                size_t at = statements.empty() ? 0 : statements[rng.Below(statements.size())].second;
                doc.insert(at, "//Sheet 9;\r\n");
            }
            break;
        }
        case 15: {  // a comma more or less, or escaped
            auto commas = Positions(doc, ",");
            if (commas.empty() || rng.Below(3) == 0) {
                doc.insert(rng.Below(doc.size() + 1), 1, ',');
            } else {
                size_t at = commas[rng.Below(commas.size())];
                if (rng.Below(2))
                    doc.erase(at, 1);
                else
                    doc.insert(at, 1, '\\');
            }
            break;
        }
        case 16:  // a NUL byte, which ends the script
            doc.insert(rng.Below(doc.size() + 1), 1, '\0');
            break;
        case 17: {  // a lead byte that takes the separator after it as its second byte
            auto seps = Positions(doc, ",)");
            if (seps.empty()) break;
            doc.insert(seps[rng.Below(seps.size())], 1, static_cast<char>(rng.Below(2) ? 0x81 : 0xfc));
            break;
        }
        case 18: {  // a statement made up of any keyword, names, numbers and words
            auto names = ElementNames(doc);
            names.push_back("");
            std::string made = std::string(rng.Pick(kPrefixes)) + " ";
            made += rng.Below(4) ? "Z" + std::to_string(rng.Below(100)) : names[rng.Below(names.size())];
            made += std::string("=") + ScriptStatementKinds()[rng.Below(50)].keyword + "(";
            for (size_t n = rng.Below(9); n > 0; n--) {
                switch (rng.Below(3)) {
                    case 0: made += names[rng.Below(names.size())]; break;
                    case 1: made += rng.Pick(kNumbers); break;
                    default: made += rng.Pick(kWords); break;
                }
                if (n > 1) made += ',';
            }
            made += ");";
            doc.insert(statements.empty() ? 0 : statements[rng.Below(statements.size())].second, made);
            break;
        }
        case 19:  // a statement many times over without its name, or enough points to fill the pools
            if (!statements.empty()) {
                auto [from, to] = statements[rng.Below(statements.size())];
                std::string s = doc.substr(from, to - from), copies;
                size_t eq = s.find('='), open = s.find('(');
                if (rng.Below(8) == 0) {
                    for (int n = 0; n <= MAX_POINTS; n++) copies += "void Pt(" + std::to_string(n) + ",1);";
                } else if (eq != std::string::npos && open != std::string::npos && eq < open) {
                    for (size_t n = 2 + rng.Below(60); n > 0; n--) copies += "void " + s.substr(eq + 1);
                }
                doc.insert(to, copies);
            }
            break;
    }
}

}  // namespace

TEST_F(ScriptRobustness, MutatedDocumentsGiveOneMessageAndLeaveTheCanvasWhole) {
    CrashNote note;
    const View view(canvas);
    ASSERT_TRUE(pictures::WritePng(kPicture, 12, 9));
    ASSERT_EQ(Read(canvas, kRichDocument), 1);
    ASSERT_TRUE(prompts.p.calls.empty()) << prompts.p.calls[0].text;
    ASSERT_EQ(canvas->sheetCount, 4);
    const std::string written = Document(canvas);
    ASSERT_EQ(Inconsistencies(canvas), "");

    // Mutations of the document as stored and as written by the program.
    const std::string originals[] = {kRichDocument, written};
    // As many as the sanitizer build reads in a few seconds; a deeper search
    // runs with SCRIPT_ROBUSTNESS_RUN=count,seed.
    int count = 90;
    unsigned long long seed = 20261214;
    if (const char* run = std::getenv("SCRIPT_ROBUSTNESS_RUN")) std::sscanf(run, "%d,%llu", &count, &seed);
    Rng rng{seed};
    int failures = 0;
    for (int i = 0; i < count && failures < 5; i++) {
        std::string doc = originals[i % 2];
        for (size_t n = 1 + rng.Below(3); n > 0; n--) Mutate(doc, rng);
        std::string problem = CheckDocument(canvas, prompts.p, doc, kRichDocument, written);
        view.Restore(canvas);
        if (problem.empty()) continue;
        failures++;
        ADD_FAILURE() << "mutation " << i << " of seed " << seed << ": " << problem << "\n  document: " << Escaped(doc);
        // Start the next document from a canvas that reads the original.
        canvas->ClearConst();
        Read(canvas, kRichDocument);
    }
}

// Documents that once crashed the reader, hung it or left the canvas broken.
TEST_F(ScriptRobustness, RegressionDocuments) {
    struct Case {
        const char* name;
        std::string doc;
    };
    const Case cases[] = {
        // Unnamed objects are written with an empty name, which must not clash.
        {"two unnamed points", "point A=Pt(0,0);void Pt(7,8);void Pt(7,8);"},
        // What an error leaves is worked on: the next automatic names must be free.
        {"names after an error", "point A=Pt(0,0);line a=Join(A,Z);"},
    };
    CrashNote note;
    const View view(canvas);
    ASSERT_TRUE(pictures::WritePng(kPicture, 12, 9));
    ASSERT_EQ(Read(canvas, kRichDocument), 1);
    const std::string written = Document(canvas);
    for (const Case& c : cases) {
        std::string problem = CheckDocument(canvas, prompts.p, c.doc, kRichDocument, written);
        view.Restore(canvas);
        EXPECT_EQ(problem, "") << c.name << ": " << Escaped(c.doc);
    }
}


// What the program writes reads back to the same construction, without a
// word, and is written again to the same bytes: weights of a point on a line
// that nearly cancel, and texts whose bytes the escapes once lost.
TEST_F(ScriptRobustness, WhatItWritesReadsBackTheSame) {
    auto roundTrip = [&](const char* what) {
        const std::string first = Document(canvas);
        const std::string built = Signature(canvas);
        prompts.p.calls.clear();
        EXPECT_EQ(Read(canvas, first), 1) << what;
        EXPECT_TRUE(prompts.p.calls.empty()) << what << ": " << prompts.p.calls[0].text;
        EXPECT_EQ(Signature(canvas), built) << what;
        EXPECT_EQ(Document(canvas), first) << what;
    };

    // Weights 0.3 and -0.3004 written as 0.300 and -0.300 would add up to 0.
    ASSERT_EQ(Read(canvas, "point A=Pt(0,0);point B=Pt(4,0);line a=Join(A,B);"
                           "point D=PtOnLine(B,A,0.3,-0.3004);point E=Pt(1,1);"),
              1);
    const double dx = PointNamed(canvas, "D")->xz().re;
    roundTrip("weights that nearly cancel");
    ASSERT_NE(PointNamed(canvas, "E"), nullptr);
    EXPECT_NEAR(PointNamed(canvas, "D")->xz().re, dx, 1e-6 * std::fabs(dx));

    // The colour of point names belongs to the document; an empty last
    // sheet, which has no mode lines, takes nothing from it.
    ASSERT_EQ(Read(canvas, "//Sheet 0;\r\nvoid SetPointTextColor(10,20,30);point A=Pt(1,1);\r\n//Sheet 1;\r\n"), 1);
    roundTrip("an empty sheet last");
    EXPECT_EQ(canvas->pointNameColour[1], 20);

    // Each text comes back as it was, less its carriage returns.
    const std::string texts[] = {
        "a\\\r",           // a backslash before the line break, at the end
        "a\\\rn",          // and before an 'n'
        "a\\\r\nb",        // and before CR LF
        "\x8b\rA",         // a lead byte whose trail byte follows a CR
        "\x8b\r",          // a lead byte alone before a CR
        "\x8b,\\,\x95\\,", // a lead byte before a comma, escaped commas, 表
    };
    for (const std::string& text : texts) {
        canvas->ClearConst();
        GText* t = canvas->NewText(text);
        GConst* s = canvas->NewConst(CONST_TEXT);
        ASSERT_TRUE(t && s);
        t->name = "T";
        s->TextOutput = t;
        canvas->AssignText(t);
        roundTrip(Escaped(text).c_str());
        std::string expected;
        for (char c : text)
            if (c != '\r') expected += c;
        ASSERT_NE(canvas->txHead, nullptr);
        EXPECT_EQ(canvas->txHead->text, expected) << Escaped(text);
    }
}
