#include "model/MyCanvas.h"

// Stand-ins: no coincidence or incidence is found until the real checks replace this file.

bool MyCanvas::CheckCoincidency(GPoint*) { return false; }
bool MyCanvas::CheckCoincidency(GLine*) { return false; }
bool MyCanvas::CheckCoincidency(GCircle*) { return false; }

void MyCanvas::CheckIncidency(GPoint*, bool) {}
void MyCanvas::CheckIncidency(GLine*, bool) {}
void MyCanvas::CheckIncidency(GCircle*, bool) {}
