// A lock on a trace file held by the test, as the other writer would hold
// it, and the wait for a process to block on it (seen in /proc/locks: the
// event itself, not a pause).
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

struct HeldLock {
    int fd = -1;
    explicit HeldLock(const std::string &file)
    {
        fd = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd >= 0 && flock(fd, LOCK_EX) != 0) {
            close(fd);
            fd = -1;
        }
    }
    ~HeldLock() { Release(); }
    void Release()
    {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
};

// Whether process pid waits for a file lock.  False as soon as it ends
// without having waited (it wrote without the lock), or after 30 seconds.
inline bool BlocksOnLock(pid_t pid)
{
    const std::string mark = " " + std::to_string(pid) + " ";
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < limit) {
        std::ifstream locks("/proc/locks");
        for (std::string line; std::getline(locks, line);)
            if (line.find("-> FLOCK") != std::string::npos && line.find(mark) != std::string::npos)
                return true;
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
