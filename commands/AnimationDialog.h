#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

class GConst;
class MyCanvas;
class wxListCtrl;
class wxListEvent;
class wxRadioButton;

// The slide-show effect dialog: one row per effect, in playing order, and
// radio buttons that show and change the row last focused in the list. The
// rows live only here until OK; the command then rebuilds the sheet's
// effect steps from them.
class AnimationDialog : public wxDialog {
public:
    // Control ids; the radio buttons' labels are the message table's entries
    // of the same numbers.
    enum {
        ID_LIST = 0,
        ID_IN = 1, ID_OUT = 2, ID_CLICK = 3, ID_SOON = 4,
        ID_FADE = 5, ID_RIGHT = 6, ID_LEFT = 7, ID_TOP = 8, ID_BOTTOM = 9,
        ID_EFFECT_ON = 10, ID_EFFECT_OFF = 11,
        ID_DELETE = 12, ID_UP = 13, ID_DOWN = 14,
    };

    // One effect: its target step and its four settings, as the effect
    // fields of a step hold them.
    struct Row {
        GConst* target = nullptr;
        int click = 0;
        int direction = 0;
        int effect = 0;
        int inout = 0;
    };

    explicit AnimationDialog(wxWindow* parent);

    // Appends a row and its list item.
    void AddRow(const Row& row);
    // Remembers the row and shows its settings, as focusing its item does.
    void FocusRow(int index);
    // Focuses and highlights the row the dialog opens on: the first new one
    // (from index firstNew on), or else the first; with no row there is
    // nothing to choose for.
    void OpenOn(int firstNew);

    std::vector<Row> rows;
    // The row the radio buttons and the three buttons act on; -1: none yet.
    int focused = -1;
    wxListCtrl* list = nullptr;
    wxRadioButton* radio[12] = {};

private:
    bool HasFocusedRow() const { return focused >= 0 && focused < static_cast<int>(rows.size()); }
    // The choices and the row buttons act on the focused row: without one
    // they are disabled, so that a choice never vanishes unseen.
    void EnableChoices();
    // Lists every row again, each labelled anew from its target step.
    void Refill();
    // Sets a field of the focused row, when there is one.
    void SetField(int Row::*field, int value);
    void Swap(int a, int b);

    void OnItemFocused(wxListEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnUp(wxCommandEvent& event);
    void OnDown(wxCommandEvent& event);
    void OnIn(wxCommandEvent&) { SetField(&Row::inout, 0); }
    void OnOut(wxCommandEvent&) { SetField(&Row::inout, 1); }
    void OnClick(wxCommandEvent&) { SetField(&Row::click, 1); }
    void OnSoon(wxCommandEvent&) { SetField(&Row::click, 0); }
    void OnFade(wxCommandEvent&) { SetField(&Row::direction, 0); }
    void OnRight(wxCommandEvent&) { SetField(&Row::direction, 1); }
    void OnLeft(wxCommandEvent&) { SetField(&Row::direction, 2); }
    void OnTop(wxCommandEvent&) { SetField(&Row::direction, 3); }
    void OnBottom(wxCommandEvent&) { SetField(&Row::direction, 4); }
    void OnEffecton(wxCommandEvent&) { SetField(&Row::effect, 1); }
    void OnEffectoff(wxCommandEvent&) { SetField(&Row::effect, 0); }

    // Focus events the list sends while it is refilled move no row.
    bool refilling = false;

    wxDECLARE_EVENT_TABLE();
};

// The label of a row: the statement of its target step, without its line end.
std::string EffectRowLabel(const GConst* target);

// Fills the dialog with the current sheet's rows: every effect step's, then a
// new one (appear, at once, fading, no emphasis) for every selected object
// that can take an effect; it opens on the first new row, or else the first.
void FillEffectRows(MyCanvas& canvas, AnimationDialog& dialog);
// Replaces every effect step of the current sheet by the dialog's rows, in
// their order; a running show stops first.
void ApplyEffectRows(MyCanvas& canvas, const AnimationDialog& dialog);
