// The picture maker: draws every picture of the program and writes them as
// PNG bytes into pictures/PictureData.cpp. Run it through the build target
// `pictures` (it needs a display for the toolkit, so the target wraps it in
// xvfb-run). With --sheets DIR it also writes each picture as a PNG file
// into DIR, for looking at.

#include <wx/app.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Draw.h"

namespace {

const char* kindName(pictures::Kind k) {
    switch (k) {
    case pictures::Kind::Strip: return "Kind::Strip";
    case pictures::Kind::StripMask: return "Kind::StripMask";
    case pictures::Kind::Tile: return "Kind::Tile";
    case pictures::Kind::Panel: return "Kind::Panel";
    case pictures::Kind::Tool: return "Kind::Tool";
    case pictures::Kind::Icon: return "Kind::Icon";
    }
    return "";
}

std::string pngBytes(wxImage image, bool alpha) {
    if (!alpha && image.HasAlpha()) image.ClearAlpha();
    image.SetOption(wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, 9);
    image.SetOption(wxIMAGE_OPTION_PNG_FORMAT, alpha ? wxPNG_TYPE_COLOUR : wxPNG_TYPE_PALETTE);
    wxMemoryOutputStream stream;
    image.SaveFile(stream, wxBITMAP_TYPE_PNG);
    std::string bytes(stream.GetLength(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

bool hasAlpha(pictures::Kind k) { return k == pictures::Kind::Tool || k == pictures::Kind::Icon; }

bool writeSource(const std::vector<maker::Made>& made, const std::string& path) {
    std::ostringstream s;
    s << "// Written by pictures/maker (the build target `pictures`); not edited by hand.\n\n"
         "#include \"pictures/PictureTable.h\"\n\nnamespace pictures {\n\nnamespace {\n\n";
    size_t total = 0;
    for (const auto& m : made) {
        std::string png = pngBytes(m.image, hasAlpha(m.kind));
        total += png.size();
        s << "const unsigned char " << m.name << "[] = {";
        for (size_t i = 0; i < png.size(); i++) {
            if (i % 32 == 0) s << "\n";
            s << int((unsigned char)png[i]) << ',';
        }
        s << "\n};\n\n";
    }
    s << "}  // namespace\n\nconst Entry kEntries[] = {\n";
    for (const auto& m : made)
        s << "    {{\"" << m.name << "\", " << m.image.GetWidth() << ", " << m.image.GetHeight() << ", " << m.frames
          << ", " << kindName(m.kind) << "}, " << m.name << ", sizeof " << m.name << "},\n";
    s << "};\n\nconst std::size_t kEntryCount = sizeof kEntries / sizeof kEntries[0];\n\n}  // namespace pictures\n";
    std::ofstream f(path, std::ios::binary);
    f << s.str();
    std::fprintf(stderr, "%zu pictures, %zu PNG bytes\n", made.size(), total);
    return bool(f);
}

}  // namespace

int main(int argc, char** argv) {
    std::string outPath, sheets;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--sheets") == 0 && i + 1 < argc)
            sheets = argv[++i];
        else
            outPath = argv[i];
    }
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "picture maker: cannot start the toolkit (no display?)\n");
        return 1;
    }
    // It writes PNG and reads nothing.
    wxImage::AddHandler(new wxPNGHandler);
    // A toolkit assertion is a fault of the maker: report it and fail, never wait on a dialog.
    static bool asserted = false;
    wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond, const wxString& msg) {
        std::fprintf(stderr, "%s:%d: %s %s\n", file.utf8_str().data(), line, cond.utf8_str().data(),
                     msg.utf8_str().data());
        asserted = true;
    });
    std::vector<maker::Made> made;
    maker::makePoints(made);
    maker::makeTiles(made);
    maker::makePanel(made);
    maker::makeTools(made);
    // Palettes keep the compiled-in bytes small.
    for (auto& m : made)
        if (!hasAlpha(m.kind)) m.image = maker::limitColours(m.image, 255);
    bool ok = true;
    if (!sheets.empty())
        for (const auto& m : made) m.image.SaveFile(sheets + "/" + m.name + ".png", wxBITMAP_TYPE_PNG);
    if (!outPath.empty()) ok = writeSource(made, outPath);
    wxEntryCleanup();
    return ok && !asserted ? 0 : 1;
}
