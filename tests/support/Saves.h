#pragma once

// What a save told, for a test's report: the reason it logs and the kind of
// failure its box names.

#include <string>

#include "app/FileTelling.h"

inline const char* KindName(WriteFailure kind) {
    switch (kind) {
        case WriteFailure::Full: return "full";
        case WriteFailure::FolderClosed: return "folder closed";
        case WriteFailure::DeviceError: return "device error";
        case WriteFailure::TooLarge: return "too large";
        case WriteFailure::OldNotRead: return "old not read";
        case WriteFailure::Other: break;
    }
    return "other";
}

// "written", or the reason with its kind: "write: No space left on device [full]".
inline std::string SaveOutcome(const std::string& path, const std::string& bytes) {
    std::string reason;
    WriteFailure kind = WriteFailure::Other;
    if (ReplaceFileBytes(path, bytes, reason, kind)) return "written";
    return reason + " [" + KindName(kind) + "]";
}
