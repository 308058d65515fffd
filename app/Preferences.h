#pragma once

// The preferences file: tokens back to back, without separators or line
// ends. Only the tokens of one table count, byte for byte; every other byte
// is passed over.

#include <cstddef>
#include <string>
#include <vector>

extern const char* const PreferencesFileName;
// Only this start of the file is read; tokens beyond it count for nothing.
extern const size_t PreferencesReadLimit;

enum PrefKey { PREF_GMODE, PREF_THEME, PREF_POINT, PREF_LINE, PREF_ANGLE, PREF_LOG };

// A token found in the file: what it sets and to which value (command
// numbers for the style, theme and slots; 1 for the log switch).
struct PrefToken {
    PrefKey key;
    int value;
    bool operator==(const PrefToken& o) const { return key == o.key && value == o.value; }
};

// Every token in bytes, in file order. At each byte the first token of the
// table that lies whole within bytes and matches is taken, and the scan goes
// on at the next byte.
std::vector<PrefToken> ScanPreferences(const std::string& bytes);

struct PrefValues {
    int gmode;
    int theme;
    int pointSlot;
    int lineSlot;
    int angleSlot;
    bool log;
};

// The file's bytes: one token per setting in table order; a value outside its
// table writes none, and so does the log switched off.
std::string PreferencesText(const PrefValues& values);
