// Number text without printf, against glibc's printf over millions of
// values: random bit patterns, the ranges call arguments take, ties of the
// fourth decimal, the edges (zeros, denormals, huge values, NaN, Inf).
#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "ogld_lib.h"
#include "ogld_numtext.h"

namespace {

std::string Printf(const char *format, double v)
{
    char text[512];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// ogldFormat's text of one double, the text writer's, and printf's.
void ExpectSameFloat(double v)
{
    char field[1024];
    for (const char *format : {"%.4ff", "%6.4ff"}) {
        ogldFormat(field, sizeof field, format, v);
        ASSERT_EQ(std::string(field), Printf(format, v)) << format << " of " << std::hexfloat << v;
        OgldTextOut o(field);
        o.Fixed4(v, format[1] == '6');
        o.Lit("f");
        o.Close();
        ASSERT_EQ(std::string(field), Printf(format, v)) << "written " << format << " of " << std::hexfloat << v;
    }
}

TEST(NumberText, FloatsAgainstPrintf)
{
    std::mt19937_64 random(12);
    // Random bit patterns of floats (the GLfloat arguments) and doubles.
    for (int i = 0; i < 1000000; ++i) {
        uint32_t b = static_cast<uint32_t>(random());
        float f;
        std::memcpy(&f, &b, sizeof f);
        ExpectSameFloat(f);
    }
    for (int i = 0; i < 50000; ++i) {   // most are huge: printf's own, and slow to form
        uint64_t b = random();
        double d;
        std::memcpy(&d, &b, sizeof d);
        ExpectSameFloat(d);
    }
    // Doubles of every mantissa in the range formed here (below 10^15).
    for (int i = 0; i < 500000; ++i) {
        double m = static_cast<double>(random() >> 11) / 9007199254740992.0;   // [0, 1), 53 bits
        ExpectSameFloat(std::ldexp(random() & 1 ? m : -m, static_cast<int>(random() % 110) - 60));
    }
    // The values programs pass: colours, coordinates, angles.
    std::uniform_real_distribution<double> unit(-1.0, 1.0), wide(-1e6, 1e6);
    for (int i = 0; i < 500000; ++i) {
        ExpectSameFloat(static_cast<float>(unit(random)));
        ExpectSameFloat(wide(random));
    }
    // Ties and near-ties of the fourth decimal: k / 2^n and x.xxxx5.
    for (int n = 1; n <= 30; ++n)
        for (int k = -4000; k <= 4000; ++k)
            ExpectSameFloat(std::ldexp(static_cast<double>(k), -n));
    for (int k = 0; k < 200000; ++k) {
        double v = (k + 0.5) / 10000.0;
        ExpectSameFloat(v);
        ExpectSameFloat(std::nextafter(v, 0.0));
        ExpectSameFloat(std::nextafter(v, 1e9));
        ExpectSameFloat(static_cast<float>(v));
    }
    // The edges.
    const double edges[] = {0.0, -0.0, 1e-5, -1e-5, 5e-5, -5e-5, 0.99995, 9.99995, 99999.99995,
                            std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::min(), std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(), std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::max(), 1e15, std::nextafter(1e15, 0.0), -1e15,
                            9007199254740992.0, 4503599627370495.5, 999999999999999.9,
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
    for (double v : edges)
        ExpectSameFloat(v);
    for (int e = -1074; e <= 1023; ++e) {
        ExpectSameFloat(std::ldexp(1.0, e));
        ExpectSameFloat(-std::ldexp(1.0, e) * 1.5);
    }
}

// Another rounding mode is printf's to follow.
TEST(NumberText, RoundingModeOtherThanNearest)
{
    char out[32];
    ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
    EXPECT_EQ(ogldFixed4(out, 0.00001), nullptr);
    ExpectSameFloat(0.00001);
    ExpectSameFloat(-0.00001);
    std::fesetround(FE_TONEAREST);
    EXPECT_NE(ogldFixed4(out, 0.00001), nullptr);
#if defined(__x86_64__)
    // printf follows the x87 unit's rounding bits, not the SSE unit's: with
    // only one of them changed, the texts are still printf's.
    unsigned int csr;
    __asm__ volatile("stmxcsr %0" : "=m"(csr));
    unsigned int upward = (csr & ~0x6000u) | 0x4000u;
    __asm__ volatile("ldmxcsr %0" : : "m"(upward));
    ExpectSameFloat(0.00001);
    ExpectSameFloat(-0.00001);
    __asm__ volatile("ldmxcsr %0" : : "m"(csr));
    unsigned short word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    unsigned short x87Upward = static_cast<unsigned short>((word & ~0xc00u) | 0x800u);
    __asm__ volatile("fldcw %0" : : "m"(x87Upward));
    EXPECT_EQ(ogldFixed4(out, 0.00001), nullptr);
    ExpectSameFloat(0.00001);
    ExpectSameFloat(-0.00001);
    __asm__ volatile("fldcw %0" : : "m"(word));
#endif
}

// Integers and hexadecimal words over their whole range's edges and at random.
TEST(NumberText, IntegersAgainstPrintf)
{
    std::mt19937_64 random(34);
    char field[64], expected[64];
    auto check = [&](int v, unsigned long w) {
        unsigned int u = static_cast<unsigned int>(v);
        std::snprintf(expected, sizeof expected, "%d 0x%02X %#lx", v, u, w);
        ogldFormat(field, sizeof field, "%d 0x%02X %#lx", v, u, w);
        ASSERT_STREQ(field, expected);
        OgldTextOut o(field);
        o.Int(v);
        o.Lit(" 0x");
        o.Hex02(u);
        o.Lit(" ");
        o.HexWord(w);
        o.Close();
        ASSERT_STREQ(field, expected);
    };
    for (int v : {0, 1, -1, 9, 10, 15, 16, 255, 256, INT_MAX, INT_MIN, INT_MIN + 1})
        for (unsigned long w : {0ul, 1ul, 0xful, 0x10ul, ULONG_MAX, 0x8000000000000000ul, 0x7ffffffful})
            check(v, w);
    for (int i = 0; i < 2000000; ++i)
        check(static_cast<int>(static_cast<uint32_t>(random())) >> (random() % 32), random() >> (random() % 64));
}

// Whole call texts, cut at every size of the field as vsnprintf cuts them,
// and the conversions left to it.
TEST(NumberText, FieldsCutAsVsnprintfCuts)
{
    char field[128], expected[128];
    for (size_t size = 1; size <= sizeof field; ++size) {
        int n = ogldFormat(field, size, "%s(%.4ff, %6.4ff, %d, 0x%02X, %s);%%", "glThing", 1.5, -0.25, -42, 7u,
                           "GL_TRUE");
        int m = std::snprintf(expected, size, "%s(%.4ff, %6.4ff, %d, 0x%02X, %s);%%", "glThing", 1.5, -0.25, -42,
                              7u, "GL_TRUE");
        ASSERT_STREQ(field, expected) << size;
        ASSERT_EQ(n, m < static_cast<int>(size) ? m : static_cast<int>(size) - 1);
    }
    // The text writer cuts the same way, also inside a number (formed
    // aside when the field's rest is short) and a value left to printf.
    const char *volatile noName = nullptr;   // unseen by the compiler's checks
    const char *none = noName;
    char line[512], printed[512];
    for (size_t size = 1; size <= sizeof line; ++size) {
        OgldTextOut o(line, size);
        o.Name("glThing\0tail", 12);
        o.Lit("(");
        o.Fixed4(-1234567.25);
        o.Lit("f, ");
        o.Fixed4(1e300, true);
        o.Lit("f, ");
        o.Fixed4(-std::numeric_limits<double>::infinity(), true);
        o.Lit(", ");
        o.Int(INT_MIN);
        o.Lit(", 0x");
        o.Hex02(0xfffffff0u);
        o.Lit(", ");
        o.HexWord(0xdeadbeefcafeul);
        o.Lit(", ");
        o.Str(none);
        o.Lit(", ");
        o.Str("GL_TRUE");
        o.Lit(");%");
        int n = o.Close();
        int m = std::snprintf(printed, size, "%s(%.4ff, %6.4ff, %6.4f, %d, 0x%02X, %#lx, %s, %s);%%", "glThing",
                              -1234567.25, 1e300, -std::numeric_limits<double>::infinity(), INT_MIN, 0xfffffff0u,
                              0xdeadbeefcafeul, none, "GL_TRUE");
        ASSERT_STREQ(line, printed) << size;
        ASSERT_EQ(n, m < static_cast<int>(size) ? m : static_cast<int>(size) - 1);
    }
    // A name whose field lacks its NUL is read to the field's end only.
    char name[4] = {'g', 'l', 'X', 'y'};
    OgldTextOut o(field);
    o.Name(name, sizeof name);
    o.Close();
    EXPECT_STREQ(field, "glXy");
    ogldFormat(field, sizeof field, "%s %g %#lx %u %.4f", "x", 0.5, 0x1234ul, 7u, std::nan(""));
    std::snprintf(expected, sizeof expected, "%s %g %#lx %u %.4f", "x", 0.5, 0x1234ul, 7u, std::nan(""));
    EXPECT_STREQ(field, expected);
}

}  // namespace

namespace {

// "Call N   " as printf's digits with a comma put between groups of three.
std::string PrintedLabel(uint64_t count)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(count));
    std::string grouped;
    size_t n = std::strlen(digits);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return "Call " + grouped + "   ";
}

// The call label at the edges of every group of digits and at random.
TEST(NumberText, CallLabelsAgainstPrintf)
{
    char text[48];
    auto check = [&](uint64_t count) {
        std::memset(text, 'x', sizeof text);
        size_t n = ogldCallLabel(text, count);
        std::string expected = PrintedLabel(count);
        ASSERT_EQ(n, expected.size()) << count;
        ASSERT_EQ(std::string(text, n), expected) << count;
        ASSERT_EQ(text[n], '\0') << count;
    };
    for (uint64_t p = 1; p != 0 && p <= UINT64_MAX / 10; p *= 10) {
        for (uint64_t v : {p - 1, p, p + 1, 2 * p - 1, 10 * p - 1})
            check(v);
    }
    check(UINT64_MAX);
    check(UINT64_MAX - 1);
    std::mt19937_64 random(56);
    for (int i = 0; i < 2000000; ++i)
        check(random() >> (random() % 64));
    for (uint64_t v = 0; v < 200000; ++v)   // the counts every run goes through
        check(v);
}

}  // namespace
