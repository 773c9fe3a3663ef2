// The lengths of argument texts found without forming them, against
// printf's own texts over millions of values.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "ogld_textring.h"

namespace {

size_t PrintfLength(const char *format, double v)
{
    char text[512];
    return static_cast<size_t>(std::snprintf(text, sizeof text, format, v));
}

void ExpectFloat(double v)
{
    ASSERT_EQ(ogldLengthFloat(v, false), PrintfLength("%.4ff", v)) << std::hexfloat << v;
    ASSERT_EQ(ogldLengthFloat(v, true), PrintfLength("%6.4ff", v)) << std::hexfloat << v;
}

}  // namespace

// Every float bit pattern in a random sample of millions (infinities, NaNs
// and denormals among them), and the doubles right around each point where
// the text grows a digit, which a rounding mistake would get wrong.
TEST(TextLength, FloatsAsPrintf)
{
    std::mt19937 random(12);
    for (int i = 0; i < 2000000; ++i) {
        uint32_t bits = random();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        ExpectFloat(static_cast<double>(f));
    }
    std::uniform_real_distribution<double> small(-2000.0, 2000.0);
    for (int i = 0; i < 1000000; ++i)
        ExpectFloat(small(random));
    for (double power = 1; power <= 1e10; power *= 10) {
        for (double edge : {power - 0.00005, power, power - 0.0001, power + 0.00005}) {
            for (double sign : {1.0, -1.0}) {
                double v = sign * edge;
                for (int k = 0; k < 64; ++k)
                    v = std::nextafter(v, 0.0);
                for (int k = 0; k < 128; ++k) {
                    ExpectFloat(v);
                    ExpectFloat(static_cast<double>(static_cast<float>(v)));
                    v = std::nextafter(v, sign * HUGE_VAL);
                }
            }
        }
    }
    for (double v : {0.0, -0.0, DBL_MAX, -DBL_MAX, DBL_MIN, HUGE_VAL, -HUGE_VAL, double(NAN), -double(NAN), 1e300})
        ExpectFloat(v);
}

// "%d" and "0x%02X" over the edges and a random sample.
TEST(TextLength, IntegersAsPrintf)
{
    char text[64];
    std::mt19937 random(7);
    auto Check = [&](uint32_t bits) {
        int v = static_cast<int>(bits);
        ASSERT_EQ(ogldLengthInt(v), static_cast<size_t>(std::snprintf(text, sizeof text, "%d", v))) << v;
        ASSERT_EQ(ogldLengthHex(bits), static_cast<size_t>(std::snprintf(text, sizeof text, "0x%02X", bits)))
            << bits;
    };
    for (uint32_t bits : {0u, 1u, 9u, 10u, 15u, 16u, 255u, 256u, 0x7fffffffu, 0x80000000u, 0xffffffffu})
        Check(bits);
    for (uint32_t p = 1; p < 1000000000u; p *= 10) {
        Check(p - 1);
        Check(p);
        Check(-p);
        Check(-(p - 1));
    }
    for (int i = 0; i < 2000000; ++i)
        Check(random() >> (random() % 32));
}

// An enumerant's length is its name's; one the table does not know is 0.
TEST(TextLength, EnumerantsByTable)
{
    EXPECT_EQ(ogldLengthEnum(GL_TRUE, OGLDbooleanList), std::strlen("GL_TRUE"));
    EXPECT_EQ(ogldLengthEnum(GL_FALSE, OGLDbooleanList), std::strlen("GL_FALSE"));
    EXPECT_EQ(ogldLengthEnum(2, OGLDbooleanList), 0u);
    EXPECT_EQ(ogldLengthEnum(GL_STACK_OVERFLOW, OGLDglErrorList), std::strlen("GL_STACK_OVERFLOW"));
}

// A bit mask's length is that of ogldBitsText's text, for every mask of a
// small table (named bits, bits it does not name, none, the whole mask),
// and 0 when the text would not fit its field.
TEST(TextLength, BitMasksAsBitsText)
{
    static constexpr OgldEnum bits[] = {
        {0x1, "GL_A_BIT"}, {0x2, "GL_BB_BIT"}, {0x10, "GL_C_BIT"}, {0x400, "GL_DDDD_BIT"}, {OGLD_ENUM_END, "end of list"}};
    char text[512];
    std::mt19937 random(5);
    auto Check = [&](unsigned int mask, unsigned int all, const char *allName) {
        ogldBitsText(text, sizeof text, mask, bits, all, allName);
        ASSERT_EQ(ogldLengthBits(mask, bits, all, allName, sizeof text), std::strlen(text)) << std::hex << mask;
    };
    for (unsigned int mask = 0; mask < 0x800; ++mask) {
        Check(mask, 0, nullptr);
        Check(mask, 0x413, "GL_ALL_BITS");
    }
    for (int i = 0; i < 100000; ++i)
        Check(static_cast<unsigned int>(random()), 0x413, "GL_ALL_BITS");
    for (unsigned int mask : {0x80000000u, 0xffffffffu, 0x413u})
        Check(mask, 0, nullptr);
    // "GL_A_BIT|GL_BB_BIT" needs 19 bytes with its end.
    EXPECT_EQ(ogldLengthBits(0x3, bits, 0, nullptr, 19), 18u);
    EXPECT_EQ(ogldLengthBits(0x3, bits, 0, nullptr, 18), 0u);
}
