#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/gtk/print.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/print.h>

#include "app/CommandIds.h"
#include "app/FileTelling.h"
#include "app/MyFrame.h"
#include "app/PrintSettings.h"
#include "app/Printout.h"
#include "gui/PaintTestSupport.h"
#include "model/FolderWork.h"
#include "model/Messages.h"
#include "support/CanvasFixture.h"
#include "support/FifoPeer.h"
#include "support/Figures.h"
#include "support/Files.h"
#include "support/LooseShare.h"
#include "support/ModalRun.h"
#include "support/PrintPage.h"
#include "support/RealInput.h"
#include "support/SilentShare.h"
#include "support/Watchdog.h"

using painttest::Inked;

namespace {

// A print to the file at path, how it ends and what the program tells.
struct PrintCase {
    std::string path;
    PrintOutcome outcome;
    std::vector<std::string> told;
};

class PrintingTest : public CanvasFixture {
protected:
    // Page 1 of a printout of the canvas printed on a white w x h page.
    wxImage PrintedPage(int w, int h, bool* ok = nullptr) {
        return painttest::DrawOn(w, h, [&](wxDC& dc) {
            MyPrintout printout("My printout", canvas);
            bool printed = PrintOnePage(printout, dc);
            if (ok) *ok = printed;
        });
    }
    int CountPoints() const {
        int n = 0;
        for (GPoint* p = canvas->ptHead; p; p = p->next) n++;
        return n;
    }
    // Everything the theme setter touches, and the theme menu's tick.
    std::string Look() {
        std::ostringstream o;
        MyCanvas& c = *canvas;
        o << "theme " << c.theme << " ticked " << frame->GetMenuBar()->IsChecked(ToolkitId(c.theme)) << "\nslots";
        for (int i = 0; i < 5; i++)
            o << " " << c.ptStyle[i] << "/" << c.lnStyle[i] << "/" << c.sheets[c.curSheet].ptStyle[i] << "/"
              << c.sheets[c.curSheet].lnStyle[i] << "/" << c.drawnStyles.point[i] << "/" << c.drawnStyles.line[i];
        o << "\nbackground " << c.bgIndex << "/" << c.sheets[c.curSheet].bgIndex << "/" << c.drawnStyles.background;
        auto rgb = [&o](const char* what, int r, int g, int b) { o << "\n" << what << " " << r << "," << g << "," << b; };
        rgb("text", c.textColour[0], c.textColour[1], c.textColour[2]);
        rgb("names", c.pointNameColour[0], c.pointNameColour[1], c.pointNameColour[2]);
        rgb("highlight", c.highlightColour[0], c.highlightColour[1], c.highlightColour[2]);
        rgb("brackets", c.bracketColour[0], c.bracketColour[1], c.bracketColour[2]);
        for (int i = 0; i < 5; i++) rgb("angle slot", c.angleR[i], c.angleG[i], c.angleB[i]);
        for (const wxPen* p : {&c.axisPen, &c.tickPen})
            rgb("pen", p->GetColour().Red(), p->GetColour().Green(), p->GetColour().Blue());
        for (GAngle* a = c.agHead; a; a = a->next) rgb("angle", a->red, a->green, a->blue);
        for (GBracket* b = c.brHead; b; b = b->next) rgb("bracket", b->red, b->green, b->blue);
        return o.str();
    }
    // One print to a file through GTK's own dialog, over parent, which start
    // makes the program begin: checks how it ended and what the program
    // told, and returns the file it wrote.
    std::string PrintedAsTold(const PrintCase& c, wxWindow* parent, const std::function<void()>& start) {
        prompts.p.calls.clear();
        PrintOutcome outcome = PrintOutcome::Cancelled;
        std::string file;
        prompts.p.prints.push_back([&](wxPrintout& printout, wxPrintDialogData& data, std::string& printed) {
            outcome = modalrun::PrintToFile(parent, printout, data, c.path, printed, prompts.p.printCheck);
            file = printed;
            return outcome;
        });
        start();
        // The toolkit shows what it was told to log at idle time.
        wxTheApp->ProcessIdle();
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(prompts.p.Messages(), c.told);
        return file;
    }
    // Does run with a FIFO at path whose writer waits for a reader, as
    // another program's would; should anything open the FIFO on the
    // window's thread and wait there, a reader comes after a bound far past
    // any wait of the test's, and the test fails rather than hangs. Whether
    // the writer still waits, the FIFO never opened.
    bool FifoUntouchedBy(const std::string& path, const std::function<void()>& run) {
        if (::mkfifo(path.c_str(), 0600) != 0) {
            ADD_FAILURE() << "no FIFO at " << path;
            return false;
        }
        bool held = false, untouched = false;
        int reader = -1;
        {
            const FifoPeer writer(path, FifoPeer::Writer);
            Watchdog watch(std::chrono::seconds(60),
                           [&] { reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
            run();
            held = watch.Done();
            untouched = writer.Untouched();
        }
        if (reader >= 0) ::close(reader);
        ::unlink(path.c_str());
        EXPECT_FALSE(held) << "the window waited on the FIFO until a reader came";
        return !held && untouched;
    }
    // The Print button of the toolkit's own preview window, as the command
    // opens it; nullptr where it did not open.
    wxWindow* PreviewsPrintButton() {
        prompts.p.toolkitPreview = true;
        Command(CMD_PRINT_PREVIEW);
        for (wxWindow* w : wxTopLevelWindows)
            if (w->GetLabel() == "Demo Print Preview") return wxWindow::FindWindowById(wxID_PREVIEW_PRINT, w);
        return nullptr;
    }
    static void Press(wxWindow* button) {
        wxCommandEvent press(wxEVT_BUTTON, button->GetId());
        press.SetEventObject(button);
        button->ProcessWindowEvent(press);
    }
    // Styles and colours set apart from the theme, as the appearance and
    // property dialogs or a document set them.
    void SetApart() {
        MyCanvas& c = *canvas;
        c.ptStyle[1] = c.sheets[c.curSheet].ptStyle[1] = 33;
        c.drawnStyles.SetPoint(1, 33);
        c.lnStyle[3] = c.sheets[c.curSheet].lnStyle[3] = 12;
        c.drawnStyles.SetLine(3, 12);
        c.bgIndex = c.sheets[c.curSheet].bgIndex = 2;
        c.drawnStyles.SetBackground(2);
        const int text[3] = {1, 2, 3}, names[3] = {4, 5, 6}, light[3] = {7, 8, 9}, brackets[3] = {10, 11, 12};
        for (int k = 0; k < 3; k++) {
            c.textColour[k] = text[k];
            c.pointNameColour[k] = names[k];
            c.highlightColour[k] = light[k];
            c.bracketColour[k] = brackets[k];
        }
        c.angleR[2] = 200;
        c.axisPen = wxPen(wxColour(255, 0, 0));
        c.tickPen = wxPen(wxColour(0, 0, 255));
        GPoint* p = figures::FreePoint(canvas, 0, 0, "A");
        GPoint* q = figures::FreePoint(canvas, 1, 0, "B");
        GAngle* a = canvas->NewAngle(1.0);
        canvas->AssignAngle(a);
        a->red = 20, a->green = 30, a->blue = 40;
        GBracket* b = canvas->NewBracket(p, q);
        canvas->AssignBracket(b);
        b->red = 50, b->green = 60, b->blue = 70;
    }
};


// Ink of the axes, smoothed at the edges of lines of fractional width.
bool Grey(const wxImage& im, int x, int y) {
    return im.GetRed(x, y) == im.GetGreen(x, y) && im.GetGreen(x, y) == im.GetBlue(x, y) && im.GetRed(x, y) < 200;
}
bool Red(const wxImage& im, int x, int y) { return im.GetRed(x, y) > 200 && im.GetGreen(x, y) < 100; }

// Whether a pixel within 3 of (x, y) along the row, or along the column
// when down, is what test sees.
bool Near(const wxImage& im, int x, int y, bool down, bool (*test)(const wxImage&, int, int)) {
    for (int d = -3; d <= 3; d++)
        if (down ? test(im, x, y + d) : test(im, x + d, y)) return true;
    return false;
}

}  // namespace

TEST_F(PrintingTest, OnePageFittedWithItsNumberInTheCorner) {
    // The 950 x 600 canvas's bounds lie 949 and 599 pixel steps apart.
    const FigureExtent e = ExtentOfView(canvas->scale, canvas->xmin, canvas->xmax, canvas->ytop, canvas->ybottom);
    EXPECT_FLOAT_EQ(e.width, 1049.0f);
    EXPECT_FLOAT_EQ(e.height, 699.0f);
    canvas->axisShown = true;
    bool ok = false;
    const wxImage page = PrintedPage(2000, 1000, &ok);
    EXPECT_TRUE(ok);
    // s = 1000 / 699 and the origin at (71, 71): the vertical axis of canvas
    // column 475 stands near page column 71 + 475 s, the horizontal one near
    // page row 71 + 300 s.
    const double s = 1000.0 / 699;
    EXPECT_TRUE(Near(page, int(71 + 475 * s), 600, false, Grey));
    EXPECT_FALSE(Inked(page, int(71 + 475 * s) + 8, 600));
    EXPECT_TRUE(Near(page, 1000, int(71 + 300 * s), true, Grey));
    // The axes end at the figure's edge, inside the margin.
    EXPECT_FALSE(Inked(page, 60, int(71 + 300 * s)));
    // "PAGE 1" unscaled from (10, 10): ink within a line's height, none right of it.
    bool text = false;
    for (int y = 10; y < 30; y++)
        for (int x = 10; x < 60; x++) text |= Inked(page, x, y);
    EXPECT_TRUE(text);
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 200; x++) ASSERT_FALSE(Inked(page, x, y)) << x << "," << y;
}

TEST_F(PrintingTest, OnlyPageOneAndNothingWithoutADc) {
    MyPrintout printout("My printout", canvas);
    int pages[4] = {0, 0, 0, 0};
    printout.GetPageInfo(&pages[0], &pages[1], &pages[2], &pages[3]);
    EXPECT_EQ(std::vector<int>(pages, pages + 4), std::vector<int>({1, 1, 1, 1}));
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
    EXPECT_FALSE(printout.HasPage(0));
    EXPECT_FALSE(printout.OnPrintPage(1));
    EXPECT_EQ(MyPrintout(nullptr, canvas).GetTitle(), "");
    EXPECT_EQ(printout.GetTitle(), "My printout");
}

// The pale themes print in the Lumen look, whose axes are grey; the others
// print as they are, here with a red axis set apart from their theme. After
// the page every setting is back, those set apart included.
TEST_F(PrintingTest, PaleThemesPrintInTheLumenLookAndComeBackExactly) {
    canvas->axisShown = true;
    const int x = 100 + 475 * 2, y = 400;  // the vertical axis on a 2098 x 1398 page: s = 2, origin 100
    for (int theme : {6000, 6001, 6002, 6004, 6005, 6006, 6007}) {
        canvas->SetTheme(theme, true);
        SetApart();
        const std::string before = Look();
        const wxImage page = PrintedPage(2098, 1398);
        EXPECT_EQ(Look(), before) << theme;
        const bool pale = theme != THM_TARN && theme != THM_LUMEN && theme != THM_PASTEL;
        EXPECT_TRUE(Near(page, x, y, false, pale ? Grey : Red)) << theme;
    }
}

TEST_F(PrintingTest, PrintsThroughTheToolkitsGtkPrinting) {
    wxPrintDialogData data;
    std::unique_ptr<wxPrinterBase> printer(wxPrintFactory::GetFactory()->CreatePrinter(&data));
    EXPECT_NE(wxDynamicCast(printer.get(), wxGtkPrinter), nullptr);
}

// Settings made in page set-up or by a print reach every later command.
TEST_F(PrintingTest, SettingsLastForTheRun) {
    auto landscape = [](wxPrintData& d) { return d.GetOrientation() == wxLANDSCAPE; };
    prompts.p.pageSetups.push_back([](wxPageSetupDialogData& d) { d.GetPrintData().SetOrientation(wxLANDSCAPE); });
    Command(CMD_PAGE_SETUP);
    ASSERT_NE(g_printData, nullptr);
    wxPrintData* kept = g_printData;
    bool seen = false;
    prompts.p.prints.push_back([&](wxPrintout& printout, wxPrintDialogData& d, std::string&) {
        seen = landscape(d.GetPrintData());
        wxBitmap page(600, 400);
        wxMemoryDC dc(page);
        EXPECT_TRUE(PrintOnePage(printout, dc));
        d.GetPrintData().SetNoCopies(3);
        return PrintOutcome::Done;
    });
    Command(CMD_PRINT);
    EXPECT_TRUE(seen);
    EXPECT_EQ(g_printData, kept);
    int copies = 0;
    prompts.p.previews.push_back([&](wxPrintout&, wxPrintout&, wxPrintDialogData& d) {
        copies = d.GetPrintData().GetNoCopies();
        seen = landscape(d.GetPrintData());
        return true;
    });
    Command(CMD_PRINT_PREVIEW);
    EXPECT_EQ(copies, 3);
    EXPECT_TRUE(seen);
    // A cancelled print keeps nothing of its dialog.
    prompts.p.prints.push_back([](wxPrintout&, wxPrintDialogData& d, std::string&) {
        d.GetPrintData().SetNoCopies(9);
        return PrintOutcome::Cancelled;
    });
    Command(CMD_PRINT);
    EXPECT_EQ(g_printData->GetNoCopies(), 3);
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{"You canceled printing"});
}

TEST_F(PrintingTest, FailuresAreTold) {
    prompts.p.prints.push_back([](wxPrintout&, wxPrintDialogData&, std::string&) { return PrintOutcome::Failed; });
    Command(CMD_PRINT);
    prompts.p.previews.push_back([](wxPrintout&, wxPrintout&, wxPrintDialogData&) { return false; });
    Command(CMD_PRINT_PREVIEW);
    std::vector<std::pair<std::string, std::string>> told;
    for (const TestPrompter::Call& c : prompts.p.calls) told.push_back({c.kind, c.caption + "|" + c.text});
    EXPECT_EQ(told, (std::vector<std::pair<std::string, std::string>>{
                        {"print", "|"},
                        {"message",
                         "Printing|There was a problem printing.\nPerhaps your current printer is not set correctly?"},
                        {"preview", "Demo Print Preview|"},
                        {"message", "Previewing|There was a problem previewing.\nPerhaps your current printer is "
                                    "not set correctly?"}}));
}

// GTK's file printer says done whatever the file took: a print whose file is
// left empty or missing is told, by the file's name; one whose file holds
// the page, one to a printer and one to a device are not.
TEST_F(PrintingTest, APrintToAFileLeftEmptyOrMissingIsTold) {
    ASSERT_EQ(::mkdir("out", 0755), 0);
    PutFile("out/page.pdf", "%PDF-1.5");
    PutFile("out/empty.pdf", "");
    const struct {
        const char* file;
        const char* told;
    } cases[] = {
        {"out/page.pdf", nullptr},
        {"out/empty.pdf", "empty.pdf"},
        {"out/missing.pdf", "missing.pdf"},
        {"", nullptr},
        {"/dev/null", nullptr},
    };
    for (const auto& c : cases) {
        prompts.p.calls.clear();
        prompts.p.prints.push_back([&c](wxPrintout&, wxPrintDialogData&, std::string& file) {
            file = c.file;
            return PrintOutcome::Done;
        });
        Command(CMD_PRINT);
        std::vector<std::string> told;
        if (c.told) told.push_back(FillName(PrintNotWritten, c.told));
        EXPECT_EQ(prompts.p.Messages(), told) << c.file;
    }
}

// A print through GTK's own dialog to a file: the file it wrote is learnt;
// one that cannot be written is told by the program alone, with no box of
// the toolkit's own (which the run's guard would refuse), and leaves no
// window of the print over the canvas, which takes the next click.
TEST_F(PrintingTest, APrintThroughTheToolkitsDialogToAFile) {
    ASSERT_TRUE(ShowForInput(frame));
    const std::string here = wxGetCwd().ToStdString();
    const PrintCase cases[] = {
        {here + "/page.pdf", PrintOutcome::Done, {}},
        {here + "/no-folder/page.pdf",
         PrintOutcome::Failed,
         {"There was a problem printing.\nPerhaps your current printer is not set correctly?"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string file = PrintedAsTold(c, frame, [this] { Command(CMD_PRINT); });
        if (c.outcome == PrintOutcome::Done) {
            EXPECT_EQ(file, c.path);
            EXPECT_EQ(FileText(c.path).compare(0, 5, "%PDF-"), 0);
        }
        for (wxWindow* w : wxTopLevelWindows) EXPECT_TRUE(w == frame || !w->IsShown()) << w->GetLabel();
        EXPECT_EQ(modalrun::ShownWindows(), 1) << "windows shown beside the main window";
        const int points = CountPoints();
        canvas->toolMode = CMD_POINT;
        EXPECT_TRUE(ClickOn(canvas, wxPoint(200 + 100 * points, 300)));
        EXPECT_EQ(CountPoints(), points + 1);
    }
}

// The toolkit's own preview window, which needs no printer, as the command
// opens it. Its Print button prints as File > Print does, through GTK's own
// dialog: a file a share took no byte of is told by its name, one that
// could not be written is told in the program's box and not the toolkit's
// own (which the run's guard would refuse), and the preview stays open.
TEST_F(PrintingTest, ToolkitPreviewWindowPrintsAsFilePrintDoes) {
    LooseShare share("writes take nothing");
    if (!share.Mounted() && !share.Refused()) FAIL() << share.Why();
    ASSERT_TRUE(ShowForInput(frame));
    prompts.p.toolkitPreview = true;
    Command(CMD_PRINT_PREVIEW);
    wxTopLevelWindow* preview = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (w->GetLabel() == "Demo Print Preview") preview = wxDynamicCast(w, wxTopLevelWindow);
    ASSERT_NE(preview, nullptr);
    // 600 x 650, widened where the toolkit's control bar needs more.
    EXPECT_EQ(preview->GetSize(), wxSize(std::max(600, preview->GetMinSize().x), 650));
    EXPECT_TRUE(preview->IsShown());
    wxWindow* print = wxWindow::FindWindowById(wxID_PREVIEW_PRINT, preview);
    ASSERT_NE(print, nullptr);

    // The share's view of the test's folder is the test's working folder.
    const std::string here = "/proc/self/cwd";
    std::vector<PrintCase> cases = {
        {here + "/page.pdf", PrintOutcome::Done, {}},
        {here + "/no-folder/page.pdf",
         PrintOutcome::Failed,
         {"There was a problem printing.\nPerhaps your current printer is not set correctly?"}},
    };
    // Only the print onto the share needs it mounted.
    if (share.Mounted())
        cases.push_back({here + "/share/page.pdf", PrintOutcome::Done, {FillName(PrintNotWritten, "page.pdf")}});
    else
        std::printf("not tried, the system refusing the share a mount (%s): a print onto it\n", share.Why().c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        PrintedAsTold(c, preview, [print] {
            wxCommandEvent press(wxEVT_BUTTON, wxID_PREVIEW_PRINT);
            press.SetEventObject(print);
            print->ProcessWindowEvent(press);
        });
        EXPECT_TRUE(preview->IsShown());
    }
    EXPECT_EQ(FileText(here + "/page.pdf").compare(0, 5, "%PDF-"), 0);
    if (share.Mounted()) {
        EXPECT_EQ(FileText(here + "/share/page.pdf"), "");
    }
    preview->Close(true);
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(frame->IsEnabled());
}

// A print to a FIFO through GTK's own dialog, from the print window and
// from the preview's Print: GTK's file printer would open it on the
// window's thread and wait there for a reader. Its kind is looked at first:
// the print is refused in the program's own words, nothing printed, the
// writer waiting on it untouched, and the window takes the next click; a
// regular file still prints.
TEST_F(PrintingTest, APrintToAFifoIsRefusedBeforeTheToolkitOpensIt) {
    ASSERT_TRUE(ShowForInput(frame));
    const std::string here = wxGetCwd().ToStdString();
    const std::string fifo = here + "/output.pdf";
    const PrintCase refused{fifo, PrintOutcome::Refused, {FillName(NotAFileNotPrinted, "output.pdf")}};
    const PrintCase printed{here + "/page.pdf", PrintOutcome::Done, {}};

    EXPECT_TRUE(FifoUntouchedBy(fifo, [&] { PrintedAsTold(refused, frame, [this] { Command(CMD_PRINT); }); }));
    EXPECT_EQ(modalrun::ShownWindows(), 1) << "windows shown beside the main window";
    const int points = CountPoints();
    canvas->toolMode = CMD_POINT;
    EXPECT_TRUE(ClickOn(canvas, wxPoint(300, 300)));
    EXPECT_EQ(CountPoints(), points + 1);
    PrintedAsTold(printed, frame, [this] { Command(CMD_PRINT); });
    EXPECT_EQ(FileText(printed.path).compare(0, 5, "%PDF-"), 0);
    ::unlink(printed.path.c_str());

    wxWindow* print = PreviewsPrintButton();
    ASSERT_NE(print, nullptr);
    wxWindow* preview = wxGetTopLevelParent(print);
    EXPECT_TRUE(FifoUntouchedBy(fifo, [&] { PrintedAsTold(refused, preview, [print] { Press(print); }); }));
    EXPECT_TRUE(preview->IsShown());
    PrintedAsTold(printed, preview, [print] { Press(print); });
    EXPECT_EQ(FileText(printed.path).compare(0, 5, "%PDF-"), 0);
    preview->Close(true);
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(frame->IsEnabled());
}

// What a print to a file would write to is looked at before anything is
// written there, GTK's print played here: a FIFO, a device, a socket or a
// folder is refused, by its name, and nothing is opened; a regular file or
// a new name is printed to. From File > Print and from the preview alike.
TEST_F(PrintingTest, APrintToWhatIsNoRegularFileIsRefusedByItsName) {
    ASSERT_EQ(::mkdir("folder.pdf", 0755), 0);
    ASSERT_EQ(::symlink("/dev/null", "device.pdf"), 0);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "socket.pdf");
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const struct {
        const char* file;
        bool refused;
    } cases[] = {
        {"fifo.pdf", true},   {"device.pdf", true}, {"socket.pdf", true},
        {"folder.pdf", true}, {"old.pdf", false},   {"new.pdf", false},
    };
    for (bool fromPreview : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.file) + (fromPreview ? " from the preview" : ""));
            PutFile("old.pdf", "an old print");
            ::unlink("new.pdf");
            prompts.p.calls.clear();
            bool checked = false;
            // As GTK's file printer: the file named looked at, then opened
            // and written, never waiting.
            prompts.p.prints.push_back([&](wxPrintout&, wxPrintDialogData&, std::string& file) {
                file = c.file;
                checked = static_cast<bool>(prompts.p.printCheck);
                if (checked && !prompts.p.printCheck(file)) return PrintOutcome::Refused;
                const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
                if (fd < 0) return PrintOutcome::Failed;
                const bool wrote = ::write(fd, "%PDF-1.5", 8) == 8;
                ::close(fd);
                return wrote ? PrintOutcome::Done : PrintOutcome::Failed;
            });
            prompts.p.printFromPreview = fromPreview;
            const auto run = [&] { Command(fromPreview ? CMD_PRINT_PREVIEW : CMD_PRINT); };
            if (std::string(c.file) == "fifo.pdf")
                EXPECT_TRUE(FifoUntouchedBy(c.file, run));
            else
                run();
            EXPECT_TRUE(checked);
            std::vector<std::string> told;
            if (c.refused) told.push_back(FillName(NotAFileNotPrinted, c.file));
            EXPECT_EQ(prompts.p.Messages(), told);
            if (!c.refused) {
                EXPECT_EQ(FileText(c.file), "%PDF-1.5");
            }
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty("folder.pdf"));
    ::close(listening);
}

// A print to a file in a folder that does not answer (a class share whose
// server is off) is told once the look at the file has waited one stall,
// and not begun: GTK would write it while the window waits.
TEST_F(PrintingTest, APrintIntoAFolderThatDoesNotAnswerIsToldAfterOneStall) {
    shares::SilentShare share(wxGetCwd().ToStdString() + "/share", 0, shares::Silence::Folder);
    ASSERT_SHARE_MOUNTED_OR_SKIP(share);
    struct ShortWait {
        ShortWait() { SetFolderWaitSeconds(1.0); }
        ~ShortWait() { SetFolderWaitSeconds(0); }
    } wait;
    bool begun = false;
    prompts.p.prints.push_back([&](wxPrintout&, wxPrintDialogData&, std::string& file) {
        file = share.Folder() + "/page.pdf";
        if (!prompts.p.printCheck(file)) return PrintOutcome::Refused;
        begun = true;
        return PrintOutcome::Done;
    });
    Command(CMD_PRINT);
    EXPECT_FALSE(begun);
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{FillName(FolderUnansweredNotWritten, "page.pdf")});
    share.End();
}
