// A control block for tests of the library's modules, with a thread that
// plays the user interface: it records every message the library sends
// (with the list id for the display-list codes) and releases the semaphore
// the code carries, and it can queue commands for the gate.
#pragma once

#include <sys/shm.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "ogld_lib.h"

struct TestMessage {
    int code;
    unsigned int listId;
};

class TestBlock {
public:
    // Creates the block as the library does when it starts first; the names
    // are filled as the user interface would.
    TestBlock()
    {
        ogldCreateBlock(true);
        c = OGLDcontext;
        for (int id = 0; id < OGLD_CALL_COUNT; ++id) {
            std::snprintf(c->calls[id].name, sizeof c->calls[id].name, "%s", OGLDcallNames[id].name);
            c->calls[id].traceCall = 1;
        }
        c->toggles[OGLD_TOG_NO_OUTPUT] = 1;
        c->toggles[OGLD_TOG_NO_PERFORM] = 1;
        c->toggles[OGLD_TOG_NO_STATE] = 1;
        c->traceFormat = 2;
        c->bufferNumber = 1;
        c->uiPID = getpid();
        c->callFlags = OGLD_FLAG_CALL;
        server = std::thread([this] { Serve(); });
    }
    ~TestBlock()
    {
        stop = true;
        ogldCommSend(c->libChannel, 0);   // wake the server
        server.join();
        for (int fd : {c->libChannel[0], c->libChannel[1], c->uiChannel[0], c->uiChannel[1]})
            close(fd);
        ogldRemoveBlock(nullptr, nullptr);
        shmdt(c);
        OGLDcontext = nullptr;
    }
    // The messages received so far (a copy).
    std::vector<TestMessage> Messages()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return messages;
    }
    void ClearMessages()
    {
        std::lock_guard<std::mutex> lock(mutex);
        messages.clear();
    }
    // Queue a command for the library's gate.
    void Command(int code) { ogldCommSend(c->uiChannel, static_cast<char>(code)); }

    OgldContext *c = nullptr;

private:
    void Serve()
    {
        for (;;) {
            int code = ogldCommGet(c->uiChannel);
            if (stop)
                return;
            {
                std::lock_guard<std::mutex> lock(mutex);
                messages.push_back({code, c->displayListId});
            }
            int sem = ogldMessageSemaphore(code);
            if (sem >= 0)
                ogldSemRelease(sem);
        }
    }
    std::thread server;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::vector<TestMessage> messages;
};
