#pragma once

// The installed cairo as the oracle of the rasteriser's tests: a failure
// names the rule that differs and the cairo it was checked against, so that
// another cairo turning a test red says which rule drifted.

#include <cairo.h>

#include <string>

namespace oracle {

// "<rule> differs from cairo <version>".
inline std::string Differs(const std::string& rule) {
    return "the rule that differs: " + rule + " (cairo " + cairo_version_string() + ")";
}

}  // namespace oracle
