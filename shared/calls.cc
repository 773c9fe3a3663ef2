// The names of the intercepted calls.
#include "ogld_calls.h"

#include <cstring>

// Built from ogld_calls.def, with one {id, name} entry per OGLD_CALL line, in file order.
const OgldCallName OGLDcallNames[OGLD_ALL_CALLS] = {
#define OGLD_CALL(id, name) {id, #name},
#include "ogld_calls.def"
#undef OGLD_CALL
};

static_assert(OGLD_ID_glAccum == 0 && OGLD_ID_glCopyTexSubImage3DEXT == OGLD_GL_EXT_ID &&
                  OGLD_ID_glXChooseVisual == OGLD_FIRST_GLX_ID && OGLD_ID_glXWaitX == OGLD_CALL_COUNT - 1 &&
                  OGLD_ID_glXGetProcAddressARB == OGLD_ALL_CALLS - 1,
              "call ids out of step with the table");

// A linear, case-sensitive search; a null or unknown name gives -1.
int ogldCallIdByName(const char *name)
{
    if (!name)
        return -1;
    for (const OgldCallName &c : OGLDcallNames) {
        if (std::strcmp(c.name, name) == 0)
            return c.id;
    }
    return -1;
}
