// Programs that make their contexts with EGL draw past the wrappers, which
// follow GLX contexts only.  Rather than leave the user with an empty
// history and no word why, the library says so once on the standard error
// when the program opens an EGL display, and lets the call through.
#include <EGL/egl.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>

#include "ogld_lib.h"

#define OGLD_EXPORT __attribute__((visibility("default")))

namespace {

std::atomic<int> OGLDeglTold{0};

// The system's entry point of an EGL call.
void *EglEntry(const char *name)
{
    void *entry = ogldSystemDlsym(RTLD_NEXT, name);
    if (!entry) {
        static void *systemEGL = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_LOCAL);
        if (systemEGL)
            entry = ogldSystemDlsym(systemEGL, name);
    }
    return entry;
}

}  // namespace

void ogldEglNotice()
{
    if (OGLDeglTold.exchange(1) != 0)
        return;
    std::fprintf(stderr, "KORU_Vorkel: the application draws through EGL, whose calls the debugger cannot "
                         "follow; they do not appear in the history, the counts or the trace.\n");
    std::fflush(stderr);
}

extern "C" {

OGLD_EXPORT EGLDisplay eglGetDisplay(EGLNativeDisplayType displayId)
{
    ogldEglNotice();
    using Real = EGLDisplay (*)(EGLNativeDisplayType);
    auto real = reinterpret_cast<Real>(EglEntry("eglGetDisplay"));
    return real ? real(displayId) : EGL_NO_DISPLAY;
}

OGLD_EXPORT EGLDisplay eglGetPlatformDisplay(EGLenum platform, void *nativeDisplay, const EGLAttrib *attribList)
{
    ogldEglNotice();
    using Real = EGLDisplay (*)(EGLenum, void *, const EGLAttrib *);
    auto real = reinterpret_cast<Real>(EglEntry("eglGetPlatformDisplay"));
    return real ? real(platform, nativeDisplay, attribList) : EGL_NO_DISPLAY;
}

}  // extern "C"
