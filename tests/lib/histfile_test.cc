// The history written through a mapping, and the logical end that the
// front ends cut a killed program's history back to.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ogld_histfile.h"
#include "ogld_history.h"
#include "ogld_lib.h"

namespace {

struct TempDir {
    std::string path;
    TempDir()
    {
        char name[] = "/tmp/vorkel-hist-XXXXXX";
        path = mkdtemp(name);
    }
    ~TempDir() { std::system(("rm -rf " + path).c_str()); }
    std::string operator/(const std::string &name) const { return path + "/" + name; }
};

std::string Read(const std::string &name)
{
    std::ifstream f(name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void WriteRaw(const std::string &name, const std::string &data)
{
    std::ofstream(name, std::ios::binary) << data;
}

long long SizeOf(const std::string &name)
{
    struct stat st;
    return stat(name.c_str(), &st) == 0 ? st.st_size : -1;
}

std::string Z(size_t n)
{
    return std::string(n, '\0');
}

// The end of a padded history: after its last complete line, before any
// zero byte of a record cut short; an unpadded file is left as it is.
TEST(HistoryLogicalEnd, LastCompleteLineBeforeThePadding)
{
    struct Case {
        std::string data;
        uint64_t end;
    } cases[] = {
        {"", 0},
        {"glFlush();\n", 11},
        {"glFlush();\nglFi", 15},                  // not padded: not ours to cut
        {"glFlush();\n" + Z(4096), 11},
        {"glFlush();\nglFin" + Z(100), 11},        // a line cut short
        {"glFin" + Z(100), 0},
        {Z(100), 0},
        // A record whose copy was stopped with a hole in it: its tail
        // (and newlines) stored before its middle.  Its lines before the
        // hole are complete.
        {"glFlush();\nGLfloat b[2] = {\n    1.0" + Z(30) + ", 2.0\n};\nglLoadMatrixf(b);\n" + Z(50), 28},
        {"glFlush();\nGLfl" + Z(30) + "oat b[2] = {\n};\n" + Z(50), 11},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ogldHistoryEnd(c.data.data(), c.data.size(), 0), c.end) << c.data;
    std::string s = "a\n" + Z(8);
    EXPECT_EQ(ogldHistoryEnd(s.data(), s.size(), 1000), 1002u);
    // Zero bytes further back than the longest record are not looked for.
    std::string far = "x" + Z(3) + "\n" + std::string(OGLD_HISTORY_RECORD_MAX, 'y') + "\n" + Z(10);
    EXPECT_EQ(ogldHistoryEnd(far.data(), far.size(), 0), far.size() - 10);
}

// The file forms: padding of several blocks, a file cut, a file not ours.
TEST(HistoryLogicalEnd, CutFile)
{
    TempDir d;
    std::string name = d / "h.calls";
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "glVertex3f(" + std::to_string(i) + ".0000f, 0.0000f, 0.0000f);\n";
    WriteRaw(name, text + "glVert" + Z(300000));
    EXPECT_TRUE(ogldHistoryCutFile(name.c_str()));
    EXPECT_EQ(Read(name), text);
    EXPECT_FALSE(ogldHistoryCutFile(name.c_str()));   // nothing more to cut
    EXPECT_EQ(Read(name), text);
    EXPECT_FALSE(ogldHistoryCutFile((d / "missing").c_str()));
    EXPECT_FALSE(ogldHistoryCutFile("/dev/zero"));
    EXPECT_FALSE(ogldHistoryCutFile(""));
}

// Records through the mapping, over more than one step of the file: the
// file holds exactly them, while the program waits and at its close; a
// file left padded by a killed run goes on after its last line.
TEST(HistFile, RecordsOverSeveralSteps)
{
    TempDir d;
    std::string name = d / "h.calls";
    WriteRaw(name, "glBegin(GL_POINTS);\nglVer" + Z(5000));
    ASSERT_EQ(ogldHistFileOpen(name.c_str()), 1);
    std::string expected = "glBegin(GL_POINTS);\n";
    std::string record(1000, 'v');
    record.back() = '\n';
    for (int i = 0; i < 20000; ++i) {   // 20 MB: two moves of the window
        record[0] = static_cast<char>('a' + i % 26);
        ASSERT_EQ(ogldHistFileWrite(record.data(), record.size()), OGLD_OUTPUT_OK);
        expected += record;
        if (i == 10) {
            EXPECT_GT(SizeOf(name), static_cast<long long>(expected.size()));   // grown a step ahead
            ogldHistFileCut();
            EXPECT_EQ(Read(name), expected);
        }
    }
    ogldHistFileClose();
    EXPECT_EQ(SizeOf(name), static_cast<long long>(expected.size()));
    EXPECT_EQ(Read(name), expected);
    EXPECT_EQ(ogldHistFileOpen("/dev/null"), 0);    // not a regular file: a stream writes it
    EXPECT_EQ(ogldHistFileOpen(d.path.c_str()), 0);
}

// Run body in a child process (its limits and its forks stay there) and
// answer its exit code.
template <class Body>
int InChild(Body body)
{
    pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// A file size limit stands for a full disk: the record that does not fit is
// refused as "no space", nothing of it is written, and the file holds the
// records before it, up to within a record of the limit.
TEST(HistFile, FullDiskIsNoSpaceNeverAFault)
{
    TempDir d;
    std::string name = d / "h.calls";
    constexpr rlim_t limit = 100000;
    int code = InChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit rl = {limit, limit};
        setrlimit(RLIMIT_FSIZE, &rl);
        if (ogldHistFileOpen(name.c_str()) != 1)
            return 1;
        std::string record(99, 'r');
        record.back() = '\n';
        for (int i = 0; i < 2000; ++i) {
            int answer = ogldHistFileWrite(record.data(), record.size());
            if (answer == OGLD_OUTPUT_NO_SPACE)
                return i == static_cast<int>(limit / 99) ? 0 : 2;
        }
        return 3;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(SizeOf(name), static_cast<long long>(limit / 99 * 99));
    EXPECT_EQ(Read(name).find('\0'), std::string::npos);
}

// A forked child writes nothing into its parent's file, and leaves it to
// the parent at its end.
TEST(HistFile, ForkedChildLeavesTheFileToItsParent)
{
    TempDir d;
    std::string name = d / "h.calls";
    ASSERT_EQ(ogldHistFileOpen(name.c_str()), 1);
    ASSERT_EQ(ogldHistFileWrite("parent 1\n", 9), OGLD_OUTPUT_OK);
    int code = InChild([] {
        int answer = ogldHistFileWrite("child\n", 6);
        ogldHistFileCut();
        ogldHistFileClose();
        return answer == OGLD_OUTPUT_OK ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(ogldHistFileWrite("parent 2\n", 9), OGLD_OUTPUT_OK);
    ogldHistFileClose();
    EXPECT_EQ(Read(name), "parent 1\nparent 2\n");
}

}  // namespace
