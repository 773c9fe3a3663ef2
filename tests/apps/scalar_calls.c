/* Calls whose arguments are all scalars, for the exact texts of the history. */
#include "glx_window.h"

int main(void)
{
    struct TestWindow t = test_window_open(64, 48, 1);
    glClearColor(0.5f, 0.25f, 0.0f, 1.0f);
    glColor3ub(255, 0, 16);
    /* Signed bytes map linearly onto -1 to 1: 127 gives 1.0 and -128 gives -1.0. */
    glColor4b(-1, 127, 0, -128);
    glNormal3b(1, -2, 3);
    glIndexub(200);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClear(GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT);
    /* A mask of zero clears no buffer. */
    glClear(0);
    /* Each push is popped at once, so the state ends as it was before the push. */
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPopAttrib();
    glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_VIEWPORT_BIT);
    glPopAttrib();
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glPopClientAttrib();
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glPopClientAttrib();
    glPolygonOffset(1.5f, -2.0f);
    /* The filter is an enumerant passed through the float form, hence the explicit cast. */
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLfloat)GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_PRIORITY, 0.5f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glFogi(GL_FOG_MODE, GL_EXP2);
    glFogf(GL_FOG_DENSITY, 0.75f);
    glEnable(GL_DEPTH_TEST);
    /* With depth writes off and only red and blue enabled in the colour mask, the triangle below
       can change nothing but those two channels. */
    glDepthMask(GL_FALSE);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glStencilOp(GL_KEEP, GL_INCR, GL_ZERO);
    glViewport(0, 0, 64, 48);
    glRotated(90.0, 0.0, 0.0, 1.0);
    glBegin(GL_TRIANGLES);
    glVertex3i(1, 2, 3);
    glEnd();
    glXSwapBuffers(t.dpy, t.win);
    test_window_close(&t);
    return 0;
}
