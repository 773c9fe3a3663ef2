/* Vertex arrays drawn every way GL 1.1 has: glDrawArrays from a later
 * vertex on, glDrawElements with separate and with interleaved arrays (one
 * of them spread wider than its data), glArrayElement between glBegin and
 * glEnd; in the last of three frames a grid of points larger than the
 * staging area (of its smallest size, which the test sets). */
#include "glx_window.h"

/* Separate arrays: positions (3 floats), colours (4 bytes). */
static const GLfloat positions[] = {
    -0.9f, -0.9f, 0.0f, -0.1f, -0.9f, 0.0f, -0.5f, -0.1f, 0.0f, /* skipped by glDrawArrays */
    -0.9f, 0.1f,  0.0f, -0.1f, 0.1f,  0.0f, -0.5f, 0.9f,  0.0f, -0.8f, 0.2f, 0.0f,
    -0.2f, 0.3f,  0.0f, -0.6f, 0.8f,  0.0f,
};
static const GLubyte colors[] = {
    255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255, 0, 255, 255, 255,
    255, 0, 255, 255, 128, 64, 32, 255, 32, 64, 128, 255, 200, 200, 200, 255,
};
/* Interleaved colour and position (GL_C3F_V3F). */
static const GLfloat interleaved[] = {
    1.0f, 0.5f, 0.0f, 0.1f, -0.9f, 0.0f, 0.0f, 0.5f, 1.0f, 0.9f, -0.9f, 0.0f,
    0.5f, 1.0f, 0.5f, 0.9f, -0.1f, 0.0f, 1.0f, 1.0f, 1.0f, 0.1f, -0.1f, 0.0f,
};
static const GLushort quad[] = {0, 1, 2, 2, 3, 0};
/* Positions spread over five doubles each, with two unused between them. */
static const GLdouble spread[] = {
    0.1, 0.1, 7.0, 7.0, 7.0, 0.9, 0.1, 7.0, 7.0, 7.0, 0.5, 0.9, 7.0, 7.0, 7.0, 0.3, 0.5, 7.0, 7.0, 7.0,
};
static const GLubyte fan[] = {3, 0, 1, 2};
static const GLfloat fanColors[] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f};

/* A grid of points, more data than the trace's staging area holds. */
#define GRID 40
static GLfloat grid[GRID * GRID * 2];
static GLubyte gridColors[GRID * GRID * 3];
static GLuint gridOrder[GRID * GRID];

static void Grid(void)
{
    for (int i = 0; i < GRID * GRID; ++i) {
        grid[2 * i] = -0.95f + 1.9f * (float)(i % GRID) / GRID;
        grid[2 * i + 1] = -0.95f + 1.9f * (float)(i / GRID) / GRID;
        gridColors[3 * i] = (GLubyte)(i * 7);
        gridColors[3 * i + 1] = (GLubyte)(i / 3);
        gridColors[3 * i + 2] = (GLubyte)(255 - i % 256);
        gridOrder[i] = (GLuint)(GRID * GRID - 1 - i);
    }
    glVertexPointer(2, GL_FLOAT, 0, grid);
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, gridColors);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glDrawArrays(GL_POINTS, 1, GRID * GRID - 1);
    glDrawElements(GL_POINTS, GRID * GRID / 2, GL_UNSIGNED_INT, gridOrder);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

static void Frame(int frame)
{
    glViewport(0, 0, 96, 96);
    glClearColor(0.05f * frame, 0.1f, 0.15f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (frame == 2)
        Grid();
    glRotatef(3.0f * frame, 0.0f, 0.0f, 1.0f);

    glVertexPointer(3, GL_FLOAT, 0, positions);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glDrawArrays(GL_TRIANGLES, 3, 6);

    glInterleavedArrays(GL_C3F_V3F, 0, interleaved);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, quad);

    glDisableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_DOUBLE, 5 * sizeof(GLdouble), spread);
    glColor3f(0.2f, 0.9f, 0.9f);
    glDrawElements(GL_TRIANGLE_FAN, 4, GL_UNSIGNED_BYTE, fan);

    glTranslatef(0.0f, -1.0f, 0.0f);
    glColorPointer(3, GL_FLOAT, 0, fanColors);
    glEnableClientState(GL_COLOR_ARRAY);
    glBegin(GL_TRIANGLE_FAN);
    for (int i = 0; i < 4; ++i)
        glArrayElement(i);
    glEnd();
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

int main(void)
{
    struct TestWindow t = test_window_open(96, 96, 1);
    XMapWindow(t.dpy, t.win);
    for (int frame = 0; frame < 3; ++frame) {
        Frame(frame);
        glXSwapBuffers(t.dpy, t.win);
    }
    test_window_close(&t);
    return 0;
}
