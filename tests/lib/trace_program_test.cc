// The data of traced calls as the writers put them into the trace and the
// history: the trace body is compiled with the system's C compiler into a
// small program whose stand-in GL functions print what they receive, so
// that a test sees the data the replay would pass.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data_block.h"
#include "lock_holder.h"

namespace {

// What the trace header provides for the small trace form.
constexpr char kHeader[] = R"(#include <stdio.h>
#include <stdlib.h>
#include <GL/gl.h>
#define BUF_SIZE 256
unsigned char BOOL_buf[BUF_SIZE];
GLubyte UBYTE_buf[BUF_SIZE];
GLbyte BYTE_buf[BUF_SIZE];
GLushort USHORT_buf[BUF_SIZE];
GLshort SHORT_buf[BUF_SIZE];
GLuint UINT_buf[BUF_SIZE];
GLint INT_buf[BUF_SIZE];
GLfloat FLOAT_buf[BUF_SIZE];
double DOUBLE_buf[BUF_SIZE];
)";

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class TraceProgram : public DataBlockTest {
protected:
    void SetUp() override
    {
        DataBlockTest::SetUp();
        char pattern[] = "/tmp/vorkel_trace_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        Prepare();
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir);
        DataBlockTest::TearDown();
    }
    // The trace and history settings of a fresh block.
    void Prepare()
    {
        c->traceWindow = 1;
        c->traceOn = 1;
        c->toggles[OGLD_TOG_TRACE] = 1;
        std::snprintf(c->traceFile, sizeof c->traceFile, "%s/%s", dir.c_str(), body.c_str());
        std::snprintf(c->historyFile, sizeof c->historyFile, "%s/calls", dir.c_str());
    }
    // Start another trace file (the writer keeps its stream while the name
    // stays the same).
    void NewTrace()
    {
        body = "body" + std::to_string(++traces) + ".inc";
        Prepare();
    }
    // A new call on a fresh block with a buffer tail of bufferSize bytes.
    void NewCall(int bufferSize = kBufferSize)
    {
        uint64_t number = c->bufferNumber;
        int format = c->traceFormat;
        Make(bufferSize);
        c->bufferNumber = number;
        c->traceFormat = format;
        Prepare();
    }
    // The call's texts as a wrapper forms them, then the writers.
    void Write(int id, const std::string &callText, const std::string &traceText)
    {
        c->callId = id;
        std::snprintf(c->callText, sizeof c->callText, "%s", callText.c_str());
        if (c->callFlags & (OGLD_FLAG_EMPTY_SMALL | OGLD_FLAG_SMALL_DATA | OGLD_FLAG_LARGE_DATA)) {
            c->callFlags |= OGLD_FLAG_TRACE_TEXT;
            std::snprintf(c->traceText, sizeof c->traceText, "%s", traceText.c_str());
        }
        ASSERT_EQ(ogldTraceOutput(), OGLD_OUTPUT_OK);
        ASSERT_EQ(ogldHistoryOutput(), OGLD_OUTPUT_OK);
    }
    // Compile the trace body inside main() after the header and the stand-in
    // functions, run it, and answer what it printed (the standard error is
    // kept in err).
    std::string Run(const std::string &functions)
    {
        std::ofstream(dir + "/prog.c") << kHeader << functions << "int main(void)\n{\n#include \"" << body << "\"\n"
                                       << "    return 0;\n}\n";
        std::string build = "cc -std=c99 -Wall -Werror -Wno-unused-variable -o " + dir + "/prog " + dir +
                            "/prog.c 2>" + dir + "/cc.txt";
        int status = std::system(build.c_str());
        EXPECT_EQ(status, 0) << ReadFile(dir + "/cc.txt") << "\n--- body ---\n" << Body();
        if (status != 0)
            return "";
        std::string run = dir + "/prog >" + dir + "/out.txt 2>" + dir + "/err.txt";
        status = std::system(run.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Body();
        err = ReadFile(dir + "/err.txt");
        return ReadFile(dir + "/out.txt");
    }
    std::string Body() { return ReadFile(dir + "/" + body); }
    std::string History() { return ReadFile(dir + "/calls"); }

    std::string dir;
    std::string body = "body.inc";
    int traces = 0;
    std::string err;
};

constexpr char kPrintFloats[] = R"(static void PrintFloats(const GLfloat *v, int n)
{
    int i;
    for (i = 0; i < n; i++)
        if (v[i] != v[i])
            printf("%snan", i ? " " : "");
        else
            printf("%s%g", i ? " " : "", v[i]);
    printf("\n");
}
)";

TEST_F(TraceProgram, MatrixInTheHistoryAndTheTrace)
{
    GLfloat m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, -2, 0.25f, 1};
    ogldTraceDump1(16, GL_FLOAT, m, c, name, aux);
    Write(OGLD_ID_glLoadMatrixf, std::string("glLoadMatrixf(") + name + ");",
          std::string("glLoadMatrixf(") + aux + ");");

    // The history: the declaration, lines of at least 75 characters each
    // beginning with four blanks, the closing brace, the call.
    std::istringstream history(History());
    std::vector<std::string> lines;
    for (std::string line; std::getline(history, line);)
        lines.push_back(line);
    ASSERT_GE(lines.size(), 4u) << History();
    EXPECT_EQ(lines[0], "GLfloat buf12[16] = {");
    size_t i = 1;
    for (; i < lines.size() && lines[i] != "};"; ++i) {
        EXPECT_TRUE(StartsWith(lines[i], "    ")) << lines[i];
        if (i + 1 < lines.size() && lines[i + 1] != "};") {
            EXPECT_GE(lines[i].size(), 75u) << lines[i];
        }
    }
    ASSERT_LT(i + 1, lines.size());
    EXPECT_EQ(lines[i + 1], "glLoadMatrixf(buf12);");

    std::string body = Body();
    EXPECT_TRUE(StartsWith(body, "FLOAT_buf[0] = 1.0f;\n")) << body;
    EXPECT_TRUE(EndsWith(body, "FLOAT_buf[15] = 1.0f;\nglLoadMatrixf(FLOAT_buf);\n")) << body;
    std::string out = Run(std::string(kPrintFloats) + "void glLoadMatrixf(const GLfloat *m) { PrintFloats(m, 16); }\n");
    EXPECT_EQ(out, "1 0 0 0 0 1 0 0 0 0 1 0 0.5 -2 0.25 1\n");
}

TEST_F(TraceProgram, BothRectangleCornersArrive)
{
    GLfloat v1[2] = {1.5f, -2};
    GLfloat v2[2] = {3, 4.25f};
    ogldTraceDump2(2, GL_FLOAT, v1, 2, GL_FLOAT, v2, c, name, name2, aux, aux2);
    Write(OGLD_ID_glRectfv, std::string("glRectfv(") + name + ", " + name2 + ");",
          std::string("glRectfv(") + aux + ", " + aux2 + ");");
    EXPECT_NE(History().find("glRectfv(buf12, buf13);"), std::string::npos) << History();
    std::string out = Run(std::string(kPrintFloats) +
                          "void glRectfv(const GLfloat *a, const GLfloat *b) { PrintFloats(a, 2); PrintFloats(b, 2); }\n");
    EXPECT_EQ(out, "1.5 -2\n3 4.25\n");
}

constexpr char kCallLists[] = R"(void glCallLists(GLsizei n, GLenum type, const GLvoid *lists)
{
    const GLuint *l = (const GLuint *) lists;
    long sum = 0;
    int i;
    for (i = 0; i < n; i++)
        sum += l[i];
    printf("%d %ld %u %u\n", n, sum, l[0], l[n - 1]);
    (void) type;
}
)";

TEST_F(TraceProgram, LargeArraysInBlocksOfTheirOwn)
{
    // Two calls with 256 and 300 names: each in its own braced block; in
    // the un-numbered format both blocks declare "buf" without a clash.
    for (int format : {2, 1}) {
        SCOPED_TRACE(format);
        NewCall();
        c->traceFormat = format;
        NewTrace();
        for (int n : {256, 300}) {
            NewCall();
            std::vector<GLuint> lists(n);
            for (int i = 0; i < n; ++i)
                lists[i] = static_cast<GLuint>(i + 1);
            ogldTraceDump1(n, GL_UNSIGNED_INT, lists.data(), c, name, aux);
            Write(OGLD_ID_glCallLists, "glCallLists(" + std::to_string(n) + ", GL_UNSIGNED_INT, " + name + ");",
                  "glCallLists(" + std::to_string(n) + ", GL_UNSIGNED_INT, " + aux + ");");
        }
        std::string body = Body();
        EXPECT_TRUE(StartsWith(body, "{\n    GLuint buf")) << body;
        if (format == 1) {
            EXPECT_NE(body.find("    GLuint buf[300], *bufPtr = buf;\n"), std::string::npos);
        }
        EXPECT_EQ(Run(kCallLists), "256 32896 1 256\n300 45150 1 300\n");
    }
}

TEST_F(TraceProgram, TwoLargeArraysInOneBlock)
{
    for (int format : {2, 1}) {
        SCOPED_TRACE(format);
        NewCall();
        NewTrace();
        c->traceFormat = format;
        std::vector<GLuint> textures(300, 7);
        std::vector<GLclampf> priorities(300, 0.5f);
        ogldTraceDump2(300, GL_UNSIGNED_INT, textures.data(), 300, GL_FLOAT, priorities.data(), c, name, name2, aux,
                       aux2);
        // The second array's statements have only auxSmall (1024 bytes):
        // what does not fit still reaches the trace in full.
        EXPECT_EQ(std::string(c->auxSmall).find("OVERFLOW"), std::string::npos);
        Write(OGLD_ID_glPrioritizeTextures, std::string("glPrioritizeTextures(300, ") + name + ", " + name2 + ");",
              std::string("glPrioritizeTextures(300, ") + aux + ", " + aux2 + ");");
        std::string out = Run(R"(void glPrioritizeTextures(GLsizei n, const GLuint *t, const GLclampf *p)
{
    int i, given = 0;
    for (i = 0; i < n; i++)
        given += p[i] == 0.5f;
    printf("%d %u %u %d\n", n, t[0], t[n - 1], given);
}
)");
        EXPECT_EQ(out, "300 7 7 300\n");
    }
}

constexpr char kTexImage[] = R"(void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                  GLsizei height, GLint border, GLenum format, GLenum type, const GLvoid *pixels)
{
    fwrite(pixels, 1, (size_t) width * height * 3, stdout);
    (void) target; (void) level; (void) internalFormat; (void) border; (void) format; (void) type;
}
)";

// A texture of width x 2 RGB bytes in the hexadecimal form: the replay
// decodes the same bytes.
void TextureRoundTrip(OgldContext *c, int width, std::string *out, std::vector<GLubyte> *bytes)
{
    bytes->resize(static_cast<size_t>(width) * 2 * 3);
    for (size_t i = 0; i < bytes->size(); ++i)
        (*bytes)[i] = static_cast<GLubyte>((i * 37 + i / 7) & 0xFF);
    char name[OGLD_BUF_NAME], aux[OGLD_BUF_NAME];
    ogldTraceDump1(static_cast<int>(bytes->size()), GL_UNSIGNED_BYTE, bytes->data(), c, name, aux);
    std::string args = "GL_TEXTURE_2D, 0, 3, " + std::to_string(width) + ", 2, 0, GL_RGB, GL_UNSIGNED_BYTE, ";
    std::snprintf(c->callText, sizeof c->callText, "glTexImage2D(%s%s);", args.c_str(), name);
    c->callFlags |= OGLD_FLAG_TRACE_TEXT;
    std::snprintf(c->traceText, sizeof c->traceText, "glTexImage2D(%s%s);", args.c_str(), aux);
    c->callId = OGLD_ID_glTexImage2D;
    *out = args;
}

TEST_F(TraceProgram, HexadecimalTexturesDecodeToTheSameBytes)
{
    setenv("KORU_Vorkel_TEXTURE_FIX_1", "1", 1);
    // 1200 bytes end with an empty row; 1002 do not.
    for (int width : {200, 167}) {
        SCOPED_TRACE(width);
        NewCall();
        NewTrace();
        std::string args;
        std::vector<GLubyte> bytes;
        TextureRoundTrip(c, width, &args, &bytes);
        ASSERT_EQ(ogldTraceOutput(), OGLD_OUTPUT_OK);
        EXPECT_NE(Body().find("*(p++) = \""), std::string::npos);
        std::string out = Run(kTexImage);
        EXPECT_EQ(out, std::string(bytes.begin(), bytes.end()));
        EXPECT_EQ(err, "");
    }
    unsetenv("KORU_Vorkel_TEXTURE_FIX_1");
}

// Data larger than the staging area arrives whole: in the hexadecimal
// form (which then takes the ordinary form), the large form of any type and
// the small form in the second area, at the smallest buffer size.
TEST_F(TraceProgram, DataLargerThanTheAreaArrivesWhole)
{
    setenv("KORU_Vorkel_TEXTURE_FIX_1", "1", 1);
    NewCall(OGLD_MIN_BUFFER_SIZE);
    std::string args;
    std::vector<GLubyte> bytes;
    TextureRoundTrip(c, 2000, &args, &bytes);   // 12000 bytes, 24000 digits
    unsetenv("KORU_Vorkel_TEXTURE_FIX_1");
    ASSERT_EQ(ogldTraceOutput(), OGLD_OUTPUT_OK);
    EXPECT_EQ(Body().find("OVERFLOW"), std::string::npos);
    EXPECT_EQ(Run(kTexImage), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(err, "");

    // 5000 doubles of 17 digits, several times the area.
    NewTrace();
    NewCall(OGLD_MIN_BUFFER_SIZE);
    std::vector<GLdouble> points(5000);
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = 1.0 / static_cast<double>(i + 3);
    ogldTraceDump1(5000, GL_DOUBLE, points.data(), c, name, aux);
    Write(OGLD_ID_glMap1d, std::string("glMap1d(GL_MAP1_VERTEX_3, 0.0, 1.0, 3, 1666, ") + name + ");",
          std::string("glMap1d(GL_MAP1_VERTEX_3, 0.0, 1.0, 3, 1666, ") + aux + ");");
    EXPECT_EQ(Body().find("OVERFLOW"), std::string::npos);
    std::string out = Run(R"(void glMap1d(GLenum t, GLdouble u1, GLdouble u2, GLint s, GLint o, const GLdouble *p)
{
    int i, same = 0;
    for (i = 0; i < 5000; i++)
        same += p[i] == 1.0 / (double) (i + 3);
    printf("%d\n", same);
    (void) t; (void) u1; (void) u2; (void) s; (void) o;
}
)");
    EXPECT_EQ(out, "5000\n");
    // The history keeps its cut form.
    EXPECT_NE(History().find("/* OVERFLOW ("), std::string::npos);

    // Two small arrays of one global in one call (glRectfv): the second in
    // auxSmall, whose lines do not fit its 1024 bytes.
    NewTrace();
    NewCall(OGLD_MIN_BUFFER_SIZE);
    std::vector<GLfloat> a(100, 0.25f), b(100, 0.75f);
    ogldTraceDump2(100, GL_FLOAT, a.data(), 100, GL_FLOAT, b.data(), c, name, name2, aux, aux2);
    EXPECT_NE(std::string(aux2), std::string(aux));
    Write(OGLD_ID_glRectfv, std::string("glRectfv(") + name + ", " + name2 + ");",
          std::string("glRectfv(") + aux + ", " + aux2 + ");");
    out = Run(R"(void glRectfv(const GLfloat *a, const GLfloat *b)
{
    int i, n = 0;
    for (i = 0; i < 100; i++)
        n += (a[i] == 0.25f) + (b[i] == 0.75f);
    printf("%d\n", n);
}
)");
    EXPECT_EQ(out, "200\n");
}

TEST_F(TraceProgram, ReturnedBuffers)
{
    // A small one passes the global; a large one is declared in a block.
    ogldTraceEmptyBuffer1(Size(GL_MODELVIEW_MATRIX), GL_FLOAT, c, name, aux);
    Write(OGLD_ID_glGetFloatv, std::string("glGetFloatv(GL_MODELVIEW_MATRIX, ") + name + ");",
          std::string("glGetFloatv(GL_MODELVIEW_MATRIX, ") + aux + ");");
    NewCall();
    ogldTraceEmptyBuffer1(40000, GL_UNSIGNED_BYTE, c, name, aux);
    Write(OGLD_ID_glReadPixels, std::string("glReadPixels(0, 0, 100, 100, GL_RGBA, GL_UNSIGNED_BYTE, ") + name + ");",
          std::string("glReadPixels(0, 0, 100, 100, GL_RGBA, GL_UNSIGNED_BYTE, ") + aux + ");");
    EXPECT_NE(Body().find("glGetFloatv(GL_MODELVIEW_MATRIX, FLOAT_buf);\n"), std::string::npos);
    EXPECT_NE(Body().find("{\n    GLubyte buf13[40000];\n    glReadPixels("), std::string::npos) << Body();
    EXPECT_NE(History().find("GLfloat buf12[16];\nglGetFloatv(GL_MODELVIEW_MATRIX, buf12);\n"), std::string::npos)
        << History();
    std::string out = Run(R"(void glGetFloatv(GLenum pname, GLfloat *v) { v[15] = 1; printf("get %g\n", v[15]); (void) pname; }
void glReadPixels(GLint x, GLint y, GLsizei w, GLsizei h, GLenum f, GLenum t, GLvoid *p)
{
    ((GLubyte *) p)[w * h * 4 - 1] = 9;
    printf("read %d\n", ((GLubyte *) p)[w * h * 4 - 1]);
    (void) x; (void) y; (void) f; (void) t;
}
)");
    EXPECT_EQ(out, "get 1\nread 9\n");
}

TEST_F(TraceProgram, ResidencyQueryKeepsItsNames)
{
    constexpr char kResident[] = R"(GLboolean glAreTexturesResident(GLsizei n, const GLuint *t, GLboolean *r)
{
    int i;
    long sum = 0;
    for (i = 0; i < n; i++) {
        sum += t[i];
        r[i] = GL_TRUE;
    }
    printf("%d %ld\n", n, sum);
    return GL_TRUE;
}
)";
    for (int n : {3, 300}) {
        NewCall();
        std::vector<GLuint> textures(n, 5);
        ogldTraceDump1(n, GL_UNSIGNED_INT, textures.data(), c, name, aux);
        ogldTraceEmptyBuffer1(n, OGLD_TYPE_BOOLEAN, c, name2, aux2);
        std::string count = std::to_string(n);
        Write(OGLD_ID_glAreTexturesResident,
              "glAreTexturesResident(" + count + ", " + name + ", " + name2 + ");",
              "glAreTexturesResident(" + count + ", " + aux + ", " + aux2 + ");");
    }
    EXPECT_EQ(Run(kResident), "3 15\n300 1500\n");
}

TEST_F(TraceProgram, UnknownTypesAndOddValuesStillCompile)
{
    std::vector<int> junk(300, 1);
    for (int n : {3, 300}) {
        NewCall();
        ogldTraceDump1(n, 0x1234, junk.data(), c, name, aux);
        Write(OGLD_ID_glCallLists, "glCallLists(" + std::to_string(n) + ", 0x1234, " + name + ");",
              "glCallLists(" + std::to_string(n) + ", 0x1234, " + aux + ");");
    }
    NewCall();
    ogldTraceEmptyBuffer1(1000, 0x1234, c, name, aux);
    Write(OGLD_ID_glReadPixels, std::string("glReadPixels(0, 0, 10, 100, GL_RGBA, 0x1234, ") + name + ");",
          std::string("glReadPixels(0, 0, 10, 100, GL_RGBA, 0x1234, ") + aux + ");");
    NewCall();
    GLfloat odd[4] = {INFINITY, -INFINITY, NAN, -0.0f};
    ogldTraceDump1(4, GL_FLOAT, odd, c, name, aux);
    Write(OGLD_ID_glLoadMatrixf, std::string("glLoadMatrixf(") + name + ");",
          std::string("glLoadMatrixf(") + aux + ");");
    std::string out = Run(std::string(kPrintFloats) + R"(void glCallLists(GLsizei n, GLenum type, const GLvoid *lists)
{
    printf("%d %s\n", n, lists ? "data" : "null");
    (void) type;
}
void glReadPixels(GLint x, GLint y, GLsizei w, GLsizei h, GLenum f, GLenum t, GLvoid *p)
{
    printf("%s\n", p ? "data" : "null");
    (void) x; (void) y; (void) w; (void) h; (void) f; (void) t;
}
void glLoadMatrixf(const GLfloat *m) { PrintFloats(m, 4); }
)");
    EXPECT_EQ(out, "3 null\n300 null\nnull\ninf -inf nan -0\n");
}

// A call's text goes into the trace under the file's lock, whole: the front
// end appends the windows' events between the calls of a running program,
// and a large block takes several writes.  Held by the other side, the call
// waits and nothing of it is written until the lock goes.
TEST_F(TraceProgram, ACallWaitsForTheTraceLock)
{
    NewTrace();
    NewCall(OGLD_MIN_BUFFER_SIZE);
    std::vector<GLdouble> points(5000);
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = 1.0 / static_cast<double>(i + 3);
    char dataName[OGLD_BUF_NAME], dataAux[OGLD_BUF_NAME];
    ogldTraceDump1(5000, GL_DOUBLE, points.data(), c, dataName, dataAux);
    c->callId = OGLD_ID_glMap1d;
    std::snprintf(c->callText, sizeof c->callText, "glMap1d(GL_MAP1_VERTEX_3, 0.0, 1.0, 3, 1666, %s);", dataName);
    c->callFlags |= OGLD_FLAG_TRACE_TEXT;
    std::snprintf(c->traceText, sizeof c->traceText, "glMap1d(GL_MAP1_VERTEX_3, 0.0, 1.0, 3, 1666, %s);", dataAux);

    HeldLock held(dir + "/" + body);
    ASSERT_GE(held.fd, 0);
    std::fflush(nullptr);
    pid_t writer = fork();
    if (writer == 0) {
        held.Release();   // the lock stays the parent's
        _exit(ogldTraceOutput() == OGLD_OUTPUT_OK ? 0 : 1);
    }
    ASSERT_TRUE(BlocksOnLock(writer)) << "written without the lock: " << Body().size() << " bytes";
    EXPECT_EQ(Body(), "");
    held.Release();
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(Body().find("glMap1d(GL_MAP1_VERTEX_3"), std::string::npos);
    EXPECT_GT(Body().size(), 16384u) << "a block of several writes";
}

}  // namespace
