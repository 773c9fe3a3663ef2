// The vertex-array writers against real client arrays of a GL context.  The
// data dumpers are replaced by recorders that write the values they were
// sent to read, so that the trace shows exactly which elements each block
// holds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app_run.h"
#include "gl_window.h"
#include "test_block.h"

namespace {

struct Dump {
    int form;   // 3 strided, 4 packed
    int count;
    int stride;
    GLenum type;
    int components;
    const void *data;
};
std::vector<Dump> OGLDdumps;

// The elements as the dumper would read them, as text: floats or bytes.
void Values(OgldContext *rec, int count, int stride, GLenum type, int components, const void *data)
{
    std::string text;
    const char *bytes = static_cast<const char *>(data);
    for (int i = 0; data && i < count; ++i) {
        const char *at = bytes + static_cast<long>(i / components) * stride;
        char value[32];
        if (type == GL_FLOAT)
            std::snprintf(value, sizeof value, "%g; ", static_cast<double>(reinterpret_cast<const float *>(at)[i % components]));
        else
            std::snprintf(value, sizeof value, "%d; ", static_cast<unsigned char>(at[i % components]));
        text += value;
    }
    // The statements end in ";" as the dumper's do (the last blank goes).
    if (!text.empty())
        text.pop_back();
    std::snprintf(rec->auxLarge, static_cast<size_t>(rec->bufferSize), "%s", text.c_str());
}

// Names the buffer and fills the large-data block when there is data.
void Record(const Dump &d, OgldContext *rec, char *auxName)
{
    OGLDdumps.push_back(d);
    std::snprintf(auxName, OGLD_BUF_NAME, "buf%zu", OGLDdumps.size());
    if (!d.data || d.count < 1)
        return;
    rec->callFlags |= OGLD_FLAG_LARGE_DATA | OGLD_FLAG_DECL2 | OGLD_FLAG_AUX_LARGE;
    std::snprintf(rec->declText[2], sizeof rec->declText[2], "T %s[%d];", auxName, d.count);
}

}  // namespace

void ogldTraceDump3(int count, int stride, GLenum type, int components, const void *data, OgldContext *rec,
                    char *, char *auxName)
{
    Record({3, count, stride, type, components, data}, rec, auxName);
    Values(rec, count, stride, type, components, data);
}

void ogldTraceDump4(int count, GLenum type, const void *data, OgldContext *rec, char *, char *auxName)
{
    int size = type == GL_FLOAT ? 4 : 1;
    Record({4, count, 0, type, 1, data}, rec, auxName);
    Values(rec, count, size, type, 1, data);
}

namespace {

class Arrays : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.Ok()) << "no GLX context on DISPLAY";
        OgldContext *c = block.c;
        c->traceOn = 1;
        c->traceWindow = 1;
        c->toggles[OGLD_TOG_TRACE] = 1;
        std::snprintf(trace, sizeof trace, "/tmp/vorkel-arrays-XXXXXX");
        close(mkstemp(trace));
        std::snprintf(c->traceFile, sizeof c->traceFile, "%s", trace);
        ogldArraysInit();
        OGLDdumps.clear();
        for (int i = 0; i < 64; ++i)
            data[i] = static_cast<float>(i);
        for (int i = 0; i < 64; ++i)
            flags[i] = static_cast<GLboolean>(i % 3 == 0);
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

    GlWindow window{32, 32};
    TestBlock block;
    char trace[64];
    float data[64];
    GLboolean flags[64];
};

}  // namespace

// glDrawArrays(GL_TRIANGLES, 6, 3) on a packed array of 3 floats: 9
// elements from vertex 6, and the pointer call on the packed block.
TEST_F(Arrays, DrawArraysWritesTheVerticesItDraws)
{
    glVertexPointer(3, GL_FLOAT, 0, data);
    Use(GL_VERTEX_ARRAY);
    WriteArrays(6, 3);
    ASSERT_EQ(OGLDdumps.size(), 1u);
    EXPECT_EQ(OGLDdumps[0].count, 9);
    EXPECT_EQ(OGLDdumps[0].data, data + 18);
    EXPECT_EQ(OGLDdumps[0].stride, 12);
    EXPECT_EQ(Trace(), "{\n    T buf1[9];\n    18; 19; 20; 21; 22; 23; 24; 25; 26;\n"
                       "    glVertexPointer(3, GL_FLOAT, 0, buf1);\n}\n");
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
    EXPECT_EQ(Trace(), "{\n    T buf1[6];\n    9; 10; 11; 15; 16; 17;\n    glVertexPointer(3, GL_FLOAT, 0, buf1);\n}\n"
                       "{\n    T buf2[6];\n    6; 7; 8; 12; 13; 14;\n    glNormalPointer(GL_FLOAT, 0, buf2);\n}\n");
}

// glDrawElements with indices 0, 5, 2 writes 6 vertices of each enabled
// array packed from its start, with the array's own stride; a vertex
// array spread wider than its packed size takes the strided path.
TEST_F(Arrays, DrawElementsWritesUpToTheLargestIndex)
{
    GLubyte indices[] = {0, 5, 2};
    glVertexPointer(2, GL_FLOAT, 0, data);
    Use(GL_VERTEX_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, flags);
    Use(GL_COLOR_ARRAY);
    ogldArraysDrawElements(3, GL_UNSIGNED_BYTE, indices);
    ASSERT_EQ(OGLDdumps.size(), 2u);
    EXPECT_EQ(OGLDdumps[0].form, 4);
    EXPECT_EQ(OGLDdumps[0].count, 12);
    EXPECT_EQ(OGLDdumps[1].count, 24);
    EXPECT_EQ(OGLDdumps[1].type, static_cast<GLenum>(GL_UNSIGNED_BYTE));
    EXPECT_NE(Trace().find("glVertexPointer(2, GL_FLOAT, 0, buf1);"), std::string::npos);
    EXPECT_NE(Trace().find("glColorPointer(4, GL_UNSIGNED_BYTE, 0, buf2);"), std::string::npos);

    OGLDdumps.clear();
    glVertexPointer(2, GL_FLOAT, 16, data);
    ogldArraysRefresh(OGLD_ARRAY_VERTEX);
    ogldArraysDrawElements(3, GL_UNSIGNED_BYTE, indices);
    ASSERT_EQ(OGLDdumps.size(), 2u);
    EXPECT_EQ(OGLDdumps[0].form, 3);
    EXPECT_EQ(OGLDdumps[0].count, 12);
    EXPECT_EQ(OGLDdumps[0].stride, 16);
    EXPECT_EQ(OGLDdumps[0].data, data);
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
    ASSERT_EQ(OGLDdumps.size(), 2u);
    EXPECT_EQ(OGLDdumps[1].form, 3);
    EXPECT_EQ(OGLDdumps[1].stride, 20);
    EXPECT_NE(Trace().find("0; 1; 2; 5; 6; 7;\n    glNormalPointer(GL_FLOAT, 0, buf2);"), std::string::npos) << Trace();
}

// glArrayElement(7) writes vertex 7 of each array; edge flags are booleans
// taken one byte per vertex.
TEST_F(Arrays, ArrayElementAndEdgeFlags)
{
    glVertexPointer(3, GL_FLOAT, 0, data);
    Use(GL_VERTEX_ARRAY);
    glEdgeFlagPointer(0, flags);
    Use(GL_EDGE_FLAG_ARRAY);
    WriteArrays(7, 1);
    ASSERT_EQ(OGLDdumps.size(), 2u);
    EXPECT_EQ(OGLDdumps[0].data, data + 21);
    EXPECT_EQ(OGLDdumps[1].data, flags + 7);
    EXPECT_EQ(OGLDdumps[1].type, OGLD_TYPE_BOOLEAN);
    EXPECT_EQ(OGLDdumps[1].count, 1);
    EXPECT_NE(Trace().find("    21; 22; 23;\n    glVertexPointer(3, GL_FLOAT, 0, buf1);"), std::string::npos);
    EXPECT_NE(Trace().find("    0;\n    glEdgeFlagPointer(0, buf2);"), std::string::npos) << Trace();
}

// A negative first vertex and an array without data give no block, but
// the pointer call is formatted all the same; arrays never enabled are
// not written at all.
TEST_F(Arrays, NothingToRead)
{
    WriteArrays(0, 3);
    EXPECT_TRUE(OGLDdumps.empty());
    glVertexPointer(3, GL_FLOAT, 0, data);
    Use(GL_VERTEX_ARRAY);
    WriteArrays(-2, 3);
    ASSERT_EQ(OGLDdumps.size(), 1u);
    EXPECT_EQ(OGLDdumps[0].data, nullptr);
    EXPECT_STREQ(block.c->traceText, "glVertexPointer(3, GL_FLOAT, 0, buf1);");
    EXPECT_EQ(Trace(), "");
}

// A name that is no client array is reported while tracing and changes
// nothing.
TEST_F(Arrays, UnknownClientStateIsReported)
{
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ogldArraysRefreshEnable(GL_LIGHTING));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Invalid Client State Enable Attribute\n");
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
