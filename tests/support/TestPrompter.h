#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/Prompt.h"

// Records every prompt and answers from queues; an unexpected modal dialog is
// cancelled and recorded instead of blocking the run.
class TestPrompter : public Prompter {
public:
    struct Call {
        std::string kind;  // "message", "ask", "file", "colour", "modal", "print", "page setup", "preview"
        std::string caption;
        std::string text;      // a chooser's default name
        std::string wildcard = std::string();  // a file chooser's
        std::string folder = std::string();    // the folder a file chooser opens in
    };
    std::vector<Call> calls;
    std::deque<int> answers;           // for Ask; wxYES when empty
    // For Message: each is done while its box is up, as the user would; nothing when empty.
    std::deque<std::function<void()>> whileMessageShown;
    std::deque<std::string> files;     // for ChooseFile; "" when empty
    std::deque<std::function<int(wxDialog&)>> dialogs;  // for RunModal; cancel when empty
    // For ChooseColour: 0xRRGGBB picks that colour, -1 cancels; cancel when
    // empty. The call's text records the colour the chooser started from.
    std::deque<long> colours;
    // For Print: each answers one print run, and may drive the printout,
    // change the settings as the print dialog would and name the file
    // printed to; Cancelled when empty. An answer that plays a print to a
    // file gives the file to printCheck first, as GTK's print would, and
    // answers Refused where it refuses.
    std::deque<std::function<PrintOutcome(wxPrintout&, wxPrintDialogData&, std::string& file)>> prints;
    // The caller's check of the print run being answered; none between runs.
    PrintCheck printCheck;
    // For PageSetup: each chooses in the set-up dialog; nothing when empty.
    std::deque<std::function<void(wxPageSetupDialogData&)>> pageSetups;
    // For Preview: each looks at the two printouts (deleted afterwards) and
    // tells whether the preview could be shown; shown when empty.
    std::deque<std::function<bool(wxPrintout&, wxPrintout&, wxPrintDialogData&)>> previews;
    // Whether Preview opens the toolkit's own preview window instead, as the
    // program does; recorded all the same.
    bool toolkitPreview = false;
    // Whether Preview, answered, then presses its Print button once, as the
    // child would in the preview window.
    bool printFromPreview = false;

    void Message(const std::string& text, const std::string& caption) override;
    int Ask(const std::string& text, const std::string& caption, long flags) override;
    std::string ChooseFile(wxWindow* parent, const std::string& caption, const std::string& wildcard, bool save,
                           const std::string& defaultName, const std::string& folder) override;
    bool ChooseColour(wxWindow* parent, wxColour& colour) override;
    int RunModal(wxDialog& dialog) override;
    PrintOutcome Print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data, std::string& file,
                       const PrintCheck& check) override;
    void PageSetup(wxWindow* parent, wxPageSetupDialogData& data) override;
    bool Preview(wxWindow* parent, const std::string& title, wxPrintout* shown, wxPrintout* forPrinting,
                 wxPrintDialogData& data, const PreviewPrint& print) override;

    void BeginBusy(int total) override;
    void ShowBusy(int done, const std::string& text) override;
    void KeepBusy() override;
    void EndBusy() override;
    bool BusyCancelled() override;
    // Long work as it was told: "begin <total>", "<done> <text>"..., "end".
    std::vector<std::string> busy;
    // Done at each wait within the work that asks to keep it shown, as the
    // child or the window system would act while the work goes on; nothing
    // when empty.
    std::function<void()> whileBusy;
    // Asked at each look of the work at whether the child stopped it, as
    // its dialog's Cancel button answers; not stopped when empty.
    std::function<bool()> busyCancelled;

    std::vector<std::string> Messages() const;  // texts of the message boxes, in order
};

// Installs a TestPrompter for the lifetime of the object.
class ScopedTestPrompter {
public:
    ScopedTestPrompter() { SetPrompter(&p); }
    ~ScopedTestPrompter() { SetPrompter(nullptr); }
    TestPrompter p;
};
