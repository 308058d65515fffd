#pragma once

// The compiled-in table written by pictures/maker: one entry per picture, its
// PNG bytes beside it. Only pictures/Pictures.cpp reads it.

#include <cstddef>

#include "pictures/Pictures.h"

namespace pictures {

struct Entry {
    Info info;
    const unsigned char* png;
    std::size_t size;
};

extern const Entry kEntries[];
extern const std::size_t kEntryCount;

}  // namespace pictures
