/* Draws from client arrays: a packed vertex array from vertex 6, one
 * element inside glBegin/glEnd, an indexed draw, interleaved arrays, and a
 * client-state name that is no array. */
#include "glx_window.h"

int main(void)
{
    struct TestWindow t = test_window_open(64, 48, 1);
    static GLfloat vertices[12 * 3];
    static GLfloat interleaved[4 * 6];
    static const GLubyte indices[] = {0, 5, 2};
    GLvoid *pointer = NULL;
    for (int i = 0; i < 12 * 3; ++i)
        vertices[i] = (GLfloat)i;
    for (int i = 0; i < 4 * 6; ++i)
        interleaved[i] = (GLfloat)(100 + i);

    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDrawArrays(GL_TRIANGLES, 6, 3);
    glBegin(GL_POINTS);
    glArrayElement(7);
    glEnd();
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_BYTE, indices);
    glEnableClientState(GL_LIGHTING);
    glInterleavedArrays(GL_N3F_V3F, 24, interleaved);
    glDrawArrays(GL_POINTS, 1, 2);
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glXSwapBuffers(t.dpy, t.win);
    test_window_close(&t);
    return pointer == interleaved + 3 ? 0 : 3;
}
