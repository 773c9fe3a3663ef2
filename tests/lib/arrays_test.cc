// The vertex-array writers against real client arrays of a GL context: the
// trace shows exactly which elements each block holds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app_run.h"
#include "gl_window.h"
#include "test_block.h"

namespace {

// One block of the trace: its declaration, the values it stores and the
// pointer call on it.
struct Block {
    std::string declaration;
    std::vector<std::string> values;
    std::string call;
};

// The blocks of a trace text written by the array writers.
std::vector<Block> Blocks(const std::string &trace)
{
    std::vector<Block> blocks;
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        if (line == "{") {
            blocks.emplace_back();
            std::getline(in, blocks.back().declaration);
            continue;
        }
        if (blocks.empty() || line == "}")
            continue;
        if (line.find("Ptr++ = ") != std::string::npos) {
            for (size_t at = line.find("= "); at != std::string::npos; at = line.find("= ", at + 1))
                blocks.back().values.push_back(line.substr(at + 2, line.find(';', at) - at - 2));
        } else {
            blocks.back().call = line.substr(line.find_first_not_of(' '));
        }
    }
    return blocks;
}

using Values = std::vector<std::string>;

class Arrays : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.Ok()) << "no GLX context on DISPLAY";
        OgldContext *c = block.c;
        c->traceOn = 1;
        c->traceWindow = 1;
        c->toggles[OGLD_TOG_TRACE] = 1;
        c->bufferNumber = 1;
        std::snprintf(trace, sizeof trace, "/tmp/vorkel-arrays-XXXXXX");
        close(mkstemp(trace));
        std::snprintf(c->traceFile, sizeof c->traceFile, "%s", trace);
        ogldArraysInit();
        for (int i = 0; i < 64; ++i)
            data[i] = static_cast<float>(i);
        for (int i = 0; i < 64; ++i) {
            flags[i] = static_cast<GLboolean>(i % 3 == 0);
            bytes[i] = static_cast<GLubyte>(200 + i);
        }
    }
    void TearDown() override
    {
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_EDGE_FLAG_ARRAY);
        unlink(trace);
    }
    // Enable an array in OpenGL and in the mirror.
    void Use(GLenum cap)
    {
        glEnableClientState(cap);
        ASSERT_TRUE(ogldArraysRefreshEnable(cap));
        ogldArraysRefresh(ogldArrayOf(cap));
    }
    std::string Trace() { return Slurp(trace); }
    // Empty the trace and number the buffers afresh.
    void Restart()
    {
        truncate(trace, 0);
        block.c->bufferNumber = 1;
    }

    GlWindow window{32, 32};
    TestBlock block;
    char trace[64];
    float data[64];
    GLboolean flags[64];
    GLubyte bytes[64];
};

}  // namespace

// glDrawArrays(GL_TRIANGLES, 6, 3) on a packed array of 3 floats: 9
// elements from vertex 6, and the pointer call on the packed block.
TEST_F(Arrays, DrawArraysWritesTheVerticesItDraws)
{
    glVertexPointer(3, GL_FLOAT, 0, data);
    Use(GL_VERTEX_ARRAY);
    WriteArrays(6, 3);
    std::vector<Block> b = Blocks(Trace());
    ASSERT_EQ(b.size(), 1u) << Trace();
    // Static: the drawing call after the block reads it.
    EXPECT_EQ(b[0].declaration, "    static GLfloat buf1[9], *buf1Ptr = buf1;");
    EXPECT_EQ(b[0].values, (Values{"18.0f", "19.0f", "20.0f", "21.0f", "22.0f", "23.0f",
                                   "24.0f", "25.0f", "26.0f"}));
    EXPECT_EQ(b[0].call, "glVertexPointer(3, GL_FLOAT, 0, buf1);");
}

// Interleaved arrays of stride 24 are written packed, each array from its
// own place in the vertex.
TEST_F(Arrays, InterleavedArraysAreWrittenPacked)
{
    glInterleavedArrays(GL_N3F_V3F, 24, data);
    ogldArraysRefreshAll();
    const OgldArrayTable *t = ogldArrays();
    EXPECT_EQ(t->enabled[OGLD_ARRAY_VERTEX], 1);
    EXPECT_EQ(t->enabled[OGLD_ARRAY_NORMAL], 1);
    EXPECT_EQ(t->enabled[OGLD_ARRAY_COLOR], 0);
    WriteArrays(1, 2);
    std::vector<Block> b = Blocks(Trace());
    ASSERT_EQ(b.size(), 2u) << Trace();
    EXPECT_EQ(b[0].values, (Values{"9.0f", "10.0f", "11.0f", "15.0f", "16.0f", "17.0f"}));
    EXPECT_EQ(b[0].call, "glVertexPointer(3, GL_FLOAT, 0, buf1);");
    EXPECT_EQ(b[1].values, (Values{"6.0f", "7.0f", "8.0f", "12.0f", "13.0f", "14.0f"}));
    EXPECT_EQ(b[1].call, "glNormalPointer(GL_FLOAT, 0, buf2);");
}

// glDrawElements with indices 0, 5, 2 writes 6 vertices of each enabled
// array packed from its start, with the array's own stride; a vertex
// array spread wider than its packed size takes the strided path.
TEST_F(Arrays, DrawElementsWritesUpToTheLargestIndex)
{
    GLubyte indices[] = {0, 5, 2};
    glVertexPointer(2, GL_FLOAT, 0, data);
    Use(GL_VERTEX_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, bytes);
    Use(GL_COLOR_ARRAY);
    ogldArraysDrawElements(3, GL_UNSIGNED_BYTE, indices);
    std::vector<Block> b = Blocks(Trace());
    ASSERT_EQ(b.size(), 2u) << Trace();
    EXPECT_EQ(b[0].values.size(), 12u);
    EXPECT_EQ(b[0].values.back(), "11.0f");
    EXPECT_EQ(b[0].call, "glVertexPointer(2, GL_FLOAT, 0, buf1);");
    EXPECT_EQ(b[1].values.size(), 24u);
    EXPECT_EQ(b[1].values.front(), "0xC8");
    EXPECT_EQ(b[1].values.back(), "0xDF");
    EXPECT_EQ(b[1].call, "glColorPointer(4, GL_UNSIGNED_BYTE, 0, buf2);");
    Restart();
    glVertexPointer(2, GL_FLOAT, 16, data);
    ogldArraysRefresh(OGLD_ARRAY_VERTEX);
    ogldArraysDrawElements(3, GL_UNSIGNED_BYTE, indices);
    b = Blocks(Trace());
    ASSERT_EQ(b.size(), 2u) << Trace();
    EXPECT_EQ(b[0].values, (Values{"0.0f", "1.0f", "4.0f", "5.0f", "8.0f", "9.0f",
                                   "12.0f", "13.0f", "16.0f", "17.0f", "20.0f", "21.0f"}));
    EXPECT_EQ(b[0].call, "glVertexPointer(2, GL_FLOAT, 0, buf1);");
    EXPECT_EQ(b[1].values.size(), 24u);
}

// With a packed vertex array, another array spread wider than its packed
// size is still written from the elements the draw reads.
TEST_F(Arrays, DrawElementsReadsSpreadArraysByStride)
{
    GLushort indices[] = {1, 0};
    glVertexPointer(2, GL_FLOAT, 0, data);
    Use(GL_VERTEX_ARRAY);
    glNormalPointer(GL_FLOAT, 20, data);
    Use(GL_NORMAL_ARRAY);
    ogldArraysDrawElements(2, GL_UNSIGNED_SHORT, indices);
    std::vector<Block> b = Blocks(Trace());
    ASSERT_EQ(b.size(), 2u) << Trace();
    EXPECT_EQ(b[0].values, (Values{"0.0f", "1.0f", "2.0f", "3.0f"}));
    EXPECT_EQ(b[1].values, (Values{"0.0f", "1.0f", "2.0f", "5.0f", "6.0f", "7.0f"}));
    EXPECT_EQ(b[1].call, "glNormalPointer(GL_FLOAT, 0, buf2);");
}

// Two vertices from vertex 6 of each array; edge flags are booleans taken
// one byte per vertex.
TEST_F(Arrays, ArrayElementAndEdgeFlags)
{
    glVertexPointer(3, GL_FLOAT, 0, data);
    Use(GL_VERTEX_ARRAY);
    glEdgeFlagPointer(0, flags);
    Use(GL_EDGE_FLAG_ARRAY);
    WriteArrays(6, 2);
    std::vector<Block> b = Blocks(Trace());
    ASSERT_EQ(b.size(), 2u) << Trace();
    EXPECT_EQ(b[0].values, (Values{"18.0f", "19.0f", "20.0f", "21.0f", "22.0f", "23.0f"}));
    EXPECT_EQ(b[1].declaration, "    static unsigned char buf2[2], *buf2Ptr = buf2;");
    EXPECT_EQ(b[1].values, (Values{"GL_TRUE", "GL_FALSE"}));
    EXPECT_EQ(b[1].call, "glEdgeFlagPointer(0, buf2);");
}

// glArrayElement(i) becomes the immediate-mode calls of vertex i, the
// vertex last, each array read at its own stride: no pointer call, which
// is not allowed between glBegin and glEnd.
TEST_F(Arrays, ArrayElementBecomesImmediateCalls)
{
    glVertexPointer(2, GL_FLOAT, 4 * sizeof(float), data);
    Use(GL_VERTEX_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, bytes);
    Use(GL_COLOR_ARRAY);
    glNormalPointer(GL_FLOAT, 0, data);
    Use(GL_NORMAL_ARRAY);
    glEdgeFlagPointer(0, flags);
    Use(GL_EDGE_FLAG_ARRAY);
    WriteArrayElement(3);
    std::vector<Block> b = Blocks(Trace());
    ASSERT_EQ(b.size(), 4u) << Trace();
    EXPECT_EQ(b[0].call, "glEdgeFlagv((const GLboolean *) buf1);");
    EXPECT_EQ(b[0].values, (Values{"GL_TRUE"}));
    EXPECT_EQ(b[1].call, "glColor4ubv((const GLubyte *) buf2);");
    EXPECT_EQ(b[1].values, (Values{"0xD4", "0xD5", "0xD6", "0xD7"}));
    EXPECT_EQ(b[2].call, "glNormal3fv((const GLfloat *) buf3);");
    EXPECT_EQ(b[2].values, (Values{"9.0f", "10.0f", "11.0f"}));
    EXPECT_EQ(b[3].call, "glVertex2fv((const GLfloat *) buf4);");
    EXPECT_EQ(b[3].values, (Values{"12.0f", "13.0f"}));
    EXPECT_EQ(Trace().find("Pointer("), std::string::npos) << Trace();
}

// A negative first vertex gives no block, but the pointer call is formatted
// all the same; arrays never enabled are not written at all.
TEST_F(Arrays, NothingToRead)
{
    WriteArrays(0, 3);
    EXPECT_EQ(Trace(), "");
    glVertexPointer(3, GL_FLOAT, 0, data);
    Use(GL_VERTEX_ARRAY);
    WriteArrays(-2, 3);
    EXPECT_STREQ(block.c->traceText, "glVertexPointer(3, GL_FLOAT, 0, NULL);");
    EXPECT_EQ(Trace(), "");
}

// The mirror holds whole 64-bit addresses.
TEST_F(Arrays, PointerWordsAreWhole)
{
    glTexCoordPointer(2, GL_FLOAT, 8, data + 2);
    ogldArraysRefresh(OGLD_ARRAY_TEXCOORD);
    const OgldArrayTable *t = ogldArrays();
    EXPECT_EQ(t->word[GL_TEXTURE_COORD_ARRAY_POINTER - GL_VERTEX_ARRAY_SIZE],
              static_cast<int64_t>(reinterpret_cast<uintptr_t>(data + 2)));
    EXPECT_EQ(t->word[GL_TEXTURE_COORD_ARRAY_STRIDE - GL_VERTEX_ARRAY_SIZE], 8);
    EXPECT_EQ(t->word[GL_TEXTURE_COORD_ARRAY_TYPE - GL_VERTEX_ARRAY_SIZE], GL_FLOAT);
}

// A name that is no client array is reported while tracing and changes
// nothing.
TEST_F(Arrays, UnknownClientStateIsReported)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ogldArraysRefreshEnable(GL_LIGHTING));
    // On the standard error: the program's own output stays untouched.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Invalid Client State Enable Attribute\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    for (unsigned char e : ogldArrays()->enabled)
        EXPECT_EQ(e, 0);
}

// The largest index of each index type.
TEST(ArraysIndex, LargestIndex)
{
    GLubyte bytes[] = {0, 5, 2};
    GLushort shorts[] = {300, 7};
    GLuint ints[] = {4, 70000, 1};
    EXPECT_EQ(ogldArraysMaxIndex(3, GL_UNSIGNED_BYTE, bytes), 5);
    EXPECT_EQ(ogldArraysMaxIndex(2, GL_UNSIGNED_SHORT, shorts), 300);
    EXPECT_EQ(ogldArraysMaxIndex(3, GL_UNSIGNED_INT, ints), 70000);
    EXPECT_EQ(ogldArraysMaxIndex(3, GL_FLOAT, ints), -1);
    EXPECT_EQ(ogldArraysMaxIndex(3, GL_UNSIGNED_INT, nullptr), -1);
    EXPECT_EQ(ogldArraysMaxIndex(0, GL_UNSIGNED_INT, ints), -1);
}
