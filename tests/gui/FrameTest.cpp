// The main window as it opens: its menu bar against a table written out here
// in readable text, its start state, its event table, the accelerators and
// the quit sequence.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "app/CommandIds.h"
#include "app/ToolRows.h"
#include "base/TextCodec.h"
#include "model/Messages.h"
#include "support/CanvasFixture.h"
#include "support/LogReader.h"
#include "support/RealInput.h"

namespace {

// CHOICE: a check item of a group with one item ticked.
enum Kind { NORMAL, CHECK, CHOICE, SEP, SUB };

struct Row {
    int id;
    const char* text;  // with mnemonic and accelerator, as the item holds it
    Kind kind;
};

struct Menu {
    const char* title;
    std::vector<Row> rows;
};

const Menu kTheme = {"テーマ",
                     {{6000, "標準", CHOICE},
                      {6001, "猫", CHOICE},
                      {6002, "星", CHOICE},
                      {6007, "ガイコツ", CHOICE},
                      {6004, "TARN風", CHOICE},
                      {6005, "Lumen風", CHOICE},
                      {6006, "パステル調", CHOICE}}};
const Menu kPoint = {"点",
                     {{3100, "点１", CHOICE},
                      {3101, "点２", CHOICE},
                      {3102, "点３", CHOICE},
                      {3103, "点４", CHOICE},
                      {3104, "点５", CHOICE}}};
const Menu kLine = {"線",
                    {{4100, "線１", CHOICE},
                     {4101, "線２", CHOICE},
                     {4102, "線３", CHOICE},
                     {4103, "線４", CHOICE},
                     {4104, "線５", CHOICE}}};
const Menu kAngle = {"角度",
                     {{5500, "角１", CHOICE},
                      {5501, "角２", CHOICE},
                      {5502, "角３", CHOICE},
                      {5503, "角４", CHOICE},
                      {5504, "角５", CHOICE}}};

const std::vector<Menu> kBar = {
    {"ファイル(&F)",
     {{57608, "新規(&N)\tCtrl+N", NORMAL},
      {57609, "開く(&O)\tCtrl+O", NORMAL},
      {57610, "保存(&S)\tCtrl+S", NORMAL},
      {57631, "データ保存\tShift+Ctrl+S", NORMAL},
      {57632, "画像保存", NORMAL},
      {57633, "ログ保存", CHECK},
      {0, "", SEP},
      {57612, "印刷(&P)\tCtrl+P", NORMAL},
      {57613, "ページ設定", NORMAL},
      {57614, "印刷プレビュー", NORMAL},
      {0, "", SEP},
      {57666, "Plumtreeについて(&A)", NORMAL},
      {57615, "終了(&Q)\tCtrl+Q", NORMAL}}},
    {"編集(&E)",
     {{57685, "戻す(&U)\tCtrl+Z", NORMAL},
      {57686, "進める(&R)\tCtrl+Y", NORMAL},
      {0, "", SEP},
      {57620, "次のシート\tN", NORMAL},
      {57621, "前のシート\tP", NORMAL},
      {0, "", SEP},
      {57622, "新規挿入\tAlt+N", NORMAL},
      {57623, "図をコピーして挿入", NORMAL},
      {57624, "すべてをコピーして挿入\tAlt+M", NORMAL},
      {57625, "シートの消去", NORMAL},
      {0, "", SEP},
      {57681, "スクリプトの編集\tE", NORMAL},
      {57627, "ベンチマークテスト", NORMAL}}},
    // Alt+M is the accelerator of すべてをコピーして挿入: the title's access
    // key, which would take the same key, is left out.
    {"モード", {{1500, "Lumen風(&L)", NORMAL}, {1501, "TARN風(&T)", NORMAL}, {1503, "タッチパネル(&P)", NORMAL}}},
    {"スライドショー(&D)", {{57630, "実行(&V)・一時停止\tF5", NORMAL}, {57619, "アニメーション設定\tA", NORMAL}}},
    {"アピアランス(&A)",
     {{7000, "テーマ", SUB},
      {0, "", SEP},
      {7001, "点", SUB},
      {7002, "線", SUB},
      {7004, "角度", SUB},
      {7003, "背景", NORMAL},
      {0, "", SEP},
      {7005, "カスタマイズ", NORMAL},
      {0, "", SEP},
      {57687, "残像", CHECK}}},
};

std::string utf8(const wxString& s) { return std::string(s.utf8_str()); }

void expectMenu(wxMenu* menu, const Menu& want) {
    SCOPED_TRACE(want.title);
    const wxMenuItemList& items = menu->GetMenuItems();
    ASSERT_EQ(items.size(), want.rows.size());
    size_t i = 0;
    for (wxMenuItem* item : items) {
        const Row& row = want.rows[i++];
        SCOPED_TRACE(testing::Message() << "item " << i << " (" << row.id << ")");
        if (row.kind == SEP) {
            EXPECT_TRUE(item->IsSeparator());
            continue;
        }
        EXPECT_EQ(CommandOf(item->GetId()), row.id);
        EXPECT_EQ(utf8(item->GetItemLabel()), row.text);
        EXPECT_FALSE(item->GetHelp().size()) << "no item has a help string";
        switch (row.kind) {
        case NORMAL: EXPECT_EQ(item->GetKind(), wxITEM_NORMAL); break;
        case CHECK: EXPECT_EQ(item->GetKind(), wxITEM_CHECK); break;
        case CHOICE: EXPECT_EQ(item->GetKind(), wxITEM_CHECK); break;
        case SUB: {
            ASSERT_TRUE(item->IsSubMenu());
            const Menu* sub = row.id == 7000 ? &kTheme : row.id == 7001 ? &kPoint : row.id == 7002 ? &kLine : &kAngle;
            expectMenu(item->GetSubMenu(), *sub);
            break;
        }
        case SEP: break;
        }
    }
}

// The commands of checked items of a menu.
std::vector<int> checked(wxMenu* menu) {
    std::vector<int> out;
    for (wxMenuItem* item : menu->GetMenuItems())
        if (item->IsCheckable() && item->IsChecked()) out.push_back(CommandOf(item->GetId()));
    return out;
}

}  // namespace

using FrameTest = CanvasFixture;

TEST_F(FrameTest, MenuBarAsTheTableSays) {
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), kBar.size());
    for (size_t m = 0; m < kBar.size(); m++) {
        EXPECT_EQ(utf8(bar->GetMenuLabel(m)), kBar[m].title);
        expectMenu(bar->GetMenu(m), kBar[m]);
    }
    EXPECT_EQ(frame->fileMenu, bar->GetMenu(0));
    EXPECT_EQ(frame->appearMenu, bar->GetMenu(4));
    EXPECT_EQ(frame->themeMenu, bar->FindItem(ToolkitId(7000))->GetSubMenu());
    EXPECT_EQ(frame->angleMenu, bar->FindItem(ToolkitId(7004))->GetSubMenu());
}

TEST_F(FrameTest, StartState) {
    EXPECT_EQ(frame->GetTitle(), "Plumtree - untitled.qvf");
    EXPECT_EQ(frame->GetPosition(), wxPoint(50, 50));
    EXPECT_EQ(frame->GetSize(), wxSize(950, 700));
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetFieldsCount(), 2);
    EXPECT_EQ(status->GetStatusText(0), "Welcome to wxPlumtree!");
    EXPECT_EQ(status->GetStatusText(1), "");
    EXPECT_TRUE(frame->GetIcon().IsOk());
    EXPECT_EQ(frame->GetIcon().GetWidth(), 32);

    EXPECT_EQ(checked(frame->fileMenu), std::vector<int>{57633});
    EXPECT_EQ(checked(frame->themeMenu), std::vector<int>{6000});
    EXPECT_EQ(checked(frame->pointMenu), std::vector<int>{3100});
    EXPECT_EQ(checked(frame->lineMenu), std::vector<int>{4100});
    EXPECT_EQ(checked(frame->angleMenu), std::vector<int>{5500});
    EXPECT_TRUE(checked(frame->modeMenu).empty());
    EXPECT_TRUE(checked(frame->appearMenu).empty());
    EXPECT_EQ(frame->GetMenuBar()->FindItem(6003), nullptr);

    EXPECT_EQ(canvas->toolMode, CMD_MOVE);
    EXPECT_EQ(frame->toolbarRows, 2);
    EXPECT_EQ(frame->toolbar->GetToolsCount(), 32);
    EXPECT_TRUE(frame->toolbar->GetToolState(1000));
    // The toolbar above, the canvas below it, both the width of the window.
    frame->SendSizeEvent();
    wxRect bar = frame->toolbar->GetRect(), area = canvas->GetRect();
    EXPECT_EQ(bar.y, 0);
    EXPECT_EQ(area.y, bar.GetBottom() + 1);
    EXPECT_EQ(area.width, frame->GetClientSize().x);
    EXPECT_EQ(area.GetBottom() + 1, frame->GetClientSize().y);
}

namespace {
// Reaches the frame's static event table.
struct FramePeek : MyFrame {
    using MyFrame::MyFrame;
    static const wxEventTable& Table() { return MyFrame::sm_eventTable; }
};
}  // namespace

TEST_F(FrameTest, EveryCommandIsBoundOnceThroughTheIdTable) {
    std::vector<int> menuIds;
    int closes = 0;
    for (const wxEventTableEntry* e = FramePeek::Table().entries; e->m_fn; e++) {
        if (e->m_eventType == wxEVT_MENU) menuIds.push_back(e->m_id);
        if (e->m_eventType == wxEVT_CLOSE_WINDOW) closes++;
    }
    EXPECT_EQ(closes, 1);
    for (const CommandId& c : kCommandIds) {
        bool submenu = c.command == 7000 || c.command == 7001 || c.command == 7002 || c.command == 7004;
        EXPECT_EQ(std::count(menuIds.begin(), menuIds.end(), c.toolkit), submenu ? 0 : 1) << c.command;
    }
    for (int id : menuIds) EXPECT_NE(CommandOf(id), 0) << "bound id outside the table: " << id;

    // Every command reaches a handler; at the start none of them asks the
    // user anything but the file and export commands (their choosers
    // cancelled), the print commands (the print cancelled), About, the graph
    // tool for its function and the dialog commands for their dialogs (the
    // background and customise commands open one dialog; the slide-show
    // settings open the effect dialog). The style commands come before the
    // tools and leave Panel style in force, where the line-at-an-angle tool
    // builds from the selection without asking.
    for (const CommandId& c : kCommandIds) {
        if (c.command == CMD_QUIT || (c.command >= 7000 && c.command <= 7004 && c.command != 7003)) continue;
        // The benchmark's thousands of frames and its message have a test of their own.
        if (c.command == CMD_BENCHMARK) continue;
        wxCommandEvent ev(wxEVT_MENU, c.toolkit);
        EXPECT_TRUE(frame->ProcessWindowEvent(ev)) << c.command;
    }
    std::vector<std::string> asked;
    for (const TestPrompter::Call& call : prompts.p.calls) asked.push_back(call.kind + ":" + call.caption);
    std::sort(asked.begin(), asked.end());
    const std::string script = std::string("modal:") + MenuEditSourceTitle;
    const std::string appearance = std::string("modal:") + EditTextDlogTitle;
    const std::string effects = std::string("modal:") + AnimationPropertyTitle;
    EXPECT_EQ(asked, (std::vector<std::string>{"ask:Are you sure?", "ask:Are you sure?", "file:Choose a file",
                                               "file:Input a file name", "file:Input a file name",
                                               "file:Save an image file", std::string("message:") + AboutCaption,
                                               "message:Printing", "modal:Input graph", effects, script,
                                               appearance, appearance, "page setup:", "preview:Demo Print Preview",
                                               "print:"}));
}

TEST_F(FrameTest, AboutShowsNameAndVersion) {
    wxCommandEvent ev(wxEVT_MENU, ToolkitId(CMD_ABOUT));
    frame->ProcessWindowEvent(ev);
    ASSERT_EQ(prompts.p.calls.size(), 1u);
    EXPECT_EQ(prompts.p.calls[0].kind, "message");
    EXPECT_EQ(utf8(ToWx(prompts.p.calls[0].caption)), "Plumtreeについて");
    const std::string& text = prompts.p.calls[0].text;
    EXPECT_EQ(text.rfind("Plumtree Version ", 0), 0u) << text;
    // No web address: the text ends in the line break.
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(FrameTest, ShortcutKeysPostTheirCommands) {
    struct Key {
        int key;
        int command;
    } keys[] = {{'N', 57620}, {'P', 57621}, {'E', 57681}, {'A', 57619}, {WXK_F5, 57630}};
    for (const Key& k : keys) {
        wxMenuItem* item = frame->GetMenuBar()->FindItem(ToolkitId(k.command));
        ASSERT_NE(item, nullptr);
        wxAcceleratorEntry* accel = item->GetAccel();
        ASSERT_NE(accel, nullptr) << k.command;
        EXPECT_EQ(accel->GetFlags(), wxACCEL_NORMAL) << k.command;
        EXPECT_EQ(accel->GetKeyCode(), k.key) << k.command;
        delete accel;
    }

    // The real keyboard of the test display, without a modifier.
    std::vector<int> seen;
    for (const Key& k : keys)
        frame->Bind(wxEVT_MENU, [&seen](wxCommandEvent& e) { seen.push_back(CommandOf(e.GetId())); },
                    ToolkitId(k.command));
    ASSERT_TRUE(ShowForInput(frame));
    wxUIActionSimulator sim;
    for (const Key& k : keys) {
        const size_t before = seen.size();
        sim.Char(k.key == WXK_F5 ? WXK_F5 : k.key + ('a' - 'A'));
        ASSERT_TRUE(PumpUntil("the command of key " + std::to_string(k.key), [&] { return seen.size() > before; }));
    }
    EXPECT_EQ(seen, (std::vector<int>{57620, 57621, 57681, 57619, 57630}));

    seen.clear();
    for (int command : {57622, 57624})
        frame->Bind(wxEVT_MENU, [&seen](wxCommandEvent& e) { seen.push_back(CommandOf(e.GetId())); },
                    ToolkitId(command));
    sim.Char('n', wxMOD_ALT);
    ASSERT_TRUE(PumpUntil("the command of Alt+N", [&] { return seen.size() == 1; }));
    sim.Char('m', wxMOD_ALT);
    ASSERT_TRUE(PumpUntil("the command of Alt+M", [&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (std::vector<int>{57622, 57624}));
}

// Alt+M copies the sheet wherever the keys are, also when no window of the
// frame has them (a child that had them is gone), where a menu title's
// access key would open its menu instead.
TEST_F(FrameTest, AltMAlwaysCopiesTheSheet) {
    Seen<wxMenuEvent> menusOpened(frame, {wxEVT_MENU_OPEN});
    ASSERT_TRUE(ShowForInput(frame));
    const std::vector<std::pair<const char*, std::function<void()>>> places = {
        {"the canvas", [&] { canvas->SetFocus(); }},
        {"the toolbar", [&] { frame->toolbar->SetFocus(); }},
        {"none",
         [&] {
             auto* gone = new wxWindow(frame, wxID_ANY);
             gone->SetFocus();
             ASSERT_TRUE(PumpUntil("the keys at the child", [&] { return wxWindow::FindFocus() == gone; }));
             delete gone;
         }},
    };
    wxUIActionSimulator sim;
    for (const auto& [where, focus] : places) {
        SCOPED_TRACE(where);
        focus();
        const int sheets = canvas->sheetCount;
        sim.Char('m', wxMOD_ALT);
        ASSERT_TRUE(PumpUntil("the sheet copied or a menu opened",
                              [&] { return canvas->sheetCount > sheets || menusOpened.count > 0; }));
        EXPECT_EQ(canvas->sheetCount, sheets + 1);
        EXPECT_EQ(menusOpened.count, 0);
        if (menusOpened.count > 0) sim.Char(WXK_ESCAPE);
    }
}

namespace {

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) n++;
    return n;
}

// Runs a close of a fresh window answered No; the window must be gone after.
class QuitTest : public testing::Test {
protected:
    void Quit(const std::function<void(MyFrame*)>& close) {
        prompts.p.answers = {wxNO};
        MyFrame* f = CreateMainFrame();
        wxWeakRef<MyFrame> alive(f);
        close(f);
        EXPECT_EQ(prompts.p.calls.size(), 1u) << "the close asked no question";
        // A second close before the window is gone asks nothing more.
        if (alive) f->Close(true);
        wxTheApp->ProcessIdle();
        EXPECT_FALSE(alive) << "the window stays open";
    }
    void ExpectOneQuestionAndOneQuitLine() {
        ASSERT_EQ(prompts.p.calls.size(), 1u);
        EXPECT_EQ(prompts.p.calls[0].kind, "ask");
        EXPECT_EQ(prompts.p.calls[0].text, OnCloseMakeSure);
        EXPECT_EQ(prompts.p.calls[0].caption, "Are you sure?");
        EXPECT_EQ(count(ReadTodaysLog(), "**** Quit ****\n"), 1);
    }
    ScopedTestPrompter prompts;
};

}  // namespace

TEST_F(QuitTest, QuitCommandAsksOnceAndLogsOnce) {
    Quit([](MyFrame* f) {
        wxCommandEvent ev(wxEVT_MENU, ToolkitId(CMD_QUIT));
        f->ProcessWindowEvent(ev);
    });
    ExpectOneQuestionAndOneQuitLine();
}

TEST_F(QuitTest, ClosingTheWindowAsksOnceAndLogsOnce) {
    // A close the caller allows to be vetoed still quits.
    Quit([](MyFrame* f) { f->Close(false); });
    ExpectOneQuestionAndOneQuitLine();
}

TEST_F(QuitTest, CtrlQOnTheKeyboardQuits) {
    Quit([this](MyFrame* f) {
        ASSERT_TRUE(ShowForInput(f));
        wxUIActionSimulator().Char('q', wxMOD_CONTROL);
        ASSERT_TRUE(PumpUntil("the question of Ctrl+Q", [&] { return !prompts.p.calls.empty(); }));
    });
    ExpectOneQuestionAndOneQuitLine();
}
