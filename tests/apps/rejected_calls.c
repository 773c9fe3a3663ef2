/* Makes calls that GL refuses and whose arguments promise far more data
 * than the program passes: GL reads nothing, so neither may a debugger.
 * Ends with status 3, so that the status is seen to pass through. */
#include <stdio.h>
#include <stdlib.h>

#include "glx_window.h"

#define BAD_ENUM 0x1234
#define HUGE_SIDE 16384
#define HUGE_COUNT (1 << 30)

int main(void)
{
    struct TestWindow t = test_window_open(32, 32, 1);
    static GLubyte pixels[64];
    static GLfloat mapf[4];
    static GLushort mapus[4];
    static GLubyte indices[4];

    /* Images: a border GL 1.1 has not, a format and a target it does not know. */
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, HUGE_SIDE, HUGE_SIDE, 7, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, HUGE_SIDE, HUGE_SIDE, 0, BAD_ENUM, GL_UNSIGNED_BYTE, pixels);
    glTexImage2D(BAD_ENUM, 0, GL_RGBA, HUGE_SIDE, HUGE_SIDE, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, HUGE_SIDE * 4, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexImage2D(GL_TEXTURE_2D, -1, GL_RGBA, HUGE_SIDE, HUGE_SIDE, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexImage2D(GL_TEXTURE_2D, 0, BAD_ENUM, HUGE_SIDE, HUGE_SIDE, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, HUGE_SIDE, 3, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA, HUGE_SIDE, HUGE_SIDE, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);

    /* Sub-images: no texture defined at the level, then a rectangle outside it. */
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, HUGE_SIDE, HUGE_SIDE, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexSubImage1D(GL_TEXTURE_1D, 0, 0, HUGE_SIDE, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 2, 2, HUGE_SIDE, HUGE_SIDE, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, pixels);   /* accepted */

    /* Pixels with a format GL does not know. */
    glDrawPixels(HUGE_SIDE, HUGE_SIDE, BAD_ENUM, GL_UNSIGNED_BYTE, pixels);
    glDrawPixels(HUGE_SIDE, HUGE_SIDE, GL_RGBA, BAD_ENUM, pixels);
    glDrawPixels(HUGE_SIDE, HUGE_SIDE, GL_RGBA, GL_BITMAP, pixels);

    /* Pixel maps beyond GL_MAX_PIXEL_MAP_TABLE, and not a power of two. */
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, HUGE_COUNT, mapf);
    glPixelMapusv(GL_PIXEL_MAP_I_TO_I, HUGE_COUNT, mapus);
    glPixelMapuiv(GL_PIXEL_MAP_I_TO_I, HUGE_COUNT, (const GLuint *)mapf);
    glPixelMapusv(GL_PIXEL_MAP_I_TO_R, 3, mapus);
    glPixelMapfv(BAD_ENUM, HUGE_COUNT, mapf);

    /* Elements with a mode or type GL does not know. */
    glDrawElements(BAD_ENUM, HUGE_COUNT, GL_UNSIGNED_BYTE, indices);
    glDrawElements(GL_TRIANGLES, HUGE_COUNT, GL_FLOAT, indices);
    glCallLists(-5, GL_UNSIGNED_BYTE, indices);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, mapf);
    glDrawArrays(BAD_ENUM, 0, HUGE_COUNT);
    glDisableClientState(GL_VERTEX_ARRAY);

    /* Evaluator maps past GL_MAX_EVAL_ORDER, and with an empty domain. */
    glMap1f(GL_MAP1_VERTEX_3, 0.0f, 1.0f, 3, HUGE_COUNT, mapf);
    glMap2f(GL_MAP2_VERTEX_3, 0.0f, 0.0f, 3, 2, 0.0f, 1.0f, HUGE_COUNT, 2, mapf);

    /* Between glBegin and glEnd every one of them is refused. */
    glBegin(GL_TRIANGLES);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, HUGE_SIDE, HUGE_SIDE, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glDrawPixels(HUGE_SIDE, HUGE_SIDE, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 4, mapf);
    glDrawElements(GL_TRIANGLES, HUGE_COUNT, GL_UNSIGNED_BYTE, indices);
    glEnd();

    glFinish();
    test_window_close(&t);
    printf("rejected calls made\n");
    return 3;
}
