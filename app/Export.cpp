// CSV export of the selected objects and BMP export of the figure. A file is
// written whole or not at all, and a failure is told, never passed off as
// saved; the extension is settled before the question about replacing.

#include <algorithm>

#include <wx/defs.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "app/CsvExport.h"
#include "app/FileTelling.h"
#include "app/MyFrame.h"
#include "base/Prompt.h"
#include "base/TextCodec.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"

namespace {

// Writes bytes to path, telling the user when that fails, and why.
void saveBytes(const std::string& path, const std::string& bytes) {
    std::string reason;
    WriteFileTelling(path, bytes, reason);
}

bool bmpBytes(const wxBitmap& picture, std::string& bytes) {
    wxMemoryOutputStream out;
    if (!picture.ConvertToImage().SaveFile(out, wxBITMAP_TYPE_BMP)) return false;
    bytes.resize(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return true;
}

}  // namespace

void MyFrame::OnSaveCsv(wxCommandEvent&) { canvas->OnSaveCsv(); }
void MyFrame::OnSaveBmp(wxCommandEvent&) { canvas->OnSaveBmp(); }

void MyCanvas::OnSaveCsv() {
    if (!MakeSure(OnSaveCsvMakeSure)) return;
    const std::string chosen =
        Prompts().ChooseFile(this, "Input a file name", "CSV files(*.csv)|*.csv", true, "untitled.csv");
    if (!chosen.empty()) {
        const std::string path = WithExtension(chosen, "csv");
        if (MayReplace(path)) saveBytes(path, SheetCsv(cnHead));
    }
    Refresh(false);
}

void MyCanvas::OnSaveBmp() {
    const std::string chosen =
        Prompts().ChooseFile(this, "Save an image file", "BMP files (*.bmp)|*.bmp", true, "untitled");
    if (!chosen.empty()) {
        const std::string path = WithExtension(chosen, "bmp");
        if (MayReplace(path)) {
            std::string bytes;
            if (bmpBytes(FigurePicture(), bytes))
                saveBytes(path, bytes);
            else
                TellFileError(FileNotWritten, NameToTell(PathToModel(path)));
        }
    }
    Refresh(false);
}

wxBitmap MyCanvas::FigurePicture() {
    wxBitmap picture(std::max(clientW, 1), std::max(clientH, 1));
    wxMemoryDC dc(picture);
    DrawBackGround(dc);
    OnDraw(dc);
    dc.SelectObject(wxNullBitmap);
    return picture;
}
