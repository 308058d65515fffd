#pragma once

#include <functional>
#include <memory>
#include <string>

class wxColour;
class wxDialog;
class wxPageSetupDialogData;
class wxPrintDialogData;
class wxPrintout;
class wxWindow;

// How a print run ended; Refused: the caller's check refused the file it
// was to print to, and nothing was printed nor told.
enum class PrintOutcome { Done, Cancelled, Failed, Refused };

// Looks at the file a print to a file is to write, once the print dialog
// has named it (in the file system's bytes) and before anything is written
// there; false refuses it.
using PrintCheck = std::function<bool(const std::string& file)>;

// Every message box, question, chooser and modal dialog run goes through one
// Prompter, so tests can answer them and see what the user would have seen.
// Texts are code page 932 bytes.
class Prompter {
public:
    virtual ~Prompter() = default;
    // A message box with an OK button.
    virtual void Message(const std::string& text, const std::string& caption) = 0;
    // A question; flags are the toolkit's wxYES_NO or wxYES_NO | wxCANCEL, with
    // an icon flag when the question shows other than the question mark.
    // Returns wxYES, wxNO or wxCANCEL: Escape and the box's close box
    // answer wxCANCEL, a Yes/No question too.
    virtual int Ask(const std::string& text, const std::string& caption, long flags) = 0;
    // A file chooser starting at defaultName, in folder when one is given;
    // returns the chosen path in the file system's bytes (empty when
    // cancelled). A save chooser does not ask about an existing file: the
    // caller asks once it knows the final name.
    virtual std::string ChooseFile(wxWindow* parent, const std::string& caption, const std::string& wildcard,
                                   bool save, const std::string& defaultName = std::string(),
                                   const std::string& folder = std::string()) = 0;
    // A colour chooser starting from colour; returns false when cancelled.
    virtual bool ChooseColour(wxWindow* parent, wxColour& colour) = 0;
    // Runs a modal dialog; returns its end code.
    virtual int RunModal(wxDialog& dialog) = 0;

    // The printing service: the toolkit's print, page set-up and preview
    // windows. A prompter that does not print has nothing printed, set up or
    // shown, and never blocks.
    //
    // Prints printout after the print dialog on data; when Done, data holds
    // the settings the print was made with, and file the file system's name
    // of the file a print to a file wrote (empty when it went to a printer,
    // or the file cannot be told). A print to a file is first given to
    // check, which may refuse it.
    virtual PrintOutcome Print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data, std::string& file,
                               const PrintCheck& check);
    // The page set-up dialog on data, which takes what was chosen there.
    virtual void PageSetup(wxWindow* parent, wxPageSetupDialogData& data);
    // What the preview window's own Print button does: prints printout
    // with data, the preview window as parent, and tells how it went.
    using PreviewPrint = std::function<void(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data)>;
    // Opens a preview window titled title showing shown; its Print button
    // calls print with forPrinting and the preview's copy of data, which
    // that print changes. Takes both printouts. False when no preview can
    // be made.
    virtual bool Preview(wxWindow* parent, const std::string& title, wxPrintout* shown, wxPrintout* forPrinting,
                         wxPrintDialogData& data, const PreviewPrint& print);

    // Long work the child waits for (BusyWork below): the toolkit's shows the
    // busy pointer at once and, once the work has taken about a second, a
    // progress dialog with text, the count done of total and a button that
    // stops the work. ShowBusy and KeepBusy also draw again what the work's
    // wait left undrawn. The dialog leaves the application's top window
    // open, with the keys the dialog does not take: a close request, a key
    // or a click reaches it during the work, and the window makes them wait
    // for the work or stops the work (BusyWorkRunning, CancelBusyWork).
    virtual void BeginBusy(int total);
    virtual void ShowBusy(int done, const std::string& text);
    virtual void KeepBusy();
    virtual void EndBusy();
    // Whether the child asked for the work in force to stop.
    virtual bool BusyCancelled();
};

// The toolkit's own dialogs, given texts cut to the screen and choosers'
// patterns that match any case (base/PromptTexts.h).
class ToolkitPrompter : public Prompter {
public:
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

private:
    // A box, chooser or dialog opened within long work hides its signs.
    void pauseBusy();
    struct Busy;
    std::shared_ptr<Busy> busy;
};

// Told before every box, chooser or dialog opens. A box takes the keys and
// the pointer from the window under it, and with them the release of a press
// held there: whoever holds one ends it here, before the box opens.
class PromptWatcher {
public:
    virtual void BeforePrompt() = 0;

protected:
    ~PromptWatcher() = default;
};

// The prompter in force; every watcher has been told first, as what the
// caller asks of it opens a box.
Prompter& Prompts();
// Installs p (not owned) in place of the current prompter; null restores the toolkit's.
void SetPrompter(Prompter* p);
// Adds or removes a watcher (not owned); each watches until it is removed.
void WatchPrompts(PromptWatcher* w);
void UnwatchPrompts(PromptWatcher* w);

// Long work, from start to end, told to the prompter in force when it began.
// Work within work counts as the outer work alone.
class BusyWork {
public:
    explicit BusyWork(int total);
    ~BusyWork();
    BusyWork(const BusyWork&) = delete;
    BusyWork& operator=(const BusyWork&) = delete;
    // done of the total are done; text says what is being done.
    void Show(int done, const std::string& text);

private:
    Prompter* prompter = nullptr;
};

// A wait within a step of long work calls this now and then, so that the
// work in force, if any, keeps its windows drawn.
void KeepShowingBusy();
// Whether long work is in force.
bool BusyWorkRunning();
// Whether the work in force was asked to stop, by the child or by
// CancelBusyWork; its waits end as soon as they look, and what it has not
// done yet stays undone.
bool BusyWorkCancelled();
// Asks the work in force, if any, to stop.
void CancelBusyWork();
// Whether a box, chooser or dialog of the toolkit's is open: its loop's idle
// time comes while whoever opened it still waits for it.
bool PromptOpen();
