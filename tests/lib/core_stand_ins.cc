// The two start-up pieces that live with the exported wrappers (in
// libvorkelgl.so, not in the core): tests of the core never start the
// library, so these only satisfy the linker.
#include "ogld_lib.h"

void init_koru_prim_table() {}
void ogldGlxInit() {}
