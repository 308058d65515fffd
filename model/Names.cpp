#include "model/MyCanvas.h"

void MyCanvas::ResetAllName() {
    static const char* const first[8] = {"A", "a", "C1", "x1", "TA", "ag1", "im1", "br1"};
    for (int i = 0; i < 8; i++) nextName[i] = first[i];
}
