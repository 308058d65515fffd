#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/colourdata.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "base/Commands.h"
#include "base/Prompt.h"
#include "fileio/FileRead.h"
#include "model/GAngle.h"
#include "model/GBracket.h"
#include "model/GCircle.h"
#include "model/DrawnStyles.h"
#include "model/GConst.h"
#include "model/GImage.h"
#include "model/GIncident.h"
#include "model/GLine.h"
#include "model/GParaCurve.h"
#include "model/GPoint.h"
#include "model/GSheet.h"
#include "model/GText.h"
#include "model/ViewWindow.h"

class BGBmp;
class FrameHost;
class GLnRgn;
class PtBmp;
struct AngleChoice;
struct LiveObject;
enum class FrameLayer : uint8_t;
struct PaintCaches;
struct ScreenBox;
class wxDC;
class wxEraseEvent;
class wxPaintEvent;
class wxSizeEvent;
class wxTimerEvent;
class wxIdleEvent;
class wxMouseEvent;

// Lets the record hold the painters' caches without their definition; it is
// defined with them (render/PaintCaches.cpp).
struct PaintCachesDeleter {
    void operator()(PaintCaches* caches) const;
};

// The repaint timer's id.
enum { ID_REPAINT_TIMER = 600 };

// Pool sizes.
enum {
    MAX_POINTS = 1000,
    MAX_LINES = 1000,
    MAX_CIRCLES = 1000,
    MAX_CONSTS = 1000,
    MAX_TEXTS = 1000,
    MAX_CURVES = 50,
    MAX_ANGLES = 1000,
    MAX_BRACKETS = 1000,
    MAX_SHEETS = 1000,
    MAX_INCIDENTS = 1000,
    MAX_SELECTED = 9,
    MAX_REDO = 255,
};

// A fixed list of selected objects of one kind.
template <class T>
struct Selection {
    T* items[MAX_SELECTED + 1] = {};
    int count = 0;

    // Removes obj's entry, if listed, closing the gap; obj is only compared,
    // so it may already be released or destroyed.
    void Drop(const T* obj) {
        for (int i = 0; i < count; i++) {
            if (items[i] != obj) continue;
            for (int j = i + 1; j < count; j++) items[j - 1] = items[j];
            count--;
            return;
        }
    }
};

// The drawing window and the one record of the whole document and view.
// Its operations are spread over files by concern.
class MyCanvas : public wxWindow, public PromptWatcher {
public:
    // frame: what the canvas needs of the main window; null for none. Made,
    // destroyed and given its event table in app/CanvasWindow.cpp.
    MyCanvas(wxWindow* parent, FrameHost* frame);
    ~MyCanvas() override;

    // ---- pools and per-sheet lists (model/Pools.cpp)
    GPoint* NewPoint(CComplex x, CComplex y);
    GPoint* NewPoint(CComplex x, CComplex y, CComplex z);
    GLine* NewLine(double x1, double y1, double x2, double y2);
    GLine* NewLine(CComplex a, CComplex b, CComplex c);
    GCircle* NewCircle(double cx, double cy, double r2);
    GText* NewText(const std::string& text);
    GParaCurve* NewCurve();
    GAngle* NewAngle(double theta);
    GAngle* NewAngle(CComplex theta);
    GBracket* NewBracket(GPoint* p1, GPoint* p2);
    GImage* NewImage();
    void AssignPoint(GPoint* p);
    void AssignLine(GLine* l);
    void AssignCircle(GCircle* c);
    void AssignText(GText* t);
    void AssignCurve(GParaCurve* c);
    void AssignAngle(GAngle* a);
    void AssignImage(GImage* im);
    void AssignBracket(GBracket* b);
    void DeleteAllPoints(GPoint* head);
    void DeleteAllLines(GLine* head);
    void DeleteAllCircles(GCircle* head);
    void DeleteAllTexts(GText* head);
    void DeleteAllCurves(GParaCurve* head);
    void DeleteAllAngles(GAngle* head);
    void DeleteAllImages(GImage* head);
    void DeleteAllBrackets(GBracket* head);
    void SetAllAngleColor();
    void SetAllBracketColor();
    GPoint* makePClone(GPoint* list);
    GLine* makeLClone(GLine* list);
    GCircle* makeCClone(GCircle* list);
    void copyToPClone(GPoint* clone, GPoint* source);
    void copyToLClone(GLine* clone, GLine* source);
    void copyToCClone(GCircle* clone, GCircle* source);
    void deletePClone(GPoint* clone);
    void deleteLClone(GLine* clone);
    void deleteCClone(GCircle* clone);
    GIncident* AssignIncident();
    // Gives back a curve slot that no list holds, with its expression trees.
    void ReleaseCurve(GParaCurve* c);
    // Copies the current lists into the current sheet's record.
    void SyncSheet();
    // Free slots wanted at once; steps counts the step pool, incidents the
    // incidence records.
    struct Room {
        int points = 0, lines = 0, circles = 0, curves = 0, angles = 0, brackets = 0, steps = 1;
        int incidents = 0;
        int texts = 0;
    };
    // Whether every pool has the free slots asked for.
    bool HasRoom(const Room& need) const;

    // ---- construction steps (model/Steps.cpp)
    std::string ConstName(int type) const;
    // Empties the redo stack, deleting what the undone steps had made.
    void EmptyRedoStack();
    // Deletes what a stacked step made from the lists of the sheet it was
    // undone on, whichever sheet is shown.
    void DeleteUndoneOutput(GConst* step);
    // Takes the current sheet's steps off the redo stack, deleting what they
    // made; the other sheets' steps keep their order.
    void ForgetUndoneOfSheet();
    // Links a step at the end of the current step list.
    void AppendStep(GConst* s);
    GConst* NewConst(int type);
    // Frees a step's slot for NewConst; every step slot is freed through it.
    void FreeStepSlot(GConst* s);
    void WriteConst(GConst* step);
    void DeletePtFromCn(GConst** link, GPoint* p);
    void DeleteLnFromCn(GConst** link, GLine* l);
    void DeleteCiFromCn(GConst** link, GCircle* c);
    // Takes the step *link points at off the current list and frees its slot.
    void UnlinkStep(GConst** link);
    void DeleteAllConstFromSheet(GConst* head);
    void ClearConst();
    // Deletes the object a step made (by its output kind); effects, zoom and
    // hiding steps make nothing to delete.
    void DeleteOutputOf(GConst* step);

    // ---- undo and redo (commands/Undo.cpp)
    void OnUndo();
    void OnRedo();
    // A full stack makes room by dropping its oldest entry with what it made.
    void PushConst(GConst* step);
    GConst* PopConst();

    // ---- graphs and curves typed by the user (commands/Graph.cpp)
    // Adds the graph y = f(x) of text, or for a pair "f,g" the curve
    // x = f(t), y = g(t) (g is all after the first comma), over from .. to:
    // its step, its name, the log and one evaluation of the list. 0 when it
    // was made; else nothing is made and the result is the parser's code, or
    // GRAPH_NO_ROOM when the curve or step pool is full.
    enum { GRAPH_NO_ROOM = -1 };
    int AddGraph(const std::string& text, double from, double to);

    // ---- eraser and hiding (commands/Eraser.cpp, commands/Hiding.cpp)
    void OnModeEraser();
    void OnModeInvisible();

    // ---- lookups over the current sheet (model/Find.cpp)
    int FindJoinFromCns(GConst* first, GPoint* p1, GPoint* p2, GConst** out);
    int FindMeetFromCn(GConst* first, GLine* l1, GLine* l2, GConst** out);
    int FindParaFromCns(GConst* first, GLine* l, GPoint* p, GConst** out);
    int FindPerpFromCns(GConst* first, GLine* l, GPoint* p, GConst** out);
    int FindBisectorFromCns(GConst* first, GLine* l1, GLine* l2, double s, GConst** out);
    int Find3PBisectorFromCns(GConst* first, GPoint* p1, GPoint* p2, GPoint* p3, GConst** out);
    int FindTangentFromCns(GConst* first, GCircle* c, GPoint* p, GConst** out);
    int FindLineWithAngleFromCns(GConst* first, GLine* l, GPoint* p, GAngle* a, GConst** out);
    int FindLineWithAngleDegreeFromCns(GConst* first, GLine* l, GPoint* p, double degrees, GConst** out);
    int FindAnotherMeet(GCircle* c, GLine* l, GPoint** out);
    int FindAnotherMeet(GCircle* c1, GCircle* c2, GPoint** out);
    GPoint* FindPtFromPts(GPoint* first, GPoint* p);

    // ---- single-object deletion (model/Deletion.cpp)
    // Each takes one object out of the current sheet; steps that use it stay.
    void DeletePoint(GPoint* p);
    void DeleteLine(GLine* l);
    void DeleteCircle(GCircle* c);
    void DeleteText(GText* t);
    void DeleteCurve(GParaCurve* c);
    void DeleteAngle(GAngle* a);
    void DeleteImage(GImage* im);
    void DeleteBracket(GBracket* b);
    void DeleteConst(GConst* step);

    // ---- automatic names (model/Names.cpp)
    // Indexes into nextName.
    enum { NAME_POINT, NAME_LINE, NAME_CIRCLE, NAME_CURVE, NAME_TEXT, NAME_ANGLE, NAME_IMAGE, NAME_BRACKET };
    int next_name_sub(std::string& counter);
    int next_name(std::string& counter);
    void ResetAllName();
    // Gives o the counter's name and advances the counter.
    void GiveName(GObject* o, std::string& counter);
    void SetPointName(GPoint* p);
    void SetCircleName(GCircle* c);
    void SetBracketName(GBracket* b);
    // Whether an object of the current sheet other than except, hidden or
    // made by an undone step included, is called name.
    bool NameTaken(const std::string& name, const GObject* except) const;
    // Moves every name counter that stands on a name now in use past it, as
    // after a rename.
    void SkipTakenNames();

    // ---- selection (model/Selection.cpp)
    void Sethilighted(GPoint* p);
    void Sethilighted(GLine* l);
    void Sethilighted(GCircle* c);
    void Sethilighted(GParaCurve* c);
    void Sethilighted(GAngle* a);
    void Sethilighted(GImage* im);
    void Sethilighted(GBracket* b);
    void Deletehilighted(GPoint* p);
    void Deletehilighted(GLine* l);
    void Deletehilighted(GCircle* c);
    void Deletehilighted(GParaCurve* c);
    void Deletehilighted(GAngle* a);
    void Deletehilighted(GImage* im);
    void Deletehilighted(GBracket* b);
    void ClearAllHilights();
    // Drops from every selection list the entries that are not objects of the
    // current sheet (released, destroyed or of another sheet). Entries are
    // compared, never read, so destroyed pictures are safe here.
    void DropStaleSelections();

    // ---- incidence lists (model/Incident.cpp)
    void AssignIncident(GLine* l, GPoint* p, double t);
    void AssignIncident(GCircle* c, GPoint* p, double t);
    void DeleteIcs(GIncident* r);
    void DeleteIcs(GLine* l);
    void DeleteIcs(GCircle* c);
    void DeletePtFromIcs(GPoint* p);
    // The same for a point being undone: the lines and circles waiting on
    // the redo stack keep it.
    void DeleteUndonePtFromIcs(GPoint* p);
    void ResetLineIcPara(GLine* l);
    void ResetCircleIcPara(GCircle* c);
    void ResetIcs(GConst* first, GLine* l);
    void ResetIcs(GConst* first, GCircle* c);

    // ---- evaluation (evaluation/EvaluateConst.cpp, model/Meet.cpp,
    //      model/DragMotion.cpp)
    // Evaluates step and every step after it, in list order; always false.
    bool EvaluateConst(GConst* step);
    // Once no point is dragged, the motion of the last one dragged must no
    // longer steer which of two intersections later evaluations take.
    void ForgetDragMotion();
    // Rough incidence of a raw homogeneous point (no division by z).
    bool incident(GLine* l, GPoint* p);
    bool incident(GCircle* c, GPoint* p);

    // ---- relation tests (evaluation/Relations.cpp)
    // Local tests look at the present coordinates only; global tests also
    // demand the relation survive a small move of every free point.
    bool point_coincide_local(GPoint* p, GPoint* q);
    bool line_coincide_local(GLine* l, GLine* m);
    bool circle_coincide_local(GCircle* c, GCircle* d);
    bool incident_LP_local(GLine* l, GPoint* p);
    bool incident_CP_local(GCircle* c, GPoint* p);
    bool tangent_CL_local(GCircle* c, GLine* l);
    bool tangent_CC_local(GCircle* c, GCircle* d);
    bool point_coincide_global(GConst* s, GPoint* p, GPoint* q);
    bool line_coincide_global(GConst* s, GLine* l, GLine* m);
    bool circle_coincide_global(GConst* s, GCircle* c, GCircle* d);
    bool incident_LP_global(GConst* s, GLine* l, GPoint* p);
    bool incident_CP_global(GConst* s, GCircle* c, GPoint* p);
    bool tangent_CL_global(GConst* s, GCircle* c, GLine* l);
    bool tangent_CC_global(GConst* s, GCircle* c, GCircle* d);

    // ---- relation checks (evaluation/RelationChecks.cpp)
    // True when the new object coincided with an existing one and was
    // deleted with its step in favour of it.
    bool CheckCoincidency(GPoint* p);
    // The existing point the last CheckCoincidency(GPoint*) kept in place of
    // the new one; null when it kept none.
    GPoint* coincidentPoint = nullptr;
    bool CheckCoincidency(GLine* l);
    bool CheckCoincidency(GCircle* c);
    // Records the incidences of a new object; announce shows them.
    void CheckIncidency(GPoint* p, bool announce);
    void CheckIncidency(GLine* l, bool announce);
    void CheckIncidency(GCircle* c, bool announce);
    // A circle is named after its centre point in announcements.
    std::string CircleCentreName(GCircle* c);

    // ---- step conversions of the current point (evaluation/StepConversions.cpp)
    // ConstFree: 0 on success; 1 when a pool is full and nothing was made.
    // ConstOnLine: 1 when the point was put on the line, 0 when the line has
    // no step it can be put on. The others give a fixed code: 1 for the
    // circle and curve, 0 for the intersections.
    int ConstFree(double x, double y, bool hilight);
    int ConstOnLine(GLine* line);
    int ConstOnCircle(GCircle* circle);
    int ConstOnCurve(GParaCurve* curve);
    int ConstMeet(GLine* l1, GLine* l2);
    int ConstMeet(GCircle* c, GLine* l, double x, double y);
    int ConstMeet(GCircle* c1, GCircle* c2, double x, double y);

    // ---- construction builders (interaction/ConstDef*.cpp)
    // Each turns the selection lists into steps at once: names, incidences,
    // relation tests, the new objects selected, toolbar and repaint. A
    // selection that does not fit, or pools without room for all it makes,
    // makes nothing and changes nothing.
    void ConstDefLine();
    void ConstDefClippingLine();
    // Turns the selected lines into segments.
    void LineClippingon();
    // The segment tool: a segment of exactly two selected points, else the
    // selected lines clipped.
    void ConstDefSegment();
    void ConstDefMeet();
    void ConstDefPara();
    void ConstDefPerp();
    void ConstDefMid();
    void ConstDefBisector();
    // The new circle; null when none was made or it was dropped for an equal one.
    GCircle* ConstDefCircle();
    GCircle* ConstDefCompass();
    void ConstDefCircleBy3();
    void ConstDefTangent();
    void ConstDefCurveTangent();
    void ConstDefOrbit();
    void ConstDefAngle();
    void ConstDefBracket();

    // ---- line at an angle (interaction/LineWithAngle.cpp)
    // The tool angle mark while a step of the current sheet makes it; null
    // otherwise, and the tool degrees hold.
    GAngle* ToolAngleMark();
    // Settles the tool's angle from the angle dialog's answer: the degrees,
    // or the mark of three named points (found, else made). False when a
    // name names no point or no mark can be made; nothing changed then.
    bool SetToolAngle(const AngleChoice& choice);
    // The command CMD_LINE_WITH_ANGLE on the canvas's side: in Lumen style
    // chooses the tool and settles its angle, in the other styles builds at
    // once.
    void LineWithAngleCommand();
    void ConstDefLineWithAngle();

    // ---- mouse dispatch (interaction/MouseDispatch.cpp)
    // Every mouse event of the canvas but leaving; the button handlers decide
    // by the interaction style and the tool mode which tool handler runs.
    void OnMouseEvent(wxMouseEvent& event);
    // Leaving with a button held ends the press at the last position seen.
    void LeaveWindow(wxMouseEvent& event);
    // A button held on the canvas but up on the display ends its press there.
    void OnIdle(wxIdleEvent& event);
    // Ends as released at pt each held button that is not down.
    void EndReleasedPresses(wxPoint pt, bool leftDown, bool rightDown);
    // Ends a held press with nothing done at its release: a drag stops where
    // it has put what it holds (the Move tool's grab ends as at EndGrab), a
    // creation in progress is taken back and builds nothing, and the release
    // of the button is nobody's. Every command runs it first (the main
    // window's command events), and so does every box (BeforePrompt): what
    // changes the figure, the sheet, the view or the look must not do it
    // under a tool that is still at work, and a box would take the release.
    void EndPress();
    void BeforePrompt() override;
    void LButtonDown(wxPoint& pt);
    void LButtonDrag(wxPoint& pt);
    void LButtonUp(wxPoint& pt);
    void RButtonDown(wxPoint& pt);
    void RButtonDrag(wxPoint& pt);
    void RButtonUp(wxPoint& pt);

    // ---- snapping and hit tests (interaction/Snapping.cpp, interaction/Highlight.cpp,
    //      interaction/HitTests.cpp). World positions by pointer may be moved
    //      onto what they hit; hidden objects never snap.
    bool Snapping(GPoint* head, double* x, double* y, GPoint** found);
    bool NearPoint(GPoint* head, double* x, double* y, GPoint** found);
    bool Snap2Line(GLine* head, double* x, double* y);
    bool Snap2Circle(GCircle* head, double* x, double* y);
    bool Snap2Curve(GParaCurve* head, double* x, double* y);
    // The latest object within reach is first, the next latest within reach
    // of the position on it second; the count (0 to 2) is returned.
    int Snap2LineEx(GLine* head, double* x, double* y, GLine** first, GLine** second);
    int Snap2CircleEx(GCircle* head, double* x, double* y, GCircle** first, GCircle** second);
    int Snap2CurveEx(GParaCurve* head, double* x, double* y, GParaCurve** first, GParaCurve** second);
    // One object at (x, y): within reach, and the foot where the test has
    // one. They do not look at the hidden flag; SnapsToCircle also leaves out
    // the circle under construction, which is never a snap target.
    bool NearPointAt(GPoint* p, double x, double y) const;
    bool NearLine(GLine* l, double x, double y, double* fx, double* fy) const;
    bool NearCircle(GCircle* k, double x, double y) const;
    bool NearCurve(GParaCurve* k, double x, double y, double* fx, double* fy) const;
    bool SnapsToCircle(GCircle* k, double x, double y) const;
    // Marks what a dragged new point is near (selected flags only).
    void PtDragHilight(GPoint* head, double x, double y);
    void PtDragHilight(GLine* head, double x, double y);
    void PtDragHilight(GCircle* head, double x, double y);
    void PtDragHilight(GParaCurve* head, double x, double y);
    // Click selection of what lies at (x, y).
    void SelectHilight(GPoint* head, double x, double y);
    void SelectHilight(GLine* head, double x, double y);
    void SelectHilight(GCircle* head, double x, double y);
    void SelectHilight(GParaCurve* head, double x, double y);
    // An angle mark hit on its arc becomes the tool angle mark.
    bool SelectHilight(GAngle* head, double x, double y);
    // Texts, pictures and point labels stand in pixels; bracket apexes in world units.
    bool Snap2Text(GText* head, int px, int py);
    // 0 nothing, 1 body, 2 top-left, 3 bottom-left, 4 top-right, 5 bottom-right handle.
    int Snap2Image(GImage* head, int px, int py);
    bool Snap2PtName(GPoint* head, int px, int py);
    bool Snap2Bracket(GBracket* head, double x, double y);

    // ---- new points (interaction/NewPoint.cpp)
    void LDown_SPoint(wxPoint& pt);
    // The drag of every press-drag tool: moves the current point, snapping.
    void LDrag_Point(wxPoint& pt);
    // What the current point becomes at a release at world (x, y): the
    // release result (0 to 9); *end receives the point the new object ends
    // on: the new point, the existing point it was merged into, or the point
    // an intersection kept in its place (null when dropped, results 1 and 2
    // aside).
    int LUp_Point(double* x, double* y, GPoint** end = nullptr);
    void LUp_SPoint(wxPoint& pt);
    // Takes back what the last press started (the surplus press of a double click).
    void CancelCreation();

    // ---- press-drag tools (interaction/DrawingTools.cpp)
    void LDown_MLine(wxPoint& pt);
    void LUp_MLine(wxPoint& pt);
    void LDown_Para(wxPoint& pt);
    void LUp_Para(wxPoint& pt);
    void LDown_Perp(wxPoint& pt);
    void LUp_Perp(wxPoint& pt);
    void LDown_LineWithAngle(wxPoint& pt);
    void LUp_LineWithAngle(wxPoint& pt);
    void LDown_Mid(wxPoint& pt);
    void LUp_Mid(wxPoint& pt);
    void LDown_MCircle(wxPoint& pt);
    void LUp_MCircle(wxPoint& pt);
    void LDown_Bracket(wxPoint& pt);
    void LUp_Bracket(wxPoint& pt);

    // ---- Move tool (interaction/MoveTool.cpp)
    void LDown_Move(wxPoint& pt);
    void LDrag_Move(wxPoint& pt);
    void LUp_Move(wxPoint& pt);
    // ---- click tools (interaction/ClickTools.cpp)
    void LDown_Bisector(wxPoint& pt);
    void LUp_Bisector(wxPoint& pt);
    void LUp_Select(wxPoint& pt);
    void LUp_Tangent(wxPoint& pt);
    void LUp_Compass(wxPoint& pt);
    void LUp_Orbit(wxPoint& pt);
    void LUp_CircleBy3(wxPoint& pt);
    void LUp_Angle(wxPoint& pt);
    // ---- text and picture placement (interaction/TextTool.cpp, interaction/PictureTool.cpp)
    void LUp_Text(wxPoint& pt);
    void LUp_Image(wxPoint& pt);

    // ---- toolbar (interaction/ToolbarUpdate.cpp)
    // Brings the main window's toolbar up to the selection and modes.
    void UpdateToolbar();

    // ---- sheets (model/Sheets.cpp; script/CopyFigure.cpp,
    //      evaluation/DeleteSheet.cpp, evaluation/ShowSheet.cpp)
    void InsertNewSheet();
    void InsertCopyFigure(bool withTexts);
    void DeleteSheet();
    void ClearSheet();
    bool NextSheet();
    void PrevSheet();
    // The sheet shown takes the view shown: its steps evaluated again when
    // it was left in another.
    void TakeShownView();
    // fresh: empties the current sheet and gives it the theme's styles;
    // otherwise loads the current sheet's record into the canvas.
    void MoveSheet(bool fresh);
    // Makes an empty sheet right after the current one and shows it; false
    // when every sheet record is taken.
    bool OpenSheetAfterCurrent();
    // Before the current sheet changes: ends the grab and writes the current
    // lists back into its record. The redo stack stays: its steps wait on
    // their own sheets.
    void LeaveSheet();
    // Points the current lists at the current sheet's record.
    void LoadSheetLists();
    // The index of the sheet whose id is given; -1 when no sheet has it.
    int SheetIndexOf(int id) const;

    // ---- construction script (script/)
    // Reads scriptText; 0 after an error was shown, 1 when all was read. A
    // statement cut off at the end is told after what stands before it was
    // read and finished like a whole script.
    int const_src2cns(bool clearFirst, bool withTexts);
    // The script of the sheet whose step list starts at head: its mode lines
    // and a statement per step; empty for an empty list. A picture no name
    // can be written for from the document's folder keeps the name it was
    // read by, and its file is added to unnamed when given.
    std::string SetConstSrc(GConst* head, std::vector<std::string>* unnamed = nullptr);

    // ---- picture files (model/PictureFiles.cpp)
    // The folder relative picture paths of documents are taken from:
    // documentFolder, or the working directory while it is empty (untitled).
    std::string DocumentFolder() const;
    // The same folder in the file system's own bytes: where code page 932
    // lacks a character of its name, DocumentFolder() names another.
    std::string DocumentDirectory() const;
    // A new picture of the current sheet showing image at x, y in width x
    // height pixels, fullPath its file, named by the picture counter, with
    // its CONST_IMAGE step appended (not made the current step). Null, with
    // nothing made, when the step pool is full.
    // A picture beyond the pictures' budget (model/PictureBudget.h), or whose
    // memory cannot be had, is still made with its step, so the document
    // keeps it, but shows nothing: its loaded flag stays false. So is a
    // picture given no image.
    GImage* PlaceImage(const std::string& fullPath, const wxImage& image, int x, int y, int width, int height,
                       GConst** step);
    // ---- the pictures' budget (model/PictureBudget.cpp)
    // The memory the pictures of every sheet hold, a decoded picture shared
    // by several counted once; without the bitmap of resized, which is about
    // to be made anew.
    uint64_t PictureBytesHeld(const GImage* resized = nullptr) const;
    // What the budget has left for one more picture, or for resized's new bitmap.
    uint64_t PictureBytesLeft(const GImage* resized = nullptr) const;
    // What the budget will have left for the picture of a new step: the
    // step empties the redo stack, so what only undone steps hold is not
    // counted, though it is still held until then.
    uint64_t PictureBytesLeftForNewStep() const;
    // Whether a picture of some sheet shares image's decoded picture.
    bool HoldsPictureImage(const wxImage& image) const;

    // ==== paint pipeline and view (render/Pipeline.cpp, render/Axes.cpp,
    //      render/CompassPreview.cpp, render/PanelButtons.cpp, model/View.cpp,
    //      evaluation/ViewSize.cpp, evaluation/Zoom.cpp)
    // Event handlers of the canvas's own event table.
    void OnPaint(wxPaintEvent& event);
    void OnEraseBG(wxEraseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnSize(wxSizeEvent& event);
    // One paint without the paint event: the kept frame, drawn anew when
    // something changed (background copy and OnDraw), the live objects over
    // it, and one copy of the client area onto target.
    void PaintFrame(wxDC& target);
    // Lets the process's paint buffers go, when the canvas does.
    void ReleasePaintBuffers();
    // Every Refresh but the repaint timer's says something changed.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    // Draws one frame of the figure, every layer, on any device context.
    void OnDraw(wxDC& dc);
    // The layers in [from, to) of one frame.
    void DrawLayers(wxDC& dc, FrameLayer from, FrameLayer to);
    void DrawBackGround(wxDC& dc);
    void DrawAxis(wxDC& dc);
    int DrawCompassCircle(wxDC& dc);
    int DrawPanelButton(wxDC& dc);
    // Writes "Sheet: n/m" into the main window's status field 0.
    void ShowSheetStatus();
    // What the size handler does for a client area of w x h; tests and
    // benchmarks pin the view with it.
    void ApplyClientSize(int w, int h);
    // Adapts texts and zoom when the client size differs from the layout size.
    void convert_textsize();
    // The world window as the painters and the mouse take it.
    ViewWindow View() const;
    // Copies the view bounds, and the scale when withScale, into the view
    // snapshot of every step of the current sheet.
    void SnapshotView(bool withScale);
    // Whether every step of the current sheet holds the view shown.
    bool SnapshotsHoldView() const;
    // Zooms in by f (a factor below 1 zooms out) while the scale is above the
    // zoom range's floor; updates the toolbar and repaints in every case.
    // True when the view zoomed.
    bool OnModeZoomIn(double f);
    // Zooms out by f while the scale is below the zoom range's ceiling; the
    // same in every other way.
    bool OnModeZoomOut(double f);
    // What the painters and the hit tests keep between frames: fonts,
    // measured texts, pictures of names and discs, the styles' looks
    // (render/PaintCaches.h); made on first use.
    PaintCaches& Caches() const;
    // The looks drawn (render/StyleLooks.cpp): a style slot's (slot 0 for
    // one out of range) and the background's, as drawnStyles chooses them.
    const PtBmp& PointStyleOf(int slot) const;
    const GLnRgn& LineStyleOf(int slot) const;
    const BGBmp& BackgroundLook() const;

    // ---- lines, circles and curves (render/Lines.cpp, render/Circles.cpp,
    //      render/Curves.cpp); each Draw*s draws a list from its head and
    //      gives 1 for an empty one
    int DrawLines(GLine* head, wxDC& dc);
    int DrawOneLine(GLine* l, wxDC& dc);
    // Screen ends of the piece of l to draw, left end first, ends on the
    // border pushed outward; false when nothing of l is drawn. Refreshes a
    // segment's incident parameters and stores its drawn ends.
    bool GetGeomXY(GLine* l, double* x1, double* y1, double* x2, double* y2);
    int DrawCircles(GCircle* head, wxDC& dc);
    int DrawOneCircle(GCircle* c, wxDC& dc);
    int DrawCurves(GParaCurve* head, wxDC& dc);
    int DrawOneCurve(GParaCurve* c, wxDC& dc);
    // Whether the curve's step draws a function graph.
    bool IsGraph(GParaCurve* c);
    // Whether the curve's last sample is joined back to its first.
    bool IsCurveClosed(GParaCurve* c);

    // ---- texts, angle marks, brackets and pictures (render/Texts.cpp,
    //      render/Angles.cpp, render/Brackets.cpp, render/Images.cpp); each
    //      Draw*s draws a list from its head and gives 1 for an empty one
    int DrawTexts(GText* head, wxDC& dc);
    // 1 when it drew nothing: no text, hidden, or its anchor outside the view.
    int DrawOneText(GText* t, wxDC& dc);
    // The lines of shown, t's shown text, in t's font, colour, alignment,
    // slide and emphasis, the first line's corner at (x, y) before those shifts.
    int DrawMultiText(GText* t, const std::string& shown, wxDC& dc, int x, int y);
    // The box of text in the font dc holds: the widest line by the sum of
    // the line heights (each a CR or LF apart); dc is not changed.
    int GetMultiTextSize(std::string text, wxDC& dc, int& width, int& height);
    // The box of t as it is drawn: its shown text in its own font and size,
    // the emphasis included; dc is not changed.
    int GetMultiTextSize(const GText* t, wxDC& dc, int& width, int& height);
    // A stored text or caption as shown: placeholders filled with the
    // current sheet's values, "\," shown as ",".
    std::string ShownText(const std::string& stored);
    int DrawAngles(GAngle* head, wxDC& dc);
    int DrawOneAngle(GAngle* a, wxDC& dc);
    int DrawBrackets(GBracket* head, wxDC& dc);
    int DrawOneBracket(GBracket* b, wxDC& dc);
    int DrawImages(GImage* head, wxDC& dc);
    int DrawOneImage(GImage* im, wxDC& dc);

    // ---- points (render/Points.cpp)
    // Paints every point of a list, head first, and its name.
    void DrawPoints(GPoint* head, wxDC& dc);
    // Paints one point; a selected picture point steps its animation.
    void DrawOnePoint(GPoint* p, wxDC& dc);
    // The pixels a point's picture or discs and its name cover this frame;
    // empty when it draws nothing.
    wxRect PointArea(GPoint* p);
    // A selected picture point's animation one frame on.
    void StepPointPicture(GPoint* p);

    // ---- afterimages (model/Afterimages.cpp, render/Afterimages.cpp)
    // Builds the three generations of copies of the current points, lines and
    // circles (shorter when a pool runs out), freeing any old ones first.
    void OnCloneOn();
    // Generation 3 takes the state of 2, 2 that of 1, and 1 that of the live lists.
    void ShiftAfterimages();
    // Gives every copy back to its pool.
    void OnCloneOff();
    // Draws generations 3, 2 and 1 of lines, then of circles, then of points.
    void DrawAfterimages(wxDC& dc);

    // ---- the Move tool's grab (model/Grab.cpp, interaction/MoveDrag.cpp)
    // Lets go of whatever the Move tool holds, a pending Panel grab included,
    // and frees the afterimages. Whatever may take the grabbed object away
    // (undo, erasing, a sheet change, a document read) calls it first; so
    // does a change of interaction style.
    void EndGrab();
    // Takes the moved point as near the world position (tx, ty) as its step
    // allows and evaluates; a point whose step does not move stays.
    void DragPoint(double tx, double ty);
    // At most every 200 ms of a point drag: shifts the afterimages, or
    // repaints for the animated pictures of selected points.
    void DragThrottle();
    // Milliseconds on the drag throttle's clock: the program's stopwatch, or
    // the counter moveClockMs points at (tests step it).
    long MoveClockNow() const;
    const long* moveClockMs = nullptr;
    long throttleStart = 0;

    // ---- slide show (render/SlideShow.cpp)
    // Prepares the step list from head for playing: every played target in
    // its starting state and deselected, the first played effect current.
    void SlideShowStart(GConst* head);
    // One tick of the current effect; its completion makes the next current.
    void Animnext();
    // Makes the played effect after the current one current and prepares its
    // target: 1; when there is none, no effect is current: 0.
    int FindNextEffectFromCns();
    // The start and stop switch.
    void ToggleSlideShow();
    // Stops a running show and shows every target of the current sheet
    // plainly; nothing when no show runs. Whatever replaces the document,
    // changes the sheet or removes or rebuilds steps calls it first.
    void StopSlideShow();
    // A left press while the show runs: moves on when it waits for one.
    void SlideShowClick();
    // Every played target of the list from head in place, unfaded, full size.
    void RestoreEffectTargets(GConst* head);
    // The object of the current sheet an effect step plays on; null when it
    // cannot play (curve effects, a freed or foreign target, no output of
    // the effect's kind).
    GObject* EffectTarget(const GConst* effect);
    // The target's box on the screen now; false when it has none.
    bool EffectBox(const GConst* effect, GObject* target, ScreenBox* box);
    // Set only while the canvas's own paint draws: that paint, and no export,
    // printout or benchmark draw, ticks the show and the point pictures.
    bool animateFrame = false;

    // ---- slide-show effects (commands/AnimationProperty.cpp)
    // The effect dialog over the current sheet; OK rebuilds its effect steps.
    void AnimationProperty();
    // Appends an effect step for target, of the type its output kind takes,
    // and logs it; nothing for a target of another kind or a full pool.
    void AddConstEffect(GConst* target, int click, int direction, int effect, int inout);
    // Takes every effect step, curve effects too, off the current sheet.
    void ClearConstEffect();

    // ---- theme, style slots and preferences (model/Theme.cpp,
    //      commands/StyleSlots.cpp, app/Preferences.cpp)
    // Applies theme THM_STANDARD to THM_SKELETON (THM_RAILROAD is none and
    // changes nothing). The styles' looks are kept once made, so clearFirst
    // finds nothing to clear.
    void SetTheme(int theme, bool clearFirst);
    // Slot i (0 to 4) for new points, lines (circles, curves) or angle marks,
    // and for the selected ones of the current sheet.
    void OnPt(int i);
    void OnLn(int i);
    void OnAg(int i);

    // ---- benchmark command (commands/Benchmark.cpp)
    // Times 1000 runs of each stage of a repaint and shows the averages.
    void OnBenchMark();

    // ---- preferences (app/Preferences.cpp)
    // Reads the settings file at the start; one that is there but could not
    // be read is told once, and never written over.
    void ReadPrefFile();
    // Writes the settings file at the quit, where the start read it or found
    // none, waiting for it as the quit's long work.
    void WritePrefFile();

    // ---- document files (app/DocumentFiles.cpp)
    // Asks for a name and writes every sheet; true when the document was written.
    bool OnSave();

    // ---- export (app/Export.cpp)
    // The selected objects' numbers as a CSV file, after a notice and a chooser.
    void OnSaveCsv();
    // The figure as the screen shows it, as a BMP picture.
    void OnSaveBmp();
    // The figure over its background at the client size, as the screen
    // shows it; the screen itself is left alone.
    wxBitmap FigurePicture();

    // ---- property command (commands/Property.cpp)
    // Edits the look of the first selected bracket, then of the first
    // selected angle mark, each in its dialog.
    void OnProperty();

    // ---- activity log (model/LogFile.cpp)
    void WriteLogFile(const std::string& text);

    // ---- line comparison (model/DuplicateLine.cpp)
    // 1 when a line from l up to, not including, m has m's coefficient
    // ratios (judged through the b coefficients); 0 when either is null or l is m.
    int duplicate_line(GLine* l, GLine* m);

    // ---- text values (model/TextValues.cpp)
    // Backslash 'n' back to line feeds; the canvas is not used.
    std::string ConvertTextFromScript(const std::string& text) const;

    // ---- sampled curves (model/Pools.cpp)
    // A free curve slot made ready for the graph of f, or for the parametric
    // curve x = f, y = g; null when all curves are taken. The caller appends,
    // names, sets the domain and makes the step.
    GParaCurve* NewGraphCurve(const std::string& f);
    GParaCurve* NewParaCurve(const std::string& f, const std::string& g);

    // ===== window and view
    FrameHost* frame = nullptr;
    int originX = 0, originY = 0;
    wxRect viewRect;
    double worldCx = 0.0, worldCy = 0.0;
    double scale = 0.01;
    double snapRadius = 0.1;
    double snapRadius2 = 0.01;
    double xmin = 0, xmax = 0, ytop = 0, ybottom = 0;
    int clientW = 950, clientH = 600;
    int layoutW = 950, layoutH = 600;
    // The texts and the zoom at the size the window-size rule started from.
    // While only the rule changes them, every later size is laid out from
    // these, so coming back to that size gives them back to the bit, which
    // ratios multiplied one after another would not. Anything else that
    // changes them (a drag, a zoom, a document) makes the rule start again
    // from the figure as it is.
    struct LayoutAnchor {
        struct Text {
            GText* text;
            double x, y, size;                 // at the anchor's size
            double shownX, shownY, shownSize;  // as the rule last left them
        };
        bool valid = false;
        int w = 0, h = 0;
        double scale = 0.0, snapRadius = 0.0, snapRadius2 = 0.0;
        int shownW = 0, shownH = 0;
        double shownScale = 0.0, shownSnapRadius = 0.0;
        std::vector<Text> texts;
    };
    LayoutAnchor layoutAnchor;
    wxMemoryDC screenDC;
    wxMemoryDC backgroundDC;

    // ===== modes, styles and theme
    int toolMode = CMD_MOVE;
    int ptStyle[5] = {0, 0, 0, 0, 0};
    int lnStyle[5] = {0, 0, 0, 0, 0};
    int bgIndex = 0;
    int theme = THM_STANDARD;
    int GMode = GMODE_LUMEN;
    bool slideShowRunning = false;
    bool afterimage = false;
    int textColour[3] = {0, 0, 0};
    int highlightColour[3] = {0, 0, 0};
    int pointNameColour[3] = {0, 0, 0};
    int angleR[5] = {}, angleG[5] = {}, angleB[5] = {};
    int bracketColour[3] = {0, 0, 0};
    wxColourData colourData;
    // The looks the slots and the background draw; set wherever ptStyle,
    // lnStyle and bgIndex are, and apart from them when a number has no look.
    DrawnStyles drawnStyles;

    // ===== mouse tools
    int mouseX = 0, mouseY = 0;
    // The last mouse event was a press (a double click right after one is
    // the toolkit's surplus press).
    bool lastWasPress = false;
    bool leftHeld = false, rightHeld = false;
    // Button handlers running, each perhaps in a modal run.
    int buttonHandlersRunning = 0;
    bool nearPoint = false, nearLine = false, nearCircle = false, nearCurve = false;
    bool moved = false;
    bool additiveSelection = false;
    int labelSize = 18;
    int curPtStyle = CMD_POINT_STYLE_0, curLnStyle = CMD_LINE_STYLE_0, curAgStyle = CMD_ANGLE_STYLE_0;

    // ===== transient state of the tools; each Reset() forgets it all
    // The creation in progress of the point tool or a press-drag tool
    // (interaction/NewPoint.cpp, interaction/DrawingTools.cpp): until its
    // release what it makes is in the step list but in no object list.
    struct Creation {
        bool active = false;
        // The tool mode whose press started it.
        int tool = 0;
        // Its first point; startMade: its press made that point.
        GPoint* start = nullptr;
        bool startMade = false;
        // What it makes besides the moving point (the current point), as
        // model/PressDragTools.h says for its tool.
        GPoint* midpoint = nullptr;
        GLine* line = nullptr;
        GCircle* circle = nullptr;
        GBracket* bracket = nullptr;
        void Reset() { *this = Creation(); }
    };
    Creation creation;
    // What the Move tool holds (interaction/MoveTool.cpp): a point (the moved
    // point, dx, dy from the press to it in world units), a text, a picture
    // part (0 none, 1 body, 2 to 5 a corner handle), a bracket's apex (the
    // bracket is curBracket) or a point's label.
    struct Grab {
        bool point = false, text = false, label = false, bracketApex = false;
        int imagePart = 0;
        GPoint* movedPoint = nullptr;
        double dx = 0.0, dy = 0.0;
        void Reset() { *this = Grab(); }
    };
    Grab grab;
    // Panel style's three toggles, and the grabs (point, text, label) the
    // first tap of a move left for the second.
    struct Panel {
        bool additive = false, create = false, move = false;
        bool pending[3] = {false, false, false};
        bool AnyPending() const { return pending[0] || pending[1] || pending[2]; }
        void ClearPending() { pending[0] = pending[1] = pending[2] = false; }
        void Reset() { *this = Panel(); }
    };
    Panel panel;
    // The Lumen bisector tool: its stage (0 while it waits for its first
    // line), its two lines, the first click's world position and then the
    // direction that picks one of the two bisectors.
    struct Bisector {
        int stage = 0;
        GLine* line1 = nullptr;
        GLine* line2 = nullptr;
        double data[4] = {0, 0, 0, 0};
        void Reset() { *this = Bisector(); }
    };
    Bisector bisector;
    // The Compass tool's first click in pixels (then the preview centre), the
    // mouse position it tracks, and its preview circle's radius.
    struct Compass {
        int x = 0, y = 0;
        int mouseX = 0, mouseY = 0;
        int radius = 0;
        void Reset() { *this = Compass(); }
    };
    Compass compass;

    // ===== pools
    GPoint points[MAX_POINTS];
    GLine lines[MAX_LINES];
    GCircle circles[MAX_CIRCLES];
    GConst consts[MAX_CONSTS];
    GText texts[MAX_TEXTS];
    GParaCurve curves[MAX_CURVES];
    GAngle angles[MAX_ANGLES];
    GBracket brackets[MAX_BRACKETS];
    GSheet sheets[MAX_SHEETS];
    GIncident incidents[MAX_INCIDENTS];

    // ===== current lists of the sheet shown
    GPoint* ptHead = nullptr;
    GPoint* ptClone[3] = {};
    GPoint** ptTail = &ptHead;
    GPoint* curPoint = nullptr;
    GLine* lnHead = nullptr;
    GLine* lnClone[3] = {};
    GLine** lnTail = &lnHead;
    GCircle* ccHead = nullptr;
    GCircle* ccClone[3] = {};
    GCircle** ccTail = &ccHead;
    GConst* cnHead = nullptr;
    GConst** cnTail = &cnHead;
    // Counts every change of the current step list but appending: a step
    // unlinked, the list cleared, another sheet's list made current.
    unsigned stepListEdits = 0;
    // No free step slot lies below it, as long as slots are freed through
    // FreeStepSlot: NewConst looks from there.
    int stepSlotsFreeFrom = 0;
    GConst* curConst = nullptr;
    GText* txHead = nullptr;
    GText** txTail = &txHead;
    GText* curText = nullptr;
    GParaCurve* pcHead = nullptr;
    GParaCurve** pcTail = &pcHead;
    GParaCurve* curCurve = nullptr;
    GAngle* agHead = nullptr;
    GAngle** agTail = &agHead;
    GAngle* curAngle = nullptr;
    GImage* imHead = nullptr;
    GImage** imTail = &imHead;
    GImage* curImage = nullptr;
    GBracket* brHead = nullptr;
    GBracket** brTail = &brHead;
    // The bracket whose apex the last bracket hit test found.
    GBracket* curBracket = nullptr;
    // The line-at-an-angle tool's angle: the mark, or the degrees when there is none.
    GAngle* toolAngle = nullptr;
    double toolAngleDegrees = 60.0;

    // ===== document
    int sheetCount = 1;
    int curSheet = 0;
    // The id the next fresh sheet takes; 0 is the first sheet's.
    int nextSheetId = 1;
    bool textPlacementArmed = false, imagePlacementArmed = false;
    std::string scriptText;
    // Folder of the document last opened or saved (code page 932 like every
    // path the model keeps); empty while the document is untitled.
    std::string documentFolder;
    // Its folder in the file system's bytes, set with it.
    std::string documentDirectory;
    // That folder's real path, looked up when the document is saved there,
    // for names of its pictures through ".."; empty otherwise.
    std::string documentRealDirectory;
    // The pictures the last script written named by the name they were read
    // by, no other naming their files from its folder: name -> file. Text
    // the program wrote itself and reads back into a sheet (a sheet's
    // script edited, a figure copied) finds them by it.
    std::map<std::string, std::string> picturesKeptByName;
    // For scriptText about to be read: the pieces of it that stand for ones
    // typed with letters code page 932 lacks, marks in their place -> as
    // typed, in the file system's bytes.
    std::map<std::string, std::string> scriptNamesAsTyped;
    // Next automatic names: points, lines, circles, curves, texts, angles, pictures, brackets.
    std::string nextName[8];
    wxTimer repaintTimer;
    // The frame last painted (render/KeptFrame.cpp); FigureChanged makes
    // the next paint draw it anew.
    void FigureChanged();
    // Counts the evaluations of the step list: each may move the figure.
    unsigned long figureGeneration = 0;
    Selection<GPoint> selPoints;
    Selection<GLine> selLines;
    Selection<GCircle> selCircles;
    Selection<GText> selTexts;
    Selection<GParaCurve> selCurves;
    Selection<GAngle> selAngles;
    Selection<GImage> selImages;
    Selection<GBracket> selBrackets;
    bool defaultClipping = false;
    bool axisShown = false;
    wxPen axisPen, tickPen;
    bool backgroundValid = false;
    int redoCount = 0;
    GConst* redoStack[MAX_REDO] = {};
    // While set, single-object deletions leave the name counters alone: a
    // caller deleting many objects recomputes them once at the end.
    bool holdNameCounters = false;
    // Panel pictures: additive, create, move off, the same on, then the whole
    // strip (cut by the toolbar set-up).
    wxBitmap panelBitmaps[7];
    bool logSwitch = true;
    // The settings file was there at the start but could not be read, or
    // held no setting.
    bool settingsUnread = false;
    // Where the start's read of the settings found its file, or none: the
    // quit writes only there.
    FileFound settingsFound;
    // The working folder did not answer the start's read of the settings.
    bool workingFolderSilent = false;
    bool waitingForClick = false;
    GConst* curEffect = nullptr;

private:
    // The values the frame is drawn from, the live objects' own left out:
    // the kept frame holds while they stay the same.
    void FrameKey(const std::vector<LiveObject>& live, std::vector<uint64_t>& key) const;
    // The objects drawn anew at every paint over the kept frame; false when
    // the frame cannot be kept (animating pictures among the afterimages).
    bool LiveObjects(std::vector<LiveObject>& live);
    // The lowest layer a live object is drawn in; FrameLayer::End for none.
    FrameLayer LiveLayer(const std::vector<LiveObject>& live) const;
    // Where the live objects are drawn this paint, within the window.
    void LiveAreas(const std::vector<LiveObject>& live, std::vector<wxRect>& areas);
    // The pixels the show's target, a line, circle or text, may cover this
    // tick (empty when off the window); false when it has no such area.
    bool TargetArea(GObject* target, wxRect* area);
    // Steps the pictures of the live points.
    void StepLivePictures(const std::vector<LiveObject>& live);
    // Recomputes the view bounds from the pixel origin and view rectangle.
    void ComputeWorldBounds();
    bool ZoomView(double f, bool in);
    // Takes the scale and the snap radius given, and brings the view and
    // the current sheet's steps up to date with them.
    void SetZoom(double newScale, double newSnapRadius);
    // The slide distance of an effect for its target now; false when the
    // target cannot move.
    bool EffectDistance(const GConst* effect, GObject* target, int* distance);
    // Makes the effect current and puts its target in its starting state.
    void PrepareEffect(GConst* effect);
    // The screen buffer's context, selected for measuring texts.
    wxDC& MeasuringDC();
    mutable std::unique_ptr<PaintCaches, PaintCachesDeleter> paintCaches;
    wxDECLARE_EVENT_TABLE();

    // What a relation test must put back: positions, branch histories and
    // motion records, by step from the first step it evaluates, or (all)
    // of the whole construction by list.
    struct RelationSnapshot {
        bool all = false;
        CComplex pt[MAX_POINTS > MAX_CONSTS ? MAX_POINTS : MAX_CONSTS][3];
        double motion[MAX_POINTS > MAX_CONSTS ? MAX_POINTS : MAX_CONSTS][16];
        CComplex ln[MAX_LINES > MAX_CONSTS ? MAX_LINES : MAX_CONSTS][3];
        CComplex cc[MAX_CIRCLES > MAX_CONSTS ? MAX_CIRCLES : MAX_CONSTS][3];
        CComplex param[MAX_CONSTS][4];
        double movedMatrix[4];
    };
    RelationSnapshot relationSnapshot;
    // Saves (true) or puts back (false) what a relation test that evaluates
    // the steps from from on may change.
    void KeepConstruction(bool save, GConst* from);
    template <class Entry>
    bool GlobalTest(GConst* s, const void* a, const void* b, Entry entry);
    // The free steps a relation test moves: those the two objects are built on.
    enum { kRelationSlots = MAX_POINTS + MAX_LINES + MAX_CIRCLES + MAX_CURVES + MAX_ANGLES + MAX_TEXTS };
    bool relationNeeded[kRelationSlots];
    bool relationMoves[MAX_CONSTS];
    // The current step list in order, for the walk backwards. While the list
    // keeps its head and edits, steps have only been appended to it, and the
    // order is only lengthened.
    GConst* relationOrder[MAX_CONSTS];
    int relationOrderCount = -1;
    GConst* relationOrderHead = nullptr;
    unsigned relationOrderEdits = 0;
    // The steps from head in order: in scratch, or in relationOrder when head
    // is the current list's.
    int StepOrder(GConst* head, GConst** scratch, GConst*** order);
    int ObjectSlot(const void* o) const;
    // Marks them in relationMoves; the first of them in list order that has
    // a point to move, or null.
    GConst* MarkMovingFreeSteps(GConst* head, const void* a, const void* b);
    // The current point's step, retyped; null when the point has none.
    GConst* CurrentPointStep(int type);
    template <class Other>
    void ConstMeetWithCircle(int type, GCircle* c, Other* o, double x, double y);
};

// Output lookups; they need no canvas.
int FindPtFromCn(GConst* first, GPoint* p, GConst** out);
int FindCnFromPt(GConst* first, GPoint* p, GConst** out);
int FindLnFromCn(GConst* first, GLine* l, GConst** out);
int FindCiFromCn(GConst* first, GCircle* c, GConst** out);
int FindCurveFromCn(GConst* first, GParaCurve* c, GConst** out);
int FindAngleFromCn(GConst* first, GAngle* a, GConst** out);
int FindBrFromCn(GConst* first, GBracket* b, GConst** out);
int FindCurveTangentFromCns(GConst* first, GParaCurve* c, GPoint* p, GConst** out);
// The first step from first on of the line the step of a point on a line
// lies on: of the kind its row names, with the same inputs (and first
// parameter, if the line has one). 1 when found; 0, with *out null, when
// none is, or an input is missing.
int FindLineOfPoint(GConst* first, const GConst& point, GConst** out);
int FindNameFromCns(GConst* first, const std::string& name, GConst** out);
// The outputs of a step that a name lookup sees, in the order it tests them.
void NamedOutputs(const GConst* s, const GObject* (&outputs)[7]);
