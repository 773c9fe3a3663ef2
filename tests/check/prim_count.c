/*
 * Test library, preloaded into a program that draws through the fast path.
 * Like a debugger it defines koruOglCurPrimTablePtr and koruOglCurrentContext
 * itself, so the value the system table installs at load lands in the copy
 * it shares.  After the first glXMakeCurrent it swaps in a counting table
 * whose slots count their calls and forward them to the table it found.  It
 * also exports wrappers of the 108 immediate-mode entry points, which count
 * the calls that arrive by name instead (a fast path that reached GL through
 * the exported names would show there).  With KORU_TEST_PRIM_TABLE=none it
 * takes the table away instead, as a system GL without a fast path would.
 *
 * At exit it writes to the file named by KORU_TEST_COUNTS:
 *   table-at-make-current 0|1    a table was installed before the first make-current
 *   context-mismatches N         slot calls whose context word was not koruOglCurrentContext
 *   empty-slot-calls N           slot calls the found table had no function for
 *   exported-calls N             calls of the exported entry points
 *   <slot name> N                one line per slot that was called
 */
#define _GNU_SOURCE
#include <GL/glx.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "koru_prim.h"

void *koruOglCurPrimTablePtr;
void *koruOglCurrentContext;

static KoruPrimProc *Found;
static KoruPrimProc CountTable[KORU_PRIM_TABLE_SLOTS];
static unsigned long Counts[KORU_PRIM_SLOTS_USED];
static unsigned long ContextMismatches, EmptySlotCalls, ExportedCalls;
static int TableAtMakeCurrent, Swapped;

static const char *const SlotNames[KORU_PRIM_SLOTS_USED] = {
#define COUNT_NAME(name, params, args) #name,
    KORU_PRIM_SLOT_LIST(COUNT_NAME)
#undef COUNT_NAME
};

/* The counting slots: count, check the context word, forward. */
#define COUNT_SLOT(name, params, args) \
    static void Count_##name KORU_PRIM_PARAMS params \
    { \
        Counts[KORU_SLOT_##name]++; \
        if (context != koruOglCurrentContext) \
            ContextMismatches++; \
        KoruPrimProc slot = Found[KORU_SLOT_##name]; \
        if (slot) \
            ((KoruPrimFn_##name)slot) KORU_PRIM_ARGS args; \
        else \
            EmptySlotCalls++; \
    }
KORU_PRIM_SLOT_LIST(COUNT_SLOT)
#undef COUNT_SLOT

/* The exported entry points: count, then call the next definition. */
#define COUNT_EXPORTED(name, params, args) \
    void name params \
    { \
        static __typeof__(name) *real; \
        if (!real) \
            *(void **)&real = dlsym(RTLD_NEXT, #name); \
        ExportedCalls++; \
        if (real) \
            real args; \
    }
KORU_PRIM_SLOT_LIST(COUNT_EXPORTED)
#undef COUNT_EXPORTED

/* Make current, and the first time put the counting table in place of the
 * table installed at load. */
Bool glXMakeCurrent(Display *dpy, GLXDrawable drawable, GLXContext context)
{
    static Bool (*real)(Display *, GLXDrawable, GLXContext);
    if (!real)
        *(void **)&real = dlsym(RTLD_NEXT, "glXMakeCurrent");
    Bool done = real ? real(dpy, drawable, context) : False;
    if (!Swapped) {
        Swapped = 1;
        Found = (KoruPrimProc *)koruOglCurPrimTablePtr;
        TableAtMakeCurrent = Found != NULL;
        const char *table = getenv("KORU_TEST_PRIM_TABLE");
        if (table && strcmp(table, "none") == 0) {
            koruOglCurPrimTablePtr = NULL;
        } else if (Found) {
#define COUNT_FILL(name, params, args) CountTable[KORU_SLOT_##name] = (KoruPrimProc)Count_##name;
            KORU_PRIM_SLOT_LIST(COUNT_FILL)
#undef COUNT_FILL
            koruOglCurPrimTablePtr = CountTable;
        }
    }
    return done;
}

/* Write the counts at exit. */
__attribute__((destructor)) static void CountWrite(void)
{
    const char *path = getenv("KORU_TEST_COUNTS");
    if (!path)
        return;
    FILE *file = fopen(path, "w");
    if (!file) {
        fprintf(stderr, "prim_count: cannot write %s\n", path);
        return;
    }
    fprintf(file, "table-at-make-current %d\n", TableAtMakeCurrent);
    fprintf(file, "context-mismatches %lu\n", ContextMismatches);
    fprintf(file, "empty-slot-calls %lu\n", EmptySlotCalls);
    fprintf(file, "exported-calls %lu\n", ExportedCalls);
    for (int i = 0; i < KORU_PRIM_SLOTS_USED; i++)
        if (Counts[i])
            fprintf(file, "%s %lu\n", SlotNames[i], Counts[i]);
    if (fclose(file) != 0)
        fprintf(stderr, "prim_count: cannot write %s\n", path);
}
