#include "model/GCalculation.h"
#include "model/MyCanvas.h"

std::string MyCanvas::ConstName(int type) const { return ConstTypeName(type); }

void MyCanvas::DeleteOutputOf(GConst* s) {
    switch (s->Output_Type()) {
        case OUT_POINT: DeletePoint(s->POutput); break;
        case OUT_LINE: DeleteLine(s->LOutput); break;
        case OUT_CIRCLE: DeleteCircle(s->COutput); break;
        case OUT_TEXT: DeleteText(s->TextOutput); break;
        case OUT_CURVE: DeleteCurve(s->CurveOutput); break;
        case OUT_ANGLE: DeleteAngle(s->AngleOutput); break;
        case OUT_IMAGE: DeleteImage(s->ImageOutput); break;
        // A bracket left without its step could never be saved or erased.
        case OUT_BRACKET: DeleteBracket(s->BracketOutput); break;
        default: break;
    }
}

void MyCanvas::DeleteUndoneOutput(GConst* s) {
    const int sheet = SheetIndexOf(s->UndoneOnSheet);
    // A deleted sheet took its objects with it.
    if (sheet < 0) return;
    if (sheet == curSheet) {
        DeleteOutputOf(s);
        return;
    }
    // Deletion works on the current lists: the step's sheet stands in for
    // the shown one meanwhile. The name counters are the shown sheet's.
    SyncSheet();
    const int shown = curSheet;
    const bool held = holdNameCounters;
    holdNameCounters = true;
    curSheet = sheet;
    LoadSheetLists();
    DeleteOutputOf(s);
    SyncSheet();
    curSheet = shown;
    LoadSheetLists();
    holdNameCounters = held;
}

void MyCanvas::EmptyRedoStack() {
    // The undone objects wait hidden in their sheets' lists; nothing can
    // bring them back now.
    for (int i = redoCount - 1; i >= 0; i--)
        if (redoStack[i]) DeleteUndoneOutput(redoStack[i]);
    redoCount = 0;
}

void MyCanvas::ForgetUndoneOfSheet() {
    int kept = 0;
    for (int i = 0; i < redoCount; i++)
        if (redoStack[i]->UndoneOnSheet == sheets[curSheet].id)
            DeleteOutputOf(redoStack[i]);
        else
            redoStack[kept++] = redoStack[i];
    redoCount = kept;
}

void MyCanvas::AppendStep(GConst* s) {
    s->next = nullptr;
    *cnTail = s;
    cnTail = &s->next;
    sheets[curSheet].cnHead = cnHead;
    sheets[curSheet].cnTail = cnTail;
    s->ListHead = cnHead;
}

void MyCanvas::FreeStepSlot(GConst* s) {
    s->InUse = false;
    const int i = static_cast<int>(s - consts);
    if (i >= 0 && i < stepSlotsFreeFrom) stepSlotsFreeFrom = i;
}

GConst* MyCanvas::NewConst(int type) {
    // A new step ends every possibility of redo.
    EmptyRedoStack();

    // The first free slot, as a look from the first slot finds it; a slot
    // freed some other way is still found once those after it are taken.
    GConst* s = nullptr;
    for (int i = stepSlotsFreeFrom; i < MAX_CONSTS && !s; i++)
        if (!consts[i].InUse) s = &consts[i];
    for (int i = 0; i < stepSlotsFreeFrom && !s; i++)
        if (!consts[i].InUse) s = &consts[i];
    if (!s) return nullptr;
    stepSlotsFreeFrom = static_cast<int>(s - consts) + 1;

    s->LInput1 = s->LInput2 = s->LInput3 = nullptr;
    s->PInput1 = s->PInput2 = s->PInput3 = nullptr;
    s->CInput1 = s->CInput2 = s->CInput3 = nullptr;
    s->CurveInput1 = s->CurveInput2 = nullptr;
    s->TextInput1 = nullptr;
    s->AngleInput1 = nullptr;
    s->ImageInput1 = nullptr;
    s->BracketInput1 = nullptr;
    s->OutputWasHidden = false;
    s->LOutput = nullptr;
    s->POutput = nullptr;
    s->COutput = nullptr;
    s->TextOutput = nullptr;
    s->AngleOutput = nullptr;
    s->CurveOutput = nullptr;
    s->ImageOutput = nullptr;
    s->BracketOutput = nullptr;
    s->next = nullptr;
    s->CnInput1 = s->CnInput2 = nullptr;
    s->target = nullptr;
    // A reused slot must not carry an old intersection history or setting.
    s->Param1 = s->Param2 = s->Param3 = s->Param4 = CComplex();
    s->click = s->direction = s->effect = s->inout = 0;
    s->Type = static_cast<short>(type);
    s->InUse = true;
    s->ViewScale = scale;
    s->ViewXmin = xmin;
    s->ViewXmax = xmax;
    s->ViewYtop = ytop;
    s->ViewYbottom = ybottom;
    AppendStep(s);

    WriteLogFile("NewConst: " + ConstName(type) + "\n");
    return s;
}

void MyCanvas::WriteConst(GConst* s) {
    if (!s) return;
    std::string line = "  ";
    auto add = [&line](const char* slot, const GObject* o) {
        if (!o) return;
        line += slot;
        line += '=';
        line += o->name;
        line += ',';
    };
    add("PInput1", s->PInput1);
    add("PInput2", s->PInput2);
    add("PInput3", s->PInput3);
    add("LInput1", s->LInput1);
    add("LInput2", s->LInput2);
    add("LInput3", s->LInput3);
    add("CInput1", s->CInput1);
    add("CInput2", s->CInput2);
    add("CInput3", s->CInput3);
    add("CurveInput1", s->CurveInput1);
    add("CurveInput2", s->CurveInput2);
    add("TextInput1", s->TextInput1);
    add("AngleInput1", s->AngleInput1);
    add("POutput", s->POutput);
    add("LOutput", s->LOutput);
    add("COutput", s->COutput);
    add("CurveOutput", s->CurveOutput);
    add("TextOutput", s->TextOutput);
    add("AngleOutput", s->AngleOutput);
    add("ImageOutput", s->ImageOutput);
    add("BracketOutput", s->BracketOutput);
    line += "\n";
    WriteLogFile(line);
}

void MyCanvas::UnlinkStep(GConst** link) {
    GConst* s = *link;
    if (!s) return;
    if (!s->next) cnTail = link;
    *link = s->next;
    s->next = nullptr;
    FreeStepSlot(s);
    stepListEdits++;
    sheets[curSheet].cnHead = cnHead;
    sheets[curSheet].cnTail = cnTail;
    // Steps look up names and other steps from the head they keep; the old
    // head's slot is free now and may be handed to a step at the end.
    if (link == &cnHead)
        for (GConst* t = cnHead; t; t = t->next) t->ListHead = cnHead;
}

namespace {
// Unlinks and frees the first step of the list whose output is obj.
template <class T>
void unlinkStep(MyCanvas* c, GConst** link, T* obj, T* GConst::*slot) {
    for (; *link; link = &(*link)->next)
        if ((*link)->*slot == obj) {
            c->UnlinkStep(link);
            return;
        }
}
}  // namespace

void MyCanvas::DeletePtFromCn(GConst** link, GPoint* p) { unlinkStep(this, link, p, &GConst::POutput); }
void MyCanvas::DeleteLnFromCn(GConst** link, GLine* l) { unlinkStep(this, link, l, &GConst::LOutput); }
void MyCanvas::DeleteCiFromCn(GConst** link, GCircle* c) { unlinkStep(this, link, c, &GConst::COutput); }

void MyCanvas::DeleteAllConstFromSheet(GConst* head) {
    // Freed from the last step to the first, so later objects go before the
    // objects they were built on.
    GConst* order[MAX_CONSTS];
    int n = 0;
    for (GConst* s = head; s && n < MAX_CONSTS; s = s->next) order[n++] = s;
    stepListEdits++;
    while (n > 0) {
        GConst* s = order[--n];
        DeleteOutputOf(s);
        s->next = nullptr;
        FreeStepSlot(s);
    }
}

void MyCanvas::ClearConst() {
    EndGrab();
    SyncSheet();
    // Pictures live on the heap, in one list per sheet; the pooled kinds are
    // freed below slot by slot, whatever list they were in.
    for (int i = 0; i < sheetCount; i++) DeleteAllImages(sheets[i].imHead);
    DeleteAllTexts(txHead);
    for (GConst& c : consts) {
        FreeStepSlot(&c);
        c.POutput = nullptr;
        c.LOutput = nullptr;
        c.COutput = nullptr;
        c.TextOutput = nullptr;
        c.CurveOutput = nullptr;
        c.AngleOutput = nullptr;
        c.ImageOutput = nullptr;
        c.next = nullptr;
    }
    for (GSheet& s : sheets) s.flag = false;
    for (GIncident& r : incidents) r.inuse = false;
    for (GParaCurve& k : curves) k.inuse = false;
    for (GPoint& p : points) p.inuse = false;
    for (GLine& l : lines) l.inuse = false;
    for (GCircle& c : circles) c.inuse = false;
    for (GAngle& a : angles) a.inuse = false;
    for (GBracket& b : brackets) b.inuse = false;
    ClearGcals();

    cnHead = nullptr; cnTail = &cnHead;
    stepListEdits++;
    ptHead = nullptr; ptTail = &ptHead;
    lnHead = nullptr; lnTail = &lnHead;
    ccHead = nullptr; ccTail = &ccHead;
    txHead = nullptr; txTail = &txHead;
    pcHead = nullptr; pcTail = &pcHead;
    agHead = nullptr; agTail = &agHead;
    imHead = nullptr; imTail = &imHead;
    brHead = nullptr; brTail = &brHead;
    for (int i = 0; i < 3; i++) {
        ptClone[i] = nullptr;
        lnClone[i] = nullptr;
        ccClone[i] = nullptr;
    }
    curPoint = nullptr;
    creation.Reset();
    curConst = nullptr;
    curText = nullptr;
    curCurve = nullptr;
    curAngle = nullptr;
    toolAngle = nullptr;
    // A first bisector line kept from before would name a slot the new
    // document's lines reuse.
    bisector.Reset();
    curImage = nullptr;
    curBracket = nullptr;
    sheetCount = 1;
    curSheet = 0;
    SyncSheet();
    redoCount = 0;
    // Every object was released, so no selection may still name one.
    DropStaleSelections();
    ResetAllName();
    defaultClipping = false;
}
