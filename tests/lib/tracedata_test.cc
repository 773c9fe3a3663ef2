// The data dumpers: names, slots, flags and the texts of both forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data_block.h"

namespace {

using Dump = DataBlockTest;

// Flags a single array sets in the small trace form: the call, declaration 0, the history list in
// dataLarge, the statements in auxLarge and the small-data mark. The tests compare callFlags
// whole, so any extra bit the dumper sets breaks each test that uses this constant.
constexpr unsigned int kSmallFlags = OGLD_FLAG_CALL | OGLD_FLAG_DECL0 | OGLD_FLAG_DATA_LARGE |
                                     OGLD_FLAG_AUX_LARGE | OGLD_FLAG_SMALL_DATA;
// The large form differs from kSmallFlags by DECL2, the block declaration with its pointer, and by
// LARGE_DATA in place of SMALL_DATA.
constexpr unsigned int kLargeFlags = OGLD_FLAG_CALL | OGLD_FLAG_DECL0 | OGLD_FLAG_DATA_LARGE | OGLD_FLAG_DECL2 |
                                     OGLD_FLAG_AUX_LARGE | OGLD_FLAG_LARGE_DATA;

// The statements "GLOBAL[i] = text;\n" for the given element texts.
std::string Statements(const char *global, const std::vector<std::string> &values, int first = 0)
{
    // Builds the expected small-form trace. The first argument offsets the indices, so
    // Statements("FLOAT_buf", {"3.0f", "4.0f"}, 2) gives "FLOAT_buf[2] = 3.0f;\nFLOAT_buf[3] =
    // 4.0f;\n", which is the form a second array takes when it shares a global.
    std::string s;
    for (size_t i = 0; i < values.size(); ++i)
        s += std::string(global) + "[" + std::to_string(first + i) + "] = " + values[i] + ";\n";
    return s;
}

// The history list prints six significant digits, so 0.5 becomes 0.500000f and 1 becomes 1.00000f.
// The trace prints the shortest exact literal, so 1 becomes 1.0f.
TEST_F(Dump, MatrixTakesTheHistoryAndTheSmallTraceForm)
{
    GLfloat m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, -2, 0, 1};
    ogldTraceDump1(16, GL_FLOAT, m, c, name, aux);
    EXPECT_STREQ(name, "buf12");
    EXPECT_STREQ(aux, "FLOAT_buf");
    EXPECT_EQ(c->bufferNumber, 13u);   // the small trace form draws no name
    EXPECT_EQ(c->callFlags, kSmallFlags);
    EXPECT_STREQ(c->declText[0], "GLfloat buf12[16]");
    EXPECT_STREQ(c->dataLarge,
                 "1.00000f, 0.00000f, 0.00000f, 0.00000f, 0.00000f, 1.00000f, 0.00000f, 0.00000f, "
                 "0.00000f, 0.00000f, 1.00000f, 0.00000f, 0.500000f, -2.00000f, 0.00000f, 1.00000f");
    std::string trace = c->auxLarge;
    EXPECT_TRUE(StartsWith(trace, "FLOAT_buf[0] = 1.0f;\nFLOAT_buf[1] = 0.0f;\n")) << trace;
    EXPECT_TRUE(EndsWith(trace, "FLOAT_buf[13] = -2.0f;\nFLOAT_buf[14] = 0.0f;\nFLOAT_buf[15] = 1.0f;\n"))
        << trace;
}

// 255 elements still take one global statement each. At 256 the array moves into a block of
// pointer statements, and that block draws a second name.
TEST_F(Dump, TheLargeFormBeginsAt256Elements)
{
    std::vector<GLfloat> v(256, 0.25f);
    ogldTraceDump1(255, GL_FLOAT, v.data(), c, name, aux);
    EXPECT_EQ(c->callFlags, kSmallFlags);
    EXPECT_STREQ(aux, "FLOAT_buf");
    EXPECT_TRUE(EndsWith(c->auxLarge, "FLOAT_buf[254] = 0.25f;\n"));

    // Make(kBufferSize) gives a block whose next name is again buf12, as the expectations below
    // show.
    Make(kBufferSize);
    ogldTraceDump1(256, GL_FLOAT, v.data(), c, name, aux);
    EXPECT_EQ(c->callFlags, kLargeFlags);
    EXPECT_STREQ(name, "buf12");
    EXPECT_STREQ(aux, "buf13");
    EXPECT_STREQ(c->declText[0], "GLfloat buf12[256]");
    EXPECT_STREQ(c->declText[2], "GLfloat buf13[256], *buf13Ptr = buf13;");
    std::string trace = c->auxLarge;
    EXPECT_TRUE(StartsWith(trace, "*buf13Ptr++ = 0.25f; *buf13Ptr++ = 0.25f; ")) << trace.substr(0, 80);
    EXPECT_TRUE(EndsWith(trace, "*buf13Ptr++ = 0.25f;"));   // the final blank is removed
    // Each statement "*buf13Ptr++ = 0.25f; " has 21 characters. 256 of them make 5376, and
    // dropping the final blank leaves 5375.
    EXPECT_EQ(trace.size(), 256 * std::string("*buf13Ptr++ = 0.25f; ").size() - 1);
}

// With traceFormat 1 every drawn name is plain "buf", and the counter does not move. Setting
// traceFormat back to 2 resumes the numbering at buf12.
TEST_F(Dump, UnnumberedNamesAreAllBuf)
{
    c->traceFormat = 1;
    std::vector<GLint> v(300, 7);
    ogldTraceDump1(300, GL_INT, v.data(), c, name, aux);
    EXPECT_STREQ(name, "buf");
    EXPECT_STREQ(aux, "buf");
    EXPECT_STREQ(c->declText[2], "GLint buf[300], *bufPtr = buf;");
    EXPECT_TRUE(StartsWith(c->auxLarge, "*bufPtr++ = 7; "));
    // The block form drew a name here, yet the count stayed at 12, because unnumbered names do not
    // advance it.
    EXPECT_EQ(c->bufferNumber, 12u);
    char other[OGLD_BUF_NAME];
    MakeBufName(other);
    EXPECT_STREQ(other, "buf");

    c->traceFormat = 2;
    MakeBufName(other);
    EXPECT_STREQ(other, "buf12");
    MakeBufName(other);
    EXPECT_STREQ(other, "buf13");
}

// Each element type: its declared C type, history text, trace text, global.
TEST_F(Dump, ElementTypes)
{
    // Each case holds the type enum, the raw input bytes, the element count, the expected
    // declaration, the history list, the global the small trace writes, and the expected
    // right-hand side of each statement.
    struct Case {
        GLenum type;
        std::vector<unsigned char> bytes;
        int count;
        const char *decl;
        const char *list;
        const char *global;
        std::vector<std::string> trace;
    };
    // Copies the object bytes of a typed vector, so that cases of every element type fit in one
    // byte vector.
    auto bytesOf = [](const auto &values) {
        const unsigned char *p = reinterpret_cast<const unsigned char *>(values.data());
        return std::vector<unsigned char>(p, p + values.size() * sizeof values[0]);
    };
    // GL_BITMAP is declared and written as unsigned bytes. GL_BYTE prints negative bytes
    // sign-extended to 32-bit hex, so 0x80 becomes 0xFFFFFF80. GL_2_BYTES with a count of 2 reads
    // and declares 4 bytes.
    const std::vector<Case> cases = {
        {OGLD_TYPE_BOOLEAN, {1, 0}, 2, "unsigned char buf12[2]", "GL_TRUE, GL_FALSE", "BOOL_buf", {"GL_TRUE", "GL_FALSE"}},
        {GL_UNSIGNED_BYTE, {0xAB, 5}, 2, "GLubyte buf12[2]", "0xAB, 0x05", "UBYTE_buf", {"0xAB", "0x05"}},
        {GL_BITMAP, {0xF0}, 1, "GLubyte buf12[1]", "0xF0", "UBYTE_buf", {"0xF0"}},
        {GL_BYTE, {0x80, 0x7F}, 2, "GLbyte buf12[2]", "0xFFFFFF80, 0x7F", "BYTE_buf", {"0xFFFFFF80", "0x7F"}},
        // Two-byte list names: twice the elements, read as signed bytes.
        {GL_2_BYTES, {1, 2, 0xFF, 4}, 2, "GLbyte buf12[4]", "0x01, 0x02, 0xFFFFFFFF, 0x04", "UBYTE_buf",
         {"0x01", "0x02", "0xFFFFFFFF", "0x04"}},
        {GL_UNSIGNED_SHORT, bytesOf(std::vector<GLushort>{65535, 3}), 2, "GLushort buf12[2]", "65535, 3",
         "USHORT_buf", {"65535", "3"}},
        {GL_SHORT, bytesOf(std::vector<GLshort>{-1, 2, -32768}), 3, "GLushort buf12[3]", "-1, 2, -32768",
         "SHORT_buf", {"-1", "2", "-32768"}},
        {GL_UNSIGNED_INT, bytesOf(std::vector<GLuint>{4000000000u}), 1, "GLuint buf12[1]", "4000000000", "UINT_buf",
         {"4000000000"}},
        {GL_INT, bytesOf(std::vector<GLint>{-5, 2147483647, -2147483647 - 1}), 3, "GLint buf12[3]",
         "-5, 2147483647, -2147483648", "INT_buf", {"-5", "2147483647", "-2147483648"}},
        {GL_DOUBLE, bytesOf(std::vector<GLdouble>{0.5, -1e300}), 2, "double buf12[2]", "0.500000, -1.00000e+300",
         "DOUBLE_buf", {"0.5", "-1.0000000000000001e+300"}},
    };
    // Each case gets its own block, so each one starts again at buf12. No known type may set the
    // error flag.
    for (const Case &k : cases) {
        SCOPED_TRACE(k.decl);
        Make(kBufferSize);
        ogldTraceDump1(k.count, k.type, k.bytes.data(), c, name, aux);
        EXPECT_STREQ(c->declText[0], k.decl);
        EXPECT_STREQ(c->dataLarge, k.list);
        EXPECT_STREQ(aux, k.global);
        EXPECT_EQ(std::string(c->auxLarge), Statements(k.global, k.trace));
        EXPECT_EQ(c->callFlags & OGLD_FLAG_ERROR, 0u);
    }
}

// Infinities and NaN are written as constant divisions so that the generated C still compiles. The
// float form carries the f suffix and the double form does not.
TEST_F(Dump, NonFiniteFloatsStayCompilable)
{
    GLfloat v[3] = {INFINITY, -INFINITY, NAN};
    ogldTraceDump1(3, GL_FLOAT, v, c, name, aux);
    EXPECT_STREQ(c->dataLarge, "(1.0f/0.0f), (-1.0f/0.0f), (0.0f/0.0f)");
    GLdouble d[1] = {INFINITY};
    Make(kBufferSize);
    ogldTraceDump1(1, GL_DOUBLE, d, c, name, aux);
    EXPECT_STREQ(c->auxLarge, "DOUBLE_buf[0] = (1.0/0.0);\n");
}

// An unknown type draws no name, because bufferNumber stays 12. Each element is listed as 0, and
// the trace gets only a comment.
TEST_F(Dump, UnknownTypeIsAnErrorAndWritesZeros)
{
    int v[3] = {1, 2, 3};
    ogldTraceDump1(3, 0x1234, v, c, name, aux);
    EXPECT_STREQ(name, "NULL");
    EXPECT_STREQ(aux, "NULL");
    EXPECT_STREQ(c->declText[0], "void NULL[3]");
    EXPECT_STREQ(c->dataLarge, "0, 0, 0");
    EXPECT_TRUE(c->callFlags & OGLD_FLAG_ERROR);
    EXPECT_STREQ(c->errorText, "Unknown type enum");
    // The trace gets a comment, not statements on a void array.
    EXPECT_STREQ(c->auxLarge, "/* Unknown type enum */\n");
    EXPECT_EQ(c->bufferNumber, 12u);

    // The large form declares nothing either.
    Make(kBufferSize);
    // At 300 elements the block form would apply, but the unknown type puts a comment in
    // declText[2] and leaves auxLarge empty.
    std::vector<int> big(300);
    ogldTraceDump1(300, 0x1234, big.data(), c, name, aux);
    EXPECT_STREQ(aux, "NULL");
    EXPECT_STREQ(c->declText[2], "/* Unknown type enum */");
    EXPECT_STREQ(c->auxLarge, "");
}

// Null data returns both names as NULL and sets only the call flag. Nothing is declared and no
// number is drawn.
TEST_F(Dump, NullDataAndUnknownSize)
{
    ogldTraceDump1(16, GL_FLOAT, nullptr, c, name, aux);
    EXPECT_STREQ(name, "NULL");
    EXPECT_STREQ(aux, "NULL");
    EXPECT_EQ(c->callFlags, static_cast<unsigned int>(OGLD_FLAG_CALL));
    EXPECT_EQ(c->bufferNumber, 12u);

    // A size below 1 (unknown, or absurd) declares a one-element buffer.
    GLfloat v[1] = {1};
    // Counts of 0 and -1 both declare a one-element buffer ending in ";\n", which is the same form
    // returned buffers get in ReturnedBuffers.
    for (int count : {0, -1}) {
        Make(kBufferSize);
        ogldTraceDump1(count, GL_FLOAT, v, c, name, aux);
        EXPECT_STREQ(name, "buf12");
        EXPECT_STREQ(aux, "FLOAT_buf");
        EXPECT_STREQ(c->declText[0], "GLfloat buf12[1];\n");
        EXPECT_EQ(c->callFlags, OGLD_FLAG_CALL | OGLD_FLAG_DECL0 | OGLD_FLAG_EMPTY_SMALL);
    }
    // Multiplying the item count must not overflow into a huge read.
    Make(kBufferSize);
    // 0x40000000 items of four bytes each make 0x100000000, which wraps to 0 in 32 bits. The
    // expected result is the same as for a count below 1: one declared byte.
    ogldTraceDump1(0x40000000, GL_4_BYTES, v, c, name, aux);
    EXPECT_STREQ(c->declText[0], "GLbyte buf12[1];\n");
    EXPECT_STREQ(aux, "BYTE_buf");
    EXPECT_EQ(c->callFlags, OGLD_FLAG_CALL | OGLD_FLAG_DECL0 | OGLD_FLAG_EMPTY_SMALL);
}

// The text of "/* OVERFLOW (n elements left) */" at the end of text, or -1.
int ElementsLeft(const std::string &text)
{
    // Takes the last marker, since the overflow comment closes the text.
    size_t at = text.rfind("/* OVERFLOW (");
    if (at == std::string::npos)
        return -1;
    return std::atoi(text.c_str() + at + 13);
}

TEST_F(Dump, OnlyShownListsStopAfter80Characters)
{
    // The fixture's OnlyShown turns every output off, so the 80-character limit applies.
    OnlyShown();
    std::vector<GLfloat> v(1000, 1.0f);
    ogldTraceDump1(1000, GL_FLOAT, v.data(), c, name, aux);
    std::string list = c->dataLarge;
    // "1.00000f, " is 10 characters: 9 elements pass the 80th character.
    EXPECT_EQ(list, "1.00000f, 1.00000f, 1.00000f, 1.00000f, 1.00000f, 1.00000f, 1.00000f, 1.00000f, "
                    "1.00000f /* OVERFLOW (991 elements left) */  ");
    std::string trace = c->auxLarge;
    // Leaves the first 80 characters plus room for the overflow comment.
    EXPECT_LT(trace.size(), 80u + 60u);
    const size_t statement = std::string("*buf13Ptr++ = 1.0f; ").size();
    // A statement "*buf13Ptr++ = 1.0f; " has 20 characters, so 80 / 20 + 1 = 5 are written and
    // ElementsLeft must return 995.
    const int written = static_cast<int>(80 / statement + 1);
    EXPECT_EQ(ElementsLeft(trace), 1000 - written);
    EXPECT_TRUE(EndsWith(trace, "elements left) */"));
}

TEST_F(Dump, SavedListsStop80CharactersBeforeTheEnd)
{
    std::vector<GLfloat> v(5000, 1.0f);
    ogldTraceDump1(5000, GL_FLOAT, v.data(), c, name, aux);
    std::string list = c->dataLarge;
    // With saved lists the limit is the end of dataLarge less 80. The extra 50 allows for the
    // element that passes the limit and for the comment.
    EXPECT_GT(list.size(), sizeof c->dataLarge - 80 - 50);
    EXPECT_LT(list.size(), sizeof c->dataLarge);
    // This is an estimate: about 35 characters for the overflow comment and 10 per element. The
    // tolerance of 2 absorbs its rounding.
    int shown = static_cast<int>((list.size() - 35) / 10);
    EXPECT_NEAR(ElementsLeft(list), 5000 - shown, 2);
    EXPECT_TRUE(EndsWith(list, " elements left) */  "));
    // The statements stop 80 characters before the end of auxLarge.
    std::string trace = c->auxLarge;
    EXPECT_GT(trace.size(), static_cast<size_t>(kBufferSize) - 80 - 60);
    EXPECT_LT(trace.size(), static_cast<size_t>(kBufferSize));

    // Nothing left means nothing overflowed: no comment.
    Make(kBufferSize);
    OnlyShown();
    // Nine floats make 9 × 8 + 8 × 2 = 88 characters, which is past 80. Yet all are written, so no
    // marker is added.
    ogldTraceDump1(9, GL_FLOAT, v.data(), c, name, aux);
    EXPECT_EQ(ElementsLeft(c->dataLarge), -1);
}

TEST_F(Dump, SmallFormIsBoundedByItsArea)
{
    // The second array's small form goes to auxSmall (1024 bytes): 255
    // doubles need far more.
    GLfloat first[2] = {1, 2};
    std::vector<GLdouble> second(255, 0.5);
    ogldTraceDump2(2, GL_FLOAT, first, 255, GL_DOUBLE, second.data(), c, name, name2, aux, aux2);
    std::string small = c->auxSmall;
    EXPECT_LT(small.size(), sizeof c->auxSmall);
    EXPECT_TRUE(StartsWith(small, "DOUBLE_buf[0] = 0.5;\n"));
    EXPECT_TRUE(EndsWith(small, " elements left) */\n")) << small;
    // Every written statement has exactly one ';' and the overflow comment has none, so this
    // counts the statements.
    int written = static_cast<int>(std::count(small.begin(), small.end(), ';'));
    EXPECT_EQ(ElementsLeft(small), 255 - written);
    EXPECT_STREQ(aux2, "DOUBLE_buf");
    // The second history list overflows dataSmall the same way.
    std::string list = c->dataSmall;
    EXPECT_LT(list.size(), sizeof c->dataSmall);
    EXPECT_GT(ElementsLeft(list), 0);
    // The second array adds DECL1, DATA_SMALL and AUX_SMALL. Its overflow does not move the call
    // out of the small form.
    EXPECT_EQ(c->callFlags, OGLD_FLAG_CALL | OGLD_FLAG_DECL0 | OGLD_FLAG_DATA_LARGE | OGLD_FLAG_AUX_LARGE |
                                OGLD_FLAG_DECL1 | OGLD_FLAG_DATA_SMALL | OGLD_FLAG_AUX_SMALL | OGLD_FLAG_SMALL_DATA);
}

TEST_F(Dump, TwoSmallArraysShareTheirGlobal)
{
    GLfloat v1[2] = {1, 2};
    GLfloat v2[2] = {3, 4};
    ogldTraceDump2(2, GL_FLOAT, v1, 2, GL_FLOAT, v2, c, name, name2, aux, aux2);
    EXPECT_STREQ(name, "buf12");
    EXPECT_STREQ(name2, "buf13");
    EXPECT_STREQ(aux, "FLOAT_buf");
    // The second float array continues the first one's global. Its pointer is the address just
    // past the first array's two elements, and its statements start at index 2.
    EXPECT_STREQ(aux2, "&FLOAT_buf[2]");
    EXPECT_STREQ(c->declText[0], "GLfloat buf12[2]");
    EXPECT_STREQ(c->declText[1], "GLfloat buf13[2]");
    EXPECT_STREQ(c->dataLarge, "1.00000f, 2.00000f");
    EXPECT_STREQ(c->dataSmall, "3.00000f, 4.00000f");
    EXPECT_EQ(std::string(c->auxLarge), Statements("FLOAT_buf", {"1.0f", "2.0f"}));
    EXPECT_EQ(std::string(c->auxSmall), Statements("FLOAT_buf", {"3.0f", "4.0f"}, 2));

    // Different types fill different globals, each from its start.
    Make(kBufferSize);
    GLuint textures[3] = {1, 2, 3};
    GLclampf priorities[3] = {1, 0.5f, 0};
    // A uint array and a float array write to separate globals, so each one starts at index 0.
    ogldTraceDump2(3, GL_UNSIGNED_INT, textures, 3, GL_FLOAT, priorities, c, name, name2, aux, aux2);
    EXPECT_STREQ(aux, "UINT_buf");
    EXPECT_STREQ(aux2, "FLOAT_buf");

    // A missing array is NULL; the other is written as usual.
    Make(kBufferSize);
    // Only the second array is missing. The call keeps the single-array flags.
    ogldTraceDump2(2, GL_FLOAT, v1, 2, GL_FLOAT, nullptr, c, name, name2, aux, aux2);
    EXPECT_STREQ(name2, "NULL");
    EXPECT_STREQ(aux2, "NULL");
    EXPECT_STREQ(aux, "FLOAT_buf");
    EXPECT_EQ(c->callFlags, kSmallFlags);
}

TEST_F(Dump, TwoArraysInOneBlock)
{
    // When one array needs a block, both are written into it.
    std::vector<GLuint> textures(300, 9);
    std::vector<GLfloat> priorities(300, 1.0f);
    // Each array draws a history name and a block name. The two block names, buf13 and buf15,
    // therefore leave buf14 between them.
    ogldTraceDump2(300, GL_UNSIGNED_INT, textures.data(), 300, GL_FLOAT, priorities.data(), c, name, name2, aux,
                   aux2);
    EXPECT_STREQ(c->declText[2], "GLuint buf13[300], *buf13Ptr = buf13;");
    EXPECT_STREQ(c->declText[3], "GLfloat buf15[300], *buf15Ptr = buf15;");
    EXPECT_STREQ(aux, "buf13");
    EXPECT_STREQ(aux2, "buf15");
    EXPECT_EQ(c->callFlags, OGLD_FLAG_CALL | OGLD_FLAG_DECL0 | OGLD_FLAG_DATA_LARGE | OGLD_FLAG_DECL2 |
                                OGLD_FLAG_AUX_LARGE | OGLD_FLAG_DECL1 | OGLD_FLAG_DATA_SMALL | OGLD_FLAG_DECL3 |
                                OGLD_FLAG_AUX_SMALL | OGLD_FLAG_LARGE_DATA);
    // The second array's statements go to auxSmall, using its own pointer.
    EXPECT_TRUE(StartsWith(c->auxSmall, "*buf15Ptr++ = 1.0f; "));

    // Un-numbered, the second buffer of the block gets a name of its own.
    Make(kBufferSize);
    // Unnumbered, the second block would also be "buf", so it takes "buf2" to keep the C names
    // distinct.
    c->traceFormat = 1;
    ogldTraceDump2(300, GL_UNSIGNED_INT, textures.data(), 300, GL_FLOAT, priorities.data(), c, name, name2, aux,
                   aux2);
    EXPECT_STREQ(aux, "buf");
    EXPECT_STREQ(aux2, "buf2");
    EXPECT_STREQ(c->declText[3], "GLfloat buf2[300], *buf2Ptr = buf2;");

    // Two small arrays of one global that do not fit it together.
    Make(kBufferSize);
    std::vector<GLfloat> a(200, 1.0f), b(200, 2.0f);
    // Each array is under 256 elements, but 400 floats together do not fit one global, so both
    // fall back to blocks.
    ogldTraceDump2(200, GL_FLOAT, a.data(), 200, GL_FLOAT, b.data(), c, name, name2, aux, aux2);
    EXPECT_TRUE(c->callFlags & OGLD_FLAG_LARGE_DATA);
    EXPECT_FALSE(c->callFlags & OGLD_FLAG_SMALL_DATA);
    EXPECT_STREQ(aux, "buf13");
    EXPECT_STREQ(aux2, "buf15");
}

TEST_F(Dump, ReturnedBuffers)
{
    // Size(GL_MODELVIEW_MATRIX) is 16 here, as the declaration shows. A small returned buffer is
    // declared with ";\n" and the call is given its type's global.
    ogldTraceEmptyBuffer1(Size(GL_MODELVIEW_MATRIX), GL_FLOAT, c, name, aux);
    EXPECT_STREQ(name, "buf12");
    EXPECT_STREQ(aux, "FLOAT_buf");
    EXPECT_STREQ(c->declText[0], "GLfloat buf12[16];\n");
    EXPECT_EQ(c->callFlags, OGLD_FLAG_CALL | OGLD_FLAG_DECL0 | OGLD_FLAG_EMPTY_SMALL);

    // glReadPixels of 100 x 100 RGBA: declared in the trace's own block.
    Make(kBufferSize);
    // 40000 elements are declared in the block form, and aux is the declared name itself with
    // EMPTY_LARGE.
    ogldTraceEmptyBuffer1(40000, GL_UNSIGNED_BYTE, c, name, aux);
    EXPECT_STREQ(c->declText[0], "GLubyte buf12[40000];\n");
    EXPECT_STREQ(aux, "buf12");
    EXPECT_EQ(c->callFlags, OGLD_FLAG_CALL | OGLD_FLAG_DECL0 | OGLD_FLAG_EMPTY_LARGE);

    Make(kBufferSize);
    ogldTraceEmptyBuffer1(0, OGLD_TYPE_BOOLEAN, c, name, aux);
    EXPECT_STREQ(c->declText[0], "unsigned char buf12[1];\n");
    EXPECT_STREQ(aux, "BOOL_buf");

    Make(kBufferSize);
    // Unlike the dump of input data, a returned GL_2_BYTES buffer keeps its count and uses the
    // signed-byte global.
    ogldTraceEmptyBuffer1(4, GL_2_BYTES, c, name, aux);
    EXPECT_STREQ(c->declText[0], "GLbyte buf12[4];\n");   // the count unchanged
    EXPECT_STREQ(aux, "BYTE_buf");

    // An unknown type never declares a void array in the trace's block.
    Make(kBufferSize);
    // The declaration names NULL with the full count and sets the error flag, while staying in the
    // small form.
    ogldTraceEmptyBuffer1(1000, 0x1234, c, name, aux);
    EXPECT_STREQ(c->declText[0], "void NULL[1000];\n");
    EXPECT_STREQ(aux, "NULL");
    EXPECT_EQ(c->callFlags, OGLD_FLAG_CALL | OGLD_FLAG_DECL0 | OGLD_FLAG_EMPTY_SMALL | OGLD_FLAG_ERROR);
}

TEST_F(Dump, ReturnedBufferBesideAnInputArray)
{
    // glAreTexturesResident: the input's statements must stay in the trace.
    GLuint textures[3] = {4, 5, 6};
    ogldTraceDump1(3, GL_UNSIGNED_INT, textures, c, name, aux);
    // The second name continues the numbering (buf13), and its declaration goes to slot 1 so the
    // input's statements stay in place.
    ogldTraceEmptyBuffer1(3, OGLD_TYPE_BOOLEAN, c, name2, aux2);
    EXPECT_STREQ(name2, "buf13");
    EXPECT_STREQ(aux2, "BOOL_buf");
    EXPECT_STREQ(c->declText[1], "unsigned char buf13[3];\n");
    EXPECT_EQ(c->callFlags, kSmallFlags | OGLD_FLAG_DECL1);

    // With a large input, the returned buffer joins its block.
    Make(kBufferSize);
    std::vector<GLuint> many(300, 1);
    ogldTraceDump1(300, GL_UNSIGNED_INT, many.data(), c, name, aux);
    // After a large input the returned buffer goes in slot 3 with no trailing newline, and aux2 is
    // its own name.
    ogldTraceEmptyBuffer1(300, OGLD_TYPE_BOOLEAN, c, name2, aux2);
    EXPECT_STREQ(name2, "buf14");
    EXPECT_STREQ(aux2, "buf14");
    EXPECT_STREQ(c->declText[3], "unsigned char buf14[300];");
    EXPECT_EQ(c->callFlags, kLargeFlags | OGLD_FLAG_DECL1 | OGLD_FLAG_DECL3);
}

TEST_F(Dump, EnumerantArraysAreWrittenByName)
{
    GLint modes[2] = {GL_LINEAR, GL_NEAREST};
    // Each value is looked up in OGLDglEnumList and written by name in both the history and the
    // trace.
    ogldTraceDumpEnum(2, GL_INT, OGLDglEnumList, modes, c, name, aux);
    EXPECT_STREQ(c->declText[0], "GLint buf12[2]");
    EXPECT_STREQ(c->dataLarge, "GL_LINEAR, GL_NEAREST");
    EXPECT_EQ(std::string(c->auxLarge), Statements("INT_buf", {"GL_LINEAR", "GL_NEAREST"}));

    Make(kBufferSize);
    // The float is cut to an integer before the lookup, so 0.7 above GL_MODULATE still finds
    // GL_MODULATE.
    GLfloat f[1] = {static_cast<GLfloat>(GL_MODULATE) + 0.7f};   // truncated
    ogldTraceDumpEnum(1, GL_FLOAT, OGLDglEnumList, f, c, name, aux);
    EXPECT_STREQ(c->dataLarge, "GL_MODULATE");
    EXPECT_STREQ(aux, "FLOAT_buf");

    Make(kBufferSize);
    GLdouble d[1] = {GL_CLAMP};
    ogldTraceDumpEnum(1, GL_DOUBLE, OGLDglEnumList, d, c, name, aux);
    EXPECT_STREQ(c->declText[0], "double buf12[1]");
    EXPECT_STREQ(c->auxLarge, "DOUBLE_buf[0] = GL_CLAMP;\n");

    // Only integers, floats and doubles can hold enumerants.
    Make(kBufferSize);
    GLshort s[1] = {1};
    // GL_SHORT cannot hold enumerants, so it is treated like an unknown type: error text and NULL
    // names.
    ogldTraceDumpEnum(1, GL_SHORT, OGLDglEnumList, s, c, name, aux);
    EXPECT_STREQ(c->errorText, "Unknown type enum");
    EXPECT_STREQ(name, "NULL");

    // The large form by name.
    Make(kBufferSize);
    std::vector<GLint> many(256, GL_REPEAT);
    ogldTraceDumpEnum(256, GL_INT, OGLDglEnumList, many.data(), c, name, aux);
    EXPECT_TRUE(StartsWith(c->auxLarge, "*buf13Ptr++ = GL_REPEAT; "));
}

TEST_F(Dump, VertexArrayBlocks)
{
    // Two vertices of three floats, five floats apart.
    GLfloat v[10] = {1, 2, 3, 90, 91, 4, 5, 6, 92, 93};
    // Arguments are the element count, the stride in bytes, the type, the components per vertex
    // and the data. Three floats are taken from each 5-float stride, so 90 to 93 are skipped. No
    // history name is drawn, so DECL0 is absent.
    ogldTraceDump3(6, 5 * sizeof(GLfloat), GL_FLOAT, 3, v, c, nullptr, aux);
    EXPECT_STREQ(aux, "buf12");
    // Static: the drawing call after the block still reads it.
    EXPECT_STREQ(c->declText[2], "static GLfloat buf12[6], *buf12Ptr = buf12;");
    EXPECT_STREQ(c->auxLarge, "*buf12Ptr++ = 1.0f; *buf12Ptr++ = 2.0f; *buf12Ptr++ = 3.0f; "
                              "*buf12Ptr++ = 4.0f; *buf12Ptr++ = 5.0f; *buf12Ptr++ = 6.0f;");
    EXPECT_EQ(c->callFlags, OGLD_FLAG_CALL | OGLD_FLAG_DECL2 | OGLD_FLAG_AUX_LARGE | OGLD_FLAG_LARGE_DATA);

    // A stride of 0 means packed.
    Make(kBufferSize);
    GLshort s[4] = {1, -2, 3, -4};
    ogldTraceDump3(4, 0, GL_SHORT, 2, s, c, nullptr, aux);
    EXPECT_STREQ(c->auxLarge, "*buf12Ptr++ = 1; *buf12Ptr++ = -2; *buf12Ptr++ = 3; *buf12Ptr++ = -4;");

    // Edge flags by name.
    Make(kBufferSize);
    GLboolean e[4] = {1, 0, 0, 0};
    // With a stride of 2 bytes and 1 component, e[0] and e[2] are read. That gives 1 and 0,
    // written as GL_TRUE and GL_FALSE.
    ogldTraceDump3(2, 2, OGLD_TYPE_BOOLEAN, 1, e, c, nullptr, aux);
    EXPECT_STREQ(c->declText[2], "static unsigned char buf12[2], *buf12Ptr = buf12;");
    EXPECT_STREQ(c->auxLarge, "*buf12Ptr++ = GL_TRUE; *buf12Ptr++ = GL_FALSE;");

    // Packed data and index lists.
    Make(kBufferSize);
    GLubyte idx[3] = {0, 2, 1};
    char unused[OGLD_BUF_NAME];
    // The packed dumper writes unsigned bytes in the same hex form as the history list.
    ogldTraceDump4(3, GL_UNSIGNED_BYTE, idx, c, unused, aux);
    EXPECT_STREQ(c->auxLarge, "*buf12Ptr++ = 0x00; *buf12Ptr++ = 0x02; *buf12Ptr++ = 0x01;");

    // No data or no elements: no block.
    Make(kBufferSize);
    ogldTraceDump3(6, 0, GL_FLOAT, 3, nullptr, c, nullptr, aux);
    EXPECT_STREQ(aux, "NULL");
    ogldTraceDump4(0, GL_FLOAT, v, c, nullptr, aux);
    EXPECT_STREQ(aux, "NULL");
    // Neither call above set anything but the call flag.
    EXPECT_EQ(c->callFlags, static_cast<unsigned int>(OGLD_FLAG_CALL));

    // The strided dumper has no case for the n-byte list types.
    ogldTraceDump3(4, 0, GL_2_BYTES, 2, s, c, nullptr, aux);
    EXPECT_STREQ(c->errorText, "Unknown type enum");
    EXPECT_STREQ(aux, "NULL");
}

TEST_F(Dump, HexadecimalTextureRows)
{
    // Only the variable's presence matters: an empty value switches unsigned-byte arrays to rows
    // of hex strings.
    setenv("KORU_Vorkel_TEXTURE_FIX_1", "", 1);
    std::vector<GLubyte> bytes(300);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<GLubyte>(i * 7);
    ogldTraceDump1(300, GL_UNSIGNED_BYTE, bytes.data(), c, name, aux);
    // Unset right after the dump, so the next part of this test and later tests see the ordinary
    // form.
    unsetenv("KORU_Vorkel_TEXTURE_FIX_1");
    EXPECT_STREQ(aux, "buf13");
    // 300 / 30 + 1 = 11 row pointers, each row holding 30 bytes.
    EXPECT_STREQ(c->declText[2], "GLubyte buf13[300], *buf13p[11]; char **p = (char **) buf13p;");
    std::string trace = c->auxLarge;
    // Bytes i × 7 start 00, 07, 0E, 15, 1C, 23, each written as two hex digits.
    EXPECT_TRUE(StartsWith(trace, "*(p++) = \"00070E151C23"));
    // Two rows per line, ten full rows and an empty eleventh.
    EXPECT_NE(trace.find("\"; \n    *(p++) = \""), std::string::npos);
    // 300 is a whole number of 30-byte rows, so the eleventh row is empty.
    EXPECT_NE(trace.find("*(p++) = \"\"; "), std::string::npos);
    EXPECT_NE(trace.find("       for( i=0; i < 300/30 + 1; i++, p++ ) {\n"), std::string::npos);
    EXPECT_NE(trace.find("Texture Data Array OVERFLOW at buf13[300] !\\n"), std::string::npos);
    EXPECT_TRUE(EndsWith(trace, "       }\n    }\n"));

    // Without the variable the ordinary statements are written.
    Make(kBufferSize);
    ogldTraceDump1(300, GL_UNSIGNED_BYTE, bytes.data(), c, name, aux);
    EXPECT_TRUE(StartsWith(c->auxLarge, "*buf13Ptr++ = 0x00; *buf13Ptr++ = 0x07; "));
}

TEST_F(Dump, AbsurdBlockFieldsDoNotCrash)
{
    GLfloat v[300] = {};
    // No block at all.
    ogldTraceDump1(3, GL_FLOAT, v, nullptr, name, aux);
    EXPECT_STREQ(name, "NULL");
    ogldTraceEmptyBuffer1(3, GL_FLOAT, nullptr, name, aux);
    EXPECT_STREQ(aux, "NULL");
    // A tiny tail: the statements stop at once, within the area.
    Make(1);
    // With a buffer size of 1 the statements stop before the first one.
    ogldTraceDump1(300, GL_FLOAT, v, c, name, aux);
    EXPECT_STREQ(c->auxLarge, "");
    Make(100);
    ogldTraceDump1(300, GL_FLOAT, v, c, name, aux);
    EXPECT_LT(std::strlen(c->auxLarge), 100u);
    // Only a few statements fit under 100 characters, so well over 290 of the 300 remain.
    EXPECT_GT(ElementsLeft(c->auxLarge), 290);
}

}  // namespace

// The trace's numbers read back to the very bits the program passed, and
// each is a C literal of its type.
TEST(ExactNumber, ReadsBackToTheSameBits)
{
    char text[64];
    // The values include the largest finite float, the smallest subnormal, 2^24 and negative zero.
    for (float v : {1.0f, 0.1f, -2.5e-38f, 3.40282347e38f, 1.0f / 3.0f, 1e-45f, 0.0f, -0.0f, 16777216.0f}) {
        ogldExactNumber(text, sizeof text, v, true);
        SCOPED_TRACE(text);
        std::string s = text;
        ASSERT_EQ(s.back(), 'f');
        // A '.' or 'e' is required because "1f" would not be a valid C floating literal.
        EXPECT_NE(s.find_first_of(".e"), std::string::npos);
        float back = std::strtof(text, nullptr);
        // Bits are compared with memcmp because EXPECT_EQ would treat -0.0 and 0.0 as equal.
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0);
    }
    for (double v : {0.1, 1.0 / 3.0, -1e300, 4.9e-324, 2.0}) {
        ogldExactNumber(text, sizeof text, v, false);
        SCOPED_TRACE(text);
        double back = std::strtod(text, nullptr);
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0);
        EXPECT_NE(std::string(text).back(), 'f');
    }
    // With the float flag set, 1.0 is written as "1.0f"; without it, -2.0 has no suffix.
    ogldExactNumber(text, sizeof text, 1.0, true);
    EXPECT_STREQ(text, "1.0f");
    ogldExactNumber(text, sizeof text, -2.0, false);
    EXPECT_STREQ(text, "-2.0");
    // A field of 4 bytes holds three characters plus the terminator, so the text is cut rather
    // than overrun.
    ogldExactNumber(text, 4, 0.125, true);   // bounded by its field
    EXPECT_STREQ(text, "0.1");
}
