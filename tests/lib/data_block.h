// A control block from the heap for tests of the data dumpers and the size
// rules: no shared memory, no user interface, just the call output fields
// with the settings a test wants.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "ogld_lib.h"

class DataBlockTest : public ::testing::Test {
protected:
    static constexpr int kBufferSize = 65536;

    void SetUp() override { Make(kBufferSize); }
    void TearDown() override
    {
        OGLDcontext = nullptr;
        OGLDhints[OGLD_HINT_IN_BEGIN] = 0;
    }

    // A fresh block with an auxLarge of bufferSize bytes, numbered names from
    // 12 on, the history on, and the call's flags as a wrapper leaves them.
    void Make(int bufferSize)
    {
        block.reset(static_cast<OgldContext *>(std::calloc(1, ogldSegmentSize(bufferSize))));
        c = block.get();
        c->bufferSize = bufferSize;
        c->traceFormat = 2;
        c->bufferNumber = 12;
        c->toggles[OGLD_TOG_NO_OUTPUT] = 1;
        c->toggles[OGLD_TOG_NO_PERFORM] = 1;
        c->toggles[OGLD_TOG_NO_STATE] = 1;
        c->toggles[OGLD_TOG_HISTORY] = 1;
        c->callFlags = OGLD_FLAG_CALL;
        OGLDcontext = c;
    }

    // Every output off: only the text buffer shows the data.
    void OnlyShown()
    {
        c->toggles[OGLD_TOG_HISTORY] = 0;
        c->toggles[OGLD_TOG_TRACE] = 0;
        c->toggles[OGLD_TOG_NO_OUTPUT] = 1;
    }

    struct Free {
        void operator()(OgldContext *p) const { std::free(p); }
    };
    std::unique_ptr<OgldContext, Free> block;
    OgldContext *c = nullptr;
    char name[OGLD_BUF_NAME] = {};
    char aux[OGLD_BUF_NAME] = {};
    char name2[OGLD_BUF_NAME] = {};
    char aux2[OGLD_BUF_NAME] = {};
};

// Whether text starts or ends with piece.
inline bool StartsWith(const std::string &text, const std::string &piece)
{
    return text.compare(0, piece.size(), piece) == 0;
}
inline bool EndsWith(const std::string &text, const std::string &piece)
{
    return text.size() >= piece.size() && text.compare(text.size() - piece.size(), piece.size(), piece) == 0;
}
