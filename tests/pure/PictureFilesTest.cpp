#include <dirent.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/PictureFiles.h"
#include "support/Pictures.h"

// Files made to crash picture decoders or to make them take far more memory
// than the pictures' budget, each a few hundred bytes, read as a document or
// the picture tool reads a picture.

namespace {

const std::string kHostile = std::string(PLUMTREE_TEST_DATA) + "/hostile-pictures/";

std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d))
            if (e->d_name[0] != '.' && std::string(e->d_name) != "README.md") names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using Pixbuf = std::unique_ptr<GdkPixbuf, Unref>;

// A w x h picture whose every row and column differs from the next, in
// gradients and squares, none of it black, its transparency in squares too.
Pixbuf Drawn(int w, int h, bool alpha) {
    Pixbuf p(gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, w, h));
    if (!p) return p;
    const int channels = gdk_pixbuf_get_n_channels(p.get()), stride = gdk_pixbuf_get_rowstride(p.get());
    guchar* pixels = gdk_pixbuf_get_pixels(p.get());
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            guchar* q = pixels + size_t(y) * size_t(stride) + size_t(x) * size_t(channels);
            const bool odd = (x / 16 + y / 16) % 2;
            q[0] = guchar(30 + 200 * x / w);
            q[1] = guchar(30 + 200 * y / h);
            q[2] = odd ? 220 : 60;
            if (alpha) q[3] = odd ? 255 : guchar(y % 3 * 100);
        }
    return p;
}

// The first row of image that differs from picture, or -1.
int FirstRowApart(const wxImage& image, const GdkPixbuf* picture) {
    const int w = image.GetWidth(), h = image.GetHeight();
    const int channels = gdk_pixbuf_get_n_channels(picture), stride = gdk_pixbuf_get_rowstride(picture);
    const guchar* pixels = gdk_pixbuf_read_pixels(picture);
    const bool alpha = gdk_pixbuf_get_has_alpha(picture);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const guchar* q = pixels + size_t(y) * size_t(stride) + size_t(x) * size_t(channels);
            const unsigned char* rgb = image.GetData() + (size_t(y) * size_t(w) + size_t(x)) * 3;
            const int a = image.HasAlpha() ? image.GetAlpha()[size_t(y) * size_t(w) + size_t(x)] : 255;
            if (std::memcmp(rgb, q, 3) != 0 || a != (alpha ? q[3] : 255)) return y;
        }
    return -1;
}

}  // namespace

TEST(PictureFiles, HostileFilesAreLeftOutOrKeptWithinTheBudget) {
    constexpr auto Loaded = PictureLoad::Loaded, NotAPicture = PictureLoad::NotAPicture,
                   TooLarge = PictureLoad::TooLarge, TooSlow = PictureLoad::TooSlow;
    // Just less than the 512 x 512 picture below takes.
    constexpr uint64_t tight = 512 * 512 * 4 - 1;
    struct Case {
        const char* file;
        PictureLoad whole;
        wxSize kept;
        PictureLoad inTight;
        // The CPU limit, when the test's own is not meant.
        double seconds = pictures::kTestDecodeCpuSeconds;
    };
    const Case cases[] = {
        // Formats no decoder is asked to read, whatever their bytes.
        {"budget-ico-large-dib.ico", NotAPicture, {}, NotAPicture},
        {"budget-pnm-long-comment.pgm", NotAPicture, {}, NotAPicture},
        {"crash-pnm-fpe.pgm", NotAPicture, {}, NotAPicture},
        {"differential-pnm-first-line.ppm", NotAPicture, {}, NotAPicture},
        {"crash-tga-null.tga", NotAPicture, {}, NotAPicture},
        {"budget-tiff-slong-size.tif", NotAPicture, {}, NotAPicture},
        {"differential-tiff-two-widths.tif", NotAPicture, {}, NotAPicture},
        // Neither JPEG's nor GIF's first bytes.
        {"budget-jpeg-fuzzer.jpg", NotAPicture, {}, NotAPicture},
        {"budget-jpeg-garbage-before-frame.jpg", NotAPicture, {}, NotAPicture},
        {"crash-gif-dgif-segv.gif", NotAPicture, {}, NotAPicture},
        {"decoder-memory-gif.gif", NotAPicture, {}, NotAPicture},
        {"differential-gif-stray-bytes.gif", NotAPicture, {}, NotAPicture},
        {"oom-gif-frame.gif", NotAPicture, {}, NotAPicture},
        // A 20000 x 30000 frame behind a false one: decoded at a quarter and
        // kept at the largest size shown; not even an eighth fits the tight budget.
        {"differential-jpeg-ff00-fake-frame.jpg", Loaded, {2731, 4096}, TooLarge},
        // Its frames count for nothing beyond the screen they are drawn on.
        {"decoder-memory-gif-stray-byte.gif", Loaded, {512, 512}, TooLarge},
        // The first part of an interlaced PNG: each pass tells every row.
        {"answer-png-interlaced-cut.png", NotAPicture, {}, NotAPicture},
        {"glib-gif-zero-frame.gif", NotAPicture, {}, NotAPicture},
        {"memory-bmp-header-size.bmp", NotAPicture, {}, NotAPicture},
        // A 1 x 1 picture whose frame's memory, half a gigabyte, fits the
        // decoder's limit only when the whole budget is left.
        {"memory-gif-frame-beyond-screen.gif", Loaded, {1, 1}, NotAPicture},
        // Decoded at an eighth, its coefficients still take a gigabyte; not
        // even an eighth fits the tight budget.
        {"memory-jpeg-progressive-23000.jpg", NotAPicture, {}, TooLarge},
        // 8 x 16,187,396 in runs: seconds of CPU time, cut at the limit.
        {"timeout-bmp-rle-tall.bmp", TooSlow, {}, TooLarge, 1.0},
        // Valid, with transparency, and larger than a picture is kept: the
        // decoder's margin holds it and the band of it scaled down.
        {"answer-png-alpha-4097.png", Loaded, {4096, 4096}, TooLarge},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        const pictures::ScopedDecoder decoder(PLUMTREE_DECODER, k.seconds);
        wxImage image;
        EXPECT_EQ(LoadPictureFile(kHostile + k.file, image), k.whole);
        EXPECT_EQ(image.IsOk() ? image.GetSize() : wxSize(), k.kept);
        wxImage small;
        EXPECT_EQ(LoadPictureFile(kHostile + k.file, small, tight), k.inTight);
        EXPECT_FALSE(small.IsOk());
    }
    // With exactly its size of the budget left.
    wxImage exactly;
    EXPECT_EQ(LoadPictureFile(kHostile + "answer-png-alpha-4097.png", exactly, uint64_t(4097) * 4097 * 4), Loaded);
    EXPECT_EQ(exactly.IsOk() ? exactly.GetSize() : wxSize(), wxSize(4096, 4096));
    // Every file of the folder is tried.
    for (const std::string& name : FilesIn(kHostile)) {
        bool listed = false;
        for (const Case& k : cases) listed = listed || name == k.file;
        EXPECT_TRUE(listed) << name;
    }
}

// A picture longer than it is kept is handed out a band of rows at a time:
// what the document keeps is, from its first row to its last, what one
// scaling of the whole picture gives.
TEST(PictureFiles, APictureLongerThanItIsKeptIsScaledWhole) {
    const struct {
        const char* file;
        int width, height;
        bool alpha;
    } cases[] = {
        {"wide.png", 4097, 40, false},
        {"tall.png", 40, 4097, false},
        {"both.png", 4097, 4097, false},
        {"wide-alpha.png", 4097, 40, true},
        {"tall-alpha.png", 40, 4097, true},
        {"wide.jpg", 4097, 40, false},
        {"tall.jpg", 40, 4097, false},
        {"both.jpg", 4097, 4097, false},
        // Longer both ways and transparent: the hostile files' palette
        // picture, not drawn here.
        {"answer-png-alpha-4097.png", 0, 0, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.file);
        std::string path = kHostile + k.file;
        if (k.width > 0) {
            path = k.file;
            const Pixbuf drawn = Drawn(k.width, k.height, k.alpha);
            ASSERT_TRUE(drawn);
            ASSERT_TRUE(gdk_pixbuf_save(drawn.get(), path.c_str(), std::strstr(k.file, ".png") ? "png" : "jpeg",
                                        nullptr, nullptr));
        }
        // The file as its decoder reads it, scaled at once.
        const Pixbuf whole(gdk_pixbuf_new_from_file(path.c_str(), nullptr));
        ASSERT_TRUE(whole);
        const wxSize kept =
            SizeWithin(gdk_pixbuf_get_width(whole.get()), gdk_pixbuf_get_height(whole.get()), kMaxPictureSide);
        const Pixbuf scaled(gdk_pixbuf_scale_simple(whole.get(), kept.x, kept.y, GDK_INTERP_BILINEAR));
        ASSERT_TRUE(scaled);
        wxImage image;
        ASSERT_EQ(LoadPictureFile(path, image), PictureLoad::Loaded);
        ASSERT_EQ(image.GetSize(), kept);
        EXPECT_EQ(image.HasAlpha(), k.alpha);
        EXPECT_EQ(FirstRowApart(image, scaled.get()), -1);
    }
}

TEST(PictureFiles, ANameIsOnASilentShareByTheLettersOfItsWayBeforeAnyClimb) {
    const std::string here = pictures::WorkingDirectory();
    PictureFileCache reading;
    reading.children.silentPoints = {"/mnt/share", here + "/s"};
    const struct {
        std::string name;
        bool silent;
    } cases[] = {
        {"/mnt/share/0.png", true},
        {"/mnt/share", true},
        {"/mnt/./share//0.png", true},
        {"/mnt/share2/0.png", false},
        // The way enters the share before ".." climbs out of it.
        {"/mnt/share/../0.png", true},
        // Past a "..", which may leave a link's target, the child's walk
        // decides.
        {"/mnt/x/../share/0.png", false},
        // Relative to the working folder.
        {"s/0.png", true},
        {"t/../s/0.png", false},
        {"s/../0.png", true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(reading.OnSilentShare(k.name), k.silent);
    }
}
