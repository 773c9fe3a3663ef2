// Serving the library's messages and sending it commands.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "ogld_dispatch.h"

int OGLDcommState = 0;

namespace {

// Read one byte from the user interface's end without waiting: 1 read, 0
// nothing there, -1 the library's end is closed.
int ReadCode(int fd, int *code)
{
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        int n = poll(&p, 1, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 0;
        if (p.revents & POLLNVAL)
            return -1;
        unsigned char byte = 0;
        ssize_t got = read(fd, &byte, 1);
        if (got == 1) {
            *code = byte;
            return 1;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EAGAIN)
            return 0;
        return -1;
    }
}

// Call the front end's handler for code; null handlers do nothing.
void Serve(const OgldFrontEnd *f, int code)
{
    OgldContext *c = OGLDcontext;
    switch (code) {
    case OGLD_MSG_CALL:
        if (f->call)
            f->call();
        break;
    case OGLD_MSG_HINT:
    case 3:
        if ((c->callFlags & OGLD_FLAG_HINT) && f->hint)
            f->hint();
        break;
    case OGLD_MSG_COUNT:
        if (f->count)
            f->count();
        break;
    case OGLD_MSG_DL_CALL:
    case OGLD_MSG_DL_DELETE:
    case OGLD_MSG_DL_END:
    case OGLD_MSG_DL_ADD:
    case OGLD_MSG_DL_NEW:
        if (f->displayList)
            f->displayList(code);
        break;
    case OGLD_MSG_STATUS:
        if (f->status)
            f->status();
        break;
    case OGLD_MSG_STATE:
        if (f->state)
            f->state();
        break;
    case OGLD_MSG_MAKE_CURRENT:
    case OGLD_MSG_PIXMAP:
    case OGLD_MSG_CONTEXT:
    case OGLD_MSG_DESTROY_CONTEXT:
    case OGLD_MSG_DESTROY_PIXMAP:
    case OGLD_MSG_VISUAL:
    case OGLD_MSG_FONT:
        if (f->resource)
            f->resource(code);
        break;
    case OGLD_MSG_TRACE_END:
        if (f->traceEnd)
            f->traceEnd();
        if (f->status)
            f->status();
        break;
    case OGLD_MSG_HISTORY_END:
        if (f->historyEnd)
            f->historyEnd();
        if (f->status)
            f->status();
        break;
    default:
        if (f->other)
            f->other(code);
        break;
    }
}

}  // namespace

// The semaphore is released after the handler, whatever it did, so that the
// library, which waits on it, is never left blocked by a front end.
int ogldFrontMessage(const OgldFrontEnd *frontEnd)
{
    OgldContext *c = OGLDcontext;
    if (!c)
        return -1;
    int code = 0;
    int got = ReadCode(c->uiChannel[0], &code);
    if (got <= 0)
        return got;
    static const OgldFrontEnd none{};
    Serve(frontEnd ? frontEnd : &none, code);
    int sem = ogldMessageSemaphore(code);
    if (sem >= 0)
        ogldSemRelease(sem);
    return code;
}

// Only the run commands are remembered: GLS off is no decision of the user's.
void ogldFrontCommand(int code)
{
    OgldContext *c = OGLDcontext;
    if (!c)
        return;
    ogldCommSend(c->uiChannel, static_cast<char>(code));
    if (code == OGLD_CMD_HALT || code == OGLD_CMD_RUN || code == OGLD_CMD_SKIP || code == OGLD_CMD_STEP)
        OGLDcommState = code;
}
