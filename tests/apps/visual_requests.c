/* Visual requests with the attributes of the visual extensions, whose
 * values are names (GLX_VISUAL_CAVEAT_EXT, GLX_TRANSPARENT_TYPE_EXT) or
 * numbers (GLX_TRANSPARENT_INDEX_VALUE_EXT), then one with an attribute GLX
 * does not know.  Prints whether each found a visual. */
#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xlib.h>
#include <stdio.h>

int main(void)
{
    Display *d = XOpenDisplay(NULL);
    if (!d)
        return 1;
    int rated[] = {GLX_RGBA, GLX_VISUAL_CAVEAT_EXT, GLX_NONE_EXT, GLX_TRANSPARENT_TYPE_EXT, GLX_NONE_EXT,
                   GLX_TRANSPARENT_INDEX_VALUE_EXT, 0, GLX_RED_SIZE, 1, None};
    int unknown[] = {GLX_RGBA, 999, None};
    XVisualInfo *a = glXChooseVisual(d, DefaultScreen(d), rated);
    XVisualInfo *b = glXChooseVisual(d, DefaultScreen(d), unknown);
    printf("rated %d, unknown %d\n", a != NULL, b != NULL);
    if (a)
        XFree(a);
    if (b)
        XFree(b);
    XCloseDisplay(d);
    return 0;
}
