/* Every vertex-array call once, for the texts of the history. */
#include "glx_window.h"

/* Sets up every client array, draws from it three ways, reads one pointer back, then switches to
   an interleaved layout; the exit status checks only the pointer that was read back. */
int main(void)
{
    static const GLfloat vertices[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    static const GLubyte colors[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 9};
    static const GLint indexes[] = {1, 2, 3, 4};
    static const GLboolean flags[] = {1, 1, 0, 1};
    static const GLuint order[] = {0, 2, 1};
    void *pointer = NULL;
    struct TestWindow t = test_window_open(16, 16, 1);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glNormalPointer(GL_FLOAT, 0, vertices);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors);
    glIndexPointer(GL_INT, 0, indexes);
    /* A stride of 12 bytes is one three-float vertex, so each texture coordinate is the first two
       floats of a vertex. */
    glTexCoordPointer(2, GL_FLOAT, 12, vertices);
    glEdgeFlagPointer(0, flags);
    glEnableClientState(GL_VERTEX_ARRAY);
    glBegin(GL_POINTS);
    glArrayElement(2);
    glEnd();
    glDrawArrays(GL_TRIANGLES, 1, 3);
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, order);
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    glDisableClientState(GL_VERTEX_ARRAY);
    glInterleavedArrays(GL_V3F, 0, vertices);
    test_window_close(&t);
    /* Status is 0 only when glGetPointerv gave back the array given to glVertexPointer; pointer
       starts NULL, so a call that writes nothing ends with 3. */
    return pointer == vertices ? 0 : 3;
}
