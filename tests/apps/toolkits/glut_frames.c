/* A freeglut program: freeglut makes its context with GLX 1.3
 * (glXChooseFBConfig, glXCreateNewContext, glXMakeContextCurrent).  Draws
 * three frames with GL 1.1 calls. */
#include <GL/freeglut.h>
#include <stdio.h>

static int frames = 0;

static void Draw(void)
{
    glClearColor(0.0f, 0.0f, 0.25f * frames, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_TRIANGLES);
    glVertex2f(-1.0f, -1.0f);
    glVertex2f(1.0f, -1.0f);
    glVertex2f(0.0f, 1.0f);
    glEnd();
    glutSwapBuffers();
    if (++frames == 3) {
        printf("frames drawn\n");
        glutLeaveMainLoop();
    } else {
        glutPostRedisplay();
    }
}

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(32, 32);
    glutCreateWindow("glut_frames");
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    glutDisplayFunc(Draw);
    glutMainLoop();
    return 0;
}
