#include "model/PictureFiles.h"

// A document outlives the folder it was read from and the working directory
// it was read in, so the element keeps the picture's full path and the
// writer decides, for the folder it writes into, how to name it.

#include <wx/bitmap.h>
#include <wx/filefn.h>
#include <wx/strconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>
#include <optional>
#include <set>

#include "base/Prompt.h"
#include "base/TextCodec.h"
#include "base/WorkingFolder.h"
#include "model/DecoderClient.h"
#include "model/DecoderProcesses.h"
#include "model/Messages.h"
#include "model/FileSystems.h"
#include "model/MyCanvas.h"
#include "pictureio/DecoderProtocol.h"
#include "pictureio/PictureFormat.h"

const char* const PictureFileWildcard = "image files|*.bmp;*.jpg;*.png;*.gif";

namespace {

// The folder without the slashes that end it; "/" stays.
std::string trimFolder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The names between the slashes of path, without the empty ones and ".":
// "/a//b/./c/" is the folder "/a/b/c". '/' is never the second byte of a
// double-byte character.
std::vector<std::string> namesOnPath(const std::string& path) {
    std::vector<std::string> names;
    size_t from = 0;
    while (from <= path.size()) {
        size_t end = path.find('/', from);
        if (end == std::string::npos) end = path.size();
        if (end > from && path.compare(from, end - from, ".") != 0) names.push_back(path.substr(from, end - from));
        from = end + 1;
    }
    return names;
}

// The names from first on, joined by slashes.
std::string joinedFrom(const std::vector<std::string>& names, size_t first) {
    std::string path;
    for (size_t i = first; i < names.size(); i++) path += (path.empty() ? "" : "/") + names[i];
    return path;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// The name of the file at fullPath down from folder, compared name by name;
// "" when it does not lie in the folder or below.
std::string nameDownFrom(const std::string& folder, const std::string& fullPath) {
    if (folder.empty() || isAbsolute(folder) != isAbsolute(fullPath)) return std::string();
    const std::vector<std::string> f = namesOnPath(folder), p = namesOnPath(fullPath);
    if (p.size() <= f.size() || !std::equal(f.begin(), f.end(), p.begin())) return std::string();
    return joinedFrom(p, f.size());
}

}  // namespace

wxSize SizeWithin(int w, int h, int longest) {
    const PixelSize size = ShrunkWithin(w, h, longest);
    return {size.width, size.height};
}

namespace {

// Decodes the picture of the file at name, in the file system's bytes.
PictureLoad decodeFile(const std::string& name, const std::string& shortest, wxImage& image, uint64_t bytesLeft,
                       const OnOpened& onOpened, ChildrenOfReading* reading) {
    DecodedPicture decoded;
    const PictureLoad result =
        DecodePictureApart(name, shortest, bytesLeft, kMaxPictureSide, &decoded, onOpened, reading);
    if (result != PictureLoad::Loaded || !decoded.rgb) return result;
    // The image takes the planes over as they are.
    wxImage loaded(decoded.width, decoded.height, decoded.rgb.release(), decoded.alpha.release());
    if (!loaded.IsOk() || PictureImageBytes(loaded) > bytesLeft) return PictureLoad::TooLarge;
    image = loaded;
    return PictureLoad::Loaded;
}

// name made whole from the working folder, without its "." and "..": where
// it lies by its letters alone.
std::string wholeByLetters(const std::string& name) { return ShortestPictureFile(InWorkingFolder(name)); }

// The way name, made whole from the working folder, goes up to its first
// "..": "" when the working folder cannot be told.
std::string wayBeforeClimbing(const std::string& name) {
    const std::string whole = InWorkingFolder(name);
    if (!isAbsolute(whole)) return std::string();
    std::string way;
    for (const std::string& part : namesOnPath(whole)) {
        if (part == "..") break;
        way += "/" + part;
    }
    return way.empty() ? "/" : way;
}

}  // namespace

const PictureFileCache::Entry* PictureFileCache::Find(dev_t device, ino_t inode) const {
    const auto found = entries.find({device, inode});
    return found == entries.end() ? nullptr : &found->second;
}

void PictureFileCache::Keep(dev_t device, ino_t inode, PictureLoad result, const wxImage& image) {
    entries[{device, inode}] = Entry{result, image};
}

void PictureFileCache::Forget(const wxImage& image) {
    const void* data = image.GetRefData();
    if (!data) return;
    for (auto e = entries.begin(); e != entries.end();)
        e = e->second.image.GetRefData() == data ? entries.erase(e) : std::next(e);
}

const OpenedFile* PictureFileCache::Opened(const std::string& name) const {
    const auto found = opened.find(name);
    return found == opened.end() ? nullptr : &found->second;
}

bool PictureFileCache::OnSilentShare(const std::string& name) const {
    const std::vector<std::string>& points = children.silentPoints;
    if (points.empty()) return false;
    const std::string way = wayBeforeClimbing(name);
    return std::any_of(points.begin(), points.end(), [&](const std::string& point) { return LiesUnder(way, point); });
}

bool PictureFileCache::SilentDevice(dev_t device) const {
    const std::vector<dev_t>& devices = children.silentDevices;
    return std::find(devices.begin(), devices.end(), device) != devices.end();
}

void PictureFileCache::MarkSilent(const std::string& folder, const dev_t* fileDevice) {
    const std::vector<Mount> mounts = MountsIn(ReadMountTable());
    std::vector<std::string>& points = children.silentPoints;
    std::set<dev_t> marked;
    if (fileDevice)
        marked.insert(*fileDevice);
    else if (const Mount* holding = MountHolding(mounts, folder))
        marked.insert(holding->device);
    else if (!folder.empty() && folder[0] == '/')
        // No table to tell by: the folder itself is known silent.
        points.push_back(folder);
    // A file system mounted at several points is silent at each, and by its
    // device at those a request leaves out.
    for (const Mount& mount : mounts)
        if (marked.count(mount.device) && std::find(points.begin(), points.end(), mount.point) == points.end())
            points.push_back(mount.point);
    for (const dev_t device : marked)
        if (!SilentDevice(device)) children.silentDevices.push_back(device);
}

PictureLoad LoadPictureFile(const std::string& path, wxImage& image, uint64_t bytesLeft, PictureFileCache* cache) {
    if (path.empty()) return PictureLoad::Unreadable;
    return LoadPictureAt(PathFromModel(path), image, bytesLeft, cache);
}

PictureLoad LoadPictureAt(const std::string& name, wxImage& image, uint64_t bytesLeft, PictureFileCache* cache,
                          std::string* keptAs) {
    if (keptAs) *keptAs = name;
    if (name.empty()) return PictureLoad::Unreadable;
    std::string shortest = ShortestPictureFile(name);
    if (shortest == name) shortest.clear();
    const auto keep = [&](const OpenedFile& file) {
        if (keptAs && file.sameShortest && !shortest.empty()) *keptAs = shortest;
    };
    // What the reading knows already answers without asking any process,
    // before a decoder that could not start: the file a name found before,
    // and the file systems that stopped answering, told by their mount
    // points.
    if (cache) {
        cache->children.stalled = false;
        if (const OpenedFile* before = cache->Opened(name)) {
            keep(*before);
            if (const PictureFileCache::Entry* known = cache->Find(before->device, before->inode)) {
                if (known->result == PictureLoad::Loaded) image = known->image;
                return known->result;
            }
            if (cache->SilentDevice(before->device)) return PictureLoad::Unanswered;
        }
        if (cache->OnSilentShare(name)) return PictureLoad::Unanswered;
        if (cache->noDecoder) return PictureLoad::NoDecoder;
    }
    std::optional<OpenedFile> found;
    const PictureFileCache::Entry* known = nullptr;
    const OnOpened onOpened = [&](const OpenedFile& file) -> std::optional<PictureLoad> {
        found = file;
        if (!cache) return std::nullopt;
        cache->opened[name] = file;
        if ((known = cache->Find(file.device, file.inode))) return known->result;
        if (cache->SilentDevice(file.device)) return PictureLoad::Unanswered;
        return std::nullopt;
    };
    wxImage decoded;
    const PictureLoad result =
        decodeFile(name, shortest, decoded, bytesLeft, onOpened, cache ? &cache->children : nullptr);
    if (found) keep(*found);
    if (known) {
        decoded = known->image;
    } else if (cache) {
        // A reading stopped decoded nothing to remember, nor did one that
        // lacked what the machine may give the next time the file is named.
        if (found && result != PictureLoad::Cancelled && result != PictureLoad::NoResources &&
            result != PictureLoad::Unanswered)
            cache->Keep(found->device, found->inode, result, decoded);
        if (result == PictureLoad::NoDecoder) cache->noDecoder = true;
        // Held reading the file it found; else where it last looked, or,
        // having told no look, where the name lies. Once the file is found,
        // the last look may be the shortened name's, which leads elsewhere.
        const ChildrenOfReading& children = cache->children;
        if (result == PictureLoad::Unanswered && children.stalled)
            cache->MarkSilent(children.lastFolder.empty() ? wholeByLetters(name) : children.lastFolder,
                              found ? &found->device : nullptr);
    }
    if (result == PictureLoad::Loaded) image = decoded;
    return result;
}

void PicturesNotShown::Note(PictureLoad why, const std::string& name) {
    switch (why) {
        case PictureLoad::Loaded:
            return;
        case PictureLoad::TooLarge:
            tooLarge.push_back(name);
            return;
        case PictureLoad::TooSlow:
            tooSlow.push_back(name);
            return;
        case PictureLoad::NoDecoder:
            noDecoder = true;
            return;
        case PictureLoad::Cancelled:
            stopped++;
            return;
        case PictureLoad::Unreadable:
            notFound.push_back(name);
            return;
        case PictureLoad::NotAPicture:
            notPictures.push_back(name);
            return;
        case PictureLoad::NoResources:
            wanting.push_back(name);
            return;
        case PictureLoad::Unanswered:
            unanswered.push_back(name);
            return;
        case PictureLoad::NotReadWhole:
            notWhole.push_back(name);
            return;
    }
}

void PicturesNotShown::Tell() const {
    if (noDecoder) {
        const std::string where = PictureDecoderPath();
        Prompts().Message(MessageWithList(DecoderNotStarted, {where.empty() ? DecoderNotFound : where}), "Image");
    }
    if (stopped > 0) {
        char text[256];
        std::snprintf(text, sizeof text, PicturesStopped, stopped);
        Prompts().Message(text, "Image");
    }
    if (!notFound.empty()) Prompts().Message(MessageWithList(PicturesNotFound, notFound), "Image");
    if (!notPictures.empty()) Prompts().Message(MessageWithList(PicturesNotPictures, notPictures), "Image");
    if (!notWhole.empty()) Prompts().Message(MessageWithList(PicturesNotReadWhole, notWhole), "Image");
    if (!wanting.empty()) Prompts().Message(MessageWithList(PicturesWantResources, wanting), "Image");
    if (!unanswered.empty()) Prompts().Message(MessageWithList(PicturesUnanswered, unanswered), "Image");
    if (!tooSlow.empty()) Prompts().Message(MessageWithList(PicturesTooSlow, tooSlow), "Image");
    if (!unnamable.empty()) Prompts().Message(MessageWithList(PicturesNameUnwritable, unnamable), "Image");
    if (!tooLarge.empty()) Prompts().Message(MessageWithList(PicturesTooLarge, tooLarge), "Image");
}

void TellPicturesNotNamed(const std::vector<std::string>& files) {
    if (files.empty()) return;
    std::vector<std::string> names;
    for (const std::string& file : files) names.push_back(PathForMessage(file));
    Prompts().Message(MessageWithList(PicturesNameUnwritableSaved, names), "Image");
}

void ShowPicturesRead(BusyWork& work, int done, int total) {
    char text[128];
    std::snprintf(text, sizeof text, ReadingPictures, done, total);
    work.Show(done, text);
}

ChosenPicture ChoosePictureFile(wxWindow* parent, const std::string& caption, const std::string& defaultName,
                                const std::string& folder) {
    const std::string chosen = Prompts().ChooseFile(parent, caption, PictureFileWildcard, false, defaultName, folder);
    return {PathToModel(chosen), chosen, !PathFitsModel(chosen)};
}

std::string ResolvePicturePath(const std::string& folder, const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    std::string f = trimFolder(folder);
    if (f.empty()) return path;
    return f == "/" ? f + path : f + "/" + path;
}

std::string PicturePathInDocument(const std::string& folder, const std::string& fullPath) {
    const std::string down = nameDownFrom(folder, fullPath);
    return down.empty() ? fullPath : down;
}

std::string PictureNameClimbing(const std::string& folder, const std::string& file) {
    if (!isAbsolute(folder) || !isAbsolute(file)) return std::string();
    const std::vector<std::string> f = namesOnPath(folder), p = namesOnPath(file);
    // Each name climbed is one folder up: a real path holds no "..".
    if (std::find(f.begin(), f.end(), "..") != f.end()) return std::string();
    size_t shared = 0;
    while (shared < f.size() && shared + 1 < p.size() && f[shared] == p[shared]) shared++;
    std::string name;
    for (size_t up = shared; up < f.size(); up++) name += "../";
    return name + joinedFrom(p, shared);
}

std::string ShortestPictureFile(const std::string& file) {
    if (file.empty() || file[0] != '/') return file;
    std::vector<std::string> parts;
    size_t from = 1;
    while (from <= file.size()) {
        size_t end = file.find('/', from);
        if (end == std::string::npos) end = file.size();
        const std::string part = file.substr(from, end - from);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        from = end + 1;
    }
    std::string shortest;
    for (const std::string& part : parts) shortest += "/" + part;
    return shortest.empty() ? "/" : shortest;
}

namespace {

// Whether the relative name the picture was read by names its file from the
// folder whose real path is realDirectory, by letters alone: the name may
// climb only at its start, where each ".." is one folder up from a real
// path, and then go down by names, whose links the file's own name passes
// too. A ".." further on may leave a link's target, which only a look at
// the file system tells, and so may a name read in full.
bool readNameStillNames(const std::string& realDirectory, const GImage& im) {
    if (!isAbsolute(realDirectory) || im.readName.empty() || isAbsolute(im.readName)) return false;
    std::vector<std::string> way = namesOnPath(realDirectory);
    if (std::find(way.begin(), way.end(), "..") != way.end()) return false;
    const std::vector<std::string> names = namesOnPath(PathFromModel(im.readName));
    size_t down = 0;
    for (; down < names.size() && names[down] == ".."; down++) {
        if (way.empty()) return false;
        way.pop_back();
    }
    if (down == names.size()) return false;
    for (size_t i = down; i < names.size(); i++) {
        if (names[i] == "..") return false;
        way.push_back(names[i]);
    }
    return way == namesOnPath(im.file);
}

}  // namespace

std::string PictureNameFrom(const std::string& directory, const std::string& realDirectory, const GImage& im,
                            bool* named) {
    *named = true;
    if (im.file.empty()) return PicturePathInDocument(PathToModel(directory), im.path);
    // As the lesson named it, where that still names the file: a class
    // folder copied elsewhere keeps its pictures beside its lessons.
    if (readNameStillNames(realDirectory, im)) return im.readName;
    // Down from the folder, as named or as it really is, which still holds
    // when the folder is moved; else in full; else through "..", which
    // climbs from where the folder really is.
    const bool real = !realDirectory.empty();
    const std::string names[] = {nameDownFrom(directory, im.file),
                                 real ? nameDownFrom(realDirectory, im.file) : std::string(), im.file,
                                 real ? PictureNameClimbing(realDirectory, im.file) : std::string()};
    for (const std::string& name : names)
        if (!name.empty() && PathFitsModel(name)) return PathToModel(name);
    // Any other name would name another file, or none.
    *named = false;
    return im.readName;
}

bool SetPictureSize(GImage* im, int width, int height, uint64_t bytesLeft) {
    if (!im) return false;
    width = std::clamp(width, 1, kMaxPictureSide);
    height = std::clamp(height, 1, kMaxPictureSide);
    wxBitmap shown;
    if (im->image.IsOk()) {
        const uint64_t bytes = PictureBitmapBytes(uint64_t(width), uint64_t(height));
        if (bytes > bytesLeft) return false;
        const bool scaled = width != im->image.GetWidth() || height != im->image.GetHeight();
        // The scaled copy and the bitmap are made one after the other; the
        // toolkit does not survive a bitmap whose memory it cannot get.
        if (!PictureMemoryAvailable(bytes + (scaled ? PictureImageBytes(uint64_t(width), uint64_t(height)) : 0)))
            return false;
        try {
            const wxImage source = scaled ? im->image.Scale(width, height, wxIMAGE_QUALITY_BILINEAR) : im->image;
            if (!source.IsOk()) return false;
            shown = wxBitmap(source);
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (!shown.IsOk()) return false;
    }
    im->width = width;
    im->height = height;
    im->bitmap = shown;
    return true;
}

std::string MyCanvas::DocumentFolder() const {
    return documentFolder.empty() ? PathToModel(WorkingFolder()) : documentFolder;
}

std::string MyCanvas::DocumentDirectory() const {
    if (documentFolder.empty()) return WorkingFolder();
    // The folder may have been set alone, by its name in the model.
    return PathToModel(documentDirectory) == documentFolder ? documentDirectory : PathFromModel(documentFolder);
}

GImage* MyCanvas::PlaceImage(const std::string& fullPath, const wxImage& image, int x, int y, int width, int height,
                             GConst** step) {
    GConst* s = NewConst(CONST_IMAGE);
    if (!s) return nullptr;
    // Counted once the step has ended redo, which frees the undone pictures.
    const uint64_t left = PictureBytesLeft();
    const uint64_t source = HoldsPictureImage(image) ? 0 : PictureImageBytes(image);
    GImage* im = NewImage();
    GiveName(im, nextName[NAME_IMAGE]);
    im->path = fullPath;
    im->readName = fullPath;
    im->image = image;
    im->x = x;
    im->y = y;
    im->loaded = image.IsOk() && source <= left && SetPictureSize(im, width, height, left - source);
    if (!im->loaded) {
        im->image = wxImage();
        SetPictureSize(im, width, height, 0);
    }
    AssignImage(im);
    s->ImageOutput = im;
    if (step) *step = s;
    return im;
}
