// Stand-ins for the two start-up pieces that live in the exported part of
// libvorkelgl, so that a test can link the library core alone.  The tests
// that use them never start the library.
#include "ogld_lib.h"

// The immediate-mode table is not installed in these tests.
void init_koru_prim_table() {}

// No GLX wrappers are linked, so there is nothing to reset.
void ogldGlxInit() {}
void ogldSlowMotionFront() {}
