/*
 * Runs the CSV and BMP export commands and checks both the files they write and the prompts they
 * raise on the way. The tests queue answers and file names in the scripted prompter before the
 * command, then read its recorded calls in order. CSV export asks a notice first and then opens
 * the file chooser, while BMP export goes straight to the chooser; a question about replacing
 * comes last, once the name is known. Files are named to the chooser by full path and read back by
 * bare name, which works because both mean the current directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <wx/image.h>

#include "app/CommandIds.h"
#include "app/FileTelling.h"
#include "model/Messages.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"
#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

class ExportTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        dir = fs::current_path().string();
    }
    void SelectedPointA() { canvas->Sethilighted(figures::FreePoint(canvas, 1, 2, "A")); }
    std::string dir;
};

// Gives red, green and blue as decimal text, so a failed comparison prints both colours.
std::string PixelAt(const wxImage& im, int x, int y) {
    return std::to_string(im.GetRed(x, y)) + "," + std::to_string(im.GetGreen(x, y)) + "," +
           std::to_string(im.GetBlue(x, y));
}

// The text for the one point at (1, 2): its name, the column heads, then the values with six
// decimals. The space after A and the one that starts each row are part of the format compared.
const char* const kPointA = " ,point A \n ,x,y\n ,1.000000,2.000000\n";

}  // namespace

TEST_F(ExportTest, CsvOfTheSelectionAfterNoticeAndChooser) {
    SelectedPointA();
    // The name is typed without an extension, and the export has to add .csv. No answer is queued
    // for the notice, which the prompter then lets pass.
    prompts.p.files = {dir + "/data"};
    Command(CMD_SAVE_CSV);
    EXPECT_EQ(FileText("data.csv"), kPointA);
    ASSERT_EQ(prompts.p.calls.size(), 2u);
    EXPECT_EQ(prompts.p.calls[0].kind, "ask");
    EXPECT_EQ(prompts.p.calls[0].text, OnSaveCsvMakeSure);
    EXPECT_EQ(prompts.p.calls[0].caption, "Are you sure?");
    EXPECT_EQ(prompts.p.calls[1].kind, "file");
    EXPECT_EQ(prompts.p.calls[1].caption, "Input a file name");
    EXPECT_EQ(prompts.p.calls[1].text, "untitled.csv");
    EXPECT_EQ(prompts.p.calls[1].wildcard, "CSV files(*.csv)|*.csv");
    // The selection stays.
    EXPECT_TRUE(canvas->ptHead->selected);
}

TEST_F(ExportTest, CsvNoticeAnsweredNoWritesNothing) {
    SelectedPointA();
    prompts.p.answers = {wxNO};
    // A file name is queued although it must not be used: if the notice failed to stop the
    // command, data.csv would appear.
    prompts.p.files = {dir + "/data"};
    Command(CMD_SAVE_CSV);
    EXPECT_FALSE(fs::exists("data.csv"));
    EXPECT_EQ(prompts.p.calls.size(), 1u);
}

TEST_F(ExportTest, CsvWithNothingSelectedIsAnEmptyFileUnderTheFullName) {
    // The point is made but not selected, so the file is created with no text at all, not even
    // column heads.
    figures::FreePoint(canvas, 1, 2, "A");
    // Only the lower-case extension counts as already typed; after .CSV another .csv is added.
    prompts.p.files = {dir + "/data.CSV"};
    Command(CMD_SAVE_CSV);
    ASSERT_TRUE(fs::exists("data.CSV.csv"));
    EXPECT_EQ(FileText("data.CSV.csv"), "");
    EXPECT_FALSE(fs::exists("data.CSV"));
}

// The question names the file that is written, with its extension, and comes
// before anything is replaced.
TEST_F(ExportTest, ReplacingAFileIsAskedAboutFirst) {
    SelectedPointA();
    const struct {
        int command;
        const char* typed;
        const char* written;
        int answersBefore;  // the CSV notice
    } cases[] = {{CMD_SAVE_CSV, "data", "data.csv", 1}, {CMD_SAVE_BMP, "fig", "fig.bmp", 0}};
    for (const auto& c : cases) {
        PutFile(c.written, "old");
        // No comes first, so the old file must survive for the Yes round to replace it.
        for (int answer : {wxNO, wxYES}) {
            prompts.p.calls.clear();
            prompts.p.answers.assign(c.answersBefore, wxYES);
            prompts.p.answers.push_back(answer);
            prompts.p.files = {dir + "/" + c.typed};
            Command(c.command);
            // The calls are the notice if there is one, the chooser and the question: 1 + 2 = 3
            // for CSV and 0 + 2 = 2 for BMP.
            ASSERT_EQ(prompts.p.calls.size(), size_t(c.answersBefore + 2)) << c.written;
            EXPECT_EQ(prompts.p.calls.back().kind, "ask");
            EXPECT_EQ(prompts.p.calls.back().text, FillName(OverwriteMakeSure, c.written));
            // Compares two truths: after No the old text must still be there, after Yes it must be
            // gone.
            EXPECT_EQ(FileText(c.written) == "old", answer == wxNO) << c.written;
        }
    }
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsReported) {
    SelectedPointA();
    for (int command : {CMD_SAVE_CSV, CMD_SAVE_BMP}) {
        prompts.p.calls.clear();
        // The folder does not exist, so opening the file fails. The export must report this once,
        // with the bare file name and its extension, and must not create the folder.
        prompts.p.files = {dir + "/missing/out"};
        Command(command);
        const std::string name = command == CMD_SAVE_CSV ? "out.csv" : "out.bmp";
        ASSERT_EQ(prompts.p.Messages(), std::vector<std::string>{FillName(FileNotWritten, name)}) << name;
        EXPECT_EQ(prompts.p.calls.back().caption, "File error");
    }
    EXPECT_FALSE(fs::exists("missing"));
}

TEST_F(ExportTest, BmpIsTheScreenAtTheClientSize) {
    // The axes give pixels of a known colour at known places in an otherwise empty figure.
    canvas->axisShown = true;
    prompts.p.files = {dir + "/fig"};
    Command(CMD_SAVE_BMP);
    ASSERT_EQ(prompts.p.calls.size(), 1u);
    EXPECT_EQ(prompts.p.calls[0].caption, "Save an image file");
    EXPECT_EQ(prompts.p.calls[0].text, "untitled");
    EXPECT_EQ(prompts.p.calls[0].wildcard, "BMP files (*.bmp)|*.bmp");
    wxImage im;
    ASSERT_TRUE(im.LoadFile("fig.bmp", wxBITMAP_TYPE_BMP));
    ASSERT_EQ(im.GetSize(), wxSize(950, 600));
    // The axes cross at the centre.
    EXPECT_EQ(PixelAt(im, 475, 5), "128,128,128");
    // At 950 by 600 the centre is (475, 300). Both samples lie on an axis but near the border, so
    // they show that the axes run across the whole picture; (5, 5) is off both.
    EXPECT_EQ(PixelAt(im, 5, 300), "128,128,128");
    EXPECT_NE(PixelAt(im, 5, 5), "128,128,128");

    // A picture named with its extension keeps it, at the new size.
    canvas->ApplyClientSize(640, 480);
    prompts.p.files = {dir + "/small.bmp"};
    Command(CMD_SAVE_BMP);
    ASSERT_TRUE(im.LoadFile("small.bmp", wxBITMAP_TYPE_BMP));
    EXPECT_EQ(im.GetSize(), wxSize(640, 480));
    EXPECT_FALSE(fs::exists("small.bmp.bmp"));
}

TEST_F(ExportTest, BmpShowsTheThemesBackground) {
    const struct {
        int theme;
        const char* corner;
    } cases[] = {{6005, "173,178,198"}, {6004, "239,239,239"}};
    for (const auto& c : cases) {
        canvas->SetTheme(c.theme, true);
        // Each theme gets its own file name, so no question about replacing comes between.
        prompts.p.files = {dir + "/fig" + std::to_string(c.theme)};
        Command(CMD_SAVE_BMP);
        wxImage im;
        ASSERT_TRUE(im.LoadFile("fig" + std::to_string(c.theme) + ".bmp", wxBITMAP_TYPE_BMP));
        EXPECT_EQ(PixelAt(im, 3, 3), c.corner) << c.theme;
        // Three pixels in from the last column and row, 949 - 3 and 599 - 3, matching (3, 3) at
        // the opposite corner, so the background has to reach across the picture.
        EXPECT_EQ(PixelAt(im, 946, 596), c.corner) << c.theme;
    }
}

TEST_F(ExportTest, CancelledChoosersWriteNothing) {
    SelectedPointA();
    Command(CMD_SAVE_CSV);
    Command(CMD_SAVE_BMP);
    // With no file names queued both choosers count as cancelled. The three calls are the CSV
    // notice and one chooser for each command.
    EXPECT_EQ(prompts.p.calls.size(), 3u);
    // No name was chosen, so the whole directory is searched for either extension. This relies on
    // it holding no exports from another test.
    for (auto& e : fs::directory_iterator(dir)) {
        const std::string ext = e.path().extension().string();
        EXPECT_TRUE(ext != ".csv" && ext != ".bmp") << e.path();
    }
}
