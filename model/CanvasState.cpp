/*
 * Constructing the canvas makes it a child window of its frame and logs a line built from local
 * time.
 */
#include <ctime>

#include "app/MyFrame.h"
#include "model/LogFile.h"
#include "model/MyCanvas.h"

MyCanvas::MyCanvas(MyFrame* f) : wxWindow(f, wxID_ANY), frame(f) {
    logSwitch = true;
    std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    WriteLogFile(LogStartLine(now));
}

MyCanvas::~MyCanvas() = default;
