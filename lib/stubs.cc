// Weak stand-ins for the modules that are still being written (performance,
// display lists, state, vertex arrays), so that the library links and runs
// meanwhile.  A module's own definitions replace
// these; each stand-in goes when its module lands.
#include "ogld_lib.h"

#define OGLD_WEAK __attribute__((weak))

OGLD_WEAK void ogldPerformAddHint(const char *) {}
OGLD_WEAK void ogldPerformCheckFrame() {}
OGLD_WEAK void ogldPerformCheckMatrixd(const GLdouble *) {}
OGLD_WEAK void ogldPerformCheckMatrixf(const GLfloat *) {}
OGLD_WEAK void ogldPerformBegin(GLenum) {}
OGLD_WEAK void ogldPerformEnd() {}
OGLD_WEAK void ogldPerformColor() {}
OGLD_WEAK void ogldPerformVertex() {}
OGLD_WEAK void ogldPerformClear() {}
OGLD_WEAK void ogldPerformEnable(GLenum) {}
OGLD_WEAK void ogldPerformDisable(GLenum) {}
OGLD_WEAK void ogldPerformShadeModel(GLenum) {}
OGLD_WEAK void ogldPerformDrawPixels(GLsizei, GLsizei, GLenum, GLenum) {}
OGLD_WEAK void ogldPerformLineStipple(GLint, GLushort) {}
OGLD_WEAK void ogldPerformPolygonStipple(const GLubyte *) {}
OGLD_WEAK void ogldPerformScale() {}

OGLD_WEAK void ogldDisplayListNew(GLuint) {}
OGLD_WEAK void ogldDisplayListFlush() {}
OGLD_WEAK void ogldDisplayListEnd() {}
OGLD_WEAK void ogldDisplayListDelete(GLuint, GLsizei) {}
OGLD_WEAK void ogldDisplayListCall(GLuint) {}
OGLD_WEAK void GetIt(OgldStateRecord *) {}
OGLD_WEAK void ogldStateInit() {}
OGLD_WEAK void ogldStateUpdate() {}

OGLD_WEAK void ogldArraysInit() {}
OGLD_WEAK void WriteArrays(int, int) {}
OGLD_WEAK void WriteDrawElements(int) {}
