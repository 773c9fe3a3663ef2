// The shared core as the library uses it: enumerant names and counts.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>
#include <string>

#include "ogld_calls.h"
#include "ogld_report.h"

namespace {

// A block in ordinary memory, enough for the fields the lookups touch.
struct FakeBlock {
    OgldContext *c;
    FakeBlock()
    {
        c = static_cast<OgldContext *>(calloc(1, ogldSegmentSize(OGLD_MIN_BUFFER_SIZE)));
        std::snprintf(c->calls[OGLD_ID_glBegin].name, sizeof c->calls[0].name, "glBegin");
        c->callId = OGLD_ID_glBegin;
        c->callFlags = OGLD_FLAG_CALL;
        OGLDcontext = c;
    }
    ~FakeBlock()
    {
        OGLDcontext = nullptr;
        free(c);
    }
};

int CountLines(const std::string &text, const std::string &piece)
{
    int n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

}  // namespace

TEST(EnumName, KnownValues)
{
    EXPECT_STREQ(ogldEnumName(0, OGLDglEnumList), "GL_FALSE");
    EXPECT_STREQ(ogldEnumName(GL_TEXTURE_2D, OGLDglEnumList), "GL_TEXTURE_2D");
    EXPECT_STREQ(ogldEnumName(GL_TRUE, OGLDbooleanList), "GL_TRUE");
    EXPECT_STREQ(ogldEnumName(0x806F, OGLDglEnumList), "GL_TEXTURE_3D_EXT");
    EXPECT_STREQ(ogldEnumName(0x8000, OGLDglEnumList), "GL_ABGR_EXT");
    EXPECT_STREQ(ogldEnumName(GL_INVALID_OPERATION, OGLDglErrorList), "GL_INVALID_OPERATION");
    EXPECT_STREQ(ogldEnumName(0x22, OGLDglxEnumList), "GLX_X_VISUAL_TYPE_EXT");
}

TEST(EnumName, TablesAreInOrder)
{
    // The GL list is in ASCII order of the names, values from the headers.
    for (int i = 1; i < OGLDglEnumCount; ++i)
        EXPECT_LT(std::strcmp(OGLDglEnumList[i - 1].name, OGLDglEnumList[i].name), 0)
            << OGLDglEnumList[i - 1].name << " " << OGLDglEnumList[i].name;
    EXPECT_EQ(OGLDglEnumList[OGLDglEnumCount].value, OGLD_ENUM_END);
    EXPECT_EQ(OGLDglEnumCount, 545);
    EXPECT_EQ(OGLDglxEnumCount, 51);
    EXPECT_STREQ(OGLDglxEnumList[0].name, "GLX_ACCUM_ALPHA_SIZE");
    EXPECT_STREQ(OGLDglxEnumList[50].name, "GLX_TRANSPARENT_RGB_EXT");
    for (int id = 0; id < OGLD_ALL_CALLS; ++id)
        EXPECT_EQ(OGLDcallNames[id].id, id);
    EXPECT_STREQ(OGLDcallNames[338].name, "glCopyTexSubImage3DEXT");
    EXPECT_EQ(ogldCallIdByName("glXSwapBuffers"), 355);
    // The later GLX calls follow the 359 and are found by name like them.
    EXPECT_STREQ(OGLDcallNames[OGLD_CALL_COUNT].name, "glXChooseFBConfig");
    EXPECT_EQ(ogldCallIdByName("glXMakeContextCurrent"), OGLD_ID_glXMakeContextCurrent);
    EXPECT_GE(OGLD_ID_glXMakeContextCurrent, OGLD_CALL_COUNT);
    EXPECT_EQ(ogldCallIdByName("glXGetProcAddressARB"), OGLD_ALL_CALLS - 1);
}

// An unknown value gives "0x%.4X" text, one warning, one candidate line per
// record of the full lists with that value, and the call's error.
TEST(EnumName, UnknownValueInLibrary)
{
    FakeBlock block;
    static const OgldEnum modes[] = {{GL_POINTS, "GL_POINTS"}, {GL_LINES, "GL_LINES"}, {OGLD_ENUM_END, "end of list"}};
    testing::internal::CaptureStderr();
    std::string name = ogldEnumName(GL_TEXTURE_2D, modes);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(name, "0x0DE1");
    EXPECT_EQ(CountLines(err, "*Warning* Could not resolve enumeration 0x0DE1 to text in call \"glBegin\".\n"), 1);
    EXPECT_EQ(CountLines(err, "could be gl  token \"GL_TEXTURE_2D\""), 1);
    EXPECT_EQ(CountLines(err, "          Enumeration 0x0DE1 could be gl"), 1);
    EXPECT_TRUE(block.c->callFlags & OGLD_FLAG_ERROR);
    EXPECT_STREQ(block.c->errorText, "Unrecognized enum");

    // 0 stands under five GL names: five candidate lines, and none from GLX.
    testing::internal::CaptureStderr();
    EXPECT_STREQ(ogldEnumName(0, modes + 1), "0x0000");
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountLines(err, "could be gl  token"), 5);
    // Value 1 is in both lists.
    testing::internal::CaptureStderr();
    ogldEnumName(1, modes + 2);
    err = testing::internal::GetCapturedStderr();
    EXPECT_GT(CountLines(err, "could be glX token"), 0);
    // The terminator never answers, and big values print all their digits.
    testing::internal::CaptureStderr();
    EXPECT_STREQ(ogldEnumName(65535, OGLDglEnumList), "0xFFFF");
    EXPECT_STREQ(ogldEnumName(0x12345, OGLDglEnumList), "0x12345");
    testing::internal::GetCapturedStderr();
}

// Five unknown values may stand in one call text; a sixth reuses the first slot.
TEST(EnumName, RingOfFive)
{
    FakeBlock block;
    testing::internal::CaptureStderr();
    const char *slots[6];
    for (int i = 0; i < 6; ++i)
        slots[i] = ogldEnumName(0x7000 + i, OGLDbooleanList);
    testing::internal::GetCapturedStderr();
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j)
            EXPECT_NE(slots[i], slots[j]);
    EXPECT_EQ(slots[5], slots[0]);
    EXPECT_STREQ(slots[0], "0x7005");
    EXPECT_STREQ(slots[4], "0x7004");
}

TEST(Number, Groups)
{
    EXPECT_STREQ(ogldNumber(0), "0");
    EXPECT_STREQ(ogldNumber(999), "999");
    EXPECT_STREQ(ogldNumber(1000), "1,000");
    EXPECT_STREQ(ogldNumber(1001), "1,001");
    EXPECT_STREQ(ogldNumber(1000000), "1,000,000");
    EXPECT_STREQ(ogldNumber(1234567), "1,234,567");
    EXPECT_STREQ(ogldNumber(UINT64_MAX), "18,446,744,073,709,551,615");
}

TEST(LimitBuf, TwentyFifthComma)
{
    std::string list;
    for (int i = 0; i < 25; ++i)
        list += std::to_string(i) + ", ";
    list += "last";
    const char *cut = LimitBuf(list.c_str());
    ASSERT_NE(cut, nullptr);
    EXPECT_STREQ(cut, " last");
    std::string short24 = list.substr(0, list.rfind(','));   // 24 commas
    EXPECT_EQ(LimitBuf(short24.c_str()), nullptr);
    EXPECT_EQ(LimitBuf(static_cast<const char *>(nullptr)), nullptr);
}

TEST(ErrorReport, LibrarySide)
{
    testing::internal::CaptureStderr();
    ogldErrorReport("init.c", 42, "Could not get shared memory.");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "KORU_Vorkel: Error in init.c (lib side), line 42.\n"
                   "KORU_Vorkel: Could not get shared memory..\n");
}
