// The seven themes: one look for the whole figure, from the point and line
// styles of the five slots and the background to the colours of names, texts,
// angle marks, brackets, selection marks and axes. Objects keep their slots;
// a slot shows the theme's style.

#include "base/FrameHost.h"
#include "model/MyCanvas.h"

namespace {

struct Theme {
    int id;
    int firstStyle;  // slot i shows firstStyle + i; -1: the skeleton in every slot
    int background;
    int text[3];  // also point names, angle marks and brackets
    int highlight[3];
    int axis[3];  // axis and tick pens
};

const Theme kThemes[] = {
    {THM_STANDARD, 0, 0, {0, 0, 0}, {155, 100, 100}, {128, 128, 128}},
    {THM_CAT, 5, 3, {0, 0, 0}, {150, 50, 50}, {200, 128, 128}},
    {THM_STAR, 10, 4, {255, 200, 255}, {255, 200, 200}, {128, 128, 128}},
    {THM_TARN, 21, 7, {0, 0, 0}, {255, 0, 0}, {128, 128, 128}},
    {THM_LUMEN, 16, 6, {0, 0, 0}, {255, 255, 255}, {128, 128, 128}},
    {THM_PASTEL, 26, 8, {0, 150, 150}, {50, 200, 200}, {128, 128, 128}},
    {THM_SKELETON, -1, 5, {255, 255, 255}, {255, 200, 200}, {200, 200, 200}},
};

constexpr int kSkeletonStyle = 15;

const Theme* findTheme(int id) {
    for (const Theme& t : kThemes)
        if (t.id == id) return &t;
    return nullptr;
}

}  // namespace

void MyCanvas::SetTheme(int id, bool /*clearFirst*/) {
    const Theme* t = findTheme(id);
    if (!t) return;
    theme = id;
    GSheet& sheet = sheets[curSheet];
    for (int i = 0; i < 5; i++) {
        const int style = t->firstStyle < 0 ? kSkeletonStyle : t->firstStyle + i;
        ptStyle[i] = sheet.ptStyle[i] = style;
        lnStyle[i] = sheet.lnStyle[i] = style;
        drawnStyles.SetPoint(i, style);
        drawnStyles.SetLine(i, style);
    }
    bgIndex = sheet.bgIndex = t->background;
    drawnStyles.SetBackground(t->background);
    for (int c = 0; c < 3; c++) {
        textColour[c] = pointNameColour[c] = bracketColour[c] = t->text[c];
        highlightColour[c] = t->highlight[c];
    }
    for (int i = 0; i < 5; i++) {
        angleR[i] = t->text[0];
        angleG[i] = t->text[1];
        angleB[i] = t->text[2];
    }
    SetAllAngleColor();
    SetAllBracketColor();
    const wxColour axis(t->axis[0], t->axis[1], t->axis[2]);
    axisPen = wxPen(axis);
    tickPen = wxPen(axis);
    backgroundValid = false;
    if (frame) frame->CheckCommand(id, true);
}
