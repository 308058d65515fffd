// The toolbar as the main window builds it: tools from the style's table,
// states by id, rebuilds, rows, and a click with the real mouse.

#include <gtest/gtest.h>

#include <vector>

#include "app/CommandIds.h"
#include "app/ToolRows.h"
#include "app/ToolbarTools.h"
#include "support/CanvasFixture.h"
#include "support/RealInput.h"

extern wxBitmap* toolBarBitmap;
extern bool m_InitToolbar;

namespace {

std::vector<int> toolIds(const ToolRows& bar) {
    std::vector<int> ids;
    for (const ToolRows::Item& it : bar.Items()) ids.push_back(it.id);
    return ids;
}

std::vector<int> tableIds(int gmode) {
    std::vector<int> ids;
    for (const ToolSpec& t : ToolbarTools(gmode)) ids.push_back(t.id);
    return ids;
}

}  // namespace

class ToolbarTest : public CanvasFixture {
protected:
    ToolRows& bar() { return *frame->toolbar; }
    // Records the commands the toolbar issues.
    void Record() {
        frame->Bind(wxEVT_TOOL, [this](wxCommandEvent& e) {
            issued.push_back(CommandOf(e.GetId()));
            e.Skip();
        });
    }
    std::vector<int> issued;
};

TEST_F(ToolbarTest, BuiltFromTheStyleTable) {
    EXPECT_EQ(toolIds(bar()), tableIds(GMODE_LUMEN));
    const ToolRows::Item* clip = bar().FindTool(CMD_CLIPPING);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->kind, TOOL_CHECK);
    EXPECT_EQ(clip->shortHelp, "Clip a line");
    EXPECT_EQ(clip->label, "\x90\xFC\x95\xAA");  // 線分
    EXPECT_EQ(bar().GetId(), 700);

    canvas->GMode = GMODE_TARN;
    frame->RecreateToolbar();
    EXPECT_EQ(toolIds(bar()), tableIds(GMODE_TARN));
    EXPECT_EQ(bar().GetToolsCount(), 29);
    EXPECT_EQ(bar().FindTool(CMD_CLIPPING)->shortHelp, "Add a line");
    // Nothing selected: every construction tool is off; the rest stay on.
    for (int id : {1002, 1009, 1008, 1003, 1004, 1005, 1006, 1007, 1012, 1016, 1015, 1020, 1025, 1021})
        EXPECT_FALSE(bar().GetToolEnabled(id)) << id;
    for (int id : {1017, 1011, 1013, 1024, 57608, 1010, 1018, 1019}) EXPECT_TRUE(bar().GetToolEnabled(id)) << id;

    // Two points selected (the rules read the counts).
    canvas->selPoints.count = 2;
    frame->enableToolbar();
    canvas->selPoints.count = 0;
    for (int id : {1002, 1009, 1005, 1006, 1015, 1025}) EXPECT_TRUE(bar().GetToolEnabled(id)) << id;
    EXPECT_FALSE(bar().GetToolEnabled(1003));

    canvas->GMode = GMODE_LUMEN;
    frame->RecreateToolbar();
    EXPECT_EQ(toolIds(bar()), tableIds(GMODE_LUMEN));
}

TEST_F(ToolbarTest, PicturesAreMadeOnceAndEveryCanvasGetsPanelPictures) {
    ASSERT_TRUE(m_InitToolbar);
    wxBitmap* pictures = toolBarBitmap;
    canvas->GMode = GMODE_TARN;
    frame->RecreateToolbar();
    canvas->GMode = GMODE_LUMEN;
    frame->RecreateToolbar();
    EXPECT_EQ(toolBarBitmap, pictures);
    for (const ToolSpec& t : ToolbarTools(GMODE_LUMEN)) {
        if (t.kind == TOOL_SEPARATOR) continue;
        const ToolRows::Item* it = bar().FindTool(t.id);
        EXPECT_EQ(it->picture.GetRefData(), toolBarBitmap[t.picture].GetRefData()) << t.id;
        EXPECT_EQ(it->picture.GetSize(), wxSize(24, 24));
    }
    // The pictures are made before this window; its canvas has its panel cut all the same.
    for (int i = 0; i < 6; i++) {
        ASSERT_TRUE(canvas->panelBitmaps[i].IsOk()) << i;
        EXPECT_EQ(canvas->panelBitmaps[i].GetSize(), wxSize(64, 32));
    }
}

TEST_F(ToolbarTest, RebuildKeepsToolModeAndShowsIt) {
    canvas->toolMode = CMD_LINE;
    canvas->axisShown = true;
    // Narrowing the window rebuilds the toolbar in three rows.
    frame->SetClientSize(600, 600);
    ASSERT_EQ(frame->toolbarRows, 3);
    EXPECT_EQ(bar().GetRows(), 3);
    EXPECT_EQ(canvas->toolMode, CMD_LINE);
    EXPECT_TRUE(bar().GetToolState(CMD_LINE));
    EXPECT_FALSE(bar().GetToolState(CMD_MOVE));
    EXPECT_TRUE(bar().GetToolState(CMD_AXIS));
}

TEST_F(ToolbarTest, RowsFollowTheWidthAndKeepEveryToolInside) {
    struct Case {
        int width, toolbarRows, rows;
    } cases[] = {{950, 2, 2}, {639, 3, 3}, {1280, 2, 2}, {600, 3, 3},
                 // Two rows of 16 need more than 640 pixels: a third row shows the rest.
                 {640, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width);
        frame->SetClientSize(c.width, 600);
        EXPECT_EQ(frame->toolbarRows, c.toolbarRows);
        EXPECT_EQ(bar().GetRows(), c.rows);
        EXPECT_EQ(bar().GetSize().x, c.width);
        for (const ToolRows::Item& it : bar().Items()) {
            if (it.kind == TOOL_SEPARATOR) continue;
            EXPECT_LE(it.rect.GetRight(), bar().GetClientSize().x - 1) << it.id;
            EXPECT_LE(it.rect.GetBottom(), bar().GetClientSize().y - 1) << it.id;
        }
        EXPECT_EQ(canvas->GetPosition().y, bar().GetSize().y);
        EXPECT_EQ(canvas->GetSize().y, 600 - bar().GetSize().y);
    }
}

TEST_F(ToolbarTest, ClicksToggleByKindAndIssueTheCommand) {
    Record();
    bar().ClickTool(CMD_LINE);
    EXPECT_TRUE(bar().GetToolState(CMD_LINE));
    EXPECT_FALSE(bar().GetToolState(CMD_MOVE));
    // One tool mode at a time, though Hide stands between Select and the others.
    bar().ClickTool(CMD_SELECT);
    EXPECT_FALSE(bar().GetToolState(CMD_LINE));
    bar().ToggleTool(CMD_COMPASS, true);
    EXPECT_FALSE(bar().GetToolState(CMD_SELECT));
    bar().ClickTool(CMD_CLIPPING);
    bar().ClickTool(CMD_CLIPPING);
    EXPECT_FALSE(bar().GetToolState(CMD_CLIPPING));
    bar().ClickTool(CMD_GRAPH);
    EXPECT_FALSE(bar().GetToolState(CMD_GRAPH));
    // A disabled tool issues nothing.
    bar().EnableTool(CMD_UNDO, false);
    bar().ClickTool(CMD_UNDO);
    EXPECT_EQ(issued, (std::vector<int>{CMD_LINE, CMD_SELECT, CMD_CLIPPING, CMD_CLIPPING, CMD_GRAPH}));
    // Tools that are not on this toolbar are ignored.
    bar().EnableTool(CMD_MEET, false);
    bar().ToggleTool(CMD_MEET, true);
    EXPECT_FALSE(bar().GetToolState(CMD_MEET));
    EXPECT_TRUE(bar().GetToolScreenRect(CMD_MEET).IsEmpty());
}

TEST_F(ToolbarTest, UpdatesKeepTheModeToolPressed) {
    canvas->toolMode = CMD_CIRCLE;
    frame->enableToolbar();
    EXPECT_TRUE(bar().GetToolState(CMD_CIRCLE));
    EXPECT_FALSE(bar().GetToolState(CMD_MOVE));
    // A zoom updates the toolbar too.
    canvas->OnModeZoomIn(1.2);
    EXPECT_TRUE(bar().GetToolState(CMD_CIRCLE));
}

TEST_F(ToolbarTest, ZoomToolsFollowTheScale) {
    canvas->scale = 0.001;
    frame->enableToolbar();
    EXPECT_FALSE(bar().GetToolEnabled(CMD_ZOOM_IN));
    EXPECT_TRUE(bar().GetToolEnabled(CMD_ZOOM_OUT));
    canvas->scale = 0.1;
    frame->enableToolbar();
    EXPECT_TRUE(bar().GetToolEnabled(CMD_ZOOM_IN));
    EXPECT_FALSE(bar().GetToolEnabled(CMD_ZOOM_OUT));
}

TEST_F(ToolbarTest, RealMouseClickOnTheAxesTool) {
    Record();
    ASSERT_TRUE(ShowForInput(frame));
    wxRect r = bar().GetToolScreenRect(CMD_AXIS);
    ASSERT_FALSE(r.IsEmpty());
    ASSERT_TRUE(ClickIn(&bar(), r));
    EXPECT_EQ(issued, std::vector<int>{CMD_AXIS});
    EXPECT_TRUE(bar().GetToolState(CMD_AXIS));
    EXPECT_TRUE(canvas->axisShown);
    // Pressed on a tool and released off it: no command.
    const wxPoint middle = bar().ScreenToClient(r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
    ASSERT_TRUE(PointerOn(&bar(), middle));
    ASSERT_TRUE(PressOn(&bar()));
    ASSERT_TRUE(PointerOn(&bar(), middle + wxPoint(0, r.height / 2 + 200)));
    ASSERT_TRUE(ReleaseOn(&bar()));
    EXPECT_EQ(issued.size(), 1u);
}
