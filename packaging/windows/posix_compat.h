#pragma once
// Read before every source of the Windows build. The program's file checks
// are written against POSIX: a file is looked at (stat, lstat) before it is
// opened, and opened without waiting on a pipe. Windows has neither symbolic
// links of that kind nor pipes among files, so those parts of the checks
// fall away here, while MinGW's C library provides the rest.
#ifdef __cplusplus
#include <fcntl.h>
#include <sys/stat.h>

#ifndef S_ISLNK
#define S_ISLNK(mode) 0
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
#ifndef O_NOCTTY
#define O_NOCTTY 0
#endif
#ifndef S_IWGRP
#define S_IWGRP 0
#endif
#ifndef S_IWOTH
#define S_IWOTH 0
#endif

// What a name leads to is what is there.
inline int lstat(const char* path, struct stat* info)
{
    return stat(path, info);
}
#endif
