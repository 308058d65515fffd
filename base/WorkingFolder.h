#pragma once

#include <string>

// The working folder's name as the kernel keeps it, in the file system's
// bytes, asking no file system; "" where it cannot be told (removed, or on
// a share gone away). The toolkit's own look at it tells a failure in an
// English box of its own.
std::string WorkingFolder();
