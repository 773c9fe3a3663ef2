// Number text without printf, for the call texts formed at every call: the
// conversions of the call table's formats ("%d", "%.4f", "%6.4f", "%02X",
// "%s"), byte for byte as glibc's printf writes them.  Whatever they do not
// cover (other conversions, NaN, infinities, values of 10^15 or more, a
// rounding mode other than to nearest) is left to vsnprintf.
#pragma once

#include <cstdarg>
#include <cstddef>

// "%.4f" of v into out (at least 24 bytes): the end of the text (not
// terminated), or null when printf must form it.
char *ogldFixed4(char *out, double v);
// "%d" of v into out (at least 12 bytes): the end of the text.
char *ogldDecimal(char *out, int v);
// "%02X" of v into out (at least 8 bytes): the end of the text.
char *ogldHex02(char *out, unsigned int v);

// vsnprintf(field, size, format, args) for size of 1 or more: the
// characters written (the text is cut to size - 1 and terminated).
int ogldFormatFast(char *field, size_t size, const char *format, va_list args);
