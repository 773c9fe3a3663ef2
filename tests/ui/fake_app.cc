// A stand-in application for the window tests: it attaches to the block as
// the library does, says it is halted at start-up, and ends when it is told
// to run.  It makes no GL call, so a preloaded library stays out of the way.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "ogld_comm.h"

int main()
{
    ogldAttachBlock();
    OgldContext *c = OGLDcontext;
    std::snprintf(c->statusText, sizeof c->statusText, "%s", "Halted (start-up)");
    c->runState = 1;
    ogldCommSend(c->libChannel, OGLD_MSG_STATUS);
    c->libPID = getpid();
    for (;;) {
        char code = ogldCommGet(c->libChannel);
        if (code == OGLD_CMD_RUN)
            return 0;
    }
}
