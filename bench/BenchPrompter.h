#pragma once

#include <cstdio>
#include <string>

#include <wx/defs.h>

#include "base/Prompt.h"

// A benchmark never waits on a dialog: every prompt is answered at once.
// Messages go to standard error unless quiet.
class BenchPrompter : public Prompter {
public:
    bool quiet = false;
    int answer = wxNO;  // to every question
    std::string file;   // from every chooser; empty is a cancel
    int messages = 0;

    void Message(const std::string& text, const std::string& caption) override {
        messages++;
        if (!quiet) std::fprintf(stderr, "message [%s]: %s\n", caption.c_str(), text.c_str());
    }
    int Ask(const std::string& text, const std::string& caption, long) override {
        if (!quiet) std::fprintf(stderr, "question [%s]: %s\n", caption.c_str(), text.c_str());
        return answer;
    }
    std::string ChooseFile(wxWindow*, const std::string&, const std::string&, bool, const std::string&,
                           const std::string&) override {
        return file;
    }
    bool ChooseColour(wxWindow*, wxColour&) override { return false; }
    int RunModal(wxDialog&) override { return wxID_CANCEL; }
};

// Puts a prompter in place of the current one for its lifetime.
class ScopedPrompter {
public:
    explicit ScopedPrompter(Prompter& p) : old_(&Prompts()) { SetPrompter(&p); }
    ~ScopedPrompter() { SetPrompter(old_); }
    ScopedPrompter(const ScopedPrompter&) = delete;
    ScopedPrompter& operator=(const ScopedPrompter&) = delete;

private:
    Prompter* old_;
};
