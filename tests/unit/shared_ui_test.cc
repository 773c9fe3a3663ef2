// The shared core as the user interface uses it.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "ogld_front.h"
#include "ogld_report.h"

TEST(ErrorReport, UserInterfaceSide)
{
    testing::internal::CaptureStderr();
    // errno is set first because the user interface side appends the system message for errno
    // after the text, here "No such file or directory"; the library side's report carries no such
    // suffix.
    errno = ENOENT;
    ogldErrorReport("main.c", 7, "Could not get pipes.");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "KORU_Vorkel: Error in main.c (ui side), line 7.\n"
                   "KORU_Vorkel: Could not get pipes.: No such file or directory\n");
}

// An unknown enumerant ends the user interface as a quit does.
TEST(EnumName, UnknownEndsUserInterface)
{
    EXPECT_STREQ(ogldEnumName(GL_TEXTURE_2D, OGLDglEnumList), "GL_TEXTURE_2D");
    // The call ends the process, so it runs in a death-test child: it must exit with code 0 and
    // print "Unknown enum." on stderr, while a known value just returns its name.
    EXPECT_EXIT(ogldEnumName(65535, OGLDglEnumList), testing::ExitedWithCode(0), "Unknown enum\\.");
}

TEST(FillBlock, DefaultsAndCallTable)
{
    // Zeroed memory sized for the smallest buffer, so every value checked below was written by
    // ogldFillBlock.
    OgldContext *c = static_cast<OgldContext *>(calloc(1, ogldSegmentSize(OGLD_MIN_BUFFER_SIZE)));
    // A set breakOn shows that filling resets the entry: breakOn ends at 0 and traceCall at 1.
    c->calls[5].breakOn = 1;
    ogldFillBlock(c);
    for (int i = 0; i < OGLD_TOGGLE_COUNT; ++i) {
        // Toggles 17, 18 and 19 start at 1, toggle 14 at 65535, and all others at 0.
        int expect = (i == 17 || i == 18 || i == 19) ? 1 : (i == 14 ? 65535 : 0);
        EXPECT_EQ(c->toggles[i], expect) << "toggle " << i;
    }
    EXPECT_EQ(c->calls[5].breakOn, 0);
    EXPECT_EQ(c->calls[5].traceCall, 1);
    EXPECT_STREQ(c->calls[0].name, "glAccum");
    EXPECT_STREQ(c->calls[358].name, "glXWaitX");
    free(c);
}

TEST(FillBlock, MisorderedTableStops)
{
    static OgldCallName table[OGLD_ALL_CALLS];
    for (int i = 0; i < OGLD_ALL_CALLS; ++i)
        table[i] = OGLDcallNames[i];
    // Swapping two ids makes an entry's id differ from its index, which ogldFillCallTable treats
    // as a fatal mismatch and exits 1.
    std::swap(table[10].id, table[11].id);
    OgldContext *c = static_cast<OgldContext *>(calloc(1, ogldSegmentSize(OGLD_MIN_BUFFER_SIZE)));
    EXPECT_EXIT(ogldFillCallTable(c, table), testing::ExitedWithCode(1),
                "Files \"api_index.dat\" and \"init_api.dat\" are not IDENTICALLY ordered");
    free(c);
}
