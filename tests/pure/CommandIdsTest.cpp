#include "app/CommandIds.h"

#include <gtest/gtest.h>

#include <set>

TEST(CommandIds, EveryNumberMapsToOneValidToolkitIdAndBack) {
    std::set<int> numbers, ids;
    for (const CommandId& c : kCommandIds) {
        EXPECT_TRUE(numbers.insert(c.command).second) << "number listed twice: " << c.command;
        EXPECT_TRUE(ids.insert(c.toolkit).second) << "toolkit id shared: " << c.toolkit;
        // The toolkit asserts on ids above 32767.
        EXPECT_GT(c.toolkit, 0) << c.command;
        EXPECT_LE(c.toolkit, 32767) << c.command;
        EXPECT_EQ(ToolkitId(c.command), c.toolkit);
        EXPECT_EQ(CommandOf(c.toolkit), c.command);
    }
    // Small numbers keep their value, the 576xx family moves.
    EXPECT_EQ(ToolkitId(CMD_MOVE), 1000);
    EXPECT_EQ(ToolkitId(CMD_ANGLE_STYLE_0 + 4), 5504);
    EXPECT_NE(ToolkitId(CMD_NEW), CMD_NEW);
}

TEST(CommandIds, UnknownNumbersMatchNothing) {
    // Numbers the table has not, taken from it, so that a new command does
    // not make one of them known: one past the largest, and the first gap.
    std::set<int> numbers;
    for (const CommandId& c : kCommandIds) numbers.insert(c.command);
    int gap = *numbers.begin() + 1;
    while (numbers.count(gap)) gap++;
    // Never wxID_ANY (-1), which would match every command.
    EXPECT_EQ(ToolkitId(*numbers.rbegin() + 1), kNoToolkitId);
    EXPECT_EQ(ToolkitId(gap), kNoToolkitId) << gap;
    EXPECT_NE(kNoToolkitId, -1);
    EXPECT_EQ(CommandOf(57608), 0);
    EXPECT_EQ(CommandOf(kNoToolkitId), 0);
}
