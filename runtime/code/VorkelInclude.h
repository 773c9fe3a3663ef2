/*
 * Vorkel trace header: the types of the tables below and the helpers that
 * the replayed calls use.  This part is copied from VorkelInclude.h; the
 * tables that follow were written by the trace writer.
 */
#ifndef VORKEL_INCLUDE_H
#define VORKEL_INCLUDE_H

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <GL/gl.h>
#include <GL/glx.h>
#include <stddef.h>
#include <stdint.h>

#define DEFAULT_FONT ((const char *)0)

/* PBUFFER and CONFIG_PIXMAP (glXCreatePixmap) are made on a configuration
 * (GLX 1.3), the others on a visual. */
enum { SIMPLE_WINDOW = 1, GL_WINDOW = 2, PIXMAP = 3, PBUFFER = 4, CONFIG_PIXMAP = 5 };
enum { MAP = 1, NO_MAP = 0 };

typedef struct {
    unsigned long key;       /* the drawable of the traced program */
    int type;                /* SIMPLE_WINDOW, GL_WINDOW or PIXMAP */
    unsigned long parentKey; /* 0: a child of the root window */
    int *attrib;             /* visual attribute list, NULL: the parent's visual;
                                a configuration's for PBUFFER and CONFIG_PIXMAP */
    int map;
    int absX, absY, relX, relY, width, height, depth;
    void *xid;               /* the replay's own drawable, once created */
    Bool mapped;
    void *cmap;
} DrawableRecord;

typedef struct {
    unsigned long key;       /* the context of the traced program */
    unsigned long sharelist;
    Bool direct;
    int *attrib;
    void *ctx;               /* the replay's own context, once created */
    int *config;             /* a configuration's attribute list (GLX 1.3):
                                the context is made on it, not on attrib */
} ContextRecord;

typedef struct {
    unsigned long key;       /* the font of the traced program */
    const char *name;        /* DEFAULT_FONT: "fixed" */
} FontRecord;

#endif

/* The tables end with { NULL } and leave their handle fields NULL; here a
 * plain 0 serves both the integer keys and the pointers. */
#undef NULL
#define NULL 0
