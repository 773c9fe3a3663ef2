/* Opens an EGL display twice (once through a pointer from dlsym) and
 * draws nothing: the debugger cannot follow EGL and says so once. */
#include <EGL/egl.h>
#include <dlfcn.h>
#include <stdio.h>

typedef EGLDisplay (*GetDisplayProc)(EGLNativeDisplayType);

int main(void)
{
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    GetDisplayProc getDisplay = (GetDisplayProc)dlsym(RTLD_DEFAULT, "eglGetDisplay");
    if (!getDisplay || getDisplay(EGL_DEFAULT_DISPLAY) != display) {
        fprintf(stderr, "eglGetDisplay differs\n");
        return 1;
    }
    printf("display %s\n", display == EGL_NO_DISPLAY ? "none" : "opened");
    return 0;
}
