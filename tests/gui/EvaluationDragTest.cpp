#include <gtest/gtest.h>

#include <cstdlib>

#include "support/CanvasFixture.h"
#include "support/DragFigures.h"

// Every point of chain-1000 and web-1000 at every position of a drag of the
// first free point, against the record made before the evaluation was made
// faster: the faster evaluation must take the same branches and leave the
// same motion records, to the last digits.

using namespace dragfigures;
using EvaluationDrag = CanvasFixture;

namespace {

const char* const kRecord = PLUMTREE_TEST_DATA "/drag-record.gz";

Walk Walked(MyCanvas* canvas, GPoint* (*build)(Builder&, int)) {
    canvas->ClearConst();
    Builder b(canvas);
    EXPECT_NE(build(b, 1000), nullptr);
    EXPECT_EQ(b.count, 1000);
    return WalkPath(canvas);
}

}  // namespace

TEST_F(EvaluationDrag, ChainAndWebFollowTheRecordedDrag) {
    canvas->logSwitch = false;
    const Walk walks[] = {Walked(canvas, BuildChain), Walked(canvas, BuildWeb)};

    // PLUMTREE_WRITE_DRAG_RECORD=path writes the record anew instead.
    if (const char* out = std::getenv("PLUMTREE_WRITE_DRAG_RECORD")) {
        ASSERT_TRUE(SaveWalks(out, {walks[0], walks[1]}));
        GTEST_SKIP() << "record written to " << out;
    }
    const std::vector<Walk> record = LoadWalks(kRecord);
    ASSERT_EQ(record.size(), 2u) << kRecord << " cannot be read";
    EXPECT_EQ(Difference(walks[0], record[0], 1e-12), "") << "chain-1000";
    EXPECT_EQ(Difference(walks[1], record[1], 1e-12), "") << "web-1000";
}
