/*
 * Checks that PictureSizeInHeader finds a picture's dimensions from its header alone, for a type
 * the caller names. Small builders assemble header bytes in memory, and readerOf turns the
 * resulting string into the offset-based reader that the function takes. One test runs a table of
 * formats, including headers cut short or of the wrong type, and compares dimensions; the other
 * checks the memory figure for a GIF of several frames.
 */
#include "model/PictureHeaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

// Headers written out byte by byte, as each format lays them down; real
// files from the toolkit's own encoders are read in the toolkit tests.

namespace {

// The lambda owns a copy of the bytes, so a reader made from a temporary string stays valid. The
// offset is tested before the subtraction, which would otherwise wrap around; a read across the
// end returns a short count, and one past it returns 0.
HeaderReader readerOf(const std::string& bytes) {
    return [bytes](uint64_t offset, void* buf, size_t n) -> size_t {
        if (offset >= bytes.size()) return 0;
        const size_t got = std::min<size_t>(n, bytes.size() - offset);
        std::memcpy(buf, bytes.data() + offset, got);
        return got;
    };
}

// High byte first: 300 becomes 0x01, 0x2C.
std::string be16(unsigned v) { return {char(v >> 8), char(v & 255)}; }
std::string le16(unsigned v) { return {char(v & 255), char(v >> 8)}; }
std::string be32(uint32_t v) { return be16(v >> 16) + be16(v & 0xFFFF); }
std::string le32(uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }
// Taking ints lets values such as 0xFF be listed without casts, and the range constructor keeps
// zero bytes that would end a C string.
std::string bytes(std::initializer_list<int> b) { return std::string(b.begin(), b.end()); }

std::string png(uint32_t w, uint32_t h) {
    // The 13 is the length of the IHDR data: two four-byte sides and the five bytes that follow.
    return "\x89PNG\r\n\x1A\n" + be32(13) + "IHDR" + be32(w) + be32(h) + bytes({8, 2, 0, 0, 0});
}

// A JPEG with an application block (a thumbnail's worth) before its frame.
std::string jpeg(unsigned w, unsigned h, int frame = 0xC2) {
    const std::string app(3000, 'x');
    // Each block length counts its own two bytes, hence 2 + 3000 here and 17 for the frame. The
    // extra 0xFF bytes before the frame's marker are legal fill, and height comes before width.
    return bytes({0xFF, 0xD8, 0xFF, 0xE1}) + be16(2 + app.size()) + app + bytes({0xFF, 0xFF, 0xFF, frame}) + be16(17) +
           bytes({8}) + be16(h) + be16(w) + bytes({3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
}

// A negative height passes through le32 as its two's complement, which is how BMP marks rows
// stored top first.
std::string bmp(int32_t w, int32_t h) { return "BM" + std::string(12, '\0') + le32(40) + le32(w) + le32(h); }

}  // namespace

TEST(PictureHeaders, EachFormatTellsItsSizeBeforeDecoding) {
    // Flags 0x81 announce a global palette of 4 colours, the 12 zero bytes that follow.
    const std::string gifScreen = "GIF89a" + le16(300) + le16(200) + bytes({0x80 | 1, 0, 0}) + std::string(12, '\0');
    // A comment extension comes first and must be skipped. The frame then reaches 250 + 100 = 350
    // across, past the screen's 300, but only 10 + 50 = 60 down, so 350 x 200 is expected.
    const std::string gifFrame = bytes({0x21, 0xFE, 3, 'a', 'b', 'c', 0}) + bytes({0x2C}) + le16(250) + le16(10) +
                                 le16(100) + le16(50) + bytes({0});
    const std::string tiffII = "II" + le16(42) + le32(8) + le16(2) + le16(256) + le16(3) + le32(1) + le32(640) +
                               le16(257) + le16(4) + le32(1) + le32(70000);
    // Height comes before width here, so entries must be told apart by tag. A big-endian short
    // sits in the first half of its four-byte field, with padding after it.
    const std::string tiffMM = "MM" + be16(42) + be32(8) + be16(2) + be16(257) + be16(3) + be32(1) + be16(480) +
                               be16(0) + be16(256) + be16(4) + be32(1) + be32(90000);
    // The ANNO data is 3 bytes long, so a pad byte brings the next block to an even offset.
    const std::string iff =
        "FORM" + be32(100) + "ILBM" + "ANNO" + be32(3) + "abc" + std::string(1, '\0') + "BMHD" + be32(20) + be16(320) +
        be16(256);
    struct Case {
        const char* what;
        wxBitmapType type;
        std::string file;
        uint64_t width, height;  // 0 x 0: nothing readable
    };
    // PCX stores inclusive corners: 809 - 10 + 1 = 800 and 619 - 20 + 1 = 600. The PNG cut to 20
    // bytes ends right after its width.
    const Case cases[] = {
        {"PNG", wxBITMAP_TYPE_PNG, png(20000, 20000), 20000, 20000},
        {"PNG cut short", wxBITMAP_TYPE_PNG, png(20000, 20000).substr(0, 20), 0, 0},
        {"JPEG, frame after a long block", wxBITMAP_TYPE_JPEG, jpeg(4096, 3000), 4096, 3000},
        {"JPEG, baseline frame", wxBITMAP_TYPE_JPEG, jpeg(65535, 7, 0xC0), 65535, 7},
        {"JPEG, the image data before any frame", wxBITMAP_TYPE_JPEG, bytes({0xFF, 0xD8, 0xFF, 0xDA, 0, 2}), 0, 0},
        {"JPEG, a block that runs past the end", wxBITMAP_TYPE_JPEG, bytes({0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xF0}), 0, 0},
        {"GIF, its screen", wxBITMAP_TYPE_GIF, gifScreen, 300, 200},
        {"GIF, a frame past its screen", wxBITMAP_TYPE_GIF, gifScreen + gifFrame, 350, 200},
        {"BMP", wxBITMAP_TYPE_BMP, bmp(5000, 4000), 5000, 4000},
        {"BMP, rows top first", wxBITMAP_TYPE_BMP, bmp(5000, -4000), 5000, 4000},
        {"BMP, the oldest header", wxBITMAP_TYPE_BMP, "BM" + std::string(12, '\0') + le32(12) + le16(64) + le16(32) +
                                                          std::string(4, '\0'), 64, 32},
        {"TIFF, little-endian", wxBITMAP_TYPE_TIFF, tiffII, 640, 70000},
        {"TIFF, big-endian", wxBITMAP_TYPE_TIFF, tiffMM, 90000, 480},
        {"PNM with a comment", wxBITMAP_TYPE_PNM, "P6\n# made here\n 1200  800\n255\n", 1200, 800},
        {"PNM without its height", wxBITMAP_TYPE_PNM, "P6\n1200", 0, 0},
        {"PCX", wxBITMAP_TYPE_PCX, bytes({0x0A, 5, 1, 8}) + le16(10) + le16(20) + le16(809) + le16(619), 800, 600},
        {"TGA", wxBITMAP_TYPE_TGA, std::string(12, '\0') + le16(1024) + le16(768) + bytes({24, 0}), 1024, 768},
        {"IFF, after another block", wxBITMAP_TYPE_IFF, iff, 320, 256},
        {"an icon, small by its format", wxBITMAP_TYPE_ICO, std::string(40, '\x10'), 0, 0},
        {"a PNG said to be a BMP", wxBITMAP_TYPE_BMP, png(10, 10), 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PictureDimensions size;
        const bool read = PictureSizeInHeader(k.type, readerOf(k.file), &size);
        // A width of 0 in the table means the call must return false; the dimensions are then not
        // looked at.
        EXPECT_EQ(read, k.width != 0);
        if (read) {
            EXPECT_EQ(size.width, k.width);
            EXPECT_EQ(size.height, k.height);
        }
    }
}

TEST(PictureHeaders, AnAnimationCountsEveryFrame) {
    // Each frame: its descriptor, a local palette for the second, the code
    // size and its data in sub-blocks.
    const std::string frames = "GIF89a" + le16(200) + le16(100) + bytes({0, 0, 0}) +
                               bytes({0x2C}) + le16(0) + le16(0) + le16(200) + le16(100) + bytes({0, 2, 3, 1, 2, 3, 0}) +
                               bytes({0x21, 0xF9, 4, 0, 0, 0, 0, 0}) +
                               bytes({0x2C}) + le16(10) + le16(10) + le16(50) + le16(40) + bytes({0x80}) +
                               std::string(6, '\0') + bytes({2, 1, 9, 0}) + bytes({0x3B});
    PictureDimensions size;
    ASSERT_TRUE(PictureSizeInHeader(wxBITMAP_TYPE_GIF, readerOf(frames), &size));
    EXPECT_EQ(size.width, 200u);
    EXPECT_EQ(size.height, 100u);
    // Both frames add their area, 20000 + 2000 = 22000, although the second lies wholly inside the
    // screen.
    EXPECT_EQ(size.decoderBytes, 200u * 100 + 50 * 40);
    // Cut short inside a frame's data: what was walked counts.
    ASSERT_TRUE(PictureSizeInHeader(wxBITMAP_TYPE_GIF, readerOf(frames.substr(0, 30)), &size));
    // The 30 bytes hold the 13-byte screen header, the first frame's 16 bytes and one byte of the
    // next extension, so just 20000 is counted. As size is reused, this also shows that the
    // earlier total is not added to.
    EXPECT_EQ(size.decoderBytes, 200u * 100);
}
