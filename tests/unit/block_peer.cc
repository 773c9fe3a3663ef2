// The library's side of the channel tests: attaches to the block whose key is
// in the environment and plays a scripted hand-over, printing what it saw.
#include <cstdio>
#include <cstring>

#include "ogld_comm.h"
#include "ogld_report.h"

int main(int argc, char **argv)
{
    const char *mode = argc > 1 ? argv[1] : "handover";
    ogldAttachBlock();
    OgldContext *c = OGLDcontext;
    if (std::strcmp(mode, "handover") == 0) {
        // A message with its semaphore: the user interface answers in statusText.
        ogldCommSend(c->libChannel, OGLD_MSG_CALL);
        ogldSemWait(OGLD_SEM_CALL);
        std::printf("status=%s\n", c->statusText);
        // Commands queued while we were not looking arrive in order.
        ogldSemWait(OGLD_SEM_DL);
        std::printf("pending=%d\n", ogldCommPending(c->libChannel));
        for (;;) {
            int code = ogldCommGet(c->libChannel);
            std::printf("cmd=%d\n", code);
            if (code == OGLD_CMD_RUN)
                break;
        }
        // A semaphore released before the wait lets it pass at once.
        ogldSemWait(OGLD_SEM_STATE);
        std::printf("pending=%d\n", ogldCommPending(c->libChannel));
        ogldCommSend(c->libChannel, OGLD_MSG_STATUS);
        std::printf("done\n");
        return 0;
    }
    if (std::strcmp(mode, "attach") == 0) {
        std::printf("buffer=%d\n", c->bufferSize);
        return 0;
    }
    return 2;
}
