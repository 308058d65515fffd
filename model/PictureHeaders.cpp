#include "model/PictureHeaders.h"

// Each format keeps its size at a fixed place or in the first block of its
// kind; JPEG and GIF are walked block by block, every walk bounded so that a
// broken file ends it.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The bytes at offset, exactly n of them or none.
bool bytesAt(const HeaderReader& read, uint64_t offset, unsigned char* buf, size_t n) {
    return read(offset, buf, n) == n;
}

uint32_t be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t le16(const unsigned char* p) { return uint32_t(p[1]) << 8 | p[0]; }
uint32_t be32(const unsigned char* p) { return be16(p) << 16 | be16(p + 2); }
uint32_t le32(const unsigned char* p) { return le16(p + 2) << 16 | le16(p); }

bool found(uint64_t width, uint64_t height, PictureDimensions* size) {
    if (width == 0 || height == 0) return false;
    *size = {width, height, 0};
    return true;
}

bool png(const HeaderReader& read, PictureDimensions* size) {
    unsigned char h[24];
    if (!bytesAt(read, 0, h, sizeof h) || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
    return found(be32(h + 16), be32(h + 20), size);
}

bool isFrameMarker(unsigned char m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

bool jpeg(const HeaderReader& read, PictureDimensions* size) {
    unsigned char m[4];
    if (!bytesAt(read, 0, m, 2) || m[0] != 0xFF || m[1] != 0xD8) return false;
    uint64_t pos = 2;
    for (int segments = 0; segments < 10000; segments++) {
        if (!bytesAt(read, pos, m, 2) || m[0] != 0xFF) return false;
        const unsigned char marker = m[1];
        if (marker == 0xFF) {  // fill byte
            pos++;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length follows
            pos += 2;
            continue;
        }
        // The image data begins, or the file ends, before any frame.
        if (marker == 0xDA || marker == 0xD9) return false;
        if (!bytesAt(read, pos + 2, m, 2) || be16(m) < 2) return false;
        if (isFrameMarker(marker)) {
            unsigned char f[5];
            if (!bytesAt(read, pos + 4, f, sizeof f)) return false;
            return found(be16(f + 3), be16(f + 1), size);
        }
        pos += 2 + be16(m);
    }
    return false;
}

// The toolkit decodes every frame of an animation, a byte a pixel, before it
// gives the first, so every frame counts.
bool gif(const HeaderReader& read, PictureDimensions* size) {
    unsigned char h[13];
    if (!bytesAt(read, 0, h, sizeof h) || std::memcmp(h, "GIF8", 4) != 0) return false;
    uint64_t width = le16(h + 6), height = le16(h + 8), frames = 0;
    uint64_t pos = 13;
    if (h[10] & 0x80) pos += 3u << ((h[10] & 7) + 1);
    long steps = 1000000;
    // Past the sub-blocks at p and the empty one that ends them.
    auto skipBlocks = [&](uint64_t& p) {
        unsigned char n = 0;
        while (steps-- > 0 && bytesAt(read, p, &n, 1)) {
            p += 1 + n;
            if (n == 0) return true;
        }
        return false;
    };
    bool first = true;
    while (steps-- > 0) {
        unsigned char b[10];
        // The end, or a file cut short: the decoder stops there too.
        if (!bytesAt(read, pos, b, 1) || b[0] == 0x3B) break;
        if (b[0] == 0x21) {  // an extension, its label, then its sub-blocks
            pos += 2;
            if (!skipBlocks(pos)) break;
            continue;
        }
        if (b[0] != 0x2C || !bytesAt(read, pos, b, sizeof b)) break;
        const uint64_t fw = le16(b + 5), fh = le16(b + 7);
        if (first) {
            // A frame may reach past the screen it is said to lie on.
            width = std::max<uint64_t>(width, le16(b + 1) + fw);
            height = std::max<uint64_t>(height, le16(b + 3) + fh);
            first = false;
        }
        frames += fw * fh;
        pos += sizeof b;
        if (b[9] & 0x80) pos += 3u << ((b[9] & 7) + 1);
        pos++;  // the code size
        if (!skipBlocks(pos)) break;
    }
    // Too long a file to walk: its frames are not known.
    if (steps <= 0 || !found(width, height, size)) return false;
    size->decoderBytes = frames;
    return true;
}

bool bmp(const HeaderReader& read, PictureDimensions* size) {
    unsigned char h[26];
    if (!bytesAt(read, 0, h, sizeof h) || h[0] != 'B' || h[1] != 'M') return false;
    if (le32(h + 14) == 12) return found(le16(h + 18), le16(h + 20), size);
    // The height is negative for rows stored top first.
    const int64_t w = int32_t(le32(h + 18)), ht = int32_t(le32(h + 22));
    return found(uint64_t(std::llabs(w)), uint64_t(std::llabs(ht)), size);
}

bool tiff(const HeaderReader& read, PictureDimensions* size) {
    unsigned char h[8];
    if (!bytesAt(read, 0, h, sizeof h)) return false;
    const bool little = h[0] == 'I' && h[1] == 'I';
    if (!little && !(h[0] == 'M' && h[1] == 'M')) return false;
    auto u16 = [little](const unsigned char* p) { return little ? le16(p) : be16(p); };
    auto u32 = [little](const unsigned char* p) { return little ? le32(p) : be32(p); };
    if (u16(h + 2) != 42) return false;
    const uint64_t ifd = u32(h + 4);
    unsigned char n[2];
    if (!bytesAt(read, ifd, n, 2)) return false;
    const uint32_t entries = std::min<uint32_t>(u16(n), 4096);
    uint64_t width = 0, height = 0;
    for (uint32_t i = 0; i < entries; i++) {
        unsigned char e[12];
        if (!bytesAt(read, ifd + 2 + 12 * uint64_t(i), e, sizeof e)) return false;
        const uint32_t tag = u16(e), kind = u16(e + 2);
        if (tag != 256 && tag != 257) continue;
        const uint64_t value = kind == 3 ? u16(e + 8) : kind == 4 ? u32(e + 8) : 0;
        (tag == 256 ? width : height) = value;
    }
    return found(width, height, size);
}

bool pnm(const HeaderReader& read, PictureDimensions* size) {
    std::string h(512, '\0');
    h.resize(read(0, h.data(), h.size()));
    if (h.size() < 2 || h[0] != 'P' || h[1] < '1' || h[1] > '6') return false;
    size_t pos = 2;
    uint64_t numbers[2] = {0, 0};
    for (uint64_t& number : numbers) {
        while (pos < h.size() && (std::isspace(static_cast<unsigned char>(h[pos])) || h[pos] == '#')) {
            if (h[pos] == '#')
                while (pos < h.size() && h[pos] != '\n') pos++;
            else
                pos++;
        }
        const size_t start = pos;
        while (pos < h.size() && std::isdigit(static_cast<unsigned char>(h[pos])) && number < (uint64_t(1) << 40))
            number = number * 10 + uint64_t(h[pos++] - '0');
        if (pos == start) return false;
    }
    return found(numbers[0], numbers[1], size);
}

bool pcx(const HeaderReader& read, PictureDimensions* size) {
    unsigned char h[12];
    if (!bytesAt(read, 0, h, sizeof h) || h[0] != 0x0A) return false;
    const uint32_t x0 = le16(h + 4), y0 = le16(h + 6), x1 = le16(h + 8), y1 = le16(h + 10);
    if (x1 < x0 || y1 < y0) return false;
    return found(x1 - x0 + 1, y1 - y0 + 1, size);
}

bool tga(const HeaderReader& read, PictureDimensions* size) {
    unsigned char h[18];
    if (!bytesAt(read, 0, h, sizeof h)) return false;
    return found(le16(h + 12), le16(h + 14), size);
}

bool iff(const HeaderReader& read, PictureDimensions* size) {
    unsigned char h[12];
    if (!bytesAt(read, 0, h, sizeof h) || std::memcmp(h, "FORM", 4) != 0) return false;
    uint64_t pos = 12;
    for (int chunks = 0; chunks < 64; chunks++) {
        unsigned char c[12];
        if (!bytesAt(read, pos, c, 8)) return false;
        if (std::memcmp(c, "BMHD", 4) == 0) {
            if (!bytesAt(read, pos + 8, c, 4)) return false;
            return found(be16(c), be16(c + 2), size);
        }
        const uint64_t length = be32(c + 4);
        pos += 8 + length + (length & 1);
    }
    return false;
}

}  // namespace

bool PictureSizeInHeader(wxBitmapType type, const HeaderReader& read, PictureDimensions* size) {
    switch (type) {
        case wxBITMAP_TYPE_PNG: return png(read, size);
        case wxBITMAP_TYPE_JPEG: return jpeg(read, size);
        case wxBITMAP_TYPE_GIF: return gif(read, size);
        case wxBITMAP_TYPE_BMP: return bmp(read, size);
        case wxBITMAP_TYPE_TIFF: return tiff(read, size);
        case wxBITMAP_TYPE_PNM: return pnm(read, size);
        case wxBITMAP_TYPE_PCX: return pcx(read, size);
        case wxBITMAP_TYPE_TGA: return tga(read, size);
        case wxBITMAP_TYPE_IFF: return iff(read, size);
        // Icons and cursors are at most 256 pixels a side; XPM is text, a
        // character or more for each pixel.
        default: return false;
    }
}
