#pragma once

#include <string>

#include <wx/window.h>

class MyFrame;

// The drawing window and the one record of the whole document and view.
// Its operations are spread over files by concern.
class MyCanvas : public wxWindow {
public:
    explicit MyCanvas(MyFrame* frame);
    ~MyCanvas() override;

    // --- activity log (model/LogFile.cpp)
    void WriteLogFile(const std::string& text);

    MyFrame* frame = nullptr;
    bool logSwitch = true;
};
