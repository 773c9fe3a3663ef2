// Entry points found at run time.  A program that asks glXGetProcAddress
// for a call, or that opens libGL itself and looks its calls up with dlsym
// on that handle, gets the library's own wrapper wherever there is one, so
// that its calls pass the gate like linked ones; any other name gets what
// the system gives.
#include <GL/glx.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <initializer_list>

#include "glx_calls.h"
#include "ogld_lib.h"

#define OGLD_EXPORT __attribute__((visibility("default")))

namespace {

// This library as the dynamic linker knows it.
struct OwnObject {
    void *handle;
    void *base;
};

const OwnObject &Own()
{
    static OwnObject own = [] {
        OwnObject o{nullptr, nullptr};
        Dl_info info{};
        if (dladdr(reinterpret_cast<void *>(&ogldOwnWrapper), &info) && info.dli_fname) {
            o.base = info.dli_fbase;
            o.handle = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
        }
        return o;
    }();
    return own;
}

bool GlName(const char *name)
{
    return name && name[0] == 'g' && name[1] == 'l';
}

// The libraries whose gl* and glX* entry points the wrappers stand for.
bool GlLibrary(void *handle)
{
    struct link_map *map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return false;
    const char *base = std::strrchr(map->l_name, '/');
    base = base ? base + 1 : map->l_name;
    for (const char *prefix : {"libGL.so", "libGLX.so", "libOpenGL.so"}) {
        if (std::strncmp(base, prefix, std::strlen(prefix)) == 0)
            return true;
    }
    return false;
}

using OgldProcLookup = __GLXextFuncPtr (*)(const GLubyte *);

__GLXextFuncPtr ProcAddress(const GLubyte *procName, OgldProcLookup real)
{
    if (void *own = ogldOwnWrapper(reinterpret_cast<const char *>(procName)))
        return reinterpret_cast<__GLXextFuncPtr>(own);
    return real ? real(procName) : nullptr;
}

}  // namespace

void *ogldOwnWrapper(const char *name)
{
    if (!GlName(name))
        return nullptr;
    const OwnObject &own = Own();
    if (!own.handle)
        return nullptr;
    // A handle's look-up also searches the objects we depend on: only a
    // symbol of this library itself is a wrapper.
    void *entry = ogldSystemDlsym(own.handle, name);
    Dl_info info{};
    if (!entry || !dladdr(entry, &info) || info.dli_fbase != own.base)
        return nullptr;
    return entry;
}

// The look-ups themselves pass the gate (their wrappers are generated);
// the answer is the library's wrapper wherever there is one.
__GLXextFuncPtr ogldGlxCall_glXGetProcAddressARB(__GLXextFuncPtr (*real)(const GLubyte *),
                                                 const OgldGlx_glXGetProcAddressARB &a)
{
    return ProcAddress(a.procName, real);
}

__GLXextFuncPtr ogldGlxCall_glXGetProcAddress(__GLXextFuncPtr (*real)(const GLubyte *),
                                              const OgldGlx_glXGetProcAddress &a)
{
    return ProcAddress(a.procName, real);
}

extern "C" {

// Look-ups on libGL's handle find the wrappers; every other look-up is the
// system's own.  The system's dlsym is reached by a tail call, so that it
// sees the caller's return address (RTLD_NEXT depends on who asks).
OGLD_EXPORT __attribute__((optimize("optimize-sibling-calls"))) void *dlsym(void *handle, const char *name)
{
    if (handle != RTLD_DEFAULT && handle != RTLD_NEXT && GlName(name) && GlLibrary(handle)) {
        if (void *own = ogldOwnWrapper(name))
            return own;
    }
    // A program that finds its EGL display call at run time is told too.
    if (std::strncmp(name, "eglGetPlatformDisplay", 21) == 0)
        ogldEglNotice();
    else if (std::strcmp(name, "eglGetDisplay") == 0)
        ogldEglNotice();
    OgldDlsym real = ogldRealDlsym();
    return real ? real(handle, name) : nullptr;
}

}  // extern "C"
