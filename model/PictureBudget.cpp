#include "model/PictureBudget.h"

// The holdings are counted from the pictures themselves, so nothing needs
// updating when a picture comes or goes, by undo, a sheet or a deletion.

#include <wx/image.h>

#include <algorithm>
#include <vector>

#include "model/MyCanvas.h"

namespace {

// Calls f with every picture of every sheet.
template <class F>
void eachPicture(const MyCanvas& c, F f) {
    for (const GImage* im = c.imHead; im; im = im->next) f(im);
    for (int s = 0; s < c.sheetCount; s++)
        if (s != c.curSheet)
            for (const GImage* im = c.sheets[s].imHead; im; im = im->next) f(im);
}

// Whether im was made by a step on the redo stack, which the next new step
// deletes.
bool waitsForRedo(const MyCanvas& c, const GImage* im) {
    for (int i = 0; i < c.redoCount; i++)
        if (c.redoStack[i] && c.redoStack[i]->MadeObject() == im) return true;
    return false;
}

// What the pictures hold but for the bitmap of resized and for the pictures
// left out answers for; pictures of one file read together share their
// decoded picture, counted while any picture counted holds it.
template <class LeftOut>
uint64_t bytesHeld(const MyCanvas& c, const GImage* resized, LeftOut leftOut) {
    std::vector<const void*> images;
    uint64_t held = 0;
    eachPicture(c, [&](const GImage* im) {
        if (leftOut(im)) return;
        if (im != resized && im->bitmap.IsOk())
            held += PictureBitmapBytes(uint64_t(im->bitmap.GetWidth()), uint64_t(im->bitmap.GetHeight()));
        const void* data = im->image.GetRefData();
        if (!data || std::find(images.begin(), images.end(), data) != images.end()) return;
        images.push_back(data);
        held += PictureImageBytes(im->image);
    });
    return held;
}

uint64_t budgetLeft(uint64_t held) { return held >= kPictureBudgetBytes ? 0 : kPictureBudgetBytes - held; }

}  // namespace

uint64_t PictureImageBytes(const wxImage& image) {
    if (!image.IsOk()) return 0;
    return uint64_t(image.GetWidth()) * uint64_t(image.GetHeight()) * (image.HasAlpha() ? 4 : 3);
}

uint64_t MyCanvas::PictureBytesHeld(const GImage* resized) const {
    return bytesHeld(*this, resized, [](const GImage*) { return false; });
}

uint64_t MyCanvas::PictureBytesLeft(const GImage* resized) const { return budgetLeft(PictureBytesHeld(resized)); }

uint64_t MyCanvas::PictureBytesLeftForNewStep() const {
    return budgetLeft(bytesHeld(*this, nullptr, [this](const GImage* im) { return waitsForRedo(*this, im); }));
}

bool MyCanvas::HoldsPictureImage(const wxImage& image) const {
    const void* data = image.GetRefData();
    bool holds = false;
    if (data) eachPicture(*this, [&](const GImage* im) { holds = holds || im->image.GetRefData() == data; });
    return holds;
}
