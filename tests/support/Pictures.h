#pragma once

#include <stdlib.h>
#include <unistd.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "model/DecoderProcesses.h"
#include "model/Messages.h"
#include "support/Files.h"

// How a picture's reading went, by its name, in a failure and where a test
// tells it. Beside PictureLoad, at global scope, where the printer looks
// for it, and in every test that compares one: a printer made where none
// is seen prints bytes, and may be the one the linker keeps.
inline void PrintTo(PictureLoad result, std::ostream* out) {
    static const char* const names[] = {"Loaded",    "Unreadable",  "NotAPicture", "TooLarge",   "TooSlow",
                                        "NoDecoder", "NoResources", "Cancelled",   "Unanswered", "NotReadWhole"};
    static_assert(sizeof names / sizeof names[0] == size_t(PictureLoad::NotReadWhole) + 1, "a name for each result");
    const size_t at = size_t(result);
    if (at < sizeof names / sizeof names[0])
        *out << names[at];
    else
        *out << "PictureLoad " << at;
}

// Pictures drawn by the tests themselves, as small PNG files.
namespace pictures {

// Writes a width x height picture of two colours to path; false on failure.
inline bool WritePng(const std::string& path, int width, int height) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 40, 160, 90);
    image.SetRGB(wxRect(0, 0, width / 2 + 1, height / 2 + 1), 230, 120, 30);
    return image.SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG);
}

// The bytes of image as handler writes them; "" when it could not.
inline std::string Encoded(wxImageHandler& handler, wxImage image) {
    wxMemoryOutputStream out;
    if (!handler.SaveFile(&image, out, false)) return std::string();
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

inline std::string WorkingDirectory() {
    char buf[4096];
    return getcwd(buf, sizeof buf) ? buf : "";
}

// Pictures are decoded by the decoder built with the tests, under a CPU
// limit no picture the tests read nears, and a stall limit and a ceiling no
// loaded machine reaches; a test of the limits sets its own.
constexpr double kTestDecodeCpuSeconds = 120;
constexpr double kTestDecodeStallSeconds = 120;
constexpr double kTestDecodeCeilingSeconds = 1200;

inline void UseBuiltDecoder() {
    SetPictureDecoder(PLUMTREE_DECODER);
    SetPictureDecodeLimits(kTestDecodeCpuSeconds, kTestDecodeStallSeconds, kTestDecodeCeilingSeconds);
}

// Another decoder, or other limits, for the life of the object; the
// decoder running is ended at both ends, so that the next picture starts
// the decoder asked for, with the environment of that moment.
class ScopedDecoder {
public:
    explicit ScopedDecoder(const std::string& path, double cpuSeconds = kTestDecodeCpuSeconds,
                           double stallSeconds = kTestDecodeStallSeconds,
                           double ceilingSeconds = kTestDecodeCeilingSeconds) {
        EndPictureDecoder();
        SetPictureDecoder(path);
        SetPictureDecodeLimits(cpuSeconds, stallSeconds, ceilingSeconds);
    }
    ~ScopedDecoder() {
        EndPictureDecoder();
        UseBuiltDecoder();
    }
    ScopedDecoder(const ScopedDecoder&) = delete;
    ScopedDecoder& operator=(const ScopedDecoder&) = delete;
};

// The tests' decoder (tests/FakeDecoder.cpp) misbehaves as how says, for
// the decoders started while this lives.
class FakeDecoderDoes {
public:
    explicit FakeDecoderDoes(const char* how) { ::setenv("PLUMTREE_FAKE_DECODER_DOES", how, 1); }
    ~FakeDecoderDoes() { ::unsetenv("PLUMTREE_FAKE_DECODER_DOES"); }
    FakeDecoderDoes(const FakeDecoderDoes&) = delete;
    FakeDecoderDoes& operator=(const FakeDecoderDoes&) = delete;
};

// The process's peak resident memory in kB since the last ForgetPeak.
inline long PeakKb() {
    const std::string status = FileText("/proc/self/status");
    const size_t at = status.find("VmHWM:");
    return at == std::string::npos ? -1 : std::atol(status.c_str() + at + 6);
}

inline void ForgetPeak() { PutFile("/proc/self/clear_refs", "5"); }

// What a reading stopped says of the count pictures it left unread.
inline std::string StoppedMessage(int count) {
    char text[256];
    std::snprintf(text, sizeof text, PicturesStopped, count);
    return text;
}

}  // namespace pictures
