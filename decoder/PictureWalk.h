#pragma once

#include <functional>
#include <string>
#include <vector>

// A picture's file found by its child, a folder at a time, as the kernel
// would find it, so that the child can tell the program, before each look,
// which real folder it looks in: a share that answers nothing holds the
// child at a look the program knows of, whatever names and links led there.

// The most symbolic links a walk follows, as the kernel.
constexpr int kMostLinksWalked = 40;

// Told of the real folder (absolute, with no link, "." or ".." on it) a
// walk is about to look in; false stops the walk.
using LookingIn = std::function<bool(const std::string& folder)>;

// How a walk ended: the file open, or the errno that kept it from it, or
// the folder under a silent mount point it would have looked in next.
struct WalkEnd {
    int fd = -1;
    int error = 0;
    bool silent = false;
};

// Walks name, absolute, from "/": each name in the real folder reached so
// far, a symbolic link read and its target walked in its place (an
// absolute one from "/"), ".." to the real folder's parent. Before it
// enters a folder or looks in one it tells lookingIn of it, once for looks
// in a row there, and it enters or looks in no folder that lies under one
// of silent, not even to leave it by "..". The file is opened
// with flags (O_PATH for none of its bytes), never through a link of its
// own, and without following one at its end.
WalkEnd WalkToFile(const std::string& name, const std::vector<std::string>& silent, const LookingIn& lookingIn,
                   int flags);
