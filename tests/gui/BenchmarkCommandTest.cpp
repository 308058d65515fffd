#include <gtest/gtest.h>

#include <regex>

#include "app/CommandIds.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"

using BenchmarkCommand = CanvasFixture;

TEST_F(BenchmarkCommand, ReportsTheFourStagesEvenOfAnEmptySheet) {
    // Shown, so the last stage copies to a real window.
    frame->Show(true);
    for (bool empty : {true, false}) {
        SCOPED_TRACE(empty);
        if (!empty) {
            GPoint* a = figures::FreePoint(canvas, 0, 0, "A");
            figures::Join(canvas, a, figures::FreePoint(canvas, 1, 1, "B"), "a");
        }
        prompts.p.calls.clear();
        wxCommandEvent ev(wxEVT_MENU, ToolkitId(CMD_BENCHMARK));
        frame->ProcessWindowEvent(ev);
        ASSERT_EQ(prompts.p.calls.size(), 1u);
        EXPECT_EQ(prompts.p.calls[0].kind, "message");
        EXPECT_EQ(prompts.p.calls[0].caption, "Benchmark Test");
        EXPECT_TRUE(std::regex_match(prompts.p.calls[0].text,
                                     std::regex("evaluate const\\. = \\d+\\(us\\)\n"
                                                "draw background = \\d+\\(us\\)\n"
                                                "draw elements= \\d+\\(us\\)\n"
                                                "blit all = \\d+\\(us\\)\n")))
            << prompts.p.calls[0].text;
    }
}

TEST_F(BenchmarkCommand, DuplicateLineComparesRatiosAlongTheList) {
    using figures::R;
    GLine* y1 = canvas->NewLine(R(0), R(1), R(-1));  // y = 1
    GLine* x1 = canvas->NewLine(R(1), R(0), R(-1));  // x = 1
    GLine* y2 = canvas->NewLine(R(0), R(2), R(-2));  // 2y = 2
    GLine* x2 = canvas->NewLine(R(2), R(0), R(-2));  // 2x = 2
    GLine* y3 = canvas->NewLine(R(0), R(1), R(-3));  // y = 3
    for (GLine* l : {y1, x1, y2, x2, y3}) canvas->AssignLine(l);
    EXPECT_EQ(canvas->duplicate_line(y1, y1), 0);
    EXPECT_EQ(canvas->duplicate_line(y1, y2), 1);
    EXPECT_EQ(canvas->duplicate_line(y1, x2), 1);  // y = 1 differs, x = 1 after it does not
    EXPECT_EQ(canvas->duplicate_line(x1, y2), 0);  // only x = 1 lies before 2y = 2
    EXPECT_EQ(canvas->duplicate_line(y1, y3), 0);
    EXPECT_EQ(canvas->duplicate_line(nullptr, y1), 0);
    EXPECT_EQ(canvas->duplicate_line(y1, nullptr), 0);
}
