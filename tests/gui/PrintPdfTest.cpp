#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include "app/Printout.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"
#include "support/Files.h"
#include "support/PrintPage.h"

// The toolkit brings cairo's library but not its headers: the few calls that
// make a PDF surface, from cairo's public interface.
extern "C" {
struct _cairo;
struct _cairo_surface;
_cairo_surface* cairo_pdf_surface_create(const char* filename, double widthPoints, double heightPoints);
_cairo* cairo_create(_cairo_surface* target);
void cairo_destroy(_cairo* cr);
void cairo_surface_finish(_cairo_surface* surface);
void cairo_surface_destroy(_cairo_surface* surface);
}

namespace {

// A graphics-context DC on a page of a known size, as the printing DC is; a
// context made from a cairo drawing knows no size of its own.
class PageImpl : public wxGCDCImpl {
public:
    PageImpl(wxDC* owner, wxGraphicsContext* context, int w, int h) : wxGCDCImpl(owner, context), w_(w), h_(h) {}
    void DoGetSize(int* w, int* h) const override {
        if (w) *w = w_;
        if (h) *h = h_;
    }

private:
    int w_, h_;
};

class PageDC : public wxDC {
public:
    PageDC(wxGraphicsContext* context, int w, int h) : wxDC(new PageImpl(this, context, w, h)) {}
};

// What a command prints on its standard output.
std::string Output(const std::string& command) {
    std::string text;
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(command.c_str(), "r"), pclose);
    if (!p) return text;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p.get())) > 0;) text.append(buf, n);
    return text;
}

// The text of a PDF as pdftotext reads it, in UTF-8.
std::string PdfText(const std::string& pdf) { return Output("pdftotext -enc UTF-8 " + pdf + " -"); }

// The raster pictures of a PDF as pdfimages lists them, one a line under a
// heading of two lines.
std::string PdfPictures(const std::string& pdf) { return Output("pdfimages -list " + pdf); }

// Prints the canvas's figure on one A4 page of a PDF at path; with
// PLUMTREE_SHOTS set the page is kept there too, to be looked at.
bool PrintToPdf(MyCanvas* canvas, const std::string& path) {
    bool ok = false;
    _cairo_surface* surface = cairo_pdf_surface_create(path.c_str(), 595, 842);  // A4 in points
    _cairo* cr = cairo_create(surface);
    {
        wxGraphicsContext* context = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
        if (context) {
            PageDC page(context, 595, 842);
            MyPrintout printout("My printout", canvas);
            ok = PrintOnePage(printout, page);
        }
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    if (const char* dir = std::getenv("PLUMTREE_SHOTS")) PutFile(std::string(dir) + "/" + path, FileText(path));
    return ok;
}

using PrintPdf = CanvasFixture;

}  // namespace

// Japanese text reaches the printed page: the toolkit's GTK printing draws
// through cairo, whose PDF pages carry it as text.
TEST_F(PrintPdf, JapaneseTextPrintsOnACairoPage) {
    GPoint* a = figures::FreePoint(canvas, -2, -1, "A");
    GPoint* b = figures::FreePoint(canvas, 2, -1, "B");
    GPoint* c = figures::FreePoint(canvas, 0, 2, "C");
    figures::Join(canvas, a, b, "a");
    figures::Join(canvas, b, c, "b");
    figures::Join(canvas, c, a, "c");
    GText* t = canvas->NewText("\x8E\x4F\x8Ap\x8C`");  // 三角形
    t->x = 400;
    t->y = 80;
    t->fontSize = 24;
    canvas->AssignText(t);
    GConst* s = canvas->NewConst(CONST_TEXT);
    s->TextOutput = t;

    const std::string pdf = "triangle.pdf";
    ASSERT_TRUE(PrintToPdf(canvas, pdf));

    const std::string text = PdfText(pdf);
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) read nothing";
    EXPECT_NE(text.find("三角形"), std::string::npos) << text;
    EXPECT_NE(text.find("PAGE 1"), std::string::npos) << text;
    EXPECT_EQ(FileText(pdf).compare(0, 5, "%PDF-"), 0);
}

// Plain points print as shapes and their names as text, sharp on paper and
// found in the PDF, while the screen's frame still copies discs and names
// from their kept pictures and looks the same after a page was printed.
TEST_F(PrintPdf, PointsPrintAsShapesAndTextAndTheScreenKeepsItsPictures) {
    canvas->SetTheme(THM_LUMEN, true);  // plain discs, on the screen as on the page
    figures::FreePoint(canvas, -2, 0, "Pq");
    figures::FreePoint(canvas, 2, 1, "Wz7");
    figures::FreePoint(canvas, 0, -2, "\x92\xb8\x93_");  // 頂点

    const std::string pdf = "names.pdf";
    ASSERT_TRUE(PrintToPdf(canvas, pdf));
    const std::string text = PdfText(pdf);
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) read nothing";
    for (const char* name : {"Pq", "Wz7", "頂点"}) EXPECT_NE(text.find(name), std::string::npos) << name << " in " << text;
    const std::string pictures = PdfPictures(pdf);
    ASSERT_NE(pictures.find("page"), std::string::npos) << "pdfimages (poppler-utils) listed nothing";
    EXPECT_EQ(CountOf(pictures, "\n"), 2) << pictures;
    EXPECT_EQ(canvas->labelFonts.StampCount(), 0);
    EXPECT_EQ(canvas->discStamps.Count(), 0);

    const wxImage before = canvas->FigurePicture().ConvertToImage();
    EXPECT_EQ(canvas->labelFonts.StampCount(), 3);
    EXPECT_EQ(canvas->discStamps.Count(), 1);
    ASSERT_TRUE(PrintToPdf(canvas, pdf));
    const wxImage after = canvas->FigurePicture().ConvertToImage();
    if (const char* dir = std::getenv("PLUMTREE_SHOTS")) after.SaveFile(wxString(dir) + "/names-screen.png");
    ASSERT_EQ(after.GetSize(), before.GetSize());
    EXPECT_EQ(std::memcmp(after.GetData(), before.GetData(), size_t(after.GetWidth()) * after.GetHeight() * 3), 0);
}
