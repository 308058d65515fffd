#pragma once

class GConst;
class GPoint;
class GLine;
class GText;
class GCircle;
class GParaCurve;
class GAngle;
class GImage;
class GBracket;

// One page of the document: the heads and tail slots of its lists and its
// styles. The objects themselves live in the canvas's pools.
struct GSheet {
    GConst* cnHead = nullptr;
    GConst** cnTail = nullptr;
    GPoint* ptHead = nullptr;
    GPoint** ptTail = nullptr;
    GLine* lnHead = nullptr;
    GLine** lnTail = nullptr;
    GText* txHead = nullptr;
    GText** txTail = nullptr;
    GCircle* ccHead = nullptr;
    GCircle** ccTail = nullptr;
    GParaCurve* pcHead = nullptr;
    GParaCurve** pcTail = nullptr;
    GAngle* agHead = nullptr;
    GAngle** agTail = nullptr;
    GImage* imHead = nullptr;
    GImage** imTail = nullptr;
    GBracket* brHead = nullptr;
    GBracket** brTail = nullptr;
    int ptStyle[5] = {0, 0, 0, 0, 0};
    int lnStyle[5] = {0, 0, 0, 0, 0};
    int bgIndex = 0;
    int number = 0;
    // Stays with the page while pages are inserted and deleted before it, so
    // an undone step can name the page it was undone on.
    int id = 0;
    bool flag = false;
};
