/*
 * Sends zoom and view-switch commands to the canvas and checks the state they leave. Each zoom
 * that takes effect adds one step to the canvas's list, so the zoom test compares the scale, the
 * length of that list and the log's entries with one another. The steps also carry a copy of the
 * view, which must follow the canvas through every zoom.
 */
#include <gtest/gtest.h>
#include <wx/menu.h>

#include <cmath>

#include "app/CommandIds.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"
#include "support/LogReader.h"

namespace {

int StepCount(const MyCanvas* c) {
    int n = 0;
    for (const GConst* s = c->cnHead; s; s = s->next) n++;
    return n;
}

// The search resumes one character past each match, so overlapping matches count too.
int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
    return n;
}

class ZoomCommands : public CanvasFixture {
protected:
    // Compares exactly, since a step holds the same numbers as the canvas, not ones worked out
    // again. An empty list would pass, so a test needs a step first.
    void ExpectSnapshotsHoldTheView() {
        for (const GConst* s = canvas->cnHead; s; s = s->next) {
            EXPECT_EQ(s->ViewScale, canvas->scale);
            EXPECT_EQ(s->ViewXmin, canvas->xmin);
            EXPECT_EQ(s->ViewXmax, canvas->xmax);
            EXPECT_EQ(s->ViewYtop, canvas->ytop);
            EXPECT_EQ(s->ViewYbottom, canvas->ybottom);
        }
    }
};

}  // namespace

// Thirteen zoom-ins fit between 0.01 and the floor; the fourteenth finds the
// scale at the floor and is no zoom, so it leaves no step for undo to take back.
TEST_F(ZoomCommands, OnlyZoomsThatHappenAreRecorded) {
    figures::FreePoint(canvas, 1, 1, "A");
    const double xmin = canvas->xmin, ytop = canvas->ytop;
    double before = canvas->scale;
    for (int i = 1; i <= 13; i++) {
        before = canvas->scale;
        Command(CMD_ZOOM_IN);
        EXPECT_DOUBLE_EQ(canvas->scale, before / 1.2);
        EXPECT_EQ(StepCount(canvas), 1 + i);
    }
    // The scale ahead of the thirteenth zoom: 0.01 / 1.2^12 is about 0.00112, and one more
    // division gives 0.000935.
    EXPECT_NEAR(before, 0.00112, 1e-5);
    EXPECT_NEAR(canvas->scale, 0.000935, 1e-6);
    ExpectSnapshotsHoldTheView();
    // The snap radius stays 10 pixels on the screen.
    EXPECT_DOUBLE_EQ(canvas->snapRadius / canvas->scale, 10);
    EXPECT_DOUBLE_EQ(canvas->snapRadius2, canvas->snapRadius * canvas->snapRadius);

    const double floor = canvas->scale;
    Command(CMD_ZOOM_IN);
    EXPECT_EQ(canvas->scale, floor);
    EXPECT_EQ(StepCount(canvas), 14);

    // Back out past the start to the ceiling: the view returns where it was.
    for (int i = 0; i < 13; i++) Command(CMD_ZOOM_OUT);
    EXPECT_NEAR(canvas->scale, 0.01, 1e-15);
    EXPECT_NEAR(canvas->xmin, xmin, 1e-9);
    EXPECT_NEAR(canvas->ytop, ytop, 1e-9);
    // One more than fits: thirteen reach 0.01 * 1.2^13, about 0.107, and the fourteenth adds
    // neither step nor log entry, hence 13 + 13 = 26 below.
    for (int i = 0; i < 14; i++) Command(CMD_ZOOM_OUT);
    EXPECT_NEAR(canvas->scale, 0.01 * std::pow(1.2, 13), 1e-12);
    ExpectSnapshotsHoldTheView();

    const std::string log = ReadTodaysLog();
    EXPECT_EQ(Occurrences(log, "NewConst: CONST_ZOOMIN"), 13);
    EXPECT_EQ(Occurrences(log, "NewConst: CONST_ZOOMOUT"), 26);
    EXPECT_EQ(StepCount(canvas), 1 + 13 + 26);
}

TEST_F(ZoomCommands, AxisAndAfterimageSwitchesToggle) {
    Command(CMD_AXIS);
    EXPECT_TRUE(canvas->axisShown);
    Command(CMD_AXIS);
    EXPECT_FALSE(canvas->axisShown);

    // The menu's check mark must follow the canvas's flag both ways.
    wxMenuItem* item = frame->GetMenuBar()->FindItem(ToolkitId(CMD_AFTERIMAGE));
    ASSERT_NE(item, nullptr);
    Command(CMD_AFTERIMAGE);
    EXPECT_TRUE(canvas->afterimage);
    EXPECT_TRUE(item->IsChecked());
    Command(CMD_AFTERIMAGE);
    EXPECT_FALSE(canvas->afterimage);
    EXPECT_FALSE(item->IsChecked());
}
