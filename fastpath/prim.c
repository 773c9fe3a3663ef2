/*
 * The immediate-mode fast path of the system GL, as a library of its own:
 * Mesa keeps no such table, so this one stands in for it.  At load it fills
 * a table of 118 slots (the 108 of koru_prim.h, the rest null) whose
 * functions take the context word and call the real GL entry point, and it
 * points koruOglCurPrimTablePtr at that table.
 *
 * The real entry points are looked up in libGL itself (the C library's
 * dlsym on its own handle), never by linking against their names: an
 * interposer preloaded ahead of libGL exports wrappers of the same names,
 * and may export a dlsym that answers with them; the slots must reach past
 * both, as a system library's own table does.  The two globals, on the contrary, are reached only
 * through their exported symbols, so that an interposer or the executable
 * that defines them too shares the one copy with this library.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>

#include "koru_prim.h"

void *koruOglCurPrimTablePtr;
void *koruOglCurrentContext;

/* The real entry points, null where libGL lacks one. */
#define PRIM_REAL(name, params, args) static __typeof__(name) *Real_##name;
KORU_PRIM_SLOT_LIST(PRIM_REAL)
#undef PRIM_REAL

/* The slot functions: the context word is not used, the call goes to GL. */
#define PRIM_SLOT(name, params, args) \
    static void Slot_##name KORU_PRIM_PARAMS params \
    { \
        (void)context; \
        if (Real_##name) \
            Real_##name args; \
    }
KORU_PRIM_SLOT_LIST(PRIM_SLOT)
#undef PRIM_SLOT

static KoruPrimProc KoruPrimTable[KORU_PRIM_TABLE_SLOTS];

/* Resolve one real entry point from the libGL handle; a missing one is told
 * on the standard error stream and leaves its slot doing nothing. */
static void *PrimResolve(void *(*look)(void *, const char *), void *gl, const char *name)
{
    void *entry = gl ? look(gl, name) : NULL;
    if (gl && !entry)
        fprintf(stderr, "koruprim: libGL.so.1 has no %s; its fast-path slot does nothing\n", name);
    return entry;
}

/* Fill the table and install it.  The stand-in cannot see make-current
 * calls, so the context word is a fixed non-null value (the table's own
 * address), set once here like the table pointer. */
__attribute__((constructor)) static void PrimLoad(void)
{
    void *gl = dlopen("libGL.so.1", RTLD_NOW);
    /* The C library's dlsym, whatever an interposer exports of that name. */
    void *(*look)(void *, const char *) = (void *(*)(void *, const char *))dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34");
    if (!look)
        look = (void *(*)(void *, const char *))dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.2.5");
    if (!look)
        look = dlsym;
    if (!gl)
        fprintf(stderr, "koruprim: cannot open libGL.so.1 (%s); the fast path draws nothing\n", dlerror());
#define PRIM_FILL(name, params, args) \
    *(void **)&Real_##name = PrimResolve(look, gl, #name); \
    KoruPrimTable[KORU_SLOT_##name] = (KoruPrimProc)Slot_##name;
    KORU_PRIM_SLOT_LIST(PRIM_FILL)
#undef PRIM_FILL
    koruOglCurrentContext = (void *)KoruPrimTable;
    koruOglCurPrimTablePtr = (void *)KoruPrimTable;
}
