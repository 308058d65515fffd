#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <string>
#include <vector>

#include "base/FileChooser.h"
#include "support/CanvasFixture.h"
#include "support/RealInput.h"

// Every file the program asks for is chosen in this chooser (the prompt
// layer's): it opens within the work area of the screen, its buttons on it.
// ctest runs these once more on a 1024 x 768 screen, as small as a child's
// laptop's, where GTK's own size does not fit.

namespace {

std::string Shown(const wxRect& r) {
    return std::to_string(r.width) + " x " + std::to_string(r.height) + " at (" + std::to_string(r.x) + ", " +
           std::to_string(r.y) + ")";
}

using Choosers = CanvasFixture;

// The errors the toolkit tells while it is kept.
class KeptLog : public wxLog {
public:
    KeptLog() : before(wxLog::SetActiveTarget(this)) {}
    ~KeptLog() override { wxLog::SetActiveTarget(before); }
    std::vector<wxString> errors;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override {
        if (level <= wxLOG_Warning) errors.push_back(text);
    }

private:
    wxLog* before;
};

}  // namespace

TEST_F(Choosers, OpenWithinTheWorkArea) {
    const wxRect area = wxDisplay(frame).GetClientArea();
    for (long style : {long(wxFD_OPEN | wxFD_FILE_MUST_EXIST), long(wxFD_SAVE)}) {
        SCOPED_TRACE(style & wxFD_SAVE ? "save" : "open");
        FileChooser chooser(frame, "Choose a file", "", "untitled.qvf", "qvf files (*.qvf)|*.qvf", style);
        chooser.Show();
        EXPECT_TRUE(PumpUntil("the chooser within the work area", [&] { return area.Contains(chooser.Placed()); }))
            << "the chooser stands " << Shown(chooser.Placed()) << " on a work area of " << Shown(area);
        chooser.Hide();
    }
}

// A working folder removed while the program runs, or on a share gone
// away, cannot be told: a chooser given no folder opens in the home folder,
// without the toolkit's English box that it could not tell it.
TEST_F(Choosers, OpenInTheHomeFolderWhereTheWorkingFolderIsGone) {
    const std::string gone = wxGetCwd().ToStdString() + "/gone";
    ASSERT_EQ(::mkdir(gone.c_str(), 0700), 0);
    ASSERT_EQ(::chdir(gone.c_str()), 0);
    ASSERT_EQ(::rmdir(gone.c_str()), 0);
    for (long style : {long(wxFD_OPEN | wxFD_FILE_MUST_EXIST), long(wxFD_SAVE)}) {
        SCOPED_TRACE(style & wxFD_SAVE ? "save" : "open");
        KeptLog log;
        FileChooser chooser(frame, "Choose a file", "", "untitled.qvf", "qvf files (*.qvf)|*.qvf", style);
        EXPECT_EQ(log.errors, std::vector<wxString>{});
        EXPECT_EQ(chooser.GetDirectory(), wxGetHomeDir());
    }
    ASSERT_EQ(::chdir(".."), 0);
}
