/*
 * Answers the program's dialogs from queues a test fills beforehand. A dialog call first records
 * itself in calls, then takes the front entry of its queue, so answers are used in the order they
 * were queued. With its queue empty a call falls back on a fixed result: yes for a question,
 * success for a preview, and a cancel or no action for the others. Progress reports go to busy
 * instead, as text.
 */
#include "support/TestPrompter.h"

#include <wx/colour.h>
#include <wx/defs.h>
#include <wx/dialog.h>
#include <wx/print.h>

#include <memory>
#include <string>

#include "base/TextCodec.h"

void TestPrompter::Message(const std::string& text, const std::string& caption) {
    calls.push_back({"message", caption, text});
    if (whileMessageShown.empty()) return;
    // Taken off the queue before it runs, since it may lead to another message, which would
    // otherwise run the same entry again.
    auto act = whileMessageShown.front();
    whileMessageShown.pop_front();
    act();
}

int TestPrompter::Ask(const std::string& text, const std::string& caption, long) {
    calls.push_back({"ask", caption, text});
    if (answers.empty()) return wxYES;
    int a = answers.front();
    answers.pop_front();
    return a;
}

std::string TestPrompter::ChooseFile(wxWindow*, const std::string& caption, const std::string& wildcard, bool,
                                     const std::string& defaultName, const std::string& folder) {
    calls.push_back({"file", caption, defaultName, wildcard, folder});
    if (files.empty()) return std::string();
    std::string f = files.front();
    files.pop_front();
    return f;
}

bool TestPrompter::ChooseColour(wxWindow*, wxColour& colour) {
    std::string start = colour.IsOk() ? std::to_string(colour.Red()) + "," + std::to_string(colour.Green()) + "," +
                                            std::to_string(colour.Blue())
                                      : std::string();
    calls.push_back({"colour", "", start});
    if (colours.empty()) return false;
    long pick = colours.front();
    colours.pop_front();
    // A negative entry plays a cancelled dialog: colour keeps its value.
    if (pick < 0) return false;
    // Red is in the high byte: 0xFF8000 sets 255, 128, 0.
    colour.Set((pick >> 16) & 0xFF, (pick >> 8) & 0xFF, pick & 0xFF);
    return true;
}

int TestPrompter::RunModal(wxDialog& dialog) {
    calls.push_back({"modal", FromWx(dialog.GetTitle()), ""});
    if (dialogs.empty()) return wxID_CANCEL;
    auto answer = dialogs.front();
    dialogs.pop_front();
    return answer(dialog);
}

PrintOutcome TestPrompter::Print(wxWindow*, wxPrintout& printout, wxPrintDialogData& data, std::string& file,
                                 const PrintCheck& check) {
    calls.push_back({"print", "", ""});
    file.clear();
    if (prints.empty()) return PrintOutcome::Cancelled;
    auto answer = prints.front();
    prints.pop_front();
    // Held only while the answer runs, so that the answer can call it; the answer may also fill
    // file, emptied above.
    printCheck = check;
    const PrintOutcome outcome = answer(printout, data, file);
    printCheck = nullptr;
    return outcome;
}

void TestPrompter::PageSetup(wxWindow*, wxPageSetupDialogData& data) {
    calls.push_back({"page setup", "", ""});
    if (pageSetups.empty()) return;
    auto choose = pageSetups.front();
    pageSetups.pop_front();
    choose(data);
}

bool TestPrompter::Preview(wxWindow* parent, const std::string& title, wxPrintout* shown, wxPrintout* forPrinting,
                           wxPrintDialogData& data, const PreviewPrint& print) {
    calls.push_back({"preview", title, ""});
    if (toolkitPreview) {
        ToolkitPrompter toolkit;
        return toolkit.Preview(parent, title, shown, forPrinting, data, print);
    }
    // Both printouts are owned from here and deleted on return, whatever the answer; the toolkit's
    // branch has handed them on before this.
    std::unique_ptr<wxPrintout> a(shown), b(forPrinting);
    bool made = true;
    if (!previews.empty()) {
        auto answer = previews.front();
        previews.pop_front();
        made = answer(*a, *b, data);
    }
    // Printing needs a preview that was made, and happens before b's printout is deleted.
    if (made && printFromPreview && print) print(parent, *b, data);
    return made;
}

std::vector<std::string> TestPrompter::Messages() const {
    std::vector<std::string> out;
    for (const Call& c : calls)
        if (c.kind == "message") out.push_back(c.text);
    return out;
}

void TestPrompter::BeginBusy(int total) { busy.push_back("begin " + std::to_string(total)); }

void TestPrompter::ShowBusy(int done, const std::string& text) { busy.push_back(std::to_string(done) + " " + text); }

void TestPrompter::KeepBusy() {
    if (whileBusy) whileBusy();
}

void TestPrompter::EndBusy() { busy.push_back("end"); }

bool TestPrompter::BusyCancelled() { return busyCancelled && busyCancelled(); }
