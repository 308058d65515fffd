#include "model/PictureDecoding.h"

// Each loader is made for the one format the file announces, so no other
// decoder ever sees the bytes. The loader tells the picture's size before it
// takes pixel memory ("size-prepared"), and a size of nothing set there stops
// it; JPEG's loader alone decodes smaller when asked, the others decode whole
// and would only scale afterwards, so for them the whole size must fit.

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "model/PictureBudget.h"
#include "model/PictureReply.h"

namespace {

const char* loaderType(PictureFormat format) {
    switch (format) {
        case PictureFormat::Bmp:
            return "bmp";
        case PictureFormat::Jpeg:
            return "jpeg";
        case PictureFormat::Png:
            return "png";
        case PictureFormat::Gif:
            return "gif";
        case PictureFormat::None:
            break;
    }
    return nullptr;
}

uint64_t divideUp(uint64_t n, uint64_t k) { return (n + k - 1) / k; }

// The part of its size, 1, a half, a quarter or an eighth, at which a JPEG
// is best decoded: the smallest at which it is still no shorter than it is
// kept, else the largest that fits in bytesLeft; 0 when none fits. These are
// the parts its decoder makes directly, so none is scaled a second time.
int jpegFraction(uint64_t width, uint64_t height, uint64_t bytesLeft, int longest) {
    auto fits = [&](uint64_t k) { return PictureImageBytes(divideUp(width, k), divideUp(height, k)) <= bytesLeft; };
    const uint64_t side = std::max(width, height);
    for (int k = 8; k >= 2; k /= 2)
        if (divideUp(side, k) >= uint64_t(longest) && fits(k)) return k;
    for (int k = 1; k <= 8; k *= 2)
        if (fits(k)) return k;
    return 0;
}

struct Decision {
    PictureFormat format = PictureFormat::None;
    uint64_t bytesLeft = 0;
    int longest = 0;
    bool tooLarge = false;
    // The rows of the picture the decoder has made, marked as it tells them.
    std::vector<unsigned char> rowsMade;
    PngEndWatch pngEnd;
};

void sizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer data) {
    auto* d = static_cast<Decision*>(data);
    // The loader refuses such a size itself.
    if (width <= 0 || height <= 0) return;
    uint64_t w = uint64_t(width), h = uint64_t(height);
    if (d->format == PictureFormat::Jpeg) {
        if (const int k = jpegFraction(w, h, d->bytesLeft, d->longest)) {
            w = divideUp(w, k);
            h = divideUp(h, k);
        } else {
            d->tooLarge = true;
        }
    } else if (PictureImageBytes(w, h) > d->bytesLeft) {
        d->tooLarge = true;
    }
    if (!d->tooLarge && !PictureMemoryAvailable(PictureImageBytes(w, h))) d->tooLarge = true;
    if (d->tooLarge)
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    else if (w != uint64_t(width) || h != uint64_t(height))
        gdk_pixbuf_loader_set_size(loader, int(w), int(h));
}

void areaPrepared(GdkPixbufLoader* loader, gpointer data) {
    auto* d = static_cast<Decision*>(data);
    if (const GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader))
        d->rowsMade.assign(size_t(std::max(gdk_pixbuf_get_height(pixbuf), 0)), 0);
}

void areaUpdated(GdkPixbufLoader*, gint, gint y, gint, gint height, gpointer data) {
    auto& rows = static_cast<Decision*>(data)->rowsMade;
    // An area outside the picture, or one whose end does not fit an int,
    // tells of no row.
    const int64_t from = y, to = int64_t(y) + int64_t(height);
    if (from < 0 || height < 0 || to > int64_t(rows.size())) return;
    std::fill(rows.begin() + from, rows.begin() + to, 1);
}

// Whether the decoder made every row. A file cut short leaves PNG's and BMP's
// decoders content with what they had; JPEG's fills the rest itself, and
// GIF's refuses, but a frame of a GIF need not cover its screen.
bool wholeMade(const Decision& d) {
    if (d.format == PictureFormat::Gif) return true;
    if (d.format == PictureFormat::Png && !d.pngEnd.Ended()) return false;
    return std::find(d.rowsMade.begin(), d.rowsMade.end(), 0) == d.rowsMade.end();
}

// Gives the loader the whole file, or until it refuses.
bool feed(GdkPixbufLoader* loader, int fd, Decision& d) {
    unsigned char buf[1 << 16];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        at += n;
        if (d.format == PictureFormat::Png) d.pngEnd.Take(buf, size_t(n));
        GError* error = nullptr;
        const bool taken = gdk_pixbuf_loader_write(loader, buf, size_t(n), &error);
        g_clear_error(&error);
        if (!taken || d.tooLarge) return false;
    }
}

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using LoaderHold = std::unique_ptr<GdkPixbufLoader, Unref>;
using PixbufHold = std::unique_ptr<GdkPixbuf, Unref>;

bool writeAll(int fd, const void* bytes, size_t n) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    while (n > 0) {
        const ssize_t wrote = ::write(fd, p, n);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        p += wrote;
        n -= size_t(wrote);
    }
    return true;
}

bool replyWithout(int replyFd, PictureReplyResult result) {
    PictureReplyHead head;
    head.result = uint32_t(result);
    return writeAll(replyFd, &head, sizeof head);
}

// The pixbuf's pixels as the reply's colour plane and, unless every pixel is
// opaque, its alpha plane, a row at a time, so that no copy of the picture
// is made here.
bool replyWith(int replyFd, const GdkPixbuf* pixbuf) {
    const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guint8* source = gdk_pixbuf_read_pixels(pixbuf);
    auto row = [&](int y) { return source + size_t(y) * size_t(stride); };
    bool opaque = true;
    if (gdk_pixbuf_get_has_alpha(pixbuf))
        for (int y = 0; y < h && opaque; y++)
            for (int x = 0; x < w && opaque; x++) opaque = row(y)[x * channels + 3] == 0xFF;
    PictureReplyHead head;
    head.result = uint32_t(PictureReplyResult::Decoded);
    head.width = uint32_t(w);
    head.height = uint32_t(h);
    head.planes = opaque ? 3 : 4;
    if (!writeAll(replyFd, &head, sizeof head)) return false;
    std::vector<unsigned char> line(size_t(w) * 3);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) std::memcpy(&line[size_t(x) * 3], row(y) + x * channels, 3);
        if (!writeAll(replyFd, line.data(), size_t(w) * 3)) return false;
    }
    if (opaque) return true;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) line[size_t(x)] = row(y)[x * channels + 3];
        if (!writeAll(replyFd, line.data(), size_t(w))) return false;
    }
    return true;
}

// The decoded picture, at most longest on a side, or why there is none.
PictureReplyResult decode(int fd, uint64_t bytesLeft, int longest, PixbufHold& picture) {
    unsigned char head[8];
    const ssize_t got = ::pread(fd, head, sizeof head, 0);
    Decision decision;
    decision.format = SniffPictureFormat(head, got > 0 ? size_t(got) : 0);
    decision.bytesLeft = bytesLeft;
    decision.longest = longest;
    const char* type = loaderType(decision.format);
    if (!type) return PictureReplyResult::NotAPicture;
    GError* error = nullptr;
    const LoaderHold loader(gdk_pixbuf_loader_new_with_type(type, &error));
    g_clear_error(&error);
    if (!loader) return PictureReplyResult::NotAPicture;
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(sizePrepared), &decision);
    g_signal_connect(loader.get(), "area-prepared", G_CALLBACK(areaPrepared), &decision);
    g_signal_connect(loader.get(), "area-updated", G_CALLBACK(areaUpdated), &decision);
    const bool fed = feed(loader.get(), fd, decision);
    // Closed whatever happened, or the loader complains when it goes.
    const bool closed = gdk_pixbuf_loader_close(loader.get(), &error);
    g_clear_error(&error);
    if (decision.tooLarge) return PictureReplyResult::TooLarge;
    GdkPixbuf* pixbuf = fed && closed && wholeMade(decision) ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    if (!pixbuf || gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
        gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 ||
        gdk_pixbuf_get_n_channels(pixbuf) != (gdk_pixbuf_get_has_alpha(pixbuf) ? 4 : 3))
        return PictureReplyResult::NotAPicture;
    const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
    if (w <= 0 || h <= 0) return PictureReplyResult::NotAPicture;
    // Held to what was decided on, should the decoder have made another size.
    if (PictureImageBytes(uint64_t(w), uint64_t(h)) > bytesLeft) return PictureReplyResult::TooLarge;
    // A picture is never shown larger, so no more of it is kept.
    const PixelSize kept = ShrunkWithin(w, h, longest);
    if (kept.width == w && kept.height == h) {
        picture.reset(GDK_PIXBUF(g_object_ref(pixbuf)));
        return PictureReplyResult::Decoded;
    }
    if (!PictureMemoryAvailable(PictureImageBytes(uint64_t(kept.width), uint64_t(kept.height))))
        return PictureReplyResult::TooLarge;
    picture.reset(gdk_pixbuf_scale_simple(pixbuf, kept.width, kept.height, GDK_INTERP_BILINEAR));
    return picture ? PictureReplyResult::Decoded : PictureReplyResult::TooLarge;
}

}  // namespace

PictureFormat SniffPictureFormat(const unsigned char* head, size_t n) {
    auto starts = [&](const char* magic, size_t len) { return n >= len && std::memcmp(head, magic, len) == 0; };
    if (starts("\x89PNG\r\n\x1A\n", 8)) return PictureFormat::Png;
    if (starts("\xFF\xD8\xFF", 3)) return PictureFormat::Jpeg;
    if (starts("GIF87a", 6) || starts("GIF89a", 6)) return PictureFormat::Gif;
    if (starts("BM", 2)) return PictureFormat::Bmp;
    return PictureFormat::None;
}

PixelSize ShrunkWithin(int w, int h, int longest) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (std::max(w, h) <= longest) return {w, h};
    const double f = static_cast<double>(longest) / std::max(w, h);
    return {std::clamp(static_cast<int>(std::lround(w * f)), 1, longest),
            std::clamp(static_cast<int>(std::lround(h * f)), 1, longest)};
}

void PngEndWatch::Take(const unsigned char* bytes, size_t n) {
    // A chunk is its length (4 bytes, most significant first), its type (4),
    // its data and a check (4).
    while (n > 0 && !ended) {
        if (skip > 0) {
            const size_t passed = size_t(std::min<uint64_t>(skip, n));
            skip -= passed;
            bytes += passed;
            n -= passed;
            continue;
        }
        const size_t taken = std::min(n, sizeof head - headHeld);
        std::memcpy(head + headHeld, bytes, taken);
        headHeld += taken;
        bytes += taken;
        n -= taken;
        if (headHeld < sizeof head) break;
        headHeld = 0;
        const uint64_t length = uint64_t(head[0]) << 24 | uint64_t(head[1]) << 16 | uint64_t(head[2]) << 8 | head[3];
        ended = std::memcmp(head + 4, "IEND", 4) == 0;
        skip = length + 4;
    }
}

bool DecodeAndReply(int fd, uint64_t bytesLeft, int longest, int replyFd) {
    PixbufHold picture;
    const PictureReplyResult result = decode(fd, bytesLeft, longest, picture);
    if (result != PictureReplyResult::Decoded) return replyWithout(replyFd, result);
    return replyWith(replyFd, picture.get());
}
