// A window of a given size with a GLX context made current through the real
// entry points, for tests that query the state of a real context (on the
// Xvfb that tools/run_tests.sh starts).
#pragma once

#include <GL/gl.h>
#include <GL/glx.h>

#include <cstring>

#include "ogld_lib.h"
#include "state_table.h"

class GlWindow {
public:
    GlWindow(int width, int height)
    {
        display = XOpenDisplay(nullptr);
        if (!display)
            return;
        int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 16, None};
        visual = glXChooseVisual(display, DefaultScreen(display), attributes);
        if (!visual)
            return;
        context = glXCreateContext(display, visual, nullptr, True);
        XSetWindowAttributes swa{};
        colormap = XCreateColormap(display, RootWindow(display, visual->screen), visual->visual, AllocNone);
        swa.colormap = colormap;
        window = XCreateWindow(display, RootWindow(display, visual->screen), 0, 0, width, height, 0, visual->depth,
                               InputOutput, visual->visual, CWBorderPixel | CWColormap, &swa);
        current = context && glXMakeCurrent(display, window, context);
    }
    ~GlWindow()
    {
        if (!display)
            return;
        glXMakeCurrent(display, None, nullptr);
        if (context)
            glXDestroyContext(display, context);
        if (window)
            XDestroyWindow(display, window);
        if (colormap)
            XFreeColormap(display, colormap);
        if (visual)
            XFree(visual);
        XCloseDisplay(display);
    }
    GlWindow(const GlWindow &) = delete;
    GlWindow &operator=(const GlWindow &) = delete;

    // Whether the context is current (the display, visual and window exist).
    bool Ok() const { return current; }

    Display *display = nullptr;
    XVisualInfo *visual = nullptr;
    GLXContext context = nullptr;
    Colormap colormap = 0;
    Window window = 0;
    bool current = false;
};

// Fill the block's state records from the compiled table, as the user
// interface does (without the labels, which the library never reads).
inline void FillStates(OgldContext *c)
{
    for (int i = 0; i < OGLD_STATE_COUNT; ++i)
        ogldStateRecordFill(&c->states[i], OGLDstateTable[i]);
}

// The record of a glGet item, or null.
inline OgldStateRecord *GetRecord(OgldContext *c, GLenum pname, int kind = OGLD_STATE_GET, int arg2 = -1)
{
    for (OgldStateRecord &r : c->states) {
        if (r.queryKind == kind && r.arg1 == static_cast<int>(pname) && (arg2 < 0 || r.arg2 == arg2))
            return &r;
    }
    return nullptr;
}
