// Reading a picture file as a document or the picture tool reads it: the
// decoder started for it, the picture decoded there and handed back. The
// theme's frame in the six encodings a child's pictures come in, a camera's
// 4000 x 3000 JPEG, and the hostile files, each left out or kept.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <wx/image.h>
#include <wx/quantize.h>
#include <wx/wfstream.h>

#include <string>
#include <vector>

#include "model/PictureFiles.h"

namespace {

const std::string kData = PLUMTREE_TEST_DATA;

// The theme's frame written in each encoding, once, into the working directory.
const std::vector<std::string>& validPictures() {
    static const std::vector<std::string> names = [] {
        wxPNGHandler png;
        wxBMPHandler bmp;
        wxJPEGHandler jpeg;
        wxGIFHandler gif;
        wxImage frame;
        {
            wxFileInputStream in(kData + "/theme-frames/6001.png");
            png.LoadFile(&frame, in, false);
        }
        wxImage transparent = frame.Copy();
        transparent.InitAlpha();
        for (int y = 0; y < 60; y++)
            for (int x = 0; x < transparent.GetWidth(); x++) transparent.SetAlpha(x, y, (unsigned char)(y * 4));
        wxImage eightBit = frame.Copy();
        eightBit.SetOption(wxIMAGE_OPTION_BMP_FORMAT, wxBMP_8BPP);
        wxImage paletted;
        wxQuantize::Quantize(frame, paletted, 255, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE);
        wxImage camera(4000, 3000);
        for (int y = 0; y < 3000; y++)
            for (int x = 0; x < 4000; x++) camera.SetRGB(x, y, x * 255 / 4000, y * 255 / 3000, (x ^ y) & 255);
        struct Write {
            const char* name;
            wxImageHandler& handler;
            wxImage image;
        };
        const Write writes[] = {{"frame.png", png, frame},   {"transparent.png", png, transparent},
                                {"frame.bmp", bmp, frame},   {"eight-bit.bmp", bmp, eightBit},
                                {"frame.jpg", jpeg, frame},  {"frame.gif", gif, paletted},
                                {"camera.jpg", jpeg, camera}};
        // A picture that could not be written is named empty.
        std::vector<std::string> written;
        for (const Write& w : writes) {
            wxImage image = w.image;
            wxFileOutputStream out(w.name);
            written.push_back(w.handler.SaveFile(&image, out, false) ? w.name : "");
        }
        return written;
    }();
    return names;
}

const char* const kHostile[] = {
    "crash-gif-dgif-segv.gif",         "differential-jpeg-ff00-fake-frame.jpg",
    "memory-gif-frame-beyond-screen.gif", "memory-jpeg-progressive-23000.jpg",
    "answer-png-interlaced-cut.png",   "budget-ico-large-dib.ico",
};

}  // namespace

static void BM_ReadPicture(benchmark::State& state) {
    const std::vector<std::string>& names = validPictures();
    const std::string& name = names[size_t(state.range(0))];
    if (name.empty()) {
        state.SkipWithError("the picture could not be written");
        return;
    }
    state.SetLabel(name);
    // What the decoder's processes cost, counted as each is waited for: a
    // picture's child, with what it did as a spare; by the kernel's counts,
    // which a loaded machine changes far less than the time.
    rusage before{};
    ::getrusage(RUSAGE_CHILDREN, &before);
    for (auto _ : state) {
        wxImage image;
        if (LoadPictureFile(name, image) != PictureLoad::Loaded) state.SkipWithError("not read");
    }
    rusage after{};
    ::getrusage(RUSAGE_CHILDREN, &after);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    state.counters["child_faults"] =
        benchmark::Counter(double(after.ru_minflt - before.ru_minflt), benchmark::Counter::kAvgIterations);
    state.counters["child_cpu_ms"] = benchmark::Counter(
        1e3 * (seconds(after.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_utime) - seconds(before.ru_stime)),
        benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReadPicture)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

static void BM_ReadHostilePicture(benchmark::State& state) {
    const std::string name = kHostile[state.range(0)];
    state.SetLabel(name);
    for (auto _ : state) {
        wxImage image;
        benchmark::DoNotOptimize(LoadPictureFile(kData + "/hostile-pictures/" + name, image));
    }
}
BENCHMARK(BM_ReadHostilePicture)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
