// Running programs from the tests: a private directory, the program's
// output in files there, its end awaited with a time limit, and the check
// that it left no IPC object behind.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ogld_comm.h"

// A fresh directory under /tmp, removed at the end.
struct RunDir {
    std::string path;
    // Make the directory.
    RunDir()
    {
        char name[] = "/tmp/vorkel-batch-XXXXXX";
        path = mkdtemp(name);
    }
    ~RunDir() { std::system(("rm -rf " + path).c_str()); }
    std::string operator/(const std::string &name) const { return path + "/" + name; }
    // Write a file into the directory; returns its path.
    std::string Write(const std::string &name, const std::string &text) const
    {
        std::ofstream(*this / name) << text;
        return *this / name;
    }
};

// The whole content of a file ("" when it is missing).
inline std::string ReadFile(const std::string &name)
{
    std::ifstream f(name);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Whether process pid, started at or after since (seconds of the epoch),
// left a segment or a semaphore set behind.  Only its own objects count:
// segments by their creator, semaphore sets (which keep no creator) by the
// keys a block of that process can have, both made no earlier than the
// process.  Objects a killed run left under a key that is now our process
// id, or by an earlier process of the same id, are not ours.  A segment already removed (key 0) that some process
// still has attached is not left behind either.
inline bool IpcLeft(pid_t pid, time_t since)
{
    auto ownKey = [pid](long key) {
        for (long k = 0; k < OGLD_KEY_ATTEMPTS; ++k)
            if (key == static_cast<long>(pid) + k * OGLD_KEY_STRIDE)
                return true;
        return false;
    };
    std::ifstream shm("/proc/sysvipc/shm");
    std::string line;
    std::getline(shm, line);
    while (std::getline(shm, line)) {
        long key = 0, id = 0, perms = 0, size = 0, cpid = 0, lpid = 0, nattch = 0, uid = 0, gid = 0, cuid = 0,
             cgid = 0, atime = 0, dtime = 0, ctime = 0;
        if (std::sscanf(line.c_str(), "%ld %ld %lo %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld", &key, &id, &perms,
                        &size, &cpid, &lpid, &nattch, &uid, &gid, &cuid, &cgid, &atime, &dtime, &ctime) == 14 &&
            key != 0 && cpid == pid && ctime >= since)
            return true;
    }
    std::ifstream sem("/proc/sysvipc/sem");
    std::getline(sem, line);
    while (std::getline(sem, line)) {
        long key = 0, id = 0, perms = 0, nsems = 0, uid = 0, gid = 0, cuid = 0, cgid = 0, otime = 0, ctime = 0;
        if (std::sscanf(line.c_str(), "%ld %ld %lo %ld %ld %ld %ld %ld %ld %ld", &key, &id, &perms, &nsems, &uid,
                        &gid, &cuid, &cgid, &otime, &ctime) == 10 &&
            ownKey(key) && ctime >= since)
            return true;
    }
    return false;
}

// A started program; stdout and stderr go into files of dir, which is also
// its working directory.  It inherits the key of a control block only when
// asked to: a front end that finds one thinks the library started it.
struct Running {
    pid_t pid = -1;
    time_t started = 0;
    std::string out, err;

    // Fork and execute argv with env added.
    Running(const RunDir &dir, std::vector<std::string> argv, std::vector<std::string> env = {},
            bool inheritKey = false)
    {
        out = dir / "stdout.txt";
        err = dir / "stderr.txt";
        std::fflush(nullptr);
        started = time(nullptr);
        pid = fork();
        if (pid == 0) {
            int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(o, 1);
            dup2(e, 2);
            chdir(dir.path.c_str());
            if (!inheritKey)
                unsetenv("KORU_Vorkel_CONTEXT_KEY");
            for (std::string &v : env)
                putenv(v.data());
            std::vector<char *> args;
            for (std::string &a : argv)
                args.push_back(a.data());
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(126);
        }
    }
    // The wait status, or -1 after killing it at the time limit.
    int Wait(int seconds = 30)
    {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (;;) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                return status;
            if (std::chrono::steady_clock::now() > limit) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    std::string Out() const { return ReadFile(out); }
    // Whether it left IPC objects behind.
    bool IpcLeft() const { return ::IpcLeft(pid, started); }
    std::string Err() const { return ReadFile(err); }
};

// Wait until a file holds text (at most seconds); true when it does.
inline bool WaitForText(const std::string &file, const std::string &text, int seconds = 10)
{
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (ReadFile(file).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The lines of a text.
inline std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::stringstream s(text);
    std::string line;
    while (std::getline(s, line))
        lines.push_back(line);
    return lines;
}

// How many lines start with prefix.
inline int CountLines(const std::string &text, const std::string &prefix)
{
    int n = 0;
    for (const std::string &l : Lines(text))
        n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// The exit code of a wait status, -1 when it did not exit.
inline int ExitCode(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
