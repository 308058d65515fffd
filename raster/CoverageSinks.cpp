/*
 * Gathers the coverage of a polyline's overlapping segments per pixel, then blends each touched
 * pixel once. Begin must come first, since it sizes the cells and sets the number that marks older
 * cells as untouched. Pixel calls then fill the cells and list shared pixels, which Blend measures
 * again before it writes colour.
 */
#include "raster/CoverageSinks.h"

#include <algorithm>

#include "raster/PenCoverage.h"

void CoverageUnion::Begin(size_t size, int stride) {
    if (cells_.size() < size) {
        cells_.resize(size, 0);
        owner_.resize(size, 0);
    }
    // The number has 24 bits above the 8 of coverage. On reaching 2^24 the cells are zeroed and
    // counting restarts at 1, so that no old cell can pass for a current one; owner_ can stay
    // stale, as a first touch rewrites it.
    if (++number_ >= (1u << 24)) {
        std::fill(cells_.begin(), cells_.end(), 0);
        number_ = 1;
    }
    base_ = number_ << 8;
    stride_ = stride;
    touched_.clear();
    shared_.clear();
}

void CoverageUnion::markShared(uint32_t i) {
    if (owner_[i] & kShared) {
        Shared& m = shared_[owner_[i] & ~kShared];
        for (int k = 0; k < m.count; k++)
            if (m.segments[k] == segment_) return;
        if (m.count < 4) m.segments[m.count++] = segment_;
    } else if (owner_[i] != uint32_t(segment_)) {
        shared_.push_back({i, 2, {int(owner_[i]), segment_, 0, 0}});
        owner_[i] = kShared | uint32_t(shared_.size() - 1);
    }
}

void CoverageUnion::Blend(uint32_t* pixels, uint32_t colour, const double* xy, double h) {
    for (const Shared& m : shared_) {
        // A later segment may have covered the pixel fully since it was listed.
        if ((cells_[m.index] & 255) == 255) continue;
        double ends[16];
        // Segment 3, for example, takes xy[6] to xy[9], its two end points.
        for (int k = 0; k < m.count; k++)
            for (int j = 0; j < 4; j++) ends[4 * k + j] = xy[2 * m.segments[k] + j];
        const int x = int(m.index % uint32_t(stride_)), y = int(m.index / uint32_t(stride_));
        cells_[m.index] = base_ | uint32_t(CoverageLevel(CapsulesCoverage(x, y, ends, m.count, h)));
    }
    size_t k = 0;
#ifdef __SSE2__
    // Four at a time: the pixels are apart, each touched once.
    const __m128i colour16 = pixelmath::ColourLanes(colour);
    for (; k + 4 <= touched_.size(); k += 4) {
        const uint32_t* i = &touched_[k];
        const __m128i levels = _mm_and_si128(
            _mm_setr_epi32(int32_t(cells_[i[0]]), int32_t(cells_[i[1]]), int32_t(cells_[i[2]]), int32_t(cells_[i[3]])),
            _mm_set1_epi32(255));
        LerpFourAt(pixels + i[0], pixels + i[1], pixels + i[2], pixels + i[3], colour16, levels);
    }
#endif
    // The last one to three pixels, or all of them without SSE2.
    for (; k < touched_.size(); k++) {
        const uint32_t level = cells_[touched_[k]] & 255;
        uint32_t& d = pixels[touched_[k]];
        d = level == 255 ? colour : pixelmath::LerpPixel(colour, level, d);
    }
}

void CoverageUnion::Trim(size_t size) {
    // Swapping with a trimmed copy releases the memory, which resize would keep.
    if (cells_.capacity() > size) {
        std::vector<uint32_t>(cells_.begin(), cells_.begin() + std::ptrdiff_t(std::min(size, cells_.size())))
            .swap(cells_);
        std::vector<uint32_t>(owner_.begin(), owner_.begin() + std::ptrdiff_t(std::min(size, owner_.size())))
            .swap(owner_);
    }
    std::vector<uint32_t>().swap(touched_);
    std::vector<Shared>().swap(shared_);
}

size_t CoverageUnion::Bytes() const {
    return (cells_.capacity() + owner_.capacity() + touched_.capacity()) * sizeof(uint32_t) +
           shared_.capacity() * sizeof(Shared);
}
