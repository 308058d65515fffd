#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/TextCodec.h"
#include "commands/ScriptDialog.h"
#include "gui/ScriptTestSupport.h"
#include "model/DecoderProcesses.h"
#include "model/Messages.h"
#include "model/PictureFiles.h"
#include "support/CanvasFixture.h"
#include "support/Files.h"
#include "support/LogReader.h"
#include "support/Pictures.h"
#include "support/RealInput.h"

// Pictures, brackets and slide-show effects in documents.

using namespace scripttest;
using ScriptPictures = CanvasFixture;

namespace {

// Every kind an effect can name; statements 1 to 9.
const char* const kKinds =
    "point A=Pt(0,0);point B=Pt(4,0);point C=Pt(0,3);line a=Join(A,B);circle c=Circle(A,B);"
    "curve x1=Graph(sin(x),-2,2);text T=Text(hi,10,10,12,0,0,0);angle ag1=AngleBy3P(B,A,C);point D=Pt(1,1);";

std::string line(int number, const char* text) {
    char buf[128];
    std::snprintf(buf, sizeof buf, text, number);
    return buf;
}

// The message headed head, naming the pictures of the statements numbered.
std::string leftOutMessage(const char* head, const std::vector<std::pair<int, std::string>>& pictures) {
    std::string text = head;
    for (const auto& [number, path] : pictures) text += line(number, "\nline %d : ") + path;
    return text;
}

int countImages(MyCanvas* c) {
    int n = 0;
    for (GImage* im = c->imHead; im; im = im->next) n++;
    return n;
}

void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The sheet's script edited and read back, then its figure copied to a new
// sheet: the first picture of each of the two sheets, or none where a
// step failed.
std::vector<const GImage*> PicturesEditedAndCopied(MyCanvas* canvas, const std::string& script) {
    if (!ApplySheetScript(*canvas, script)) return {};
    canvas->InsertCopyFigure(true);
    canvas->SyncSheet();
    if (canvas->sheetCount != 2) return {};
    return {canvas->sheets[0].imHead, canvas->sheets[1].imHead};
}

// A picture's width and height, as a failure shows them.
std::pair<int, int> sizeOf(const wxImage& image) { return {image.GetWidth(), image.GetHeight()}; }

}  // namespace

TEST_F(ScriptPictures, EffectsNameTheirTargetAndReadTheirOptions) {
    struct Case {
        const char* statement;
        int type, click, direction, inout, effect;
        const char* target;
    };
    const Case cases[] = {
        {"void EffectPoint(A);", CONST_EFFECT_POINT, 1, 0, 0, 0, "A"},
        {"void EffectPoint(A,immediately,top,out,withEffect);", CONST_EFFECT_POINT, 0, 3, 1, 1, "A"},
        {"void EffectPoint(A,right,left);", CONST_EFFECT_POINT, 1, 2, 0, 0, "A"},
        {"void EffectAngle(ag1,withClick,fade,in,noEffect);", CONST_EFFECT_ANGLE, 1, 0, 0, 0, "ag1"},
        {"void EffectLine(a,bottom,sideways);", CONST_EFFECT_LINE, 1, 4, 0, 0, "a"},
        {"void EffectCircle(c,out);", CONST_EFFECT_CIRCLE, 1, 0, 1, 0, "c"},
        {"void EffectCurve(x1,withEffect);", CONST_EFFECT_CURVE, 1, 0, 0, 1, "x1"},
        {"void EffectText(T,immediately);", CONST_EFFECT_TEXT, 0, 0, 0, 0, "T"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.statement);
        ASSERT_EQ(Read(canvas, std::string(kKinds) + k.statement), 1);
        EXPECT_TRUE(prompts.p.calls.empty());
        GConst* s = canvas->curConst;
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(*canvas->cnTail, nullptr);
        EXPECT_EQ(s->next, nullptr);
        EXPECT_EQ(s->Type, k.type);
        EXPECT_EQ(s->Output_Type(), OUT_EFFECT);
        EXPECT_EQ(s->target, StepNamed(canvas, k.target));
        EXPECT_EQ(s->click, k.click);
        EXPECT_EQ(s->direction, k.direction);
        EXPECT_EQ(s->inout, k.inout);
        EXPECT_EQ(s->effect, k.effect);
    }
}

TEST_F(ScriptPictures, AnEffectOnNothingOrOnAnotherKindStopsTheReading) {
    const std::pair<const char*, const char*> cases[] = {
        {"void EffectPoint(Q);", "line 10 : syntax error"},
        {"void EffectText(Q);", "line 10 : EffectText : syntax error"},
        {"void EffectLine(A);", "line 10 : syntax error"},
        {"void EffectAngle(a);", "line 10 : EffectAngle : syntax error"},
        {"void EffectText(A);", "line 10 : EffectText : syntax error"},
        {"void EffectCurve();", "line 10 : syntax error"},
    };
    for (const auto& [statement, message] : cases) {
        SCOPED_TRACE(statement);
        prompts.p.calls.clear();
        EXPECT_EQ(Read(canvas, std::string(kKinds) + statement + "point E=Pt(2,2);"), 0);
        EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{message});
        EXPECT_EQ(CountSteps(canvas->cnHead), 9);
    }
}

TEST_F(ScriptPictures, APictureBesideTheDocumentOpensFromAnyWorkingDirectory) {
    const std::string root = pictures::WorkingDirectory();
    ASSERT_EQ(mkdir((root + "/doc").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root + "/elsewhere").c_str(), 0755), 0);
    ASSERT_TRUE(pictures::WritePng(root + "/doc/a.png", 120, 80));
    const char* const statement = "image im7=Image(a.png,10.9,20.2,99.99,50);";

    struct Case {
        std::string folder, cwd;
    };
    // The folder of the document, or the working directory while untitled.
    const Case cases[] = {{root + "/doc", root + "/elsewhere"}, {root + "/doc/", root}, {"", root + "/doc"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.folder + " in " + k.cwd);
        ASSERT_TRUE(EnterFolder(k.cwd));
        canvas->documentFolder = k.folder;
        ASSERT_EQ(Read(canvas, statement), 1);
        EXPECT_TRUE(prompts.p.calls.empty());
        GImage* im = canvas->imHead;
        ASSERT_NE(im, nullptr);
        EXPECT_EQ(im->next, nullptr);
        EXPECT_EQ(im->name, "im1");
        EXPECT_EQ(im->path, root + "/doc/a.png");
        EXPECT_EQ(im->x, 10);
        EXPECT_EQ(im->y, 20);
        EXPECT_EQ(im->width, 99);
        EXPECT_EQ(im->height, 50);
        EXPECT_TRUE(im->loaded);
        EXPECT_EQ(im->image.GetSize(), wxSize(120, 80));
        ASSERT_TRUE(im->bitmap.IsOk());
        EXPECT_EQ(im->bitmap.GetSize(), wxSize(99, 50));
        ASSERT_NE(canvas->cnHead, nullptr);
        EXPECT_EQ(canvas->cnHead->Type, CONST_IMAGE);
        EXPECT_EQ(canvas->cnHead->ImageOutput, im);
        EXPECT_NE(Document(canvas).find("\r\nimage im1=Image(a.png,10,20,99,50);\r\n"), std::string::npos);
    }
    ASSERT_TRUE(EnterFolder(root));
    EXPECT_NE(ReadTodaysLog().find("const_src2cns : var[0]=a.png\n"), std::string::npos);

    // Saved into another folder, the picture is named in full.
    canvas->documentFolder = root + "/elsewhere";
    EXPECT_NE(Document(canvas).find("\r\nimage im1=Image(" + root + "/doc/a.png,10,20,99,50);\r\n"), std::string::npos);
}

TEST_F(ScriptPictures, JapaneseNamesReachTheFileSystem) {
    // Documents name files in code page 932, the file system in UTF-8.
    const std::string root = pictures::WorkingDirectory();
    ASSERT_EQ(mkdir((root + "/\xE6\x97\xA5\xE6\x9C\xAC").c_str(), 0755), 0);                                 // 日本
    ASSERT_TRUE(pictures::WritePng(root + "/\xE6\x97\xA5\xE6\x9C\xAC/\xE3\x81\xAD\xE3\x81\x93.png", 7, 5));  // ねこ
    const std::string folder = root + "/\x93\xFA\x96\x7B", cat = "\x82\xCB\x82\xB1.png";
    canvas->documentFolder = folder;
    ASSERT_EQ(Read(canvas, "image x=Image(" + cat + ",0,0,7,5);"), 1);
    EXPECT_TRUE(prompts.p.calls.empty());
    ASSERT_NE(canvas->imHead, nullptr);
    EXPECT_EQ(canvas->imHead->path, folder + "/" + cat);
    EXPECT_NE(Document(canvas).find("image im1=Image(" + cat + ",0,0,7,5);"), std::string::npos);

    // The chooser answers in the file system's bytes.
    prompts.p.files = {root + "/\xE6\x97\xA5\xE6\x9C\xAC/\xE3\x81\xAD\xE3\x81\x93.png"};
    ASSERT_EQ(Read(canvas, "image x=Image(dog.png,0,0,7,5);"), 1);
    ASSERT_NE(canvas->imHead, nullptr);
    EXPECT_EQ(canvas->imHead->path, folder + "/" + cat);
}

// A file the document could not name, for a character code page 932 lacks
// in its name or in its folder's, is told as such and never used; what the
// document wrote stays. Its own name needs no such care.
TEST_F(ScriptPictures, AFileTheDocumentCannotNameIsToldSo) {
    const std::string root = pictures::WorkingDirectory();
    const std::string cafe = root + "/caf\xC3\xA9\xF0\x9F\x98\x80.png";  // café😀.png
    const std::string ete = root + "/\xC3\xA9t\xC3\xA9";                 // été
    ASSERT_TRUE(pictures::WritePng(cafe, 6, 4));
    ASSERT_EQ(mkdir(ete.c_str(), 0755), 0);
    ASSERT_TRUE(pictures::WritePng(ete + "/p.png", 6, 4));

    // Chosen in place of a missing file.
    canvas->documentFolder = root;
    prompts.p.files = {cafe};
    EXPECT_EQ(Read(canvas, "image x=Image(gone.png,0,0,6,4);"), 1);
    ASSERT_EQ(countImages(canvas), 1);
    EXPECT_FALSE(canvas->imHead->loaded);
    EXPECT_EQ(canvas->imHead->path, root + "/gone.png");
    // Named as the chooser showed the file chosen.
    ASSERT_EQ(prompts.p.Messages().size(), 1u);
    EXPECT_EQ(MessageToWx(prompts.p.Messages()[0]).utf8_string(),
              ToWx(PicturesNameUnwritable).utf8_string() + "\nline 1 : " + cafe);

    // A document kept in such a folder finds its pictures in the folder it
    // really lies in, and saved there names them as before.
    const std::string doc = ete + "/\xC3\xA9t\xC3\xA9.qvf";
    writeFile(doc, "image x=Image(p.png,0,0,6,4);\r\n");
    prompts.p.calls.clear();
    prompts.p.files = {doc};
    Command(CMD_OPEN);
    ASSERT_EQ(countImages(canvas), 1);
    EXPECT_TRUE(canvas->imHead->loaded);
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{});
    prompts.p.files = {doc};
    EXPECT_TRUE(canvas->OnSave());
    EXPECT_NE(FileText(doc).find("image im1=Image(p.png,0,0,6,4);"), std::string::npos);
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{});
}

// Saved one folder up, or into another, a lesson whose picture lies in a
// folder no document can name writes the name the picture was read by,
// never a mark standing for a letter, and says which picture, named as the
// chooser shows it.
TEST_F(ScriptPictures, ALessonSavedElsewhereKeepsThePictureNameItWasReadBy) {
    const std::string root = pictures::WorkingDirectory();
    const std::string geo = root + "/g\xC3\xA9o";  // géo
    ASSERT_EQ(mkdir(geo.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root + "/other").c_str(), 0755), 0);
    ASSERT_TRUE(pictures::WritePng(geo + "/p.png", 6, 4));
    ASSERT_TRUE(pictures::WritePng(root + "/q.png", 6, 4));
    writeFile(geo + "/lesson.qvf", "image x=Image(p.png,0,0,6,4);\r\nimage y=Image(../q.png,0,0,6,4);\r\n");
    prompts.p.files = {geo + "/lesson.qvf"};
    Command(CMD_OPEN);
    ASSERT_EQ(countImages(canvas), 2);

    const std::string places[] = {root + "/up.qvf", root + "/other/elsewhere.qvf"};
    for (const std::string& place : places) {
        SCOPED_TRACE(place);
        prompts.p.calls.clear();
        prompts.p.files = {place};
        ASSERT_TRUE(canvas->OnSave());
        const std::string saved = FileText(place);
        EXPECT_NE(saved.find("=Image(p.png,0,0,6,4);"), std::string::npos) << saved;
        EXPECT_EQ(saved.find('?'), std::string::npos) << saved;
        const std::vector<std::string> told = prompts.p.Messages();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(MessageToWx(told[0]).utf8_string(), ToWx(PicturesNameUnwritableSaved).utf8_string() + "\n" + geo + "/p.png");
    }
    // A picture the new folder can name is named from there, as it was read
    // where that still names it.
    EXPECT_NE(FileText(root + "/up.qvf").find("=Image(q.png,0,0,6,4);"), std::string::npos);
    EXPECT_NE(FileText(root + "/other/elsewhere.qvf").find("=Image(../q.png,0,0,6,4);"), std::string::npos);

    // The sheet's script edited, or its figure copied, reads back the
    // picture the name stands for, which its new folder cannot name.
    prompts.p.calls.clear();
    const std::string script = SheetScript(*canvas);
    EXPECT_NE(script.find("=Image(p.png,0,0,6,4);"), std::string::npos) << script;
    const std::vector<const GImage*> read = PicturesEditedAndCopied(canvas, script);
    ASSERT_EQ(read.size(), 2u);
    for (int sheet : {0, 1}) {
        const GImage* p = read[size_t(sheet)];
        ASSERT_NE(p, nullptr) << sheet;
        EXPECT_TRUE(p->loaded) << sheet;
        EXPECT_EQ(p->file, geo + "/p.png") << sheet;
    }
    EXPECT_EQ(prompts.p.calls.size(), 0u);

    // Back in its folder, the lesson names it as it did.
    prompts.p.calls.clear();
    prompts.p.files = {geo + "/again.qvf"};
    ASSERT_TRUE(canvas->OnSave());
    EXPECT_NE(FileText(geo + "/again.qvf").find("=Image(p.png,0,0,6,4);"), std::string::npos);
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{});
}

// Saved below its folder or beside it, a lesson whose folder no document
// can name names its picture through "..", climbing from where the folder
// it is saved into really lies: the copy finds the picture, not another.
TEST_F(ScriptPictures, ALessonSavedBelowOrBesideItsFolderNamesItsPictureThroughDotDot) {
    const std::string root = pictures::WorkingDirectory();
    const std::string geo = root + "/g\xC3\xA9o";  // géo
    for (const char* folder : {"", "/sub", "/other", "/a", "/a/b"}) ASSERT_EQ(mkdir((geo + folder).c_str(), 0755), 0);
    // Seen through the link, ".." leaves a/b for a, where another picture lies.
    ASSERT_EQ(symlink((geo + "/a/b").c_str(), (geo + "/link").c_str()), 0);
    ASSERT_TRUE(pictures::WritePng(geo + "/pic1.png", 6, 4));
    ASSERT_TRUE(pictures::WritePng(geo + "/a/pic1.png", 9, 9));
    writeFile(geo + "/lesson.qvf", "image x=Image(pic1.png,0,0,6,4);\r\n");

    const struct {
        const char* place;
        const char* written;
    } cases[] = {
        {"/sub/below.qvf", "../pic1.png"},
        {"/other/x.qvf", "../pic1.png"},
        {"/link/x.qvf", "../../pic1.png"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.place);
        prompts.p.calls.clear();
        prompts.p.files = {geo + "/lesson.qvf", geo + k.place};
        Command(CMD_OPEN);
        ASSERT_TRUE(canvas->OnSave());
        const std::string saved = FileText(geo + k.place);
        EXPECT_NE(saved.find(std::string("image im1=Image(") + k.written + ",0,0,6,4);"), std::string::npos) << saved;
        EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{});

        // The sheet's script edited, or its figure copied, reads it back.
        const std::string script = SheetScript(*canvas);
        EXPECT_NE(script.find(std::string("=Image(") + k.written + ","), std::string::npos) << script;
        const std::vector<const GImage*> read = PicturesEditedAndCopied(canvas, script);
        ASSERT_EQ(read.size(), 2u);
        for (int sheet : {0, 1}) {
            const GImage* p = read[size_t(sheet)];
            ASSERT_NE(p, nullptr) << sheet;
            EXPECT_EQ(sizeOf(p->image), std::make_pair(6, 4)) << sheet;
        }

        // The copy opens with its picture, no chooser asked for it.
        prompts.p.calls.clear();
        prompts.p.files = {geo + k.place};
        Command(CMD_OPEN);
        ASSERT_EQ(canvas->sheetCount, 1);
        ASSERT_EQ(countImages(canvas), 1);
        EXPECT_TRUE(canvas->imHead->loaded);
        EXPECT_EQ(sizeOf(canvas->imHead->image), std::make_pair(6, 4));
        std::vector<std::string> choosers;
        for (const TestPrompter::Call& call : prompts.p.calls)
            if (call.kind == "file") choosers.push_back(call.caption);
        EXPECT_EQ(choosers, std::vector<std::string>{"Choose a file"});
        EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{});
    }
}

// Saved into a folder named through a link, a lesson names its picture down
// from where the folder really lies, not in full: moved with its folder, the
// copy still finds it.
TEST_F(ScriptPictures, ALessonSavedThroughALinkedFolderNamesItsPictureDownFromItsRealFolder) {
    const std::string root = pictures::WorkingDirectory();
    for (const char* folder : {"/x", "/x/sub"}) ASSERT_EQ(mkdir((root + folder).c_str(), 0755), 0);
    ASSERT_EQ(symlink("x", (root + "/link").c_str()), 0);
    ASSERT_TRUE(pictures::WritePng(root + "/x/sub/p.png", 6, 4));
    writeFile(root + "/x/lesson.qvf", "image x=Image(sub/p.png,0,0,6,4);\r\n");
    prompts.p.files = {root + "/x/lesson.qvf", root + "/link/copy.qvf"};
    Command(CMD_OPEN);
    ASSERT_TRUE(canvas->OnSave());
    const std::string saved = FileText(root + "/x/copy.qvf");
    EXPECT_NE(saved.find("image im1=Image(sub/p.png,0,0,6,4);"), std::string::npos) << saved;

    ASSERT_EQ(std::rename((root + "/x").c_str(), (root + "/moved").c_str()), 0);
    prompts.p.calls.clear();
    prompts.p.files = {root + "/moved/copy.qvf"};
    Command(CMD_OPEN);
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{});
    ASSERT_EQ(countImages(canvas), 1);
    ASSERT_TRUE(canvas->imHead->loaded);
    EXPECT_EQ(sizeOf(canvas->imHead->image), std::make_pair(6, 4));
}

// A class folder: lessons in work/ beside a folder of pictures. Saved again
// in work/, or through a link to it, the lesson names its pictures as it
// did, the one not read too, so that the class folder copied elsewhere finds
// them; saved where that name names no such file, it names them as ever.
TEST_F(ScriptPictures, ALessonSavedAgainInItsFolderNamesItsPicturesAsItDid) {
    const std::string root = pictures::WorkingDirectory();
    const std::string cls = root + "/class";
    for (const char* folder : {"", "/work", "/sidepics", "/other", "/other/deeper"})
        ASSERT_EQ(mkdir((cls + folder).c_str(), 0755), 0);
    ASSERT_EQ(symlink("class/work", (root + "/worklink").c_str()), 0);
    ASSERT_TRUE(pictures::WritePng(cls + "/sidepics/side.png", 6, 4));
    writeFile(cls + "/work/lesson.qvf",
              "image x=Image(../sidepics/side.png,0,0,6,4);\r\nimage y=Image(../sidepics/gone.png,0,0,5,5);\r\n");
    prompts.p.files = {cls + "/work/lesson.qvf"};
    Command(CMD_OPEN);
    ASSERT_EQ(countImages(canvas), 2);
    ASSERT_TRUE(canvas->imHead->loaded);

    const struct {
        std::string place, side;
    } cases[] = {
        {cls + "/work/lesson.qvf", "../sidepics/side.png"},
        {root + "/worklink/copy.qvf", "../sidepics/side.png"},
        // There "../sidepics/side.png" would name other/sidepics/side.png.
        {cls + "/other/deeper/x.qvf", cls + "/sidepics/side.png"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.place);
        prompts.p.files = {k.place};
        prompts.p.answers = {wxYES};
        ASSERT_TRUE(canvas->OnSave());
        const std::string saved = FileText(k.place);
        EXPECT_NE(saved.find("image im1=Image(" + k.side + ",0,0,6,4);"), std::string::npos) << saved;
        if (k.place.find("/deeper/") == std::string::npos)
            EXPECT_NE(saved.find("image im2=Image(../sidepics/gone.png,0,0,5,5);"), std::string::npos) << saved;
    }

    // Copied to a memory stick, the class folder finds its picture.
    ASSERT_EQ(mkdir((root + "/stick").c_str(), 0755), 0);
    ASSERT_EQ(std::rename(cls.c_str(), (root + "/stick/class").c_str()), 0);
    prompts.p.calls.clear();
    prompts.p.files = {root + "/stick/class/work/lesson.qvf"};
    Command(CMD_OPEN);
    ASSERT_EQ(countImages(canvas), 2);
    EXPECT_TRUE(canvas->imHead->loaded);
    EXPECT_EQ(sizeOf(canvas->imHead->image), std::make_pair(6, 4));
    EXPECT_EQ(canvas->imHead->file, root + "/stick/class/sidepics/side.png");
}

// The real path of the folder last saved into, from which ".." climbs, is
// kept for the script and the copies after the save, kept through a save
// that fails, and forgotten when another document is opened.
TEST_F(ScriptPictures, TheRealFolderSavedIntoLastsUntilAnotherDocumentIsOpened) {
    const std::string root = pictures::WorkingDirectory();
    const std::string geo = root + "/g\xC3\xA9o";  // géo
    for (const char* folder : {"", "/a", "/a/b", "/other"}) ASSERT_EQ(mkdir((geo + folder).c_str(), 0755), 0);
    ASSERT_EQ(symlink((geo + "/a/b").c_str(), (geo + "/link").c_str()), 0);
    ASSERT_TRUE(pictures::WritePng(geo + "/pic1.png", 6, 4));
    writeFile(geo + "/lesson.qvf", "image x=Image(pic1.png,0,0,6,4);\r\n");
    writeFile(geo + "/other/beside.qvf", "image x=Image(../pic1.png,0,0,6,4);\r\n");
    // What the script editor shows the picture's name as.
    auto scriptNames = [&] {
        const std::string script = SheetScript(*canvas);
        const size_t from = script.find("=Image(");
        return from == std::string::npos ? script : script.substr(from + 7, script.find(',', from) - from - 7);
    };

    prompts.p.files = {geo + "/lesson.qvf", geo + "/link/x.qvf", geo + "/missing/y.qvf"};
    Command(CMD_OPEN);
    ASSERT_TRUE(canvas->OnSave());
    EXPECT_EQ(scriptNames(), "../../pic1.png");
    ASSERT_FALSE(canvas->OnSave());
    EXPECT_EQ(scriptNames(), "../../pic1.png") << "after the failed save";

    // Climbing from the old real folder would name another file here.
    prompts.p.files = {geo + "/other/beside.qvf"};
    Command(CMD_OPEN);
    ASSERT_EQ(countImages(canvas), 1);
    EXPECT_EQ(scriptNames(), "../pic1.png");
}

TEST_F(ScriptPictures, APictureThatCannotBeHadStaysUnshownAndIsNamedOnce) {
    const std::string root = pictures::WorkingDirectory();
    canvas->documentFolder = root;
    writeFile(root + "/notes.txt", "no picture here, only words\n");
    writeFile(root + "/empty.png", "");
    ASSERT_EQ(mkfifo((root + "/pipe.png").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((root + "/folder.png").c_str(), 0755), 0);
    const char* const doc =
        "point A=Pt(0,0);"
        "image x=Image(missing.png,0,0,10,10);"
        "image x=Image(notes.txt,0,0,10,10);"
        "image x=Image(empty.png,0,0,10,10);"
        "image x=Image(pipe.png,0,0,10,10);"
        "image x=Image(folder.png,0,0,10,10);"
        "image x=Image(%s%n.png,0,0,10,10);"
        "point B=Pt(1,1);";
    EXPECT_EQ(Read(canvas, doc), 1);
    EXPECT_EQ(CountSteps(canvas->cnHead), 8);
    EXPECT_NE(StepNamed(canvas, "B"), nullptr);
    // Each stays in the document, unshown, and is written back as it was.
    EXPECT_EQ(countImages(canvas), 6);
    for (GImage* im = canvas->imHead; im; im = im->next) EXPECT_FALSE(im->loaded);
    const std::string written = Document(canvas);
    for (const char* name : {"missing.png", "notes.txt", "empty.png", "pipe.png", "folder.png", "%s%n.png"})
        EXPECT_NE(written.find(std::string("=Image(") + name + ",0,0,10,10);"), std::string::npos) << name;

    // Missing files, FIFOs and folders are asked for; files that are no
    // picture are not. Then a message for each names them.
    std::vector<std::string> asked;
    for (const TestPrompter::Call& call : prompts.p.calls)
        if (call.kind == "file") asked.push_back(call.caption);
    EXPECT_EQ(asked, (std::vector<std::string>{"Choose missing.png", "Choose pipe.png", "Choose folder.png",
                                               "Choose %s%n.png"}));
    EXPECT_EQ(prompts.p.calls.back().kind, "message");
    EXPECT_EQ(prompts.p.calls.back().caption, "Image");
    EXPECT_EQ(
        prompts.p.Messages(),
        (std::vector<std::string>{
            leftOutMessage(PicturesNotFound, {{2, "missing.png"}, {5, "pipe.png"}, {6, "folder.png"}, {7, "%s%n.png"}}),
            leftOutMessage(PicturesNotPictures, {{3, "notes.txt"}, {4, "empty.png"}})}));
    EXPECT_NE(ReadTodaysLog().find("const_src2cns : var[0]=notes.txt\nconst_src2cns : failed to load imagefile.\n"),
              std::string::npos);

    // An error later in the document still names what was left out, after it.
    prompts.p.calls.clear();
    EXPECT_EQ(Read(canvas, "image x=Image(missing.png,0,0,10,10);point A=Pt(0);"), 0);
    EXPECT_EQ(prompts.p.Messages(), (std::vector<std::string>{"line 2 : Pt : syntax error",
                                                              leftOutMessage(PicturesNotFound, {{1, "missing.png"}})}));
}

// Ninety pictures left out make a box of ten lines and a count, not one
// taller than the screen.
TEST_F(ScriptPictures, ManyPicturesLeftOutAreCountedPastTheTenth) {
    std::string doc;
    for (int i = 1; i <= 90; i++) doc += line(i, "image x=Image(gone%d.png,0,0,10,10);");
    EXPECT_EQ(Read(canvas, doc), 1);
    EXPECT_EQ(countImages(canvas), 90);
    std::vector<std::pair<int, std::string>> firstTen;
    for (int i = 1; i <= 10; i++) firstTen.emplace_back(i, line(i, "gone%d.png"));
    // ほかに80件あります。
    const std::string more =
        "\x82\xD9\x82\xA9\x82\xC9"
        "80\x8C\x8F\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81\x42";
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{leftOutMessage(PicturesNotFound, firstTen) + "\n" + more});
}

TEST_F(ScriptPictures, TheChosenPictureIsKeptWithItsFullPath) {
    const std::string root = pictures::WorkingDirectory();
    ASSERT_EQ(mkdir((root + "/doc").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root + "/found").c_str(), 0755), 0);
    ASSERT_TRUE(pictures::WritePng(root + "/found/b.png", 30, 20));
    writeFile(root + "/found/c.png", "still no picture");
    canvas->documentFolder = root + "/doc";
    prompts.p.files = {root + "/found/b.png", root + "/found/c.png"};
    EXPECT_EQ(Read(canvas, "image x=Image(b.png,1,2,3,4,invisible);image y=Image(c.png,1,2,3,4);"), 1);
    ASSERT_EQ(countImages(canvas), 2);
    EXPECT_EQ(canvas->imHead->path, root + "/found/b.png");
    EXPECT_TRUE(canvas->imHead->invisible);
    // A file chosen that is no picture either leaves the document's path as it was.
    EXPECT_EQ(canvas->imHead->next->path, root + "/doc/c.png");
    EXPECT_FALSE(canvas->imHead->next->loaded);
    // The chooser opens where the document lies, not in the working directory.
    for (const TestPrompter::Call& call : prompts.p.calls) {
        if (call.kind == "file") {
            EXPECT_EQ(call.folder, root + "/doc");
        }
    }
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{leftOutMessage(PicturesNotPictures, {{2, "c.png"}})});
    const std::string log = ReadTodaysLog();
    EXPECT_NE(log.find("const_src2cns : fullpath=" + root + "/found/b.png\n"), std::string::npos);
    EXPECT_NE(
        log.find("const_src2cns : fullpath=" + root + "/found/c.png\nconst_src2cns : failed to load imagefile.\n"),
        std::string::npos);
    EXPECT_NE(Document(canvas).find("image im1=Image(" + root + "/found/b.png,1,2,3,4,invisible);"), std::string::npos);
}

TEST_F(ScriptPictures, PictureSizesAndArguments) {
    ASSERT_TRUE(pictures::WritePng(pictures::WorkingDirectory() + "/a.png", 8, 6));
    struct Case {
        const char* statement;
        int x, y, width, height;
    };
    const Case cases[] = {
        {"image p=Image(a.png,-0.5,-1,0.9,-3);", -1, -1, 1, 1},
        {"image p=Image(a.png,1e308,nan,1e9,20,other);", 1000000000, 0, kMaxPictureSide, 20},
        {"image p=Image(a.png,0,0,8,6);", 0, 0, 8, 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.statement);
        ASSERT_EQ(Read(canvas, k.statement), 1);
        GImage* im = canvas->imHead;
        ASSERT_NE(im, nullptr);
        EXPECT_EQ(im->x, k.x);
        EXPECT_EQ(im->y, k.y);
        EXPECT_EQ(im->width, k.width);
        EXPECT_EQ(im->height, k.height);
        EXPECT_EQ(im->bitmap.GetSize(), wxSize(k.width, k.height));
        EXPECT_FALSE(im->invisible);
    }
    EXPECT_EQ(Read(canvas, "point A=Pt(0,0);image p=Image(a.png,1,2,3);"), 0);
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{"line 2 :Image syntax error"});
}

TEST_F(ScriptPictures, BracketOptions) {
    struct Case {
        const char* options;
        int design;
        double height;
        const char* caption;
        bool invisible;
    };
    const Case cases[] = {
        {"", 0, 0.3, "", false},
        {",caption:x+y", -1, 0.3, "x+y", false},
        {",caption:len,design:2", 2, 0.3, "len", false},
        {",height:0.25", 0, 0.25, "", false},
        {",invisible,design:4,height:x", 4, 0, "", true},
        {",design:abc,unknown", 0, 0.3, "", false},
        {",caption:", -1, 0.3, "", false},
    };
    for (const Case& k : cases) {
        std::string doc = std::string(kKinds) + "bracket br=Bracket(A,B,0.3,10,20,30" + k.options + ");";
        SCOPED_TRACE(doc);
        ASSERT_EQ(Read(canvas, doc), 1);
        GConst* s = StepNamed(canvas, "br");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Type, CONST_BRACKET);
        EXPECT_EQ(s->PInput1, PointNamed(canvas, "A"));
        EXPECT_EQ(s->PInput2, PointNamed(canvas, "B"));
        GBracket* b = s->BracketOutput;
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(canvas->brHead, b);
        EXPECT_EQ(b->kind, k.design);
        EXPECT_DOUBLE_EQ(b->height, k.height);
        EXPECT_EQ(b->caption, k.caption);
        EXPECT_EQ(b->invisible, k.invisible);
        EXPECT_EQ(b->red, 10);
        EXPECT_EQ(b->green, 20);
        EXPECT_EQ(b->blue, 30);
        EXPECT_DOUBLE_EQ((b->x2 / b->z2).re, 4);
    }
    for (const char* bad : {"bracket br=Bracket(A,a,0.3,0,0,0);", "bracket br=Bracket(A,B,0.3,0,0);",
                            "bracket br=Bracket(A,Q,0.3,0,0,0);"}) {
        SCOPED_TRACE(bad);
        prompts.p.calls.clear();
        EXPECT_EQ(Read(canvas, std::string(kKinds) + bad), 0);
        EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{"line 10 : Bracket : syntax error"});
    }
}

TEST_F(ScriptPictures, FullPoolsStopTheStatementWithNothingHalfMade) {
    ASSERT_TRUE(pictures::WritePng(pictures::WorkingDirectory() + "/a.png", 4, 4));
    ASSERT_EQ(Read(canvas, kKinds), 1);
    const int steps = CountSteps(canvas->cnHead);
    // Takes every free slot of a pool for the time of one reading.
    auto filled = [&](auto& pool, auto taken, const char* statement, const char* message) {
        SCOPED_TRACE(statement);
        std::vector<decltype(&pool[0])> took;
        for (auto& slot : pool)
            if (!(slot.*taken)) {
                slot.*taken = true;
                took.push_back(&slot);
            }
        prompts.p.calls.clear();
        EXPECT_EQ(Read(canvas, statement, false), 0);
        for (auto* slot : took) slot->*taken = false;
        EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{message});
        EXPECT_EQ(CountSteps(canvas->cnHead), steps);
        EXPECT_EQ(canvas->brHead, nullptr);
        EXPECT_EQ(canvas->imHead, nullptr);
        for (const GBracket& b : canvas->brackets) EXPECT_FALSE(b.inuse);
    };
    filled(canvas->brackets, &GBracket::inuse, "bracket br=Bracket(A,B,0.3,0,0,0);",
           "line 1 : Bracket : too many objects");
    filled(canvas->consts, &GConst::InUse, "bracket br=Bracket(A,B,0.3,0,0,0);", "line 1 : Bracket : too many objects");
    filled(canvas->consts, &GConst::InUse, "image p=Image(a.png,0,0,4,4);", "line 1 : Image : too many objects");
    filled(canvas->consts, &GConst::InUse, "void EffectPoint(A);", "line 1 : EffectPoint : too many objects");
}

TEST_F(ScriptPictures, WritingReadingAndWritingAgainKeepsTheBytes) {
    const std::string root = pictures::WorkingDirectory();
    ASSERT_EQ(mkdir((root + "/doc").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root + "/doc/pics").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root + "/other").c_str(), 0755), 0);
    for (const char* name : {"/doc/a.png", "/doc/pics/b.png", "/other/c.png", "/doc/x,y;z.png"})
        ASSERT_TRUE(pictures::WritePng(root + name, 12, 9));
    canvas->documentFolder = root + "/doc";
    const std::string doc =
        "//Sheet 0;\r\n"
        "point A=Pt(0,0);point B=Pt(4,0);point C=Pt(0,3);line a=Join(A,B);circle c=Circle(A,B);"
        "curve x1=Graph(sin(x),-2,2);text T=Text(hi,10,10,12,0,0,0);angle ag1=AngleBy3P(B,A,C);"
        "image i=Image(a.png,10,20,30,40);image i=Image(pics/b.png,0,0,12,9,invisible);"
        "image i=Image(" +
        root +
        "/other/c.png,5,5,6,6);"
        "image i=Image(x\\cy\\sz.png,1,1,2,2,escaped);"
        "bracket b0=Bracket(A,B,0.3,1,2,3,design:0);bracket b1=Bracket(B,C,-0.2,4,5,6,design:1);"
        "bracket b2=Bracket(A,C,0.3,0,0,0,design:2,invisible);bracket b3=Bracket(C,A,1.5,0,0,0,design:3);"
        "bracket b4=Bracket(A,B,0,0,0,0,design:4);bracket b5=Bracket(B,A,0.3,0,0,0,caption:{b0_});"
        "bracket b6=Bracket(A,B,0.3,0,0,0,caption:a\\cb\\sc\\b,escaped);"
        "bracket b7=Bracket(A,B,0.3,0,0,0,caption:\x93\xfa\x96\x7b\x95\x5c);"
        "void EffectPoint(A,immediately,bottom,in,withEffect);void EffectLine(a);void EffectCircle(c,right,out);"
        "void EffectCurve(x1,left);void EffectText(T,top);void EffectAngle(ag1,withClick,fade,in,noEffect);"
        "//Sheet 1;\r\n"
        "point A=Pt(1,1);image i=Image(a.png,1,1,1,1);void EffectPoint(A);\r\n";
    ASSERT_EQ(Read(canvas, doc), 1);
    ASSERT_TRUE(prompts.p.calls.empty()) << prompts.p.calls[0].text;
    ASSERT_EQ(countImages(canvas), 4);
    EXPECT_EQ(canvas->imHead->next->next->next->path, root + "/doc/x,y;z.png");
    GBracket* b6 = StepNamed(canvas, "b6")->BracketOutput;
    EXPECT_EQ(b6->caption, "a,b;c\\");

    const std::string written = Document(canvas);
    for (const std::string& part :
         {std::string("image im1=Image(a.png,10,20,30,40);"),
          std::string("image im2=Image(pics/b.png,0,0,12,9,invisible);"),
          "image im3=Image(" + root + "/other/c.png,5,5,6,6);",
          std::string("image im4=Image(x\\cy\\sz.png,1,1,2,2,escaped);"),
          std::string(",height:0.300,caption:a\\cb\\sc\\b,escaped);"), std::string(",height:0.300,caption:{b0_});"),
          std::string("void EffectCurve(x1,withClick,left,in,noEffect);"), std::string("//Sheet 1;\r\n")})
        EXPECT_NE(written.find(part), std::string::npos) << part << "\n" << written;
    ASSERT_EQ(Read(canvas, written), 1);
    EXPECT_TRUE(prompts.p.calls.empty());
    EXPECT_EQ(Document(canvas), written);
}

TEST_F(ScriptPictures, ACopyWithoutTextsLeavesOutTheirEffectsToo) {
    ASSERT_EQ(Read(canvas,
                   "point A=Pt(0,0);text T=Text(hi,10,10,12,0,0,0);void EffectText(T,immediately);"
                   "void EffectPoint(A);point B=Pt(1,1);"),
              1);
    canvas->InsertCopyFigure(false);
    EXPECT_TRUE(prompts.p.calls.empty());
    EXPECT_EQ(canvas->curSheet, 1);
    EXPECT_EQ(CountSteps(canvas->cnHead), 3);
    EXPECT_NE(StepNamed(canvas, "B"), nullptr);
    EXPECT_EQ(canvas->cnHead->next->Type, CONST_EFFECT_POINT);
    canvas->InsertCopyFigure(true);
    EXPECT_EQ(CountSteps(canvas->cnHead), 3);  // a copy of the copy
    canvas->PrevSheet();
    canvas->PrevSheet();
    canvas->InsertCopyFigure(true);
    EXPECT_EQ(CountSteps(canvas->cnHead), 5);
}

TEST_F(ScriptPictures, ReadingPicturesShowsTheCountAndEndsBeforeAnyMessage) {
    const std::string root = pictures::WorkingDirectory();
    canvas->documentFolder = root;
    ASSERT_TRUE(pictures::WritePng(root + "/a.png", 8, 6));
    writeFile(root + "/notes.txt", "no picture here\n");
    std::string busyWhenTold;
    prompts.p.whileMessageShown.push_back([&] { busyWhenTold = prompts.p.busy.back(); });
    EXPECT_EQ(Read(canvas,
                   "point A=Pt(0,0);\r\nimage x=Image(a.png,0,0,8,6);\r\ntext T=Text(Image,1,1,12,0,0,0);\r\n"
                   "image x=Image(notes.txt,0,0,8,6);\r\nimage x=Image(a.png,9,9,8,6);\r\n"),
              1);
    EXPECT_EQ(countImages(canvas), 3);
    // Each picture is told before it is read, with the count read so far.
    auto shown = [](int done) {
        char text[64];
        std::snprintf(text, sizeof text, ReadingPictures, done, 3);
        return std::to_string(done) + " " + text;
    };
    EXPECT_EQ(prompts.p.busy, (std::vector<std::string>{"begin 3", shown(0), shown(1), shown(2), "end"}));
    // The message of the picture left out comes once the program is no longer busy.
    EXPECT_EQ(busyWhenTold, "end");

    // A document without pictures is read at once.
    prompts.p.busy.clear();
    EXPECT_EQ(Read(canvas, "point A=Pt(0,0);text T=Text(Image,1,1,12,0,0,0);"), 1);
    EXPECT_TRUE(prompts.p.busy.empty());
}

// A picture not read stays in the document, whatever kept it from being
// read, and the reading says why: one message for each reason.
TEST_F(ScriptPictures, EveryPictureNotReadStaysAndTheReadingSaysWhy) {
    const std::string root = pictures::WorkingDirectory();
    canvas->documentFolder = root;
    ASSERT_TRUE(pictures::WritePng(root + "/good.png", 8, 6));
    writeFile(root + "/slow.bmp", FileText(std::string(PLUMTREE_TEST_DATA) + "/hostile-pictures/timeout-bmp-rle-tall.bmp"));
    auto numbered = [](const char* head, const std::vector<std::string>& lines) {
        std::string text = head;
        for (size_t i = 0; i < lines.size(); i++) text += "\nline " + std::to_string(i + 1) + " : " + lines[i];
        return text;
    };
    const std::string twoGood = "image x=Image(good.png,0,0,8,6);image y=Image(./good.png,9,0,8,6);";
    struct Case {
        const char* what;
        std::string decoder;
        double cpuSeconds;
        std::string doc;
        std::vector<std::string> told;
        const char* does = "";
    };
    const Case cases[] = {
        // One message, which says where the decoder was looked for, not a
        // list that blames the pictures.
        {"no decoder", "/nonexistent/plumtree-decoder", pictures::kTestDecodeCpuSeconds, twoGood,
         {MessageWithList(DecoderNotStarted, {"/nonexistent/plumtree-decoder"})}},
        {"too slow", PLUMTREE_DECODER, 0.2, "image x=Image(slow.bmp,0,0,8,6);",
         {numbered(PicturesTooSlow, {"slow.bmp"})}},
        {"missing, not found again", PLUMTREE_DECODER, pictures::kTestDecodeCpuSeconds,
         "image x=Image(gone/good.png,0,0,8,6);", {numbered(PicturesNotFound, {"gone/good.png"})}},
        // The machine's want, not the pictures' nor a decoder that cannot start.
        {"no process to be had", PLUMTREE_FAKE_DECODER, pictures::kTestDecodeCpuSeconds, twoGood,
         {numbered(PicturesWantResources, {"good.png", "./good.png"})}, "makes no child"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const pictures::FakeDecoderDoes does(k.does);
        const pictures::ScopedDecoder decoder(k.decoder, k.cpuSeconds);
        prompts.p.calls.clear();
        ASSERT_EQ(Read(canvas, k.doc), 1);
        EXPECT_EQ(prompts.p.Messages(), k.told);
        int kept = 0;
        for (GImage* im = canvas->imHead; im; im = im->next, kept++) EXPECT_FALSE(im->loaded);
        EXPECT_EQ(kept, CountOf(k.doc, "=Image("));
        // Written back as they were read.
        const std::string written = Document(canvas);
        EXPECT_EQ(CountOf(written, "=Image("), kept);
        EXPECT_EQ(CountOf(written, ",0,0,8,6);"), 1);
    }
}

// A file named again, under any name, is decoded once a reading: a slow one
// costs the CPU time of one decoding, not of six.
TEST_F(ScriptPictures, AFileIsDecodedOnceAReadingWhateverItsName) {
    const std::string root = pictures::WorkingDirectory();
    canvas->documentFolder = root;
    writeFile(root + "/slow.bmp", FileText(std::string(PLUMTREE_TEST_DATA) + "/hostile-pictures/timeout-bmp-rle-tall.bmp"));
    ASSERT_EQ(::symlink("slow.bmp", (root + "/other.bmp").c_str()), 0);
    ASSERT_EQ(::link((root + "/slow.bmp").c_str(), (root + "/hard.bmp").c_str()), 0);
    const double limit = 0.2;
    const pictures::ScopedDecoder decoder(PLUMTREE_DECODER, limit);
    std::string doc;
    for (const std::string& name : {std::string("slow.bmp"), std::string("./slow.bmp"), std::string("other.bmp"),
                                    std::string("hard.bmp"), root + "/slow.bmp", std::string("slow.bmp")})
        doc += "image x=Image(" + name + ",0,0,8,6);";
    // The CPU time of the children the program has waited for, the decoders'.
    auto childrenCpuSeconds = [] {
        rusage used{};
        ::getrusage(RUSAGE_CHILDREN, &used);
        return double(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
               double(used.ru_utime.tv_usec + used.ru_stime.tv_usec) * 1e-6;
    };
    const double before = childrenCpuSeconds();
    ASSERT_EQ(Read(canvas, doc), 1);
    // Counted once the program has waited for the child it killed.
    EXPECT_TRUE(PumpUntil("the child killed waited for", [] { return !ReapDecoders(); }));
    // Each decoding is stopped once past the limit, looked at ten times a second.
    EXPECT_LT(childrenCpuSeconds() - before, 3 * limit);
    ASSERT_EQ(prompts.p.Messages().size(), 1u);
    EXPECT_EQ(CountOf(prompts.p.Messages()[0], "\nline "), 6);
}

// A name through ".." is kept shortened only where the shortened name
// names the same file: through a linked folder ".." leaves the link's
// target, and the folder the link lies in may hold another picture of the
// same name.
TEST_F(ScriptPictures, ANameThroughALinkedFolderKeepsItsOwnFile) {
    const std::string root = pictures::WorkingDirectory();
    ASSERT_EQ(mkdir((root + "/real").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root + "/real/sub").c_str(), 0755), 0);
    ASSERT_TRUE(pictures::WritePng(root + "/real/q.png", 12, 10));
    // The other q.png, where the letters of the name alone would lead.
    ASSERT_TRUE(pictures::WritePng(root + "/q.png", 30, 20));
    ASSERT_EQ(::symlink("real/sub", (root + "/link").c_str()), 0);
    const struct {
        std::string folder, kept;
    } cases[] = {
        {root + "/link", root + "/link/../q.png"},
        {root + "/real/sub", root + "/real/q.png"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.folder);
        canvas->documentFolder = k.folder;
        ASSERT_EQ(Read(canvas, "image a=Image(../q.png,0,0,12,10);"), 1);
        GImage* im = canvas->imHead;
        ASSERT_NE(im, nullptr);
        ASSERT_TRUE(im->loaded);
        EXPECT_EQ(im->image.GetSize(), wxSize(12, 10));
        EXPECT_EQ(im->file, k.kept);
        // Saved beside the other q.png, it names its own file still.
        canvas->documentFolder = root;
        const std::string written = Document(canvas);
        EXPECT_EQ(written.find("Image(q.png,"), std::string::npos) << written;
    }
}
