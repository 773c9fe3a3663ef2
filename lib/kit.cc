// Small pieces of call text that the generated wrappers share.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "ogld_lib.h"
#include "ogld_numtext.h"

int ogldFormat(char *field, size_t size, const char *format, ...)
{
    if (!field || size == 0)
        return 0;
    // The call texts' numbers are formed without printf (ogld_numtext.h).
    va_list args;
    va_start(args, format);
    int n = ogldFormatFast(field, size, format, args);
    va_end(args);
    return n;
}

void ogldBitsText(char *out, size_t size, unsigned int mask, const OgldEnum *bits, unsigned int allBits,
                  const char *allName)
{
    if (size == 0)
        return;
    out[0] = '\0';
    if (allBits != 0 && mask == allBits) {
        ogldFormat(out, size, "%s", allName);
        return;
    }
    size_t used = 0;
    unsigned int rest = mask;
    for (const OgldEnum *b = bits; b->value != OGLD_ENUM_END; ++b) {
        unsigned int bit = static_cast<unsigned int>(b->value);
        if (mask & bit) {
            used += ogldFormat(out + used, size - used, "%s%s", used ? "|" : "", b->name);
            rest &= ~bit;
        }
    }
    if (rest != 0)
        used += ogldFormat(out + used, size - used, "%s0x%X", used ? "|" : "", rest);
    if (used == 0)
        ogldFormat(out, size, "0");
}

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
