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

// ogldFormat's text of one double, and printf's.
void ExpectSameFloat(double v)
{
    char field[1024];
    for (const char *format : {"%.4ff", "%6.4ff"}) {
        ogldFormat(field, sizeof field, format, v);
        ASSERT_EQ(std::string(field), Printf(format, v)) << format << " of " << std::hexfloat << v;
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
}

// Integers and hexadecimal words over their whole range's edges and at random.
TEST(NumberText, IntegersAgainstPrintf)
{
    std::mt19937_64 random(34);
    char field[64], expected[64];
    auto check = [&](int v) {
        unsigned int u = static_cast<unsigned int>(v);
        ogldFormat(field, sizeof field, "%d 0x%02X", v, u);
        std::snprintf(expected, sizeof expected, "%d 0x%02X", v, u);
        ASSERT_STREQ(field, expected);
    };
    for (int v : {0, 1, -1, 9, 10, 15, 16, 255, 256, INT_MAX, INT_MIN, INT_MIN + 1})
        check(v);
    for (int i = 0; i < 2000000; ++i)
        check(static_cast<int>(static_cast<uint32_t>(random())) >> (random() % 32));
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
    ogldFormat(field, sizeof field, "%s %g %#lx %u %.4f", "x", 0.5, 0x1234ul, 7u, std::nan(""));
    std::snprintf(expected, sizeof expected, "%s %g %#lx %u %.4f", "x", 0.5, 0x1234ul, 7u, std::nan(""));
    EXPECT_STREQ(field, expected);
}

}  // namespace
