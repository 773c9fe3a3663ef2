// The trace body is written by two processes: the library appends each
// call's text, the front end the events of the application's windows
// between the calls (and the head and tail around them).  A call's text may
// take several writes (a large data block is more than one stdio buffer),
// so each side holds an exclusive lock on the file while it writes: nothing
// lands inside a call.
#pragma once

#include <sys/file.h>

#include <cerrno>
#include <cstdio>

// Holds the lock on an open stream's file until Release (or its end), which
// flushes the stream first.  The standard output is not locked.
struct OgldTraceLock {
    FILE *file = nullptr;
    OgldTraceLock() = default;
    explicit OgldTraceLock(FILE *f) { Take(f); }
    ~OgldTraceLock() { Release(); }
    OgldTraceLock(const OgldTraceLock &) = delete;
    OgldTraceLock &operator=(const OgldTraceLock &) = delete;

    void Take(FILE *f)
    {
        if (file || !f || f == stdout)
            return;
        while (flock(fileno(f), LOCK_EX) != 0) {
            if (errno != EINTR)
                return;   // a file system without locks: written as before
        }
        file = f;
    }
    void Release()
    {
        if (!file)
            return;
        std::fflush(file);
        flock(fileno(file), LOCK_UN);
        file = nullptr;
    }
};
