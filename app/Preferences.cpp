#include "model/MyCanvas.h"

// The preferences file is read once the application shell has its own
// reader; until then the defaults stand.
void MyCanvas::ReadPrefFile() {}
