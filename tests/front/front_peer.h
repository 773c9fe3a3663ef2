// Helpers of the front tests: a block made as the user interface makes it,
// and programs run with their standard output captured.
#pragma once

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "ogld_dispatch.h"
#include "ogld_front.h"

// The block of a user interface that starts first, given back at the end.
class FrontBlock : public testing::Test {
protected:
    void SetUp() override
    {
        InitUi2Lib();
        c = OGLDcontext;
        ogldFillBlock(c);
    }
    void TearDown() override { ogldFrontRelease(); }

    OgldContext *c = nullptr;
};

// A program run with its standard output into a pipe.
struct Captured {
    pid_t pid = -1;
    int out = -1;

    explicit Captured(std::vector<std::string> argv)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], 1);
            close(fds[0]);
            close(fds[1]);
            std::vector<char *> args;
            for (std::string &a : argv)
                args.push_back(a.data());
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        close(fds[1]);
        out = fds[0];
    }
    // Everything it printed, and its wait status.
    std::string Finish(int *status)
    {
        std::string text;
        char buf[512];
        ssize_t n;
        while ((n = read(out, buf, sizeof buf)) > 0)
            text.append(buf, n);
        close(out);
        waitpid(pid, status, 0);
        return text;
    }
};

// Serve messages until done() says so or ten seconds have passed.
template <typename Done>
bool ServeUntil(const OgldFrontEnd *frontEnd, Done done)
{
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        pollfd p{OGLDcontext->uiChannel[0], POLLIN, 0};
        poll(&p, 1, 100);
        while (ogldFrontMessage(frontEnd) > 0) {
        }
    }
    return true;
}
