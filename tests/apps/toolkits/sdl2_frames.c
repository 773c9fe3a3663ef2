/* An SDL 2 program: SDL opens libGL itself and makes the context; the GL
 * 1.1 calls go through pointers from SDL_GL_GetProcAddress.  Draws three
 * frames. */
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <stdio.h>

/* Pointer types for the five GL entry points, declared with APIENTRY so the calls use GL's calling
   convention. */
typedef void (APIENTRY *ClearColorProc)(GLfloat, GLfloat, GLfloat, GLfloat);
typedef void (APIENTRY *ClearProc)(GLbitfield);
typedef void (APIENTRY *BeginProc)(GLenum);
typedef void (APIENTRY *Vertex2fProc)(GLfloat, GLfloat);
typedef void (APIENTRY *EndProc)(void);

int main(void)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    /* SDL_WINDOW_OPENGL is needed for SDL_GL_CreateContext to accept this window. */
    SDL_Window *window = SDL_CreateWindow("sdl2_frames", 0, 0, 32, 32, SDL_WINDOW_OPENGL);
    if (!window) {
        fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
        return 1;
    }
    /* SDL makes the new context current, and the GL calls below rely on that. */
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        fprintf(stderr, "SDL_GL_CreateContext: %s\n", SDL_GetError());
        return 1;
    }
    ClearColorProc clearColor = (ClearColorProc)SDL_GL_GetProcAddress("glClearColor");
    ClearProc clear = (ClearProc)SDL_GL_GetProcAddress("glClear");
    BeginProc begin = (BeginProc)SDL_GL_GetProcAddress("glBegin");
    Vertex2fProc vertex = (Vertex2fProc)SDL_GL_GetProcAddress("glVertex2f");
    EndProc end = (EndProc)SDL_GL_GetProcAddress("glEnd");
    /* A lookup that returned NULL stops the program before any call is made through a pointer. */
    if (!clearColor || !clear || !begin || !vertex || !end) {
        fprintf(stderr, "missing entry point\n");
        return 1;
    }
    for (int frame = 0; frame < 3; ++frame) {
        /* The blue part grows by a quarter per frame: 0, 0.25, then 0.5. */
        clearColor(0.5f, 0.0f, 0.25f * frame, 1.0f);
        clear(GL_COLOR_BUFFER_BIT);
        begin(GL_TRIANGLES);
        vertex(-1.0f, -1.0f);
        vertex(1.0f, -1.0f);
        vertex(0.0f, 1.0f);
        end();
        SDL_GL_SwapWindow(window);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    /* Printed only after the context, the window and SDL have been torn down. */
    printf("frames drawn\n");
    return 0;
}
