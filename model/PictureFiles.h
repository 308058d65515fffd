#pragma once

#include <sys/types.h>
#include <wx/image.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/DecoderClient.h"
#include "model/PictureBudget.h"

class BusyWork;
class GImage;
class wxWindow;

// Picture files: the one way a picture element gets its picture, whether a
// document names it or the user chooses it. Paths are code page 932 like
// every text of the model; they become the file system's bytes only here.

// The chooser's filter.
extern const char* const PictureFileWildcard;

// A picture is never shown larger than this on either side: a document may
// ask for any size, and the scaled copy must still fit in memory.
constexpr int kMaxPictureSide = 4096;

// The picture files of one reading: each file is decoded at most once,
// whatever name it goes by, and a decoder that cannot be started is tried
// once. A file the machine lacked the means to read is tried again when
// named again. A file system that left a child unanswered is asked nothing
// more: known by where the child stood, followed through links, not by
// the names that led there.
class PictureFileCache {
public:
    struct Entry {
        PictureLoad result = PictureLoad::NotAPicture;
        wxImage image;
    };
    // The answer for the file (device, inode), if it was decoded before.
    const Entry* Find(dev_t device, ino_t inode) const;
    // The file a name was found to be, if a child opened it before.
    const OpenedFile* Opened(const std::string& name) const;
    // Whether the way to name passes, by its letters, the mount point of a
    // file system that left a child unanswered: no look at the name, nor at
    // the mount table. Only its folders before any "..", which no link can
    // lead elsewhere where they spell a real folder; a ".." may leave a
    // link's target, and what lies past it is the child's walk to tell.
    bool OnSilentShare(const std::string& name) const;
    // Whether the file system of device left a child unanswered.
    bool SilentDevice(dev_t device) const;
    // Marks as silent, from one reading of the mount table, the file system
    // of fileDevice when the child had found its file, else the one the
    // folder (absolute) lies on: every mount point of it.
    void MarkSilent(const std::string& folder, const dev_t* fileDevice);
    void Keep(dev_t device, ino_t inode, PictureLoad result, const wxImage& image);
    // Forgets the files decoded as image: a picture no picture of the
    // document holds is not held for a later mention, which decodes it
    // again, so the reading never holds more than its budget counts.
    void Forget(const wxImage& image);
    bool noDecoder = false;
    // The files the names were found to be, by name.
    std::map<std::string, OpenedFile> opened;
    // What the reading's pictures' children were told and showed, and the
    // file systems that left one unanswered, by mount point and device: the
    // reading's other pictures there are told so at once, since a share
    // that stopped answering answers none of them.
    ChildrenOfReading children;

private:
    std::map<std::pair<dev_t, ino_t>, Entry> entries;
};

// The pictures of one piece of work that were not shown, noted by why and
// told when it ends: a message for each reason, naming them.
class PicturesNotShown {
public:
    // name is how the child knows the picture: its path, or a line and a path.
    void Note(PictureLoad why, const std::string& name);
    // A file the document could not name (ChosenPicture::unnamable), name
    // as a message shows it (PathForMessage).
    void NoteUnnamable(const std::string& name) { unnamable.push_back(name); }
    void Tell() const;

private:
    std::vector<std::string> notFound, notPictures, tooLarge, tooSlow, unnamable;
    // Not read for want of what the machine had to give.
    std::vector<std::string> wanting;
    // On a file system that did not answer.
    std::vector<std::string> unanswered;
    // Whose reads ended before their files did.
    std::vector<std::string> notWhole;
    int stopped = 0;
    bool noDecoder = false;
};

// The size of a w x h picture shrunk as a whole, keeping its shape, until
// neither side is longer than longest; at least 1 x 1.
wxSize SizeWithin(int w, int h, int longest);

// Loads the file at path as a picture into image, decoded apart under
// limits (model/DecoderClient.h): the program makes no call on the file
// itself. image is left as it was unless the result is Loaded. Only a
// regular file is read: a FIFO, a device or a folder is Unreadable, and
// opening one never waits; a file the child had no descriptor or memory to
// open is NoResources. Decoding may take at
// most bytesLeft: a picture whose decoder says it needs more is not decoded
// (a JPEG is decoded at a fraction of its size instead, where that fits).
// The picture kept is never larger than a picture may be shown. With a
// cache, a file it holds is answered from there.
PictureLoad LoadPictureFile(const std::string& path, wxImage& image, uint64_t bytesLeft = kPictureBudgetBytes,
                            PictureFileCache* cache = nullptr);
// The same for the file at file, named in the file system's own bytes;
// keptAs, when given, is the name the file is best kept by: file without
// its "." and "..", where the child found that to name the same file, else
// file as it stands.
PictureLoad LoadPictureAt(const std::string& file, wxImage& image, uint64_t bytesLeft = kPictureBudgetBytes,
                          PictureFileCache* cache = nullptr, std::string* keptAs = nullptr);

// Tells the child, through the long work of reading pictures, that done of
// total are read.
void ShowPicturesRead(BusyWork& work, int done, int total);

// A picture file the child chose: its full path as the model keeps it, ""
// when the child cancelled, and in the file system's bytes. unnamable: its
// name, or a folder's on its path, holds characters a document cannot, so
// path names another file (marks stand in for them) and the file is not to
// be used.
struct ChosenPicture {
    std::string path;
    std::string file;
    bool unnamable = false;
};

// Asks for a picture file through the prompt layer, with caption shown as
// it stands, opening in folder with defaultName offered.
ChosenPicture ChoosePictureFile(wxWindow* parent, const std::string& caption,
                                const std::string& defaultName = std::string(),
                                const std::string& folder = std::string());

// The full path of a picture that a document in folder names by path;
// absolute paths stay as they are. The same in code page 932 and in the
// file system's bytes.
std::string ResolvePicturePath(const std::string& folder, const std::string& path);
// How a document in folder names the picture at fullPath: relative to the
// folder when the picture lies in it or below, otherwise in full. The same
// in both, as ResolvePicturePath. Folders are compared name by name.
std::string PicturePathInDocument(const std::string& folder, const std::string& fullPath);
// How a document in folder, a real path (no link, "." or ".." on it), names
// the file at file (in full) relative to it: up through ".." to the folder
// the two share, then down to the file. "" unless both are absolute.
std::string PictureNameClimbing(const std::string& folder, const std::string& file);
// file (the file system's bytes, in full) without the "." and ".." of its
// path, by its letters alone: through a symbolic link it may name another
// file, which only a look at the file system tells (LoadPictureAt).
std::string ShortestPictureFile(const std::string& file);

// Where a script is written, for the names of its pictures: the folder in
// the file system's bytes, the files no name could be written for, and, by
// the name written for each instead, the file it stands for.
struct PictureNaming {
    std::string directory;
    // The same folder's real path, from which ".." climbs; "" when unknown.
    std::string realDirectory;
    std::vector<std::string>* unnamed = nullptr;
    std::map<std::string, std::string>* kept = nullptr;
};

// How a document written into directory (the file system's bytes), whose
// real path is realDirectory ("" when unknown), names the picture im: by
// the relative name it was read by, where that names its file from there
// still; else, from its file, the first name that code page 932 holds of:
// down from the folder as named, down from its real path, in full, through
// "..". A file no document there could name keeps the name it was read by,
// and named is set false.
std::string PictureNameFrom(const std::string& directory, const std::string& realDirectory, const GImage& im,
                            bool* named);

// Tells the child which picture files, in the file system's bytes, a saved
// document could not name from its folder; nothing when there are none.
void TellPicturesNotNamed(const std::vector<std::string>& files);

// Sets the picture's size, at least 1 and at most kMaxPictureSide on each
// side, and makes its displayed bitmap from its picture at that size. When
// that bitmap would take more than bytesLeft, or its memory cannot be had,
// the picture stays as it was and the answer is false. A picture without
// its picture only takes the size.
bool SetPictureSize(GImage* im, int width, int height, uint64_t bytesLeft);
