// Start-up of the library inside the application, and its private state.
#include <dlfcn.h>

#include "ogld_lib.h"

int OGLDinitLevel = 0;
int OGLDhints[28];
int OGLDdetached = 0;
OgldEntry OGLDreal[OGLD_CALL_COUNT];

OgldEntry ogldRealEntry(int id)
{
    if (!OGLDreal[id])
        OGLDreal[id] = reinterpret_cast<OgldEntry>(dlsym(RTLD_NEXT, OGLDcallNames[id].name));
    return OGLDreal[id];
}
