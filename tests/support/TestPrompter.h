#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/Prompt.h"

// Records every prompt and answers from queues; an unexpected modal dialog is
// cancelled and recorded instead of blocking the run.
class TestPrompter : public Prompter {
public:
    struct Call {
        std::string kind;  // "message", "ask", "file", "colour", "modal"
        std::string caption;
        std::string text;  // a chooser's default name
    };
    std::vector<Call> calls;
    std::deque<int> answers;           // for Ask; wxYES when empty
    std::deque<std::string> files;     // for ChooseFile; "" when empty
    std::deque<std::function<int(wxDialog&)>> dialogs;  // for RunModal; cancel when empty
    // For ChooseColour: 0xRRGGBB picks that colour, -1 cancels; cancel when
    // empty. The call's text records the colour the chooser started from.
    std::deque<long> colours;

    void Message(const std::string& text, const std::string& caption) override;
    int Ask(const std::string& text, const std::string& caption, long flags) override;
    std::string ChooseFile(wxWindow* parent, const std::string& caption, const std::string& wildcard, bool save,
                           const std::string& defaultName) override;
    bool ChooseColour(wxWindow* parent, wxColour& colour) override;
    int RunModal(wxDialog& dialog) override;

    std::vector<std::string> Messages() const;  // texts of the message boxes, in order
};

// Installs a TestPrompter for the lifetime of the object.
class ScopedTestPrompter {
public:
    ScopedTestPrompter() { SetPrompter(&p); }
    ~ScopedTestPrompter() { SetPrompter(nullptr); }
    TestPrompter p;
};
