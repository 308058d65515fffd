// The benchmarks build constructions through the canvas, which needs the
// toolkit and a display: start it as the program does, without a main loop.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <wx/app.h>
#include <wx/defs.h>
#include <wx/init.h>

#include "app/MyApp.h"
#include "app/MyFrame.h"
#include "base/Prompt.h"
#include "bench/BenchCanvas.h"
#include "bench/BenchPrompter.h"
#include "model/DecoderProcesses.h"
#include "model/ProgramStart.h"
#include "model/MyCanvas.h"

namespace {

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

MyFrame* frame = nullptr;

void reportAssert(const wxString& file, int line, const wxString&, const wxString& cond, const wxString& msg) {
    std::fprintf(stderr, "toolkit assertion at %s:%d: %s %s\n", static_cast<const char*>(file.utf8_str()), line,
                 static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(msg.utf8_str()));
}

// Questions are answered No, messages reported on standard error.
BenchPrompter reportingPrompter;

bool listingOnly(int argc, char** argv) {
    for (int i = 1; i < argc; i++)
        if (std::strncmp(argv[i], "--benchmark_list_tests", 22) == 0 && std::strstr(argv[i], "=false") == nullptr)
            return true;
    return false;
}

}  // namespace

MyCanvas* BenchCanvas() {
    if (!frame) {
        SetPrompter(&reportingPrompter);
        frame = CreateMainFrame();
        // No activity log while building thousands of steps.
        frame->canvas->logSwitch = false;
    }
    return frame->canvas;
}

MyFrame* BenchFrame() {
    BenchCanvas();
    return frame;
}

void PinStartView(MyCanvas* c) {
    c->scale = 0.01;
    c->snapRadius = 0.1;
    c->snapRadius2 = 0.01;
    c->layoutW = 950;
    c->layoutH = 600;
    c->ApplyClientSize(950, 600);
}

int main(int argc, char** argv) {
    bool listOnly = listingOnly(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (listOnly) {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }

    // The canvas reads its preferences from and logs into the working
    // directory: keep both out of the caller's.
    std::error_code ec;
    std::filesystem::path oldDir = std::filesystem::current_path(ec);
    char tmpl[] = "/tmp/plumtree-bench-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (dir) std::filesystem::current_path(dir, ec);

    auto leaveDir = [&] {
        if (!dir) return;
        std::filesystem::current_path(oldDir, ec);
        std::filesystem::remove_all(dir, ec);
    };

    // The program's start, before the toolkit's.
    SetProgramStart();
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display? run under xvfb-run -a)\n");
        leaveDir();
        return 1;
    }
    wxTheApp->CallOnInit();
    wxSetAssertHandler(reportAssert);
    SetPictureDecoder(PLUMTREE_DECODER);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (frame) {
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    wxEntryCleanup();
    leaveDir();
    return 0;
}
