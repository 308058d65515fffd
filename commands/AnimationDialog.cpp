#include "commands/AnimationDialog.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <utility>

#include "base/TextCodec.h"
#include "commands/DialogFields.h"
#include "model/GConst.h"
#include "model/Messages.h"

// Built at fixed positions. GTK groups radio buttons by creation order, so
// each group is made from its first button on, whatever the ids.

wxBEGIN_EVENT_TABLE(AnimationDialog, wxDialog)
    EVT_BUTTON(AnimationDialog::ID_DELETE, AnimationDialog::OnDelete)
    EVT_BUTTON(AnimationDialog::ID_UP, AnimationDialog::OnUp)
    EVT_BUTTON(AnimationDialog::ID_DOWN, AnimationDialog::OnDown)
    EVT_LIST_ITEM_FOCUSED(AnimationDialog::ID_LIST, AnimationDialog::OnItemFocused)
    EVT_RADIOBUTTON(AnimationDialog::ID_IN, AnimationDialog::OnIn)
    EVT_RADIOBUTTON(AnimationDialog::ID_OUT, AnimationDialog::OnOut)
    EVT_RADIOBUTTON(AnimationDialog::ID_CLICK, AnimationDialog::OnClick)
    EVT_RADIOBUTTON(AnimationDialog::ID_SOON, AnimationDialog::OnSoon)
    EVT_RADIOBUTTON(AnimationDialog::ID_FADE, AnimationDialog::OnFade)
    EVT_RADIOBUTTON(AnimationDialog::ID_RIGHT, AnimationDialog::OnRight)
    EVT_RADIOBUTTON(AnimationDialog::ID_LEFT, AnimationDialog::OnLeft)
    EVT_RADIOBUTTON(AnimationDialog::ID_TOP, AnimationDialog::OnTop)
    EVT_RADIOBUTTON(AnimationDialog::ID_BOTTOM, AnimationDialog::OnBottom)
    EVT_RADIOBUTTON(AnimationDialog::ID_EFFECT_ON, AnimationDialog::OnEffecton)
    EVT_RADIOBUTTON(AnimationDialog::ID_EFFECT_OFF, AnimationDialog::OnEffectoff)
wxEND_EVENT_TABLE()

namespace {

struct RadioPlace {
    int id, x, y;
    bool first;
};

// In creation order: appear or disappear, at once or on a click, fade or a
// direction, no emphasis or emphasis. Each row starts its buttons at these
// places unless a wider label before them pushes them on.
const RadioPlace kRadios[] = {
    {AnimationDialog::ID_IN, 10, 190, true},        {AnimationDialog::ID_OUT, 120, 190, false},
    {AnimationDialog::ID_SOON, 10, 220, true},      {AnimationDialog::ID_CLICK, 120, 220, false},
    {AnimationDialog::ID_FADE, 10, 250, true},      {AnimationDialog::ID_RIGHT, 70, 250, false},
    {AnimationDialog::ID_LEFT, 130, 250, false},    {AnimationDialog::ID_TOP, 190, 250, false},
    {AnimationDialog::ID_BOTTOM, 250, 250, false},  {AnimationDialog::ID_EFFECT_OFF, 10, 280, true},
    {AnimationDialog::ID_EFFECT_ON, 120, 280, false},
};

// The room kept between two buttons of a row.
constexpr int kRadioGap = 5;

}  // namespace

std::string EffectRowLabel(const GConst* target) {
    std::string label;
    if (target) target->ConstSrc(label);
    while (!label.empty() && (label.back() == '\n' || label.back() == '\r')) label.pop_back();
    return label;
}

AnimationDialog::AnimationDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx(AnimationPropertyTitle), wxPoint(50, 50), wxSize(380, 400)) {
    PlaceDialog(*this, wxPoint(50, 50));
    list = new wxListCtrl(this, ID_LIST, wxPoint(10, 30), wxSize(350, 150), wxLC_LIST | wxLC_ALIGN_LEFT | wxLC_SINGLE_SEL,
                          wxDefaultValidator, AnimDlogLabels[0]);
    // Each radio button is as wide as its label needs (GTK cuts "フェード" in
    // a fixed 55 pixels); a button pushed on pushes the rest of its row as
    // far, so the row keeps its spacing.
    int rowY = -1, shift = 0, rowEnd = 0;
    for (const RadioPlace& r : kRadios) {
        if (r.y != rowY) rowY = r.y, shift = 0, rowEnd = 0;
        wxRadioButton* b = new wxRadioButton(this, r.id, ToWx(AnimDlogLabels[r.id]), wxPoint(r.x, r.y),
                                             wxSize(wxDefaultCoord, 25), r.first ? wxRB_GROUP : 0);
        shift = std::max(shift, rowEnd + kRadioGap - r.x);
        b->Move(r.x + shift, r.y);
        rowEnd = r.x + shift + b->GetSize().x;
        radio[r.id] = b;
    }
    // The buttons are 65 pixels wide unless a label needs more ("キャンセル"
    // does in some fonts); a wider one pushes the rest of the row on.
    const struct {
        int id, label, x;
    } buttons[] = {{ID_DELETE, ID_DELETE, 10}, {ID_UP, ID_UP, 80}, {ID_DOWN, ID_DOWN, 150}, {wxID_OK, 15, 220},
                   {wxID_CANCEL, 16, 290}};
    int buttonsEnd = 0;
    for (const auto& k : buttons) {
        auto* b = new wxButton(this, k.id, ToWx(AnimDlogLabels[k.label]), wxPoint(k.x, 310), wxSize(65, 25),
                               wxBU_EXACTFIT);
        const int x = std::max(k.x, buttonsEnd + kRadioGap);
        b->SetSize(x, 310, std::max(65, b->GetBestSize().x), 25);
        buttonsEnd = x + b->GetSize().x;
    }
    EnableChoices();
}

void AnimationDialog::AddRow(const Row& row) {
    rows.push_back(row);
    const long i = static_cast<long>(rows.size()) - 1;
    refilling = true;
    list->InsertItem(i, ToWx(EffectRowLabel(row.target)));
    refilling = false;
}

void AnimationDialog::FocusRow(int index) {
    focused = index;
    EnableChoices();
    if (!HasFocusedRow()) return;
    const Row& r = rows[focused];
    auto choose = [this](int value, int lo, int hi, int firstId, bool reversed = false) {
        if (value < lo || value > hi) return;
        radio[reversed ? firstId - (value - lo) : firstId + (value - lo)]->SetValue(true);
    };
    choose(r.click, 0, 1, ID_SOON, true);
    choose(r.direction, 0, 4, ID_FADE);
    choose(r.effect, 0, 1, ID_EFFECT_OFF, true);
    choose(r.inout, 0, 1, ID_IN);
}

void AnimationDialog::OpenOn(int firstNew) {
    if (rows.empty()) return;
    const int index = firstNew < static_cast<int>(rows.size()) ? firstNew : 0;
    list->SetItemState(index, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED,
                       wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
    list->EnsureVisible(index);
    // The list tells nothing when the item had the focus already.
    FocusRow(index);
}

void AnimationDialog::EnableChoices() {
    const bool on = HasFocusedRow();
    for (wxRadioButton* b : radio)
        if (b) b->Enable(on);
    for (int id : {ID_DELETE, ID_UP, ID_DOWN})
        if (wxWindow* b = FindWindow(id)) b->Enable(on);
}

void AnimationDialog::Refill() {
    refilling = true;
    list->Freeze();
    list->DeleteAllItems();
    for (size_t i = 0; i < rows.size(); i++) list->InsertItem(static_cast<long>(i), ToWx(EffectRowLabel(rows[i].target)));
    // The item at the focused index shows as chosen; the index itself stays.
    if (HasFocusedRow())
        list->SetItemState(focused, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED,
                           wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
    list->Thaw();
    refilling = false;
    // The choices show the row now highlighted, which they change.
    FocusRow(focused);
}

void AnimationDialog::SetField(int Row::*field, int value) {
    if (HasFocusedRow()) rows[focused].*field = value;
}

void AnimationDialog::Swap(int a, int b) {
    std::swap(rows[a], rows[b]);
    Refill();
}

void AnimationDialog::OnItemFocused(wxListEvent& event) {
    if (refilling) return;
    FocusRow(static_cast<int>(event.GetIndex()));
}

void AnimationDialog::OnDelete(wxCommandEvent&) {
    if (!HasFocusedRow()) return;
    rows.erase(rows.begin() + focused);
    Refill();
}

void AnimationDialog::OnUp(wxCommandEvent&) {
    if (HasFocusedRow() && focused > 0) Swap(focused, focused - 1);
}

void AnimationDialog::OnDown(wxCommandEvent&) {
    if (HasFocusedRow() && focused + 1 < static_cast<int>(rows.size())) Swap(focused, focused + 1);
}
