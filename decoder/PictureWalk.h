#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// A picture's file found by its child, a name at a time, as the kernel
// would find it, so that the child can tell the program, before it looks on
// another mount, which real folder it looks in there: a share that answers
// nothing holds the child at a look the program knows of, whatever names
// and links led there. What it finds it holds unopened until it is known to
// be a regular file.

// The most symbolic links a walk follows, as the kernel.
constexpr int kMostLinksWalked = 40;
// The most folders a walk tells, each as its way goes onto another mount:
// far more than any name's way meets, its links' included. A way that goes
// in and out of mounts more often is taken for a loop, as one that follows
// more links, so that what a child tells stays bounded whatever the links.
constexpr int kMostMountsTold = 256;

// Told of the real folder (absolute, with no link, "." or ".." on it) a
// walk is about to look in or cross into, on a mount other than the last
// told; false stops the walk.
using LookingIn = std::function<bool(const std::string& folder)>;

// How a walk ended: what the name names, held (O_PATH) without being
// opened, with its kind, device and inode as the kernel keeps them, and the
// folder it was found in, held so too, with its name there; or the errno
// that kept it from it; or silent, the way having led onto a silent file
// system, where it did not look. CloseWalkEnd lets its handles go.
struct WalkEnd {
    int fd = -1;
    int folder = -1;
    std::string leaf;
    int error = 0;
    bool silent = false;
    mode_t kind = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

// Walks name, absolute, from "/": each name looked up once in the real
// folder reached so far, without following it or crossing a mount on it; a
// symbolic link read and its target walked in its place (an absolute one
// from "/"); ".." to the real folder's parent; a name or a link's target
// that ends in a slash names a folder, as for the kernel (ENOTDIR). It
// tells lookingIn of "/", and then of each mount point before it crosses it
// and of each folder a ".." climbs to out of a mount, so of one folder on
// each mount it goes onto, never twice in a row, and no more than
// kMostMountsTold folders (ELOOP). It crosses no mount point under one of
// silentPoints, looks in no folder under one, not even to leave it by "..",
// and goes no further where a name lies on one of silentDevices.
WalkEnd WalkToFile(const std::string& name, const std::vector<std::string>& silentPoints,
                   const std::vector<dev_t>& silentDevices, const LookingIn& lookingIn);

// Lets go of what a walk holds.
void CloseWalkEnd(WalkEnd& end);

// The file a walk found opened to be read, without blocking and never as a
// terminal: only a regular file, the very one found. Through the kernel's
// own link to its handle, so that its name is not looked up again; where
// there is no such link (no /proc), by its name in the folder it was found
// in, the process first made unable to open any other file for reading, so
// that a name changed meanwhile opens nothing, and not at all where the
// kernel cannot do that. -1 with errno set otherwise; a FIFO, a device, a
// socket or a folder is not opened at all (EINVAL).
int OpenToRead(const WalkEnd& found);
