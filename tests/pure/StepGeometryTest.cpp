#include "model/StepGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(StepGeometry, PiForRadiansAndPiAsDocumentsHoldIt) {
    EXPECT_EQ(kPi, std::acos(-1.0));
    // Documents and expressions hold pi to ten places, not rounded up.
    EXPECT_EQ(kPiToTenPlaces, 3.1415926535);
}

}  // namespace
