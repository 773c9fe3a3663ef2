// vorkel_batch: the headless front end of the debugger.
#include <cstdio>

#include "ogld_front.h"

int main()
{
    std::fprintf(stderr, "vorkel_batch: not built yet\n");
    return 2;
}
