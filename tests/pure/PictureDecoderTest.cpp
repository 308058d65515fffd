#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/image.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "model/PictureDecoding.h"
#include "model/PictureFiles.h"
#include "support/Files.h"
#include "support/Pictures.h"

// A picture is decoded in a process of its own: whatever the decoder does,
// crash, hang, hold on, or answer other than it was asked, costs that
// picture alone, and no decoder is left behind.

namespace {

const std::string kHostile = std::string(PLUMTREE_TEST_DATA) + "/hostile-pictures/";
// A picture any decoder reads at once.
const std::string kFrame = std::string(PLUMTREE_TEST_DATA) + "/theme-frames/6001.png";

// Whether no child of the test's process remains, running or unwaited.
bool NoChildLeft() { return ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }

class FakeDecoderDoes {
public:
    explicit FakeDecoderDoes(const char* how) { ::setenv("PLUMTREE_FAKE_DECODER_DOES", how, 1); }
    ~FakeDecoderDoes() { ::unsetenv("PLUMTREE_FAKE_DECODER_DOES"); }
};

}  // namespace

TEST(PictureDecoder, WhateverADecoderDoesCostsThePictureAlone) {
    // Any file: the fake decoder reads none.
    const std::string file = kFrame;
    const struct {
        const char* how;
        PictureLoad result;
    } cases[] = {
        // The answer the others differ from in one thing.
        {"honest", PictureLoad::Loaded},
        {"exit 1", PictureLoad::NotAPicture},
        {"crash", PictureLoad::NotAPicture},
        {"hang", PictureLoad::NotAPicture},
        {"hold after reply", PictureLoad::NotAPicture},
        {"too wide", PictureLoad::NotAPicture},
        {"too few bytes", PictureLoad::NotAPicture},
        {"too many bytes", PictureLoad::NotAPicture},
        {"no such result", PictureLoad::NotAPicture},
        {"other magic", PictureLoad::NotAPicture},
    };
    // Short, since two of them wait for it.
    const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER, 0.5);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.how);
        const FakeDecoderDoes does(k.how);
        wxImage image;
        EXPECT_EQ(LoadPictureFile(file, image), k.result);
        EXPECT_EQ(image.IsOk() ? image.GetSize() : wxSize(), k.result == PictureLoad::Loaded ? wxSize(2, 2) : wxSize());
        EXPECT_TRUE(NoChildLeft());
    }
}

TEST(PictureDecoder, ADecoderThatCannotBeRunReadsNothing) {
    const pictures::ScopedDecoder decoder("/nonexistent/plumtree-decoder");
    wxImage image;
    EXPECT_EQ(LoadPictureFile(kFrame, image), PictureLoad::NotAPicture);
    EXPECT_TRUE(NoChildLeft());
}

TEST(PictureDecoder, ReadingEndsAtTheTimeLimit) {
    // Seconds of decoding; the real decoder is killed at the limit.
    const pictures::ScopedDecoder decoder(PLUMTREE_DECODER, 0.2);
    wxImage image;
    EXPECT_EQ(LoadPictureFile(kHostile + "timeout-bmp-rle-tall.bmp", image), PictureLoad::NotAPicture);
    EXPECT_TRUE(NoChildLeft());
    // A picture read at once is read under the same limit.
    EXPECT_EQ(LoadPictureFile(kFrame, image), PictureLoad::Loaded);
}

TEST(PictureDecoder, TheDecodersMessagesStayInItsProcess) {
    // Its loader warns of this file on the standard error.
    const std::string caught = "stderr.txt";
    const int saved = ::dup(2);
    const int file = ::open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    ::dup2(file, 2);
    wxImage image;
    const PictureLoad result = LoadPictureFile(kHostile + "glib-gif-zero-frame.gif", image);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(file);
    EXPECT_EQ(result, PictureLoad::NotAPicture);
    EXPECT_EQ(FileText(caught), "");
}

TEST(PictureDecoder, APngEndsAtItsEndChunkWhereverItIsCut) {
    // Signature, a chunk of 3 bytes, then IEND.
    const std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + std::string("\0\0\0\3abcd123CRC!", 15) +
                            std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    for (size_t cut = 0; cut <= png.size(); cut++) {
        for (size_t piece : {size_t(1), size_t(5), png.size()}) {
            PngEndWatch watch;
            for (size_t at = 0; at < cut; at += piece)
                watch.Take(reinterpret_cast<const unsigned char*>(png.data()) + at, std::min(piece, cut - at));
            // The end chunk's head is enough: what follows it is never read.
            EXPECT_EQ(watch.Ended(), cut >= png.size() - 4) << "cut at " << cut << ", pieces of " << piece;
        }
    }
    // A chunk's length of four gigabytes is skipped, never held.
    PngEndWatch huge;
    const std::string big = std::string("\x89PNG\r\n\x1A\n", 8) + "\xFF\xFF\xFF\xFFIDAT" + std::string(100, 'x') +
                            std::string("\0\0\0\0IEND", 8);
    huge.Take(reinterpret_cast<const unsigned char*>(big.data()), big.size());
    EXPECT_FALSE(huge.Ended());
}
