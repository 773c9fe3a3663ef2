// Number text without printf (see ogld_numtext.h).
#include "ogld_numtext.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Whether printf rounds to nearest now.  glibc's printf follows
// fegetround(), which on x86 reads the rounding bits of the x87 control
// word alone (the SSE unit's are not looked at): read them here the same
// way, without a call per number.
inline bool RoundsToNearest()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned short word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return (word & 0xc00) == 0;
#else
    return std::fegetround() == FE_TONEAREST;
#endif
}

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

// The hundred pairs of digits, "00" to "99".
struct Pairs {
    char text[100][2];
};
constexpr Pairs MakePairs()
{
    Pairs p{};
    for (int i = 0; i < 100; ++i) {
        p.text[i][0] = static_cast<char>('0' + i / 10);
        p.text[i][1] = static_cast<char>('0' + i % 10);
    }
    return p;
}
constexpr Pairs OGLDpairs = MakePairs();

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
    if (!(std::fabs(v) < 1e15) || !RoundsToNearest())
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
    uint64_t q;
    if (mantissa == 0) {
        q = 0;
    } else {
        // Without the mantissa's trailing zeros (a float's 29 at least) the
        // product mostly fits 64 bits, and the shift 63.
        int zeros = __builtin_ctzll(mantissa);
        uint64_t m = mantissa >> zeros;
        int shift = -(exponent + zeros);
        if (m < (uint64_t{1} << 50) && shift >= 1 && shift <= 63) {
            uint64_t scaled = m * 10000;
            uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
            uint64_t half = uint64_t{1} << (shift - 1);
            q = scaled >> shift;
            if (rest > half || (rest == half && (q & 1) != 0))
                ++q;
        } else if (shift <= 0) {
            q = m * 10000 << -shift;   // an integer below 10^15: exact
        } else {
            unsigned __int128 scaled = static_cast<unsigned __int128>(m) * 10000;
            if (shift >= 68) {
                q = 0;   // scaled < 2^67: below half of one unit of the last place
            } else {
                unsigned __int128 rest = scaled & ((static_cast<unsigned __int128>(1) << shift) - 1);
                unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
                q = static_cast<uint64_t>(scaled >> shift);
                if (rest > half || (rest == half && (q & 1) != 0))
                    ++q;
            }
        }
    }
    if (bits >> 63)
        *out++ = '-';
    uint64_t whole = q / 10000;
    if (whole < 10)
        *out++ = static_cast<char>('0' + whole);
    else
        out = Digits(out, whole);
    unsigned int fraction = static_cast<unsigned int>(q % 10000);
    out[0] = '.';
    std::memcpy(out + 1, OGLDpairs.text[fraction / 100], 2);
    std::memcpy(out + 3, OGLDpairs.text[fraction % 100], 2);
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

char *ogldHexWord(char *out, unsigned long v)
{
    static constexpr char hex[] = "0123456789abcdef";
    if (v == 0) {
        *out = '0';
        return out + 1;
    }
    char tmp[16];
    int n = 0;
    while (v != 0) {
        tmp[n++] = hex[v & 0xf];
        v >>= 4;
    }
    *out++ = '0';
    *out++ = 'x';
    while (n > 0)
        *out++ = tmp[--n];
    return out;
}

void OgldTextOut::IntAside(int v)
{
    char aside[NUMBER_ROOM];
    Put(aside, static_cast<size_t>(ogldDecimal(aside, v) - aside));
}

void OgldTextOut::Hex02Aside(unsigned int v)
{
    char aside[NUMBER_ROOM];
    Put(aside, static_cast<size_t>(ogldHex02(aside, v) - aside));
}

void OgldTextOut::HexWordAside(unsigned long v)
{
    char aside[NUMBER_ROOM];
    Put(aside, static_cast<size_t>(ogldHexWord(aside, v) - aside));
}

// A number near the field's end, or one that ogldFixed4 leaves to printf
// (NaN, infinities, huge values, another rounding mode): formed aside, by
// snprintf for the latter, and cut like the rest.
void OgldTextOut::Fixed4Aside(double v, bool wide)
{
    char text[512];   // "%.4f" of the largest double is 316 bytes
    if (char *e = ogldFixed4(text, v)) {
        Put(text, static_cast<size_t>(e - text));
        return;
    }
    int n = std::snprintf(text, sizeof text, wide ? "%6.4f" : "%.4f", v);
    if (n > 0)
        Put(text, static_cast<size_t>(n) < sizeof text ? static_cast<size_t>(n) : sizeof text - 1);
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
        } else if (std::strncmp(p, "#lx", 3) == 0) {
            o.Put(number, static_cast<size_t>(ogldHexWord(number, va_arg(args, unsigned long)) - number));
            p += 2;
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
