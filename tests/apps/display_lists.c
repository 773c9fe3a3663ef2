/* Compiles, executes and deletes display lists, one of them deleted in a
 * range while another is being compiled. */
#include "glx_window.h"

int main(void)
{
    struct TestWindow t = test_window_open(64, 48, 1);
    glNewList(5, GL_COMPILE);
    glColor3f(1.0f, 0.0f, 0.0f);
    glEndList();
    glNewList(7, GL_COMPILE);
    glColor3f(0.0f, 1.0f, 0.0f);
    glEndList();
    glNewList(3, GL_COMPILE);
    glColor3f(0.0f, 0.0f, 1.0f);
    glRotatef(45.0f, 0.0f, 0.0f, 1.0f);
    glEndList();
    glCallList(3);
    glNewList(6, GL_COMPILE);
    glDeleteLists(5, 3);
    glEndList();
    glDeleteLists(3, 0);
    glXSwapBuffers(t.dpy, t.win);
    test_window_close(&t);
    return 0;
}
