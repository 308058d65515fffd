#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/image.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "app/CommandIds.h"
#include "app/DocumentFiles.h"
#include "app/FileTelling.h"
#include "app/Preferences.h"
#include "model/Messages.h"
#include "support/CanvasFixture.h"
#include "support/ChildRun.h"
#include "support/FifoPeer.h"
#include "support/Figures.h"
#include "support/LogReader.h"
#include "support/LooseShare.h"
#include "support/RealInput.h"
#include "support/SmallShare.h"

namespace fs = std::filesystem;

namespace {

// Three sheets, the middle one without steps.
const char* const kThreeSheets =
    "//Sheet 0;\r\npoint A=Pt(1.000,2.000);\r\npoint B=Pt(3.000,1.000);\r\nline a=Join(A,B);\r\n"
    "//Sheet 1;\r\n"
    "//Sheet 2;\r\npoint C=Pt(-1.000,0.500);\r\n";

class DocumentFilesTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        dir = fs::current_path().string();
    }
    void Load(const char* script) {
        canvas->scriptText = script;
        ASSERT_EQ(canvas->const_src2cns(true, true), 1);
    }
    int Steps() {
        int n = 0;
        for (GConst* s = canvas->cnHead; s; s = s->next) n++;
        return n;
    }
    std::string Title() { return frame->GetTitle().ToStdString(); }
    std::string dir;
};

}  // namespace

TEST_F(DocumentFilesTest, EmptyDocumentIsOneSeparator) {
    prompts.p.files = {dir + "/empty"};
    EXPECT_TRUE(canvas->OnSave());
    EXPECT_EQ(FileText(dir + "/empty.qvf"), "//Sheet 0;\r\n");
    ASSERT_EQ(prompts.p.calls.size(), 1u);
    EXPECT_EQ(prompts.p.calls[0].kind, "file");
    EXPECT_EQ(prompts.p.calls[0].caption, "Input a file name");
    EXPECT_EQ(prompts.p.calls[0].text, "untitled.qvf");
    EXPECT_NE(ReadTodaysLog().find("OnSave: start\nOnSave: end\n"), std::string::npos);
}

TEST_F(DocumentFilesTest, EverySheetSavedAfterItsSeparatorAndReadBack) {
    Load(kThreeSheets);
    canvas->NextSheet();
    const std::string path = dir + "/three.qvf";
    prompts.p.files = {path};
    Command(CMD_SAVE);
    const std::string file = FileText(path);
    EXPECT_EQ(file.rfind("//Sheet 0;\r\nvoid SetPtMode(", 0), 0u) << file;
    EXPECT_NE(file.find(";\r\n//Sheet 1;\r\n//Sheet 2;\r\nvoid SetPtMode("), std::string::npos) << file;
    EXPECT_EQ(CountOf(file, "\n"), CountOf(file, "\r\n"));
    EXPECT_EQ(CountOf(file, "line a=Join(A,B);\r\n"), 1);
    EXPECT_EQ(Title(), "Plumtree - " + path);
    // The log holds each sheet's text as written, between the two lines.
    const std::string log = ReadTodaysLog();
    size_t start = log.find("OnSave: start\n"), end = log.find("OnSave: end\n");
    ASSERT_NE(end, std::string::npos);
    std::string logged = log.substr(start + 14, end - start - 14), withoutSeparators = file;
    for (int i = 0; i < 3; i++) withoutSeparators.erase(withoutSeparators.find(SheetSeparator(i)), 12);
    EXPECT_EQ(logged, withoutSeparators);

    prompts.p.files = {path};
    Command(CMD_NEW);
    EXPECT_EQ(canvas->sheetCount, 1);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(Title(), "Plumtree - untitled");
    Command(CMD_OPEN);
    EXPECT_EQ(canvas->sheetCount, 3);
    EXPECT_EQ(canvas->curSheet, 0);
    EXPECT_EQ(Steps(), 3);
    EXPECT_EQ(canvas->sheets[1].cnHead, nullptr);
    EXPECT_EQ(Title(), "Plumtree - three.qvf");
    EXPECT_EQ(canvas->documentFolder, dir);
    EXPECT_TRUE(prompts.p.Messages().empty());
    EXPECT_NE(ReadTodaysLog().find("OnNew:\nOnOpen : g_Path=" + path + "\nOnOpen: start\n"), std::string::npos);
    EXPECT_EQ(CountOf(ReadTodaysLog(), "OnOpen: end\n"), 1);
}

TEST_F(DocumentFilesTest, EachSheetKeepsItsOwnStyles) {
    Load("//Sheet 0;\r\nvoid SetPtMode(5,6,7,8,9);\r\nvoid SetLnMode(1,2,3,4,5);\r\nvoid SetBgMode(3);\r\n"
         "point A=Pt(0,0);\r\n"
         "//Sheet 1;\r\nvoid SetPtMode(10,11,12,13,14);\r\nvoid SetLnMode(21,22,23,24,25);\r\nvoid SetBgMode(4);\r\n"
         "point B=Pt(1,1);\r\n");
    // Sheet 1 current: its styles are the canvas's, sheet 0's its record's.
    canvas->NextSheet();
    const std::string path = dir + "/styles.qvf";
    prompts.p.files = {path, path};
    prompts.p.answers = {wxYES, wxYES};
    ASSERT_TRUE(canvas->OnSave());
    Command(CMD_NEW);
    Command(CMD_OPEN);
    ASSERT_EQ(canvas->sheetCount, 2);
    const int pt0[] = {5, 6, 7, 8, 9}, pt1[] = {10, 11, 12, 13, 14}, ln1[] = {21, 22, 23, 24, 25};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(canvas->sheets[0].ptStyle[i], pt0[i]);
        EXPECT_EQ(canvas->sheets[1].ptStyle[i], pt1[i]);
        EXPECT_EQ(canvas->sheets[1].lnStyle[i], ln1[i]);
        EXPECT_EQ(canvas->ptStyle[i], pt0[i]);
    }
    EXPECT_EQ(canvas->sheets[0].bgIndex, 3);
    EXPECT_EQ(canvas->sheets[1].bgIndex, 4);
}

TEST_F(DocumentFilesTest, TypedNamesAndTitles) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"abc", "abc.qvf"}, {"abc.qvf", "abc.qvf"}, {"abc.QVF", "abc.QVF.qvf"}, {"abcqvf", "abcqvf"}};
    for (const auto& c : cases) {
        fs::remove_all(dir + "/abc.qvf");
        prompts.p.files = {dir + "/" + c.typed};
        EXPECT_TRUE(canvas->OnSave()) << c.typed;
        EXPECT_TRUE(fs::exists(dir + "/" + c.written)) << c.typed;
        EXPECT_EQ(Title(), "Plumtree - " + dir + "/" + c.written);
    }
    prompts.p.files = {dir + "/abc.QVF.qvf"};
    Command(CMD_OPEN);
    EXPECT_EQ(Title(), "Plumtree - abc.QVF.qvf");
}

TEST_F(DocumentFilesTest, AsksBeforeOverwritingTheNameWrittenTo) {
    PutFile(dir + "/abc.qvf", "old");
    Load("//Sheet 0;\r\npoint A=Pt(1,1);\r\n");
    const std::string title = Title();
    prompts.p.files = {dir + "/abc"};
    prompts.p.answers = {wxNO};
    EXPECT_FALSE(canvas->OnSave());
    EXPECT_EQ(FileText(dir + "/abc.qvf"), "old");
    EXPECT_EQ(Title(), title);
    ASSERT_EQ(prompts.p.calls.size(), 2u);
    EXPECT_EQ(prompts.p.calls[1].kind, "ask");
    EXPECT_EQ(prompts.p.calls[1].caption, "Are you sure?");
    EXPECT_EQ(prompts.p.calls[1].text, FillName(OverwriteMakeSure, "abc.qvf"));

    prompts.p.calls.clear();
    prompts.p.files = {dir + "/abc"};
    prompts.p.answers = {wxYES};
    EXPECT_TRUE(canvas->OnSave());
    EXPECT_NE(FileText(dir + "/abc.qvf").find("point A=Pt("), std::string::npos);
    EXPECT_EQ(prompts.p.calls.size(), 2u);

    // A new name asks nothing.
    prompts.p.calls.clear();
    prompts.p.files = {dir + "/new"};
    EXPECT_TRUE(canvas->OnSave());
    EXPECT_EQ(prompts.p.calls.size(), 1u);
}

TEST_F(DocumentFilesTest, NoOrCancelChangesNothing) {
    const std::string path = dir + "/other.qvf";
    PutFile(path, "//Sheet 0;\r\npoint Z=Pt(0,0);\r\n");
    Load("//Sheet 0;\r\npoint A=Pt(1,1);\r\npoint B=Pt(2,1);\r\n");
    const std::string title = Title();
    const std::string folder = canvas->documentFolder;

    prompts.p.answers = {wxNO, wxNO};
    Command(CMD_NEW);
    prompts.p.files = {path};
    Command(CMD_OPEN);
    prompts.p.files.clear();  // the choosers are cancelled
    Command(CMD_OPEN);
    EXPECT_FALSE(canvas->OnSave());

    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(canvas->ptHead->name, "A");
    EXPECT_EQ(Title(), title);
    EXPECT_EQ(canvas->documentFolder, folder);
    ASSERT_EQ(prompts.p.calls.size(), 5u);
    const char* kinds[] = {"ask", "file", "ask", "file", "file"};
    for (int i = 0; i < 5; i++) EXPECT_EQ(prompts.p.calls[i].kind, kinds[i]);
    EXPECT_EQ(prompts.p.calls[1].caption, "Choose a file");
    EXPECT_EQ(prompts.p.calls[1].text, "untitled.qvf");
    const std::string log = ReadTodaysLog();
    EXPECT_EQ(CountOf(log, "OnOpen : g_Path=" + path + "\n"), 1);
    EXPECT_EQ(CountOf(log, "OnOpen: start"), 0);
    EXPECT_EQ(CountOf(log, "OnNew:"), 0);
    EXPECT_EQ(CountOf(log, "OnSave:"), 0);
}

TEST_F(DocumentFilesTest, FileIsReadUpToAZeroByte) {
    const std::string path = dir + "/zero.qvf";
    PutFile(path, std::string("//Sheet 0;\r\npoint A=Pt(1,2);\r\n\0point B=Pt(3,4);\r\n", 48));
    prompts.p.files = {path};
    Command(CMD_OPEN);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(canvas->ptHead->name, "A");
}

TEST_F(DocumentFilesTest, AFileWithoutAnyStatementIsNoDrawingAndChangesNothing) {
    wxImage picture(8, 8);
    picture.SetRGB(wxRect(0, 0, 8, 8), 200, 40, 40);
    ASSERT_TRUE(picture.SaveFile(dir + "/x.qvf", wxBITMAP_TYPE_PNG));
    PutFile(dir + "/text.qvf", "point A=Pt(1,2)\r\n");
    PutFile(dir + "/zeros.qvf", std::string(16, '\0'));
    const std::string png = FileText(dir + "/x.qvf");
    Load("//Sheet 0;\r\npoint A=Pt(1,1);\r\npoint B=Pt(2,1);\r\n");
    const std::string title = Title();
    for (const char* name : {"x.qvf", "text.qvf", "zeros.qvf"}) {
        SCOPED_TRACE(name);
        prompts.p.calls.clear();
        prompts.p.files = {dir + "/" + name};
        Command(CMD_OPEN);
        // Told at once: the question about the old drawing is not asked.
        EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{FillName(NotADrawing, name)});
        EXPECT_EQ(prompts.p.calls.size(), 2u);
        EXPECT_EQ(prompts.p.calls.back().caption, "File error");
        EXPECT_EQ(Steps(), 2);
        EXPECT_EQ(Title(), title);
    }
    EXPECT_EQ(FileText(dir + "/x.qvf"), png);

    // Nothing at all, or blanks only, is still an empty drawing.
    PutFile(dir + "/blank.qvf", "\r\n \t\r\n");
    prompts.p.calls.clear();
    prompts.p.files = {dir + "/blank.qvf"};
    Command(CMD_OPEN);
    EXPECT_TRUE(prompts.p.Messages().empty());
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(Title(), "Plumtree - blank.qvf");
}

TEST_F(DocumentFilesTest, ADocumentCutShortKeepsWhatStandsBeforeTheCutAndNamesItsLine) {
    Load(kThreeSheets);
    const std::string path = dir + "/cut.qvf";
    prompts.p.files = {path};
    ASSERT_TRUE(canvas->OnSave());
    std::string file = FileText(path);
    // The disk filled up within the last statement, sheet 2's point C on line 17.
    ASSERT_EQ(file.substr(file.size() - 27), "point C=Pt(-1.000,0.500);\r\n");
    file.resize(file.size() - 8);
    PutFile(path, file);
    Command(CMD_NEW);
    prompts.p.calls.clear();
    prompts.p.files = {path};
    Command(CMD_OPEN);
    char line17[256];
    std::snprintf(line17, sizeof line17, UnfinishedStatement, 17);
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{line17});
    EXPECT_EQ(canvas->sheetCount, 3);
    EXPECT_EQ(Steps(), 3);
    EXPECT_EQ(canvas->sheets[2].cnHead, nullptr);
    EXPECT_EQ(Title(), "Plumtree - cut.qvf");
}

TEST_F(DocumentFilesTest, ADocumentBeyondTheLimitIsRefusedUnread) {
    const std::string path = dir + "/big.qvf";
    // A drawing at its head, then zeros: it would open were it read.
    PutFile(path, "//Sheet 0;\r\npoint Z=Pt(0,0);\r\n");
    fs::resize_file(path, DocumentReadLimit + 1);
    Load("//Sheet 0;\r\npoint A=Pt(1,1);\r\n");
    const std::string title = Title();
    prompts.p.calls.clear();
    prompts.p.files = {path};
    Command(CMD_OPEN);
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{FillName(DocumentTooLarge, "big.qvf")});
    EXPECT_EQ(prompts.p.calls.size(), 2u);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(canvas->ptHead->name, "A");
    EXPECT_EQ(Title(), title);
}

// A lesson on a share whose reads end before it does (none gives a byte, or
// none past byte 4096) is not opened as the part read: the box says it
// could not be read to its end, and the drawing on screen stays. Saved over
// under its name, written in place for its second name, it is not cut to
// what was read either: the box says the lesson was left as it was, and it
// keeps every byte.
TEST_F(DocumentFilesTest, ALessonWhoseReadsEndEarlyIsNeitherOpenedNorWrittenOver) {
    std::string lesson = "//Sheet 0;\r\n";
    for (int i = 0; i < 200; i++)
        lesson += "point P" + std::to_string(i) + "=Pt(" + std::to_string(i % 17) + ".000,1.000);\r\n";
    ASSERT_GT(lesson.size(), 4096u);
    for (const char* how : {"reads give nothing", "reads end at 4096"}) {
        SCOPED_TRACE(how);
        {
            LooseShare share(how);
            ASSERT_SHARE_MOUNTED_OR_SKIP(share);
            PutFile("backing/lesson.qvf", lesson);
            ASSERT_EQ(::link("backing/lesson.qvf", "backing/copy.qvf"), 0);
            Load("//Sheet 0;\r\npoint A=Pt(1,1);\r\n");
            const std::string title = Title();
            prompts.p.calls.clear();
            prompts.p.files = {"share/lesson.qvf"};
            Command(CMD_OPEN);
            EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{FillName(FileNotReadWhole, "lesson.qvf")});
            EXPECT_EQ(prompts.p.calls.size(), 2u) << "the question about the old drawing was asked";
            EXPECT_EQ(Steps(), 1);
            EXPECT_TRUE(canvas->ptHead && canvas->ptHead->name == "A");
            EXPECT_EQ(Title(), title);

            prompts.p.calls.clear();
            prompts.p.files = {"share/lesson.qvf"};
            prompts.p.answers = {wxYES};  // replace it
            EXPECT_FALSE(canvas->OnSave());
            EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{FillName(OldNotReadNotWritten, "lesson.qvf")});
            const std::string after = FileText("backing/lesson.qvf");
            EXPECT_TRUE(after == lesson) << "the lesson holds " << after.size() << " bytes, was " << lesson.size();
        }
        fs::remove_all("backing");
        fs::remove_all("share");
    }
}

TEST_F(DocumentFilesTest, SyntaxErrorKeepsWhatWasReadBeforeIt) {
    const std::string path = dir + "/broken.qvf";
    const std::string broken =
        "//Sheet 0;\r\npoint A=Pt(0,0);\r\npoint C=Pt(1,0);\r\nline a=Join(A,C);\r\npoint B=Pt(1);\r\n"
        "point D=Pt(2,2);\r\n";
    PutFile(path, broken);
    prompts.p.files = {path};
    Command(CMD_OPEN);
    ASSERT_EQ(prompts.p.Messages(), std::vector<std::string>{"line 5 : Pt : syntax error"});
    EXPECT_EQ(prompts.p.calls.back().caption, "Syntax error");
    EXPECT_EQ(Steps(), 3);
    EXPECT_EQ(canvas->lnHead->name, "a");
    EXPECT_EQ(Title(), "Plumtree - broken.qvf");
    const std::string log = ReadTodaysLog();
    EXPECT_EQ(CountOf(log, "NewConst: "), 3);
    EXPECT_EQ(CountOf(log, "OnOpen: end\n"), 1);

    // Saving back to the damaged file asks first.
    prompts.p.files = {path};
    prompts.p.answers = {wxNO};
    EXPECT_FALSE(canvas->OnSave());
    EXPECT_EQ(prompts.p.calls.back().kind, "ask");
    EXPECT_EQ(FileText(path), broken);
}

TEST_F(DocumentFilesTest, UnreadableOrUnwritableFilesAreToldOnce) {
    Load("//Sheet 0;\r\npoint A=Pt(1,1);\r\n");
    const std::string title = Title();
    const std::string folder = canvas->documentFolder;
    prompts.p.files = {dir + "/missing/doc", dir + "/missing.qvf"};
    EXPECT_FALSE(canvas->OnSave());
    Command(CMD_OPEN);
    EXPECT_EQ(prompts.p.Messages(),
              (std::vector<std::string>{FillName(FileNotWritten, "doc.qvf"), FillName(FileNotRead, "missing.qvf")}));
    EXPECT_EQ(prompts.p.calls.back().caption, "File error");
    EXPECT_EQ(Title(), title);
    EXPECT_EQ(canvas->documentFolder, folder);
    EXPECT_EQ(Steps(), 1);
    EXPECT_FALSE(fs::exists(dir + "/missing"));
    EXPECT_EQ(CountOf(ReadTodaysLog(), "OnSave: end"), 0);
}

// A lesson's name that is a FIFO another program waits to write into, or a
// device, is told as no lesson without being opened: the writer keeps its
// line, and the drawing stays.
TEST_F(DocumentFilesTest, AFifoOrADeviceOpenedAsALessonIsNeverOpened) {
    ASSERT_EQ(::mkfifo((dir + "/pipe.qvf").c_str(), 0600), 0);
    const FifoPeer writer(dir + "/pipe.qvf", FifoPeer::Writer);
    Load("//Sheet 0;\r\npoint A=Pt(1,1);\r\n");
    prompts.p.files = {dir + "/pipe.qvf", "/dev/zero"};
    Command(CMD_OPEN);
    Command(CMD_OPEN);
    EXPECT_EQ(prompts.p.Messages(),
              (std::vector<std::string>{FillName(NotADrawing, "pipe.qvf"), FillName(NotADrawing, "zero")}));
    EXPECT_EQ(Steps(), 1);
    EXPECT_TRUE(writer.Untouched()) << "the FIFO was opened: its writer went on";
}

TEST_F(DocumentFilesTest, PastTheFileSizeLimitASaveIsToldAndNothingIsLost) {
    // The program, as this test's main, ignores SIGXFSZ from its start.
    PutFile(dir + "/doc.qvf", "old");
    Load("//Sheet 0;\r\npoint A=Pt(1,1);\r\n");
    const std::string title = Title();
    prompts.p.files = {dir + "/doc", dir + "/picture"};
    prompts.p.answers = {wxYES};
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit small = before;
    small.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Command(CMD_SAVE);
    Command(CMD_SAVE_BMP);
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(prompts.p.Messages(), (std::vector<std::string>{FillName(TooLargeNotWritten, "doc.qvf"),
                                                              FillName(TooLargeNotWritten, "picture.bmp")}));
    EXPECT_EQ(FileText(dir + "/doc.qvf"), "old");
    EXPECT_EQ(Title(), title);
    EXPECT_EQ(Steps(), 1);
    for (auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "doc.qvf" || name.rfind("QVlog", 0) == 0) << name;
    }
}

// A lesson that cannot be saved over says why, before any question about
// replacing it: read-only to the user, or a name that is a folder, a FIFO
// or a device.
TEST_F(DocumentFilesTest, ASaveRefusedSaysWhyWithoutAskingToReplace) {
    ::chmod(dir.c_str(), 0755);
    PutFile(dir + "/readonly.qvf", "old");
    ::chmod((dir + "/readonly.qvf").c_str(), 0444);
    fs::create_directory(dir + "/folder.qvf");
    ASSERT_EQ(::mkfifo((dir + "/pipe.qvf").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", dir + "/device.qvf");
    Load("//Sheet 0;\r\npoint A=Pt(1,1);\r\n");
    const std::string title = Title();
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"readonly.qvf", ReadOnlyNotWritten},
        {"folder.qvf", FolderNotWritten},
        {"pipe.qvf", NotAFileNotWritten},
        {"device.qvf", NotAFileNotWritten},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.p.calls.clear();
        prompts.p.files = {dir + "/" + c.name};
        prompts.p.answers = {wxYES};
        {
            // The kernel lets root write every file: as an ordinary user.
            const bool root = ::geteuid() == 0;
            if (root) {
                ASSERT_EQ(::seteuid(kOrdinaryUser), 0);
            }
            EXPECT_FALSE(canvas->OnSave());
            if (root) {
                ASSERT_EQ(::seteuid(0), 0);
            }
        }
        EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{FillName(c.text, c.name)});
        ASSERT_EQ(prompts.p.calls.size(), 2u) << "the chooser and the box, no question";
        EXPECT_EQ(prompts.p.calls[1].caption, "File error");
        EXPECT_EQ(Title(), title);
    }
    EXPECT_EQ(FileText(dir + "/readonly.qvf"), "old");
    EXPECT_TRUE(fs::is_empty(dir + "/folder.qvf"));
    EXPECT_TRUE(fs::is_fifo(dir + "/pipe.qvf"));
}

// A name typed with a slash at its end is a folder's: no save, export or
// open makes a hidden file of the extension alone in it, and every box
// names the folder. Other names keep the extension rule.
TEST_F(DocumentFilesTest, ANameEndingInASlashIsAFoldersAndTheBoxNamesIt) {
    fs::create_directory("lessons.qvf");
    fs::create_directory("out.csv");
    fs::create_directory("pics");
    PutFile("plain.qvf", "//Sheet 0;\r\npoint B=Pt(2,2);\r\n");
    canvas->Sethilighted(figures::FreePoint(canvas, 1, 2, "A"));
    const struct {
        int command;
        const char* typed;
        const char* written;  // nullptr: refused
        const char* text;     // the box, naming name; nullptr: none
        const char* name;
    } cases[] = {
        {CMD_SAVE, "lessons.qvf/", nullptr, FolderNotWritten, "lessons.qvf"},
        {CMD_SAVE, "lessons.qvf//", nullptr, FolderNotWritten, "lessons.qvf"},
        {CMD_SAVE, "lessons.qvf/.", nullptr, FolderNotWritten, "lessons.qvf"},
        {CMD_SAVE, "new/", nullptr, FolderNotWritten, "new"},
        {CMD_SAVE, "plain.qvf/", nullptr, FolderNotWritten, "plain.qvf"},
        {CMD_SAVE, "lessons.qvf/inside", "lessons.qvf/inside.qvf", nullptr, ""},
        {CMD_SAVE, "abc.QVF", "abc.QVF.qvf", nullptr, ""},
        {CMD_SAVE_CSV, "out.csv/", nullptr, FolderNotWritten, "out.csv"},
        {CMD_SAVE_CSV, "data", "data.csv", nullptr, ""},
        {CMD_SAVE_BMP, "pics/", nullptr, FolderNotWritten, "pics"},
        {CMD_SAVE_BMP, "fig", "fig.bmp", nullptr, ""},
        {CMD_OPEN, "plain.qvf/", nullptr, FileNotRead, "plain.qvf"},
        {CMD_OPEN, "lessons.qvf/", nullptr, NotADrawing, "lessons.qvf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompts.p.calls.clear();
        prompts.p.files = {dir + "/" + c.typed};
        // The CSV notice, and no other question.
        prompts.p.answers = {wxYES};
        const std::string title = Title();
        Command(c.command);
        std::vector<std::string> told;
        if (c.text) told.push_back(FillName(c.text, c.name));
        EXPECT_EQ(prompts.p.Messages(), told);
        if (c.written) {
            EXPECT_TRUE(fs::is_regular_file(c.written));
            fs::remove(c.written);
        } else {
            EXPECT_EQ(Title(), title);
        }
        EXPECT_TRUE(fs::is_empty("lessons.qvf"));
        EXPECT_TRUE(fs::is_empty("out.csv"));
        EXPECT_TRUE(fs::is_empty("pics"));
        EXPECT_FALSE(fs::exists("new"));
        EXPECT_EQ(FileText("plain.qvf"), "//Sheet 0;\r\npoint B=Pt(2,2);\r\n");
    }
    EXPECT_EQ(canvas->ptHead->name, "A");
}

namespace {

// Writes made on a device that takes no byte of a write and tells no error;
// past 10000 it fails them, so that a save that asks again for ever ends.
int writesTakingNothing = 0;
ssize_t takeNothing(int, const void*, size_t, off_t) {
    if (++writesTakingNothing <= 10000) return 0;
    errno = EIO;
    return -1;
}

}  // namespace

// A save that fails says why in its box, for the document, both exports and
// the preferences alike: in a folder that takes no new file, on a device
// that takes no byte of a write (not asked again), and on a full memory
// stick. Nothing is left behind.
TEST_F(DocumentFilesTest, ASaveThatFailsSaysWhy) {
    ::chmod(dir.c_str(), 0755);
    canvas->Sethilighted(figures::FreePoint(canvas, 1, 2, "A"));
    // Everything saved into folder: the messages it gave.
    auto saveInto = [&](const std::string& folder) {
        prompts.p.calls.clear();
        prompts.p.files = {folder + "/doc", folder + "/data", folder + "/fig"};
        prompts.p.answers = {wxYES};  // the CSV notice
        Command(CMD_SAVE);
        Command(CMD_SAVE_CSV);
        Command(CMD_SAVE_BMP);
        // The preferences are written in the working directory.
        const int back = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (::chdir(folder.c_str()) == 0) {
            // As though the program had started there: the quit writes only
            // where the start looked.
            HeldName there;
            if (HoldName(PreferencesFileName, there)) canvas->settingsFound = FoundAt(there);
            canvas->WritePrefFile();
        }
        if (::fchdir(back) != 0) ADD_FAILURE() << "no way back from " << folder;
        ::close(back);
        return prompts.p.Messages();
    };
    auto told = [](const char* text) {
        return std::vector<std::string>{FillName(text, "doc.qvf"), FillName(text, "data.csv"),
                                        FillName(text, "fig.bmp"), FillName(text, PreferencesFileName)};
    };
    {
        SCOPED_TRACE("a folder that takes no new file");
        fs::create_directory("closed");
        ::chmod("closed", 0555);
        // The kernel lets root write every folder: as an ordinary user.
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(::seteuid(kOrdinaryUser), 0);
        }
        const std::vector<std::string> messages = saveInto("closed");
        if (root) {
            ASSERT_EQ(::seteuid(0), 0);
        }
        EXPECT_EQ(messages, told(FolderClosedNotWritten));
        EXPECT_TRUE(fs::is_empty("closed"));
    }
    {
        SCOPED_TRACE("a device that takes no byte");
        fs::create_directory("device");
        const FileCalls system = fileCalls;
        fileCalls.writeAt = takeNothing;
        writesTakingNothing = 0;
        const std::vector<std::string> messages = saveInto("device");
        fileCalls = system;
        EXPECT_EQ(messages, told(DeviceNotWritten));
        EXPECT_LE(writesTakingNothing, 4) << "a write that took nothing was asked again";
        EXPECT_TRUE(fs::is_empty("device"));
    }
    SmallShare share("size=64k,nr_inodes=32,mode=0777");
    if (!share.mounted()) GTEST_SKIP() << "the full memory stick: " << share.why();
    FillShare();
    SCOPED_TRACE("a full memory stick");
    EXPECT_EQ(saveInto("share"), told(FullNotWritten));
    EXPECT_EQ(Temporaries("share"), std::vector<std::string>{});
}

namespace {

// Closes a fresh main window whose save question is answered Yes.
class QuitSaveTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::current_path().string();
        frame = CreateMainFrame();
        alive = frame;
        prompts.p.answers = {wxYES};
    }
    void TearDown() override {
        if (alive) frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    bool Quit(bool force) {
        frame->Close(force);
        wxTheApp->ProcessIdle();
        return !alive;
    }
    ScopedTestPrompter prompts;
    MyFrame* frame = nullptr;
    wxWeakRef<MyFrame> alive;
    std::string dir;
};

}  // namespace

TEST_F(QuitSaveTest, StaysOpenWhenTheSaveDidNotHappen) {
    EXPECT_FALSE(Quit(false));  // the chooser is cancelled
    prompts.p.answers = {wxYES};
    prompts.p.files = {dir + "/missing/doc"};
    EXPECT_FALSE(Quit(false));
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{FillName(FileNotWritten, "doc.qvf")});
    EXPECT_FALSE(fs::exists("ziRA.pref"));
    EXPECT_EQ(CountOf(ReadTodaysLog(), "**** Quit ****"), 0);

    // Asked again, the close goes on once the document is written.
    prompts.p.answers = {wxYES};
    prompts.p.files = {dir + "/doc"};
    EXPECT_TRUE(Quit(false));
    EXPECT_TRUE(fs::exists(dir + "/doc.qvf"));
    EXPECT_TRUE(fs::exists("ziRA.pref"));
    EXPECT_EQ(CountOf(ReadTodaysLog(), "**** Quit ****"), 1);
}

// Each answer to the quit question, over a drawing of one point: Yes saves
// and quits, No quits unsaved, and Cancel (Escape or the box's close box)
// keeps the window and the drawing with nothing written, and asks again at
// the next close; unless the close cannot be refused, which ends unsaved.
TEST_F(QuitSaveTest, EachAnswerToTheQuestion) {
    const struct {
        const char* what;
        int answer;
        bool force, quits;
    } cases[] = {
        {"Yes", wxYES, false, true},
        {"No", wxNO, false, true},
        {"Cancel", wxCANCEL, false, false},
        {"Cancel, the close cannot be refused", wxCANCEL, true, true},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        if (!alive) alive = frame = CreateMainFrame();
        figures::FreePoint(frame->canvas, 1, 2, "A");
        fs::remove("ziRA.pref");
        const std::string log = ReadTodaysLog();
        const std::string doc = dir + "/doc" + std::to_string(n++);
        prompts.p.calls.clear();
        prompts.p.answers = {k.answer};
        prompts.p.files = {doc};
        EXPECT_EQ(Quit(k.force), k.quits);
        const bool saves = k.answer == wxYES;
        EXPECT_EQ(prompts.p.calls.size(), saves ? 2u : 1u) << "a question, and a chooser to save";
        EXPECT_EQ(fs::exists(doc + ".qvf"), saves);
        EXPECT_EQ(fs::exists("ziRA.pref"), k.quits);
        if (k.quits) {
            EXPECT_EQ(CountOf(ReadTodaysLog(), "**** Quit ****") - CountOf(log, "**** Quit ****"), 1);
            continue;
        }
        ASSERT_TRUE(alive);
        EXPECT_EQ(ReadTodaysLog(), log);
        EXPECT_NE(frame->canvas->ptHead, nullptr);
        prompts.p.answers = {wxNO};
        EXPECT_TRUE(Quit(false));
        EXPECT_EQ(prompts.p.calls.size(), 2u);
    }
}

TEST_F(QuitSaveTest, CloseThatCannotBeRefusedGoesOn) {
    EXPECT_TRUE(Quit(true));
    EXPECT_TRUE(fs::exists("ziRA.pref"));
    EXPECT_EQ(CountOf(ReadTodaysLog(), "**** Quit ****"), 1);
}

TEST_F(DocumentFilesTest, KeyboardSavesClearsAndReopens) {
    Load(kThreeSheets);
    const std::string path = dir + "/keys.qvf";
    prompts.p.files = {path, path};
    ASSERT_TRUE(ShowForInput(frame));
    auto status = [&] { return frame->GetStatusBar()->GetStatusText(0); };
    // Painted: the window is up.
    ASSERT_TRUE(PumpUntil("three sheets on the status bar", [&] { return status() == "Sheet: 1/3"; }));

    wxUIActionSimulator sim;
    sim.Char('s', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil("the saved document", [&] { return FileText(path).find("//Sheet 2;\r\n") != std::string::npos; }));
    sim.Char('n', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil("the cleared drawing on the status bar", [&] { return status() == "Sheet: 1/1"; }));
    EXPECT_EQ(Title(), "Plumtree - untitled");
    sim.Char('o', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil("the reopened document", [&] { return canvas->sheetCount == 3; }));
    EXPECT_EQ(Steps(), 3);
    EXPECT_EQ(Title(), "Plumtree - keys.qvf");
    EXPECT_TRUE(PumpUntil("three sheets on the status bar", [&] { return status() == "Sheet: 1/3"; }));
    const char* kinds[] = {"file", "ask", "file", "ask"};
    ASSERT_EQ(prompts.p.calls.size(), 4u);
    for (int i = 0; i < 4; i++) EXPECT_EQ(prompts.p.calls[i].kind, kinds[i]);
}
