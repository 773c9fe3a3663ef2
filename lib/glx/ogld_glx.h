// The hand-written pieces the generated GLX wrappers call: the gate's entry
// test and the argument texts.
#pragma once

#include <GL/glx.h>
#include <GL/glxext.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "ogld_lib.h"

// Room for an attribute name or a call name in a call text.
constexpr int OGLD_GLX_NAME = 84;

// The re-entrancy test, then the lazy start of the library.  Answers
// whether the call must pass straight through.
bool ogldGlxPassThrough();

// A handle or an X id as one 64-bit word.
template <typename T>
unsigned long ogldGlxWord(T v)
{
    if constexpr (std::is_pointer_v<T>)
        return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(v));
    else
        return static_cast<unsigned long>(v);
}

// The length of "%#lx" of a word, without forming it.
inline size_t ogldGlxLengthWord(unsigned long word)
{
    return word == 0 ? 1 : 2 + static_cast<size_t>(64 - __builtin_clzl(word) + 3) / 4;
}

// "%#lx", or the given word ("None", "NULL") for 0.
void ogldGlxHandleText(char *out, size_t size, unsigned long word, const char *none);
// An attribute by name from the table, else its number in hex; a name the
// table lacks may be an extension's, so it is no error.
void ogldGlxEnumText(char *out, size_t size, int value, const OgldEnum *table);
// A call name looked up at run time, quoted, at most OGLD_GLX_NAME - 4
// characters; "NULL" for none.
void ogldGlxNameText(char *out, size_t size, const GLubyte *name);
// An attribute list of (name, value) pairs ending with None: its text into
// the info text and the buffer declaration, as glXChooseVisual's, and the
// buffer name for the call text; "NULL" (and no data) for no list.
void ogldGlxListBuffer(OgldContext *c, const int *list, const OgldEnum *table, char *name, size_t size);
// An attribute whose value is shown by name from a table.
struct OgldGlxNamed {
    int attribute;
    const OgldEnum *values;   // null: the end of the list
};
// glXChooseVisual's attribute list, ending with None, of the attributes of
// flags (without a value), of sizes (with a number) and of named (with a
// value by name): its text into the info text and the buffer declaration,
// and the buffer name for the call text; an attribute of none of them marks
// the call "Bad enum".
void ogldGlxVisualListBuffer(OgldContext *c, const int *list, const OgldEnum *flags, const OgldEnum *sizes,
                             const OgldGlxNamed *named, char *name, size_t size);
// Whether glXGetConfig writes a value for the attribute.
bool ogldGlxConfigHasValue(int attribute);
// The X window behind a GLX window, or the drawable itself.
GLXDrawable ogldGlxXDrawable(GLXDrawable drawable);
