// New, open and save of documents. The program keeps no document name: the
// title shows what was opened or saved last, and every save asks for a name.
// Paths stay in the file system's bytes until they are shown or logged.

#include "app/DocumentFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <wx/defs.h>

#include "app/FileTelling.h"
#include "app/MyFrame.h"
#include "base/Prompt.h"
#include "base/TextCodec.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"
#include "model/PictureFiles.h"
#include "script/StatementCut.h"

const char* const DocumentWildcard = "Plumtree files(*.qvf)|*.qvf";
const char* const DocumentDefaultName = "untitled.qvf";
const size_t DocumentReadLimit = 64 << 20;

namespace {

const char* const kTitle = "Plumtree - ";

}  // namespace

std::string SheetSeparator(int number) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "//Sheet %d;\r\n", number);
    return buf;
}

std::string WithDocumentExtension(const std::string& path) { return WithExtension(path, "qvf"); }

void MyFrame::OnNew(wxCommandEvent&) {
    if (!MakeSure(OnOpenMakeSure)) return;
    canvas->StopSlideShow();
    canvas->ClearConst();
    canvas->documentFolder.clear();
    canvas->documentDirectory.clear();
    canvas->documentRealDirectory.clear();
    Refresh(false);
    SetTitle(wxString(kTitle) + "untitled");
    canvas->WriteLogFile("OnNew:\n");
}

void MyFrame::OnOpen(wxCommandEvent&) {
    const std::string path = Prompts().ChooseFile(this, "Choose a file", DocumentWildcard, false, DocumentDefaultName);
    if (path.empty()) {
        Refresh(false);
        return;
    }
    const std::string shown = PathToModel(path);
    canvas->WriteLogFile("OnOpen : g_Path=" + shown + "\n");
    // Read before asking: a file that cannot be read costs the child nothing.
    std::string bytes, reason;
    bool unanswered = false;
    const FileRead read = ReadFileWaiting(path, DocumentReadLimit, bytes, reason, unanswered, true, ReadingFile);
    if (read != FileRead::Read) {
        canvas->WriteLogFile("OnOpen: " + reason + "\n");
        const char* text = FileNotRead;
        switch (read) {
            case FileRead::TooLarge: text = DocumentTooLarge; break;
            case FileRead::Unfinished: text = FileNotReadWhole; break;
            // A FIFO or a device is not opened, nor taken for a lesson.
            case FileRead::NotAFile: text = NotADrawing; break;
            default: break;
        }
        TellFileError(unanswered ? FolderUnansweredNotRead : text, NameToTell(shown));
        Refresh(false);
        return;
    }
    // A picture or any other file given the extension would open as an empty
    // drawing, which the next save would write over it.
    if (NoScriptIn(bytes)) {
        canvas->WriteLogFile("OnOpen: not a drawing\n");
        TellFileError(NotADrawing, NameToTell(shown));
        Refresh(false);
        return;
    }
    if (!MakeSure(OnOpenMakeSure)) {
        Refresh(false);
        return;
    }
    canvas->StopSlideShow();
    canvas->WriteLogFile("OnOpen: start\n");
    // The script ends at its first zero byte.
    bytes.resize(std::strlen(bytes.c_str()));
    canvas->scriptText = std::move(bytes);
    // Relative picture paths are the document's folder's.
    canvas->documentFolder = FolderOfPath(shown);
    canvas->documentDirectory = FolderOfPath(path);
    canvas->documentRealDirectory.clear();
    // After a syntax error what was read before it stays, to be worked on.
    canvas->const_src2cns(true, true);
    canvas->ResetAllName();
    SetTitle(wxString(kTitle) + PathToWx(NameOfPath(path)));
    canvas->WriteLogFile("OnOpen: end\n");
    Refresh(false);
}

void MyFrame::OnSave(wxCommandEvent&) { canvas->OnSave(); }

bool MyCanvas::OnSave() {
    std::string chosen = Prompts().ChooseFile(this, "Input a file name", DocumentWildcard, true, DocumentDefaultName);
    if (chosen.empty()) {
        Refresh(false);
        return false;
    }
    // The chooser confirmed the name typed, not the one written to.
    const std::string path = WithDocumentExtension(chosen);
    const std::string shown = PathToModel(path);
    std::string real;
    if (!MayReplace(path, &real)) {
        Refresh(false);
        return false;
    }
    WriteLogFile("OnSave: start\n");
    SyncSheet();
    // The writer names pictures relative to the folder written into.
    const std::string oldFolder = documentFolder;
    const std::string oldDirectory = documentDirectory;
    const std::string oldRealDirectory = documentRealDirectory;
    documentFolder = FolderOfPath(shown);
    documentDirectory = FolderOfPath(path);
    documentRealDirectory = real;
    std::string file;
    std::vector<std::string> unnamed;
    for (int i = 0; i < sheetCount; i++) {
        file += SheetSeparator(i);
        const std::string script = SetConstSrc(sheets[i].cnHead, &unnamed);
        file.append(script.c_str());
        WriteLogFile(script);
    }
    std::string reason;
    if (!WriteFileTelling(path, file, reason)) {
        documentFolder = oldFolder;
        documentDirectory = oldDirectory;
        documentRealDirectory = oldRealDirectory;
        WriteLogFile("OnSave: " + reason + "\n");
        Refresh(false);
        return false;
    }
    TellPicturesNotNamed(unnamed);
    if (frame) frame->ShowTitle(wxString(kTitle) + PathToWx(path));
    WriteLogFile("OnSave: end\n");
    Refresh(false);
    return true;
}
