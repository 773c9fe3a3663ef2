// The text of counts, and the cut of long value lists.
#include <cstdio>
#include <cstring>

#include "ogld_report.h"

// Groups of three digits from the right, with commas between them.
char *ogldNumber(uint64_t value)
{
    static char result[80];
    char work[32];
    char *p = work + sizeof work;
    *--p = '\0';
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0)
            *--p = ',';
        *--p = static_cast<char>('0' + value % 10);
        value /= 10;
        ++digits;
    } while (value > 0);
    std::snprintf(result, sizeof result, "%s", p);
    return result;
}

const char *LimitBuf(const char *text)
{
    if (!text)
        return nullptr;
    int commas = 0;
    for (const char *p = text; *p; ++p) {
        if (*p == ',' && ++commas == 25)
            return p + 1;
    }
    return nullptr;
}

char *LimitBuf(char *text)
{
    return const_cast<char *>(LimitBuf(static_cast<const char *>(text)));
}
