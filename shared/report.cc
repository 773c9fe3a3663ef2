// Fatal-error reports and the side word.
#include "ogld_report.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ogld_comm.h"

#if defined(OGLD_SIDE_LIB)
static constexpr const char OGLDsideWord[] = "lib";
#elif defined(OGLD_SIDE_UI)
static constexpr const char OGLDsideWord[] = "ui";
#else
#error "build the shared core with OGLD_SIDE_LIB or OGLD_SIDE_UI"
#endif

static constexpr const char OGLDproduct[] = "KORU_Vorkel";

const char *ogldSide()
{
    return OGLDsideWord;
}

// Where and what: the user interface adds the system's words for errno, the
// library a plain sentence (it lives inside someone else's program).
void ogldErrorReport(const char *file, int line, const char *text)
{
    int saved = errno;
    std::fprintf(stderr, "%s: Error in %s (%s side), line %d.\n", OGLDproduct,
                 file ? file : "?", OGLDsideWord, line);
#if defined(OGLD_SIDE_UI)
    char prefix[512];
    std::snprintf(prefix, sizeof prefix, "%s: %s", OGLDproduct, text ? text : "");
    errno = saved;
    std::perror(prefix);
#else
    (void)saved;
    std::fprintf(stderr, "%s: %s.\n", OGLDproduct, text ? text : "");
#endif
    std::fflush(stderr);
}

// Quitting the user interface: remove the block and its semaphores, exit 0.
static void DefaultQuit()
{
    if (OGLDcontext)
        ogldRemoveBlock("Could not free semephores.", "Could not free shared memory.");
    std::exit(0);
}

OgldQuitHook OGLDquit = DefaultQuit;
