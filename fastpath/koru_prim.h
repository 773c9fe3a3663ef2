/*
 * The immediate-mode fast path of the system GL: a table of function
 * pointers reached through the global koruOglCurPrimTablePtr, through which
 * applications send vertices, normals, colours, texture coordinates and
 * colour indices without calling the exported entry points.
 *
 * This header fixes the slot layout once, for the stand-in library
 * (libkoruprim), for the applications that draw through it (torus_check),
 * for the interposer's own table and for the test libraries.  Each slot
 * takes the context word koruOglCurrentContext first, then the arguments of
 * its call, and returns nothing.
 *
 * ABI rules: koruOglCurPrimTablePtr and koruOglCurrentContext are ordinary
 * default-visibility data symbols.  Whoever defines them (the stand-in, an
 * interposer preloaded ahead of it, or the executable through a copy
 * relocation) must let every reference bind to the one copy the dynamic
 * linker picks, so none of them may be bound locally (-Bsymbolic,
 * -fno-semantic-interposition or hidden visibility).  Read the table
 * pointer afresh at every call: an interposer swaps it between calls.
 */
#ifndef KORU_PRIM_H
#define KORU_PRIM_H

#include <GL/gl.h>

#ifdef __cplusplus
extern "C" {
#endif

/*
 * The slots in table order: X(name, parameters, arguments).  The parameter
 * lists are those of the GL entry points without the context word; use
 * KORU_PRIM_PARAMS and KORU_PRIM_ARGS to put it in front.
 */
#define KORU_PRIM_SLOT_LIST(X) \
    X(glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z)) \
    X(glVertex3fv, (const GLfloat *v), (v)) \
    X(glVertex3d, (GLdouble x, GLdouble y, GLdouble z), (x, y, z)) \
    X(glVertex3dv, (const GLdouble *v), (v)) \
    X(glNormal3f, (GLfloat nx, GLfloat ny, GLfloat nz), (nx, ny, nz)) \
    X(glNormal3fv, (const GLfloat *v), (v)) \
    X(glNormal3d, (GLdouble nx, GLdouble ny, GLdouble nz), (nx, ny, nz)) \
    X(glNormal3dv, (const GLdouble *v), (v)) \
    X(glColor3f, (GLfloat red, GLfloat green, GLfloat blue), (red, green, blue)) \
    X(glColor3fv, (const GLfloat *v), (v)) \
    X(glColor3d, (GLdouble red, GLdouble green, GLdouble blue), (red, green, blue)) \
    X(glColor3dv, (const GLdouble *v), (v)) \
    X(glVertex4f, (GLfloat x, GLfloat y, GLfloat z, GLfloat w), (x, y, z, w)) \
    X(glVertex4fv, (const GLfloat *v), (v)) \
    X(glVertex4d, (GLdouble x, GLdouble y, GLdouble z, GLdouble w), (x, y, z, w)) \
    X(glVertex4dv, (const GLdouble *v), (v)) \
    X(glColor4d, (GLdouble red, GLdouble green, GLdouble blue, GLdouble alpha), (red, green, blue, alpha)) \
    X(glColor4dv, (const GLdouble *v), (v)) \
    X(glColor4f, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha)) \
    X(glColor4fv, (const GLfloat *v), (v)) \
    X(glTexCoord3f, (GLfloat s, GLfloat t, GLfloat r), (s, t, r)) \
    X(glTexCoord3fv, (const GLfloat *v), (v)) \
    X(glTexCoord3d, (GLdouble s, GLdouble t, GLdouble r), (s, t, r)) \
    X(glTexCoord3dv, (const GLdouble *v), (v)) \
    X(glTexCoord4f, (GLfloat s, GLfloat t, GLfloat r, GLfloat q), (s, t, r, q)) \
    X(glTexCoord4fv, (const GLfloat *v), (v)) \
    X(glTexCoord4d, (GLdouble s, GLdouble t, GLdouble r, GLdouble q), (s, t, r, q)) \
    X(glTexCoord4dv, (const GLdouble *v), (v)) \
    X(glTexCoord2f, (GLfloat s, GLfloat t), (s, t)) \
    X(glTexCoord2fv, (const GLfloat *v), (v)) \
    X(glTexCoord2d, (GLdouble s, GLdouble t), (s, t)) \
    X(glTexCoord2dv, (const GLdouble *v), (v)) \
    X(glVertex2f, (GLfloat x, GLfloat y), (x, y)) \
    X(glVertex2fv, (const GLfloat *v), (v)) \
    X(glVertex2d, (GLdouble x, GLdouble y), (x, y)) \
    X(glVertex2dv, (const GLdouble *v), (v)) \
    X(glVertex2i, (GLint x, GLint y), (x, y)) \
    X(glVertex2iv, (const GLint *v), (v)) \
    X(glVertex2s, (GLshort x, GLshort y), (x, y)) \
    X(glVertex2sv, (const GLshort *v), (v)) \
    X(glIndexf, (GLfloat c), (c)) \
    X(glIndexfv, (const GLfloat *c), (c)) \
    X(glIndexd, (GLdouble c), (c)) \
    X(glIndexdv, (const GLdouble *c), (c)) \
    X(glIndexi, (GLint c), (c)) \
    X(glIndexiv, (const GLint *c), (c)) \
    X(glIndexs, (GLshort c), (c)) \
    X(glIndexsv, (const GLshort *c), (c)) \
    X(glIndexub, (GLubyte c), (c)) \
    X(glIndexubv, (const GLubyte *c), (c)) \
    X(glVertex3i, (GLint x, GLint y, GLint z), (x, y, z)) \
    X(glVertex3iv, (const GLint *v), (v)) \
    X(glVertex3s, (GLshort x, GLshort y, GLshort z), (x, y, z)) \
    X(glVertex3sv, (const GLshort *v), (v)) \
    X(glVertex4i, (GLint x, GLint y, GLint z, GLint w), (x, y, z, w)) \
    X(glVertex4iv, (const GLint *v), (v)) \
    X(glVertex4s, (GLshort x, GLshort y, GLshort z, GLshort w), (x, y, z, w)) \
    X(glVertex4sv, (const GLshort *v), (v)) \
    X(glNormal3i, (GLint nx, GLint ny, GLint nz), (nx, ny, nz)) \
    X(glNormal3iv, (const GLint *v), (v)) \
    X(glNormal3s, (GLshort nx, GLshort ny, GLshort nz), (nx, ny, nz)) \
    X(glNormal3sv, (const GLshort *v), (v)) \
    X(glNormal3b, (GLbyte nx, GLbyte ny, GLbyte nz), (nx, ny, nz)) \
    X(glNormal3bv, (const GLbyte *v), (v)) \
    X(glColor3i, (GLint red, GLint green, GLint blue), (red, green, blue)) \
    X(glColor3iv, (const GLint *v), (v)) \
    X(glColor3s, (GLshort red, GLshort green, GLshort blue), (red, green, blue)) \
    X(glColor3sv, (const GLshort *v), (v)) \
    X(glColor3b, (GLbyte red, GLbyte green, GLbyte blue), (red, green, blue)) \
    X(glColor3bv, (const GLbyte *v), (v)) \
    X(glColor3ub, (GLubyte red, GLubyte green, GLubyte blue), (red, green, blue)) \
    X(glColor3ubv, (const GLubyte *v), (v)) \
    X(glColor3ui, (GLuint red, GLuint green, GLuint blue), (red, green, blue)) \
    X(glColor3uiv, (const GLuint *v), (v)) \
    X(glColor3us, (GLushort red, GLushort green, GLushort blue), (red, green, blue)) \
    X(glColor3usv, (const GLushort *v), (v)) \
    X(glColor4b, (GLbyte red, GLbyte green, GLbyte blue, GLbyte alpha), (red, green, blue, alpha)) \
    X(glColor4bv, (const GLbyte *v), (v)) \
    X(glColor4i, (GLint red, GLint green, GLint blue, GLint alpha), (red, green, blue, alpha)) \
    X(glColor4iv, (const GLint *v), (v)) \
    X(glColor4s, (GLshort red, GLshort green, GLshort blue, GLshort alpha), (red, green, blue, alpha)) \
    X(glColor4sv, (const GLshort *v), (v)) \
    X(glColor4ub, (GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha), (red, green, blue, alpha)) \
    X(glColor4ubv, (const GLubyte *v), (v)) \
    X(glColor4ui, (GLuint red, GLuint green, GLuint blue, GLuint alpha), (red, green, blue, alpha)) \
    X(glColor4uiv, (const GLuint *v), (v)) \
    X(glColor4us, (GLushort red, GLushort green, GLushort blue, GLushort alpha), (red, green, blue, alpha)) \
    X(glColor4usv, (const GLushort *v), (v)) \
    X(glTexCoord1f, (GLfloat s), (s)) \
    X(glTexCoord1fv, (const GLfloat *v), (v)) \
    X(glTexCoord1d, (GLdouble s), (s)) \
    X(glTexCoord1dv, (const GLdouble *v), (v)) \
    X(glTexCoord2s, (GLshort s, GLshort t), (s, t)) \
    X(glTexCoord2sv, (const GLshort *v), (v)) \
    X(glTexCoord2i, (GLint s, GLint t), (s, t)) \
    X(glTexCoord2iv, (const GLint *v), (v)) \
    X(glTexCoord1s, (GLshort s), (s)) \
    X(glTexCoord1sv, (const GLshort *v), (v)) \
    X(glTexCoord1i, (GLint s), (s)) \
    X(glTexCoord1iv, (const GLint *v), (v)) \
    X(glTexCoord3s, (GLshort s, GLshort t, GLshort r), (s, t, r)) \
    X(glTexCoord3sv, (const GLshort *v), (v)) \
    X(glTexCoord3i, (GLint s, GLint t, GLint r), (s, t, r)) \
    X(glTexCoord3iv, (const GLint *v), (v)) \
    X(glTexCoord4s, (GLshort s, GLshort t, GLshort r, GLshort q), (s, t, r, q)) \
    X(glTexCoord4sv, (const GLshort *v), (v)) \
    X(glTexCoord4i, (GLint s, GLint t, GLint r, GLint q), (s, t, r, q)) \
    X(glTexCoord4iv, (const GLint *v), (v))

/* A slot's parameter list and argument list with the context word in front:
 * void slot KORU_PRIM_PARAMS(GLfloat x, ...) and slot KORU_PRIM_ARGS(x, ...),
 * both fed from the parenthesised lists of KORU_PRIM_SLOT_LIST. */
#define KORU_PRIM_PARAMS(...) (void *context, __VA_ARGS__)
#define KORU_PRIM_ARGS(...) (context, __VA_ARGS__)

/* Slot indices: KORU_SLOT_glVertex3f is 0, and so on in table order. */
enum KoruPrimSlot {
#define KORU_PRIM_ENUM(name, params, args) KORU_SLOT_##name,
    KORU_PRIM_SLOT_LIST(KORU_PRIM_ENUM)
#undef KORU_PRIM_ENUM
    KORU_PRIM_SLOTS_USED
};

/* The table has room for 118 slots; those past the 108 listed stay null. */
#define KORU_PRIM_TABLE_SLOTS 118

#ifdef __cplusplus
static_assert(KORU_PRIM_SLOTS_USED == 108, "the fast path has 108 slots");
#else
_Static_assert(KORU_PRIM_SLOTS_USED == 108, "the fast path has 108 slots");
#endif

/* The element type of the table: a slot is stored as a plain function
 * pointer and called through its own type, KoruPrimFn_<name>. */
typedef void (*KoruPrimProc)(void);

#define KORU_PRIM_TYPEDEF(name, params, args) typedef void(*KoruPrimFn_##name) KORU_PRIM_PARAMS params;
KORU_PRIM_SLOT_LIST(KORU_PRIM_TYPEDEF)
#undef KORU_PRIM_TYPEDEF

/* The dispatch pointer (a KoruPrimProc array of KORU_PRIM_TABLE_SLOTS) and
 * the context word passed first to every slot. */
extern void *koruOglCurPrimTablePtr;
extern void *koruOglCurrentContext;

#ifdef __cplusplus
}
#endif

#endif
