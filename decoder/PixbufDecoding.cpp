#include "decoder/PixbufDecoding.h"

// Each loader is made for the one format the file announces, so no other
// decoder ever sees the bytes. The loader tells the picture's size before it
// takes pixel memory ("size-prepared"), and a size of nothing set there stops
// it; JPEG's loader alone decodes smaller when asked, the others decode whole
// and would only scale afterwards, so for them the whole size must fit.

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <linux/futex.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "fileio/FileCalls.h"
#include "fileio/FileRead.h"
#include "pictureio/DecoderProtocol.h"
#include "pictureio/PictureFormat.h"
#include "pictureio/PictureSizes.h"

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
    // Where the reply goes, told the size once it is known.
    int replyFd = -1;
    bool sizeTold = false;
    bool tooLarge = false;
    // The rows of the picture the decoder has made, marked as it tells them.
    std::vector<unsigned char> rowsMade;
    PngEndWatch pngEnd;
    JpegEndWatch jpegEnd;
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
    if (d->tooLarge) {
        gdk_pixbuf_loader_set_size(loader, 0, 0);
        return;
    }
    if (w != uint64_t(width) || h != uint64_t(height)) gdk_pixbuf_loader_set_size(loader, int(w), int(h));
    if (!d->sizeTold) {
        d->sizeTold = true;
        const PixelSize kept = ShrunkWithin(int(w), int(h), d->longest);
        PictureSizeHint hint;
        hint.width = uint32_t(kept.width);
        hint.height = uint32_t(kept.height);
        // Only a hint: the reply's head is what counts, so a failure here is
        // the head's to meet.
        [[maybe_unused]] const ssize_t told = ::write(d->replyFd, &hint, sizeof hint);
    }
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
// decoders content with what they had, and JPEG's fills the rest itself:
// each is whole only once its end mark was read. GIF's refuses one, but a
// frame of a GIF need not cover its screen.
bool wholeMade(const Decision& d) {
    if (d.format == PictureFormat::Gif) return true;
    if (d.format == PictureFormat::Png && !d.pngEnd.Ended()) return false;
    if (d.format == PictureFormat::Jpeg && !d.jpegEnd.Ended()) return false;
    return std::find(d.rowsMade.begin(), d.rowsMade.end(), 0) == d.rowsMade.end();
}

// The size of the file open at fd as its file system tells it now: through
// the one way to a file, whose look is the system call itself, the one look
// at fd 0 the child's filter allows.
bool sizeOf(int fd, uint64_t& size) {
    struct stat st {};
    if (fileCalls.stat(fd, &st) != 0 || st.st_size < 0) return false;
    size = uint64_t(st.st_size);
    return true;
}

// How giving the loader the file went: every byte given, the loader
// refusing them, or the file not read to its end.
enum class Fed { Whole, Refused, NotRead };

// Gives the loader the file, size bytes when it was opened, to its end, or
// until it refuses.
Fed feed(GdkPixbufLoader* loader, int fd, uint64_t size, Decision& d) {
    unsigned char buf[1 << 16];
    uint64_t at = 0;
    for (;;) {
        const ssize_t n = ReadSomeAt(fd, buf, sizeof buf, off_t(at));
        if (n < 0) return Fed::NotRead;
        if (n == 0) {
            std::string reason;
            return ReadReachedEnd(fd, off_t(size), at, reason) ? Fed::Whole : Fed::NotRead;
        }
        at += uint64_t(n);
        if (d.format == PictureFormat::Png) d.pngEnd.Take(buf, size_t(n));
        if (d.format == PictureFormat::Jpeg) d.jpegEnd.Take(buf, size_t(n));
        GError* error = nullptr;
        const bool taken = gdk_pixbuf_loader_write(loader, buf, size_t(n), &error);
        g_clear_error(&error);
        if (!taken || d.tooLarge) return Fed::Refused;
    }
}

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using LoaderHold = std::unique_ptr<GdkPixbufLoader, Unref>;
using PixbufHold = std::unique_ptr<GdkPixbuf, Unref>;

// The reply, written in pieces of a size the pipe takes well rather than a
// row at a time, and rows that stay where they are until then taken from
// there without a copy.
class ReplyWriter {
public:
    explicit ReplyWriter(int fd) : fd(fd) { copied.reserve(kBatch); }
    // The bytes are copied: they may change once this returns.
    bool Put(const void* bytes, size_t n) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        while (n > 0) {
            if (copied.size() == copied.capacity() && !Flush()) return false;
            const size_t taken = std::min(n, copied.capacity() - copied.size());
            // Within the capacity reserved, so what is held stays where it is.
            const size_t at = copied.size();
            copied.insert(copied.end(), p, p + taken);
            if (!hold(copied.data() + at, taken)) return false;
            p += taken;
            n -= taken;
        }
        return true;
    }
    // The bytes are taken where they are: they must stay until the next Flush.
    bool PutStill(const void* bytes, size_t n) { return hold(bytes, n); }
    bool Flush() {
        size_t first = 0;
        while (first < pieces.size()) {
            const int count = int(std::min<size_t>(pieces.size() - first, IOV_MAX));
            const ssize_t wrote = ::writev(fd, &pieces[first], count);
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) return false;
            // Past what was written, partly into a piece perhaps.
            for (size_t left = size_t(wrote); left > 0;) {
                iovec& piece = pieces[first];
                const size_t passed = std::min(left, piece.iov_len);
                piece.iov_base = static_cast<unsigned char*>(piece.iov_base) + passed;
                piece.iov_len -= passed;
                left -= passed;
                if (piece.iov_len == 0) first++;
            }
        }
        pieces.clear();
        copied.clear();
        pending = 0;
        return true;
    }

private:
    // What one write gives the pipe at the most.
    static constexpr size_t kBatch = size_t(1) << 20;
    bool hold(const void* bytes, size_t n) {
        if (n == 0) return true;
        pieces.push_back(iovec{const_cast<void*>(bytes), n});
        pending += n;
        return pending < kBatch && pieces.size() < IOV_MAX ? true : Flush();
    }
    int fd;
    std::vector<unsigned char> copied;
    std::vector<iovec> pieces;
    size_t pending = 0;
};

bool replyWithout(int replyFd, PictureReplyResult result) {
    PictureReplyHead head;
    head.result = uint32_t(result);
    ReplyWriter out(replyFd);
    return out.Put(&head, sizeof head) && out.Flush();
}

// The picture as it is kept, a band of rows at a time: the decoded pixbuf
// itself, or its copy scaled down made band by band, which sets the very
// pixels one scaling of the whole would and holds only a band.
class KeptRows {
public:
    KeptRows(const GdkPixbuf* source, PixelSize kept) : source(source), kept(kept) {
        scaled = kept.width != gdk_pixbuf_get_width(source) || kept.height != gdk_pixbuf_get_height(source);
        if (scaled) {
            const int rows = std::clamp(int((size_t(1) << 20) / (size_t(kept.width) * 4)), 1, kept.height);
            band.reset(gdk_pixbuf_new(GDK_COLORSPACE_RGB, gdk_pixbuf_get_has_alpha(source), 8, kept.width, rows));
        }
    }
    bool Ok() const { return !scaled || band; }
    bool Scaled() const { return scaled; }
    int Channels() const { return gdk_pixbuf_get_n_channels(source); }
    // Row y's pixels; rows are asked for in order.
    const guint8* Row(int y) {
        if (!scaled) return gdk_pixbuf_read_pixels(source) + size_t(y) * size_t(gdk_pixbuf_get_rowstride(source));
        const int rows = gdk_pixbuf_get_height(band.get());
        if (bandFrom < 0 || y < bandFrom || y >= bandFrom + rows) {
            bandFrom = y - y % rows;
            const int w = gdk_pixbuf_get_width(source), h = gdk_pixbuf_get_height(source);
            gdk_pixbuf_scale(source, band.get(), 0, 0, kept.width, std::min(rows, kept.height - bandFrom), 0,
                             -double(bandFrom), double(kept.width) / w, double(kept.height) / h, GDK_INTERP_BILINEAR);
        }
        return gdk_pixbuf_read_pixels(band.get()) + size_t(y - bandFrom) * size_t(gdk_pixbuf_get_rowstride(band.get()));
    }

private:
    const GdkPixbuf* source;
    PixelSize kept;
    bool scaled = false;
    PixbufHold band;
    // The first row of the band, or -1 before the band is first made.
    int bandFrom = -1;
};

bool everyPixelOpaque(const GdkPixbuf* pixbuf) {
    if (!gdk_pixbuf_get_has_alpha(pixbuf)) return true;
    const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (pixels[size_t(y) * size_t(stride) + size_t(x) * size_t(channels) + 3] != 0xFF) return false;
    return true;
}

// Whether every pixel of the picture as kept is opaque. A scaled copy of an
// opaque picture is opaque; of another, it is looked at band by band.
bool keptOpaque(const GdkPixbuf* source, PixelSize kept) {
    if (everyPixelOpaque(source)) return true;
    if (kept.width == gdk_pixbuf_get_width(source) && kept.height == gdk_pixbuf_get_height(source)) return false;
    KeptRows rows(source, kept);
    if (!rows.Ok()) return false;
    for (int y = 0; y < kept.height; y++) {
        const guint8* row = rows.Row(y);
        for (int x = 0; x < kept.width; x++)
            if (row[x * 4 + 3] != 0xFF) return false;
    }
    return true;
}

// Ends the reply, whose head tells where the rows lie, and waits for the
// program to copy them and end the process; false when the head could not
// be written.
bool lendRows(int replyFd, PictureReplyHead head, const GdkPixbuf* pixbuf) {
    head.lentRows = reinterpret_cast<uintptr_t>(gdk_pixbuf_read_pixels(pixbuf));
    head.lentStride = uint32_t(gdk_pixbuf_get_rowstride(pixbuf));
    ReplyWriter out(replyFd);
    if (!out.Put(&head, sizeof head) || !out.Flush()) return false;
    ::close(replyFd);
    static int never = 0;
    for (;;) ::syscall(SYS_futex, &never, FUTEX_WAIT, 0, nullptr, nullptr, 0);
}

// The picture as kept, as the reply's colour plane and, unless every pixel
// is opaque, its alpha plane; or, when it may, its rows lent.
bool replyWith(int replyFd, const GdkPixbuf* pixbuf, PixelSize kept, bool mayLend) {
    const bool opaque = keptOpaque(pixbuf, kept);
    KeptRows rows(pixbuf, kept);
    if (!rows.Ok()) return replyWithout(replyFd, PictureReplyResult::TooLarge);
    PictureReplyHead head;
    head.result = uint32_t(PictureReplyResult::Decoded);
    head.width = uint32_t(kept.width);
    head.height = uint32_t(kept.height);
    head.planes = opaque ? 3 : 4;
    if (mayLend && opaque && !rows.Scaled() && rows.Channels() == 3) return lendRows(replyFd, head, pixbuf);
    ReplyWriter out(replyFd);
    if (!out.Put(&head, sizeof head)) return false;
    const int channels = rows.Channels();
    std::vector<unsigned char> line(size_t(kept.width) * 3);
    for (int y = 0; y < kept.height; y++) {
        const guint8* row = rows.Row(y);
        if (channels == 3) {
            // The pixbuf's own rows stay as they are; a band's change.
            if (!(rows.Scaled() ? out.Put(row, line.size()) : out.PutStill(row, line.size()))) return false;
            continue;
        }
        for (int x = 0; x < kept.width; x++) std::memcpy(&line[size_t(x) * 3], row + x * channels, 3);
        if (!out.Put(line.data(), line.size())) return false;
    }
    if (!opaque) {
        // Its own pass: the alpha plane follows the whole colour plane.
        KeptRows again(pixbuf, kept);
        if (!again.Ok()) return false;
        for (int y = 0; y < kept.height; y++) {
            const guint8* row = again.Row(y);
            for (int x = 0; x < kept.width; x++) line[size_t(x)] = row[x * channels + 3];
            if (!out.Put(line.data(), size_t(kept.width))) return false;
        }
    }
    return out.Flush();
}

// The decoded picture, whole, and the size it is kept at, or why there is none.
PictureReplyResult decode(int fd, uint64_t bytesLeft, int longest, int replyFd, PixbufHold& picture, PixelSize& kept) {
    uint64_t size = 0;
    if (!sizeOf(fd, size)) return PictureReplyResult::NotReadWhole;
    unsigned char head[8];
    size_t got = 0;
    while (got < sizeof head) {
        const ssize_t n = ReadSomeAt(fd, head + got, sizeof head - got, off_t(got));
        if (n < 0) return PictureReplyResult::NotReadWhole;
        if (n == 0) break;
        got += size_t(n);
    }
    std::string reason;
    if (got < sizeof head && !ReadReachedEnd(fd, off_t(size), got, reason)) return PictureReplyResult::NotReadWhole;
    Decision decision;
    decision.format = SniffPictureFormat(head, got);
    decision.bytesLeft = bytesLeft;
    decision.longest = longest;
    decision.replyFd = replyFd;
    const char* type = loaderType(decision.format);
    if (!type) return PictureReplyResult::NotAPicture;
    GError* error = nullptr;
    const LoaderHold loader(gdk_pixbuf_loader_new_with_type(type, &error));
    g_clear_error(&error);
    if (!loader) return PictureReplyResult::NotAPicture;
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(sizePrepared), &decision);
    g_signal_connect(loader.get(), "area-prepared", G_CALLBACK(areaPrepared), &decision);
    g_signal_connect(loader.get(), "area-updated", G_CALLBACK(areaUpdated), &decision);
    const Fed fed = feed(loader.get(), fd, size, decision);
    // Closed whatever happened, or the loader complains when it goes.
    const bool closed = gdk_pixbuf_loader_close(loader.get(), &error);
    g_clear_error(&error);
    if (fed == Fed::NotRead) return PictureReplyResult::NotReadWhole;
    if (decision.tooLarge) return PictureReplyResult::TooLarge;
    GdkPixbuf* pixbuf =
        fed == Fed::Whole && closed && wholeMade(decision) ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    if (!pixbuf || gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
        gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 ||
        gdk_pixbuf_get_n_channels(pixbuf) != (gdk_pixbuf_get_has_alpha(pixbuf) ? 4 : 3))
        return PictureReplyResult::NotAPicture;
    const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
    if (w <= 0 || h <= 0) return PictureReplyResult::NotAPicture;
    // Held to what was decided on, should the decoder have made another size.
    if (PictureImageBytes(uint64_t(w), uint64_t(h)) > bytesLeft) return PictureReplyResult::TooLarge;
    // A picture is never shown larger, so no more of it is kept.
    kept = ShrunkWithin(w, h, longest);
    picture.reset(GDK_PIXBUF(g_object_ref(pixbuf)));
    return PictureReplyResult::Decoded;
}

}  // namespace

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

void JpegEndWatch::Take(const unsigned char* bytes, size_t n) {
    const unsigned char* const end = bytes + n;
    while (bytes < end && !ended) {
        switch (at) {
            case At::Between: {
                const void* mark = std::memchr(bytes, 0xFF, size_t(end - bytes));
                if (!mark) return;
                bytes = static_cast<const unsigned char*>(mark) + 1;
                at = At::Mark;
                break;
            }
            case At::Mark: {
                const unsigned char code = *bytes++;
                if (code == 0xFF) break;
                ended = code == 0xD9;
                const bool bare = code == 0x00 || code == 0x01 || code == 0xD8 || (code >= 0xD0 && code <= 0xD7);
                at = bare ? At::Between : At::LengthHigh;
                break;
            }
            case At::LengthHigh:
                lengthHigh = *bytes++;
                at = At::LengthLow;
                break;
            case At::LengthLow: {
                const unsigned length = unsigned(lengthHigh) << 8 | *bytes++;
                skip = length >= 2 ? length - 2 : 0;
                at = At::Segment;
                break;
            }
            case At::Segment: {
                const size_t passed = size_t(std::min<uint64_t>(skip, uint64_t(end - bytes)));
                bytes += passed;
                skip -= passed;
                if (skip == 0) at = At::Between;
                break;
            }
        }
    }
}

bool DecodeAndReply(int fd, uint64_t bytesLeft, int longest, int replyFd, bool mayLend) {
    PixbufHold picture;
    PixelSize kept;
    const PictureReplyResult result = decode(fd, bytesLeft, longest, replyFd, picture, kept);
    if (result != PictureReplyResult::Decoded) return replyWithout(replyFd, result);
    return replyWith(replyFd, picture.get(), kept, mayLend);
}

namespace {

GLogWriterOutput dropMessage(GLogLevelFlags, const GLogField*, gsize, gpointer) { return G_LOG_WRITER_HANDLED; }

}  // namespace

void PreparePixbufLoaders() {
    // A loader's warnings would be written where nobody reads them, and
    // writing them looks up the time zone and the terminal, which a child
    // may not.
    g_log_set_writer_func(dropMessage, nullptr, nullptr);
    for (PictureFormat format : {PictureFormat::Bmp, PictureFormat::Jpeg, PictureFormat::Png, PictureFormat::Gif}) {
        GError* error = nullptr;
        if (GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(loaderType(format), &error)) {
            gdk_pixbuf_loader_close(loader, nullptr);
            g_object_unref(loader);
        }
        g_clear_error(&error);
    }
}

WarmUpPictures::WarmUpPictures() {
    for (const char* type : {"png", "jpeg", "bmp"}) {
        // Transparency where the format keeps it.
        const bool alpha = std::strcmp(type, "png") == 0;
        const PixbufHold pixels(gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, 8, 8));
        if (!pixels) continue;
        gdk_pixbuf_fill(pixels.get(), 0x3366CC80);
        gchar* bytes = nullptr;
        gsize size = 0;
        if (gdk_pixbuf_save_to_buffer(pixels.get(), &bytes, &size, type, nullptr, nullptr))
            encoded.emplace_back(bytes, size);
        g_free(bytes);
    }
}

void WarmUpPictures::DecodeEach(int replyFd) const {
    for (const std::string& picture : encoded) {
        const int fd = ::memfd_create("warm-up", MFD_CLOEXEC);
        if (fd < 0) return;
        if (::write(fd, picture.data(), picture.size()) == ssize_t(picture.size()))
            DecodeAndReply(fd, kPictureBudgetBytes, 4096, replyFd);
        ::close(fd);
    }
}
