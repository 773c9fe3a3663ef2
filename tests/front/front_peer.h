// Helpers of the front tests: a block made as the user interface makes it,
// and the serving of its messages for a while.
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
#include "run_program.h"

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
