// Weak stand-ins for the modules that are still being written (sizes, data
// buffers, performance, display lists, state, vertex arrays), so that the
// library links and runs meanwhile.  A module's own definitions replace
// these; each stand-in goes when its module lands.
#include "ogld_lib.h"

// Marks each definition below weak: the linker uses a strong definition of the same symbol from
// another object file when there is one, and this body only when there is none.
#define OGLD_WEAK __attribute__((weak))

// Zero bytes for every type, which is what the size module returns for a type that vertex arrays
// cannot have.
OGLD_WEAK int getTypeSize(GLenum) { return 0; }
OGLD_WEAK int getTypeSizeEXT(GLenum) { return 0; }
// These return 1 for any argument, so every type, format, image and glGet name counts as a single
// one-byte element or a single value.
OGLD_WEAK int GetSizeOfElement(GLenum) { return 1; }
OGLD_WEAK int GetNumOfElememts(GLenum, GLenum) { return 1; }
OGLD_WEAK int ogldSizePack(int, int, int, GLenum, GLenum) { return 1; }
OGLD_WEAK int ogldSizeUnpack(int, int, int, GLenum, GLenum) { return 1; }
OGLD_WEAK int Size(GLenum) { return 1; }

// Until the data buffers exist, a pointer argument shows as its address.
static void PointerName(const void *data, char *name, char *auxName)
{
    // A null pointer gets ogldNullName's wording in both names instead of an address.
    if (!data) {
        ogldNullName(name, auxName);
        return;
    }
    // The name and the auxiliary name both get the same address, as %p prints it.
    ogldFormat(name, OGLD_BUF_NAME, "%p", data);
    ogldFormat(auxName, OGLD_BUF_NAME, "%p", data);
}
// Every buffer gets the same name, so the name does not tell buffers apart.
OGLD_WEAK void MakeBufName(char *name) { ogldFormat(name, OGLD_BUF_NAME, "buf"); }
OGLD_WEAK void ogldTraceDump1(int, GLenum, const void *data, OgldContext *, char *name, char *auxName)
{
    PointerName(data, name, auxName);
}
// Each pointer is named on its own, so a null second pointer does not change the first pointer's
// names.
OGLD_WEAK void ogldTraceDump2(int, GLenum, const void *data1, int, GLenum, const void *data2, OgldContext *,
                              char *name1, char *name2, char *auxName1, char *auxName2)
{
    PointerName(data1, name1, auxName1);
    PointerName(data2, name2, auxName2);
}
OGLD_WEAK void ogldTraceDumpEnum(int, GLenum, const OgldEnum *, const void *data, OgldContext *, char *name,
                                 char *auxName)
{
    PointerName(data, name, auxName);
}
// There is no pointer to show, so both names read "buf".
OGLD_WEAK void ogldTraceEmptyBuffer1(int, GLenum, OgldContext *, char *name, char *auxName)
{
    ogldFormat(name, OGLD_BUF_NAME, "buf");
    ogldFormat(auxName, OGLD_BUF_NAME, "buf");
}
// Only the auxiliary name is written; the name buffer keeps whatever the caller put there.
OGLD_WEAK void ogldTraceDump3(int, int, GLenum, int, const void *, OgldContext *, char *, char *auxName)
{
    ogldFormat(auxName, OGLD_BUF_NAME, "NULL");
}
OGLD_WEAK void ogldTraceDump4(int, GLenum, const void *, OgldContext *, char *, char *auxName)
{
    ogldFormat(auxName, OGLD_BUF_NAME, "NULL");
}

// The performance hooks do nothing, so the calls that report to them go on unchanged.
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
// The record's current values stay as they last were.
OGLD_WEAK void GetIt(OgldStateRecord *) {}
OGLD_WEAK void ogldStateInit() {}
OGLD_WEAK void ogldStateUpdate() {}

// Neither array writer writes anything.
OGLD_WEAK void ogldArraysInit() {}
OGLD_WEAK void WriteArrays(int, int) {}
OGLD_WEAK void WriteDrawElements(int) {}
