#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>

// The rules of raster/Rounding.md were checked against one cairo; the run
// says which one it holds them to now.
int main(int argc, char** argv) {
    std::printf("The oracle: cairo %s\n", cairo_version_string());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
