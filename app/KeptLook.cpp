/*
 * Copies the canvas's look when constructed and writes it back on Restore, reading and setting the
 * fields directly rather than through the theme setter. Nothing is put back by destruction, so the
 * caller must call Restore while the canvas still exists.
 */
#include "app/KeptLook.h"

#include <algorithm>

#include "app/MyFrame.h"
#include "model/MyCanvas.h"

namespace {

// Destination first; both lengths deduce the same N, so arrays of different sizes do not compile.
template <class T, size_t N>
void copyArray(T (&to)[N], const T (&from)[N]) {
    std::copy(from, from + N, to);
}

}  // namespace

KeptLook::KeptLook(MyCanvas& c) : canvas_(c), sheet_(c.curSheet), theme_(c.theme), bgIndex_(c.bgIndex) {
    copyArray(ptStyle_, c.ptStyle);
    copyArray(lnStyle_, c.lnStyle);
    // The sheet holds its own styles and background besides the canvas's, so both sets are kept.
    const GSheet& s = c.sheets[sheet_];
    copyArray(sheetPtStyle_, s.ptStyle);
    copyArray(sheetLnStyle_, s.lnStyle);
    sheetBgIndex_ = s.bgIndex;
    drawnStyles_ = c.drawnStyles;
    copyArray(textColour_, c.textColour);
    copyArray(highlightColour_, c.highlightColour);
    copyArray(pointNameColour_, c.pointNameColour);
    copyArray(bracketColour_, c.bracketColour);
    copyArray(angleR_, c.angleR);
    copyArray(angleG_, c.angleG);
    copyArray(angleB_, c.angleB);
    axisPen_ = c.axisPen;
    tickPen_ = c.tickPen;
    // Only colours are kept, without pointers: Restore pairs them with the marks by position in
    // the list.
    for (const GAngle* a = c.agHead; a; a = a->next) angles_.push_back({a->red, a->green, a->blue});
    for (const GBracket* b = c.brHead; b; b = b->next) brackets_.push_back({b->red, b->green, b->blue});
}

void KeptLook::Restore() {
    MyCanvas& c = canvas_;
    c.theme = theme_;
    copyArray(c.ptStyle, ptStyle_);
    copyArray(c.lnStyle, lnStyle_);
    c.bgIndex = bgIndex_;
    // The sheet current at construction, by its kept index, whatever curSheet is now.
    GSheet& s = c.sheets[sheet_];
    copyArray(s.ptStyle, sheetPtStyle_);
    copyArray(s.lnStyle, sheetLnStyle_);
    s.bgIndex = sheetBgIndex_;
    c.drawnStyles = drawnStyles_;
    copyArray(c.textColour, textColour_);
    copyArray(c.highlightColour, highlightColour_);
    copyArray(c.pointNameColour, pointNameColour_);
    copyArray(c.bracketColour, bracketColour_);
    copyArray(c.angleR, angleR_);
    copyArray(c.angleG, angleG_);
    copyArray(c.angleB, angleB_);
    c.axisPen = axisPen_;
    c.tickPen = tickPen_;
    // Nothing is added to or taken from the figure while it is drawn.
    size_t i = 0;
    // Stops at the shorter of list and vector: with two colours kept, a third mark would keep its
    // present colour.
    for (GAngle* a = c.agHead; a && i < angles_.size(); a = a->next, i++) {
        a->red = angles_[i].r;
        a->green = angles_[i].g;
        a->blue = angles_[i].b;
    }
    i = 0;
    for (GBracket* b = c.brHead; b && i < brackets_.size(); b = b->next, i++) {
        b->red = brackets_[i].r;
        b->green = brackets_[i].g;
        b->blue = brackets_[i].b;
    }
    c.backgroundValid = false;
    // The theme number serves as the menu command; ticking it unticks the other themes, and a
    // theme without a menu item leaves the ticks alone.
    if (c.frame) c.frame->CheckCommand(theme_, true);
}
