// Frames as a unit of control.  Every glXSwapBuffers ends a frame of the
// drawable it swaps; the block counts them all together (frameCount), so
// that "frame N" means the N-th swap of the run whichever window it was.
// A front end asks for a halt after a frame by setting frameBreak; the
// library then sets the halted state with the swap, and the gate stops the
// application on the call that follows it.
#include <cinttypes>

#include "ogld_lib.h"

void ogldFrameEnd()
{
    OgldContext *c = OGLDcontext;
    uint64_t frame = ++c->frameCount;
    uint64_t wanted = c->frameBreak;
    if (wanted == 0 || frame < wanted)
        return;
    c->frameBreak = 0;
    c->runState = 1;
    ogldFormat(c->statusText, sizeof c->statusText, "Halted (End of frame %" PRIu64 ")", frame);
    ogldCommSend(c->libChannel, OGLD_MSG_STATUS);
}
