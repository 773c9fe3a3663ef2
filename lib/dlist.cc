// The library side of display lists: the user interface is told when a list
// is begun, fed the calls compiled into it, and told when lists end, are
// deleted and are executed.  displayListId carries the list id of each
// message; every message is followed by a wait on OGLD_SEM_DL (executions
// that nobody needs at once are kept and told later, see PendingCalls).
#include <GL/gl.h>

#include <climits>
#include <cstdint>

#include "ogld_lib.h"

namespace {

// The lowest and highest list ids ever announced, for narrowing a very
// wide glDeleteLists range; lowest > highest while none was announced.
GLuint OGLDlowestList = UINT_MAX;
GLuint OGLDhighestList = 0;

// A range wider than this is narrowed to the ids ever announced.
constexpr int64_t OGLD_DELETE_WIDE = 65536;

// Executions of lists not yet told, by list: while neither "Save Display
// Lists" is on nor the display-list window is shown, nobody needs them at
// once, and telling each glCallList costs a round trip to the user
// interface.  They are told before any other display-list message (so the
// user interface sees creations, executions and deletions in their order),
// at every halt, when the window is shown or saving is switched on, and at
// the end of the program.
struct PendingCalls {
    GLuint list;
    uint64_t count;
};
constexpr int OGLD_PENDING_LISTS = 64;
PendingCalls OGLDpending[OGLD_PENDING_LISTS];
int OGLDpendingCount = 0;
// Messages sent before their waits: well below the semaphore's limit.
constexpr uint64_t OGLD_SEND_AHEAD = 1024;

void SendPending(OgldContext *c);

// Send one display-list message and wait until the user interface has it.
void Tell(OgldContext *c, int code)
{
    if (OGLDpendingCount != 0)
        SendPending(c);
    ogldCommSend(c->libChannel, static_cast<char>(code));
    ogldSemWait(OGLD_SEM_DL);
}

// Tell the kept executions: one message 5 per execution, as when told at
// once, sent in bursts with the waits after each burst.
void SendPending(OgldContext *c)
{
    GLuint open = c->displayListId;
    int lists = OGLDpendingCount;
    OGLDpendingCount = 0;
    for (int i = 0; i < lists; ++i) {
        c->displayListId = OGLDpending[i].list;
        for (uint64_t left = OGLDpending[i].count; left > 0;) {
            uint64_t burst = left < OGLD_SEND_AHEAD ? left : OGLD_SEND_AHEAD;
            for (uint64_t k = 0; k < burst; ++k)
                ogldCommSend(c->libChannel, OGLD_MSG_DL_CALL);
            for (uint64_t k = 0; k < burst; ++k)
                ogldSemWait(OGLD_SEM_DL);
            left -= burst;
        }
    }
    c->displayListId = open;
}

// Whether an execution must be told at once.
bool TellAtOnce(const OgldContext *c)
{
    return c->toggles[OGLD_TOG_NO_OUTPUT] == 0 || c->toggles[OGLD_TOG_DL_WINDOW] == 1;
}

// Keep one execution of list.
void Keep(OgldContext *c, GLuint list)
{
    for (int i = 0; i < OGLDpendingCount; ++i) {
        if (OGLDpending[i].list == list) {
            ++OGLDpending[i].count;
            return;
        }
    }
    if (OGLDpendingCount == OGLD_PENDING_LISTS)
        SendPending(c);
    OGLDpending[OGLDpendingCount++] = {list, 1};
}

// The end of the program: the user interface still reads its messages.
__attribute__((destructor)) void PendingAtExit()
{
    if (OGLDcontext && !OGLDdetached && OGLDpendingCount != 0)
        SendPending(OGLDcontext);
}

}  // namespace

// glNewList, after its post-call check (so that it is not in its own list).
// List 0 and a glNewList inside another list are refused by OpenGL and
// announce nothing, so that the open list keeps receiving its calls.
void ogldDisplayListNew(GLuint list)
{
    OgldContext *c = OGLDcontext;
    if (!c || list == 0 || c->displayListId != 0)
        return;
    c->displayListId = list;
    if (list < OGLDlowestList)
        OGLDlowestList = list;
    if (list > OGLDhighestList)
        OGLDhighestList = list;
    Tell(c, OGLD_MSG_DL_NEW);
}

// The post-call check of every call compiled into the open list: the user
// interface adds the call's text, while "Save Display Lists" is on.
void ogldDisplayListFlush()
{
    OgldContext *c = OGLDcontext;
    if (!c || c->displayListId == 0 || c->toggles[OGLD_TOG_NO_OUTPUT] != 0)
        return;
    Tell(c, OGLD_MSG_DL_ADD);
}

// glEndList, before its post-call check (so that it is not in the list).
// A glEndList with no list open has nothing to end.
void ogldDisplayListEnd()
{
    OgldContext *c = OGLDcontext;
    if (!c || c->displayListId == 0)
        return;
    Tell(c, OGLD_MSG_DL_END);
    c->displayListId = 0;
}

// glDeleteLists, before its post-call check: one message per list of the
// range, except the list being compiled.  A range wider than 65536 ids is
// narrowed to the ids ever announced, so that glDeleteLists(1, INT_MAX)
// costs a few messages and not two thousand million.
void ogldDisplayListDelete(GLuint list, GLsizei range)
{
    OgldContext *c = OGLDcontext;
    if (!c || range <= 0)
        return;
    GLuint open = c->displayListId;
    int64_t first = list;
    int64_t last = first + range - 1;
    if (last > UINT_MAX)
        last = UINT_MAX;
    if (range > OGLD_DELETE_WIDE) {
        if (OGLDlowestList > OGLDhighestList)
            return;
        if (first < OGLDlowestList)
            first = OGLDlowestList;
        if (last > OGLDhighestList)
            last = OGLDhighestList;
    }
    for (int64_t id = first; id <= last; ++id) {
        if (static_cast<GLuint>(id) == open)
            continue;
        c->displayListId = static_cast<GLuint>(id);
        Tell(c, OGLD_MSG_DL_DELETE);
    }
    c->displayListId = open;
}

// glCallList, after its post-call check: the user interface counts it.
void ogldDisplayListCall(GLuint list)
{
    OgldContext *c = OGLDcontext;
    if (!c)
        return;
    if (!TellAtOnce(c)) {
        Keep(c, list);
        return;
    }
    GLuint open = c->displayListId;
    c->displayListId = list;
    Tell(c, OGLD_MSG_DL_CALL);
    c->displayListId = open;
}

void ogldDisplayListSendCounts()
{
    if (OgldContext *c = OGLDcontext; c && OGLDpendingCount != 0)
        SendPending(c);
}
