// vorkel_ui: the debugger's user interface.
#include <Xm/Xm.h>

#include <cstdio>

#include "ogld_front.h"

int main()
{
    std::fprintf(stderr, "vorkel_ui: not built yet\n");
    return 2;
}
