// Number text without printf (see ogld_numtext.h).
#include "ogld_numtext.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The decimal digits of u, most significant first.
char *Digits(char *out, uint64_t u)
{
    char tmp[20];
    int n = 0;
    do {
        tmp[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    while (n > 0)
        *out++ = tmp[--n];
    return out;
}

// Output bounded by its field: what does not fit is counted, not written.
struct Out {
    char *at;
    char *end;   // the last byte, kept for the terminating NUL
    void Put(const char *data, size_t n)
    {
        size_t room = static_cast<size_t>(end - at);
        if (n > room)
            n = room;
        std::memcpy(at, data, n);
        at += n;
    }
};

}  // namespace

char *ogldFixed4(char *out, double v)
{
    // printf rounds in the current mode; only rounding to nearest is done
    // here.  1e15 * 10^4 still fits 64 bits.
    if (!(std::fabs(v) < 1e15) || std::fegetround() != FE_TONEAREST)
        return nullptr;
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    int exponent = static_cast<int>((bits >> 52) & 0x7ff);
    if (exponent == 0) {
        exponent = -1074;   // zero and the denormals
    } else {
        mantissa |= uint64_t{1} << 52;
        exponent -= 1075;
    }
    // v * 10^4 = mantissa * 10^4 * 2^exponent, exactly, rounded half to even.
    unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * 10000;
    uint64_t q;
    if (exponent >= 0) {
        q = static_cast<uint64_t>(scaled << exponent);
    } else if (-exponent >= 68) {
        q = 0;   // scaled < 2^67: below half of one unit of the last place
    } else {
        int shift = -exponent;
        unsigned __int128 rest = scaled & ((static_cast<unsigned __int128>(1) << shift) - 1);
        unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        q = static_cast<uint64_t>(scaled >> shift);
        if (rest > half || (rest == half && (q & 1) != 0))
            ++q;
    }
    if (bits >> 63)
        *out++ = '-';
    out = Digits(out, q / 10000);
    unsigned int fraction = static_cast<unsigned int>(q % 10000);
    out[0] = '.';
    out[1] = static_cast<char>('0' + fraction / 1000);
    out[2] = static_cast<char>('0' + fraction / 100 % 10);
    out[3] = static_cast<char>('0' + fraction / 10 % 10);
    out[4] = static_cast<char>('0' + fraction % 10);
    return out + 5;
}

char *ogldDecimal(char *out, int v)
{
    int64_t w = v;
    if (w < 0) {
        *out++ = '-';
        w = -w;
    }
    return Digits(out, static_cast<uint64_t>(w));
}

char *ogldHex02(char *out, unsigned int v)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    char tmp[8];
    int n = 0;
    do {
        tmp[n++] = hex[v & 0xf];
        v >>= 4;
    } while (v != 0);
    if (n < 2)
        tmp[n++] = '0';
    while (n > 0)
        *out++ = tmp[--n];
    return out;
}

int ogldFormatFast(char *field, size_t size, const char *format, va_list args)
{
    va_list again;
    va_copy(again, args);
    Out o = {field, field + size - 1};
    char number[32];
    bool formed = true;
    for (const char *p = format; *p && formed; ++p) {
        const char *plain = p;
        while (*p && *p != '%')
            ++p;
        o.Put(plain, static_cast<size_t>(p - plain));
        if (!*p)
            break;
        ++p;
        if (*p == 's') {
            const char *s = va_arg(args, const char *);
            if (!s)
                formed = false;   // "(null)" is printf's to write
            else
                o.Put(s, std::strlen(s));
        } else if (*p == 'd') {
            o.Put(number, static_cast<size_t>(ogldDecimal(number, va_arg(args, int)) - number));
        } else if (std::strncmp(p, ".4f", 3) == 0 || std::strncmp(p, "6.4f", 4) == 0) {
            bool wide = *p == '6';
            char *end = ogldFixed4(number, va_arg(args, double));
            if (!end) {
                formed = false;
            } else {
                // The narrowest text, "0.0000", is six wide already.
                static_assert(sizeof "0.0000" - 1 == 6);
                o.Put(number, static_cast<size_t>(end - number));
            }
            p += wide ? 3 : 2;
        } else if (std::strncmp(p, "02X", 3) == 0) {
            o.Put(number, static_cast<size_t>(ogldHex02(number, va_arg(args, unsigned int)) - number));
            p += 2;
        } else if (*p == '%') {
            o.Put("%", 1);
        } else {
            formed = false;
        }
    }
    int n;
    if (formed) {
        *o.at = '\0';
        n = static_cast<int>(o.at - field);
    } else {
        n = std::vsnprintf(field, size, format, again);
        if (n < 0) {
            field[0] = '\0';
            n = 0;
        } else if (n >= static_cast<int>(size)) {
            n = static_cast<int>(size) - 1;
        }
    }
    va_end(again);
    return n;
}
