/*
 * Runs file reads, writes and checks through WorkWithin, which can give up on a folder that does
 * not answer, and turns the outcomes into messages for the user. State that the work fills is held
 * by shared pointer and captured by value along with the arguments, so work that outlives its
 * caller still has valid memory. Callers look at how the wait ended before they use that state.
 * WriteFileTelling builds on WriteFileWaiting and picks the message from its result, while
 * MayReplace settles refusals first and asks about replacing last.
 */
#include "app/FileTelling.h"

#include <stdlib.h>

#include <memory>

#include <wx/defs.h>

#include "base/Prompt.h"
#include "base/TextCodec.h"
#include "model/FolderWork.h"
#include "model/Messages.h"

namespace {

// The folder's path without links, "." or "..", from which ".." climbs as
// the file system climbs it; "" when it cannot be had.
std::string realFolder(const std::string& folder) {
    // FolderOfPath gives "" for a bare name such as "a.txt", so the current folder is resolved
    // then. With a null buffer realpath allocates the result, which has to be freed here once it
    // is copied.
    char* real = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
    if (!real) return std::string();
    std::string path = real;
    ::free(real);
    return path;
}

std::string shownName(const std::string& path) { return NameToTell(PathToModel(path)); }

}  // namespace

void TellNotWritten(const std::string& path, WriteFailure kind, WriteRefusal refusal) {
    // Stays the text when neither the kind nor the refusal gives a closer reason.
    const char* text = FileNotWritten;
    switch (kind) {
        case WriteFailure::Full: text = FullNotWritten; break;
        case WriteFailure::FolderClosed: text = FolderClosedNotWritten; break;
        case WriteFailure::DeviceError: text = DeviceNotWritten; break;
        case WriteFailure::TooLarge: text = TooLargeNotWritten; break;
        case WriteFailure::OldNotRead: text = OldNotReadNotWritten; break;
        // The refusal counts only here: a kind that already names the cause wins over it.
        case WriteFailure::Other:
            switch (refusal) {
                case WriteRefusal::ReadOnly: text = ReadOnlyNotWritten; break;
                case WriteRefusal::Folder: text = FolderNotWritten; break;
                case WriteRefusal::NotAFile: text = NotAFileNotWritten; break;
                case WriteRefusal::None: break;
            }
            break;
    }
    TellFileError(text, shownName(path));
}

std::string FillName(const char* text, const std::string& name) {
    // '%' is never the second byte of a double-byte character.
    std::string message = text;
    // Only the first %s is replaced, and the inserted name is not searched again, so a file itself
    // called "%s" is shown as it is. A text without %s comes back unchanged.
    size_t at = message.find("%s");
    if (at != std::string::npos) message.replace(at, 2, name);
    return message;
}

void TellFileError(const char* text, const std::string& name) { Prompts().Message(FillName(text, name), "File error"); }

bool MakeSure(const std::string& question) {
    // Any answer other than Yes counts as a refusal.
    return Prompts().Ask(question, "Are you sure?", wxYES_NO | wxICON_INFORMATION) == wxYES;
}

bool MayReplace(const std::string& path, std::string* real) {
    struct Look {
        WriteRefusal refusal = WriteRefusal::None;
        bool taken = false;
        std::string real;
    };
    // A name that ends in a slash is a folder's, whatever is there.
    if (NamesFolder(path)) {
        TellNotWritten(path, WriteFailure::Other, WriteRefusal::Folder);
        return false;
    }
    const auto look = std::make_shared<Look>();
    // The work gets this flag and not the pointer, so if it runs on after the wait was given up it
    // cannot write into the caller's string.
    const bool wantReal = real != nullptr;
    const FolderWorkEnd end = WorkWithin(
        [look, path, wantReal](FileWaiter&) {
            look->refusal = RefusalOf(path);
            look->taken = PathTaken(path);
            if (wantReal) look->real = realFolder(FolderOfPath(path));
        },
        FolderWaitEnds(), SavingFile);
    if (end == FolderWorkEnd::Unanswered) {
        TellFileError(FolderUnansweredNotWritten, shownName(path));
        return false;
    }
    // Refused at once, without the question about replacing it.
    if (look->refusal != WriteRefusal::None) {
        TellNotWritten(path, WriteFailure::Other, look->refusal);
        return false;
    }
    // Set before the question, so it is filled even when the user then says No; after a refusal or
    // an unanswered wait it is left untouched.
    if (real) *real = look->real;
    return !look->taken || MakeSure(FillName(OverwriteMakeSure, shownName(path)));
}

FileWrite WriteFileWaiting(const std::string& path, const std::string& bytes, const std::string& shown,
                           const FileFound* expected) {
    const auto write = std::make_shared<FileWrite>();
    // A copy: the work may outlive the caller's.
    const std::shared_ptr<const FileFound> where = expected ? std::make_shared<FileFound>(*expected) : nullptr;
    const FolderWorkEnd end = WorkWithin(
        [write, path, bytes, where](FileWaiter& waiter) {
            write->written = ReplaceFileBytes(path, bytes, write->reason, write->kind, waiter, where.get());
            // Why a file was not written is looked at where it lies, here.
            if (!write->written && write->kind == WriteFailure::Other) write->refusal = RefusalOf(path);
        },
        FolderWaitEnds(), shown, FolderWorkKind::Writes);
    // Read only once the work has ended: given up, it may still run.
    FileWrite out = end == FolderWorkEnd::Done ? *write : FileWrite();
    out.end = end;
    // The result was not copied for this end, so success is set by hand, and the other fields keep
    // their defaults.
    if (end == FolderWorkEnd::Committed) out.written = true;
    if (end == FolderWorkEnd::Unanswered) out.reason = "the folder did not answer";
    return out;
}

bool WriteFileTelling(const std::string& path, const std::string& bytes, std::string& reason) {
    const FileWrite write = WriteFileWaiting(path, bytes, SavingFile);
    if (write.written) return true;
    // Set only on failure; after a successful write the caller's reason is unchanged.
    reason = write.reason;
    if (write.end == FolderWorkEnd::Unanswered)
        TellFileError(FolderUnansweredNotWritten, shownName(path));
    else
        TellNotWritten(path, write.kind, write.refusal);
    return false;
}

FileRead ReadFileWaiting(const std::string& path, size_t limit, std::string& bytes, std::string& reason,
                         bool& unanswered, bool whole, const std::string& shown, FileFound* found) {
    struct Read {
        FileRead read = FileRead::Failed;
        std::string bytes, reason;
        FileFound found;
    };
    const auto read = std::make_shared<Read>();
    const FolderWorkEnd end = WorkWithin(
        [read, path, limit, whole](FileWaiter& waiter) {
            // With a limit of 10 and a file of 25 bytes, the whole read ends as TooLarge, while
            // the other takes the first 10 bytes.
            read->read = whole ? ReadFileBytes(path, limit, read->bytes, read->reason, waiter, &read->found)
                               : ReadFileStart(path, limit, read->bytes, read->reason, waiter, &read->found);
        },
        FolderWaitEnds(), shown);
    unanswered = end == FolderWorkEnd::Unanswered;
    if (unanswered) {
        reason = "the folder did not answer";
        return FileRead::Failed;
    }
    reason = read->reason;
    if (found) *found = read->found;
    // Swapped in only after a full success, so on any failure the caller's bytes stay as they
    // were, though reason and found are already set.
    if (read->read == FileRead::Read) bytes.swap(read->bytes);
    return read->read;
}
