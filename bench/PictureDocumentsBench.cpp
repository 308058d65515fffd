// Opening a document of many pictures the way the File menu does, end to
// end: the chooser and the question answered at once, every picture read
// from its file, and the figure ready. Two documents: 200 small pictures,
// each of its own (320 x 240, PNG and JPEG in turn), and 40 different
// 2000 x 1500 JPEGs, a camera's. It uses only what the program offered
// before its pictures were decoded apart, so that bench/compare-pictures.sh
// can run it against an earlier build, alternately with this one.

#include <benchmark/benchmark.h>
#include <wx/image.h>
#include <wx/wfstream.h>

#include <filesystem>
#include <string>

#include "app/CommandIds.h"
#include "app/FileTelling.h"
#include "app/MyFrame.h"
#include "bench/BenchCanvas.h"
#include "bench/BenchPrompter.h"
#include "model/MyCanvas.h"

namespace {

struct PictureDocument {
    const char* name;
    int count, width, height;
};

const PictureDocument kDocuments[] = {
    {"small-200", 200, 320, 240},
    {"large-40", 40, 2000, 1500},
};

// A picture of its own for each number: no two files alike.
wxImage pictureNumbered(int n, int width, int height) {
    wxImage image(width, height);
    unsigned char* p = image.GetData();
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++, p += 3) {
            p[0] = (unsigned char)(x * 255 / width + n * 37);
            p[1] = (unsigned char)(y * 255 / height + n * 11);
            p[2] = (unsigned char)((x ^ y) + n);
        }
    return image;
}

// The document and its pictures, written once into a folder of the working
// directory; the document's path, or "" when they could not be written.
std::string writeDocument(const PictureDocument& d) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::current_path() / d.name;
    const fs::path doc = folder / "pictures.qvf";
    if (fs::exists(doc)) return doc.string();
    std::error_code ec;
    fs::create_directories(folder, ec);
    wxPNGHandler png;
    wxJPEGHandler jpeg;
    std::string script = "//Sheet 0;\r\n";
    for (int i = 0; i < d.count; i++) {
        const bool asPng = d.width < 1000 && i % 2 == 0;
        const std::string name = "p" + std::to_string(i) + (asPng ? ".png" : ".jpg");
        wxImage image = pictureNumbered(i, d.width, d.height);
        wxFileOutputStream out((folder / name).string());
        if (!(asPng ? static_cast<wxImageHandler&>(png) : jpeg).SaveFile(&image, out, false)) return std::string();
        script += "image im" + std::to_string(i) + "=Image(" + name + "," + std::to_string(i % 20 * 40) + "," +
                  std::to_string(i / 20 * 30) + ",40,30);\r\n";
    }
    std::string reason;
    if (!ReplaceFileBytes(doc.string(), script, reason)) return std::string();
    return doc.string();
}

int picturesShown(MyCanvas* c) {
    int shown = 0;
    for (GImage* im = c->imHead; im; im = im->next) shown += im->loaded ? 1 : 0;
    return shown;
}

}  // namespace

static void BM_OpenPictureDocument(benchmark::State& state) {
    const PictureDocument& d = kDocuments[state.range(0)];
    state.SetLabel(d.name);
    // Made before the answers are installed: making it installs its own.
    MyCanvas* c = BenchCanvas();
    BenchPrompter prompts;
    prompts.quiet = true;
    prompts.answer = wxYES;
    prompts.file = writeDocument(d);
    if (prompts.file.empty()) {
        state.SkipWithError("the pictures could not be written");
        return;
    }
    ScopedPrompter answering(prompts);
    wxCommandEvent open(wxEVT_MENU, ToolkitId(CMD_OPEN));
    for (auto _ : state) BenchFrame()->ProcessWindowEvent(open);
    if (picturesShown(c) != d.count || prompts.messages) state.SkipWithError("the pictures were not all read");
    c->ClearConst();
}
BENCHMARK(BM_OpenPictureDocument)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
