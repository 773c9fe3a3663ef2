// Fatal-error reports, enumerant names and the text of counts: small services
// compiled into both deliverables, each with its side word ("lib" or "ui").
#pragma once

#include <cstdint>

// The side this copy of the shared core was built for.
const char *ogldSide();

// Report a fatal failure of the system; the caller exits afterwards.
void ogldErrorReport(const char *file, int line, const char *text);
#define OGLD_REPORT(text) ogldErrorReport(__FILE_NAME__, __LINE__, (text))

// A record of an enumerant table; a table ends with the value 65535.
struct OgldEnum {
    int value;
    char name[80];
};
constexpr int OGLD_ENUM_END = 65535;

extern const OgldEnum OGLDglEnumList[];
extern const OgldEnum OGLDglxEnumList[];
extern const int OGLDglEnumCount;    // records before the terminator
extern const int OGLDglxEnumCount;
extern const OgldEnum OGLDglErrorList[];   // the GL error values, for "GL error = %s"
extern const OgldEnum OGLDbooleanList[];   // GL_FALSE, GL_TRUE

// The name of value in table: the first record with that value.  An unknown
// value is fatal in the user interface; in the library it is written as
// "0x%.*X" into a ring of five slots, warned about on the standard error,
// and recorded as the call's error "Unrecognized enum".
const char *ogldEnumName(unsigned int value, const OgldEnum *table);

// Whether value is in table (no report either way).
bool ogldEnumKnown(unsigned int value, const OgldEnum *table);

// Difference of the values of two records (or bare values placed first in a
// record), for binary searches of value-ordered tables.
int EnumCompare(const void *a, const void *b);

// The value in decimal with commas between groups of three digits, in a
// static buffer that the next call overwrites.
char *ogldNumber(uint64_t value);

// The position just after the 25th comma of text, or null if it has fewer.
char *LimitBuf(char *text);
const char *LimitBuf(const char *text);

// What the user interface does when an unknown enumerant makes it end (as
// when the user quits).  The default removes the block and exits with 0.
using OgldQuitHook = void (*)();
extern OgldQuitHook OGLDquit;
