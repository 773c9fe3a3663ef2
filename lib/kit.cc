// Small pieces of call text that the generated wrappers share (the
// formatting and the bit masks' text are in shared/textkeep.cc).
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "ogld_lib.h"

unsigned int ogldValueToEnum(double value)
{
    if (!(value >= 0.0) || value > 4294967295.0)
        return 0xFFFFFFFFu;   // not an enumerant: shows as unknown
    return static_cast<unsigned int>(value);
}

unsigned int ogldValueToEnum(int value)
{
    return static_cast<unsigned int>(value);
}

void ogldNullName(char *name, char *auxName)
{
    std::snprintf(name, OGLD_BUF_NAME, "NULL");
    std::snprintf(auxName, OGLD_BUF_NAME, "NULL");
}
