// ui_peek KEY: print, from outside, what the control block of a running
// debugger holds, for the scripted tests: the pids, the run state, the call
// and frame counts, the status, slow motion, and whether the call display's text holds
// a given word.
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ogld_context.h"

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: ui_peek KEY [WORD]\n");
        return 2;
    }
    int id = shmget(static_cast<key_t>(std::atoi(argv[1])), 0, 0);
    if (id < 0) {
        std::printf("none\n");
        return 1;
    }
    auto *c = static_cast<const OgldContext *>(shmat(id, nullptr, SHM_RDONLY));
    if (c == reinterpret_cast<const OgldContext *>(-1)) {
        std::printf("none\n");
        return 1;
    }
    std::printf("libPID=%d uiPID=%d runState=%d callCount=%llu frameCount=%llu status=\"%.*s\"", c->libPID,
                c->uiPID, c->runState, static_cast<unsigned long long>(c->callCount),
                static_cast<unsigned long long>(c->frameCount), static_cast<int>(sizeof c->statusText),
                c->statusText);
    std::printf(" slow=%d delay=%d", c->toggles[OGLD_TOG_SLOW_MOTION], c->slowMotion);
    if (argc > 2) {
        bool found = false;
        for (const auto &half : c->textbuf.text)
            found = found || strstr(std::string(half, strnlen(half, OGLD_TEXTBUF_HALF)).c_str(), argv[2]);
        std::printf(" found=%d", found ? 1 : 0);
    }
    std::printf("\n");
    shmdt(c);
    return 0;
}
