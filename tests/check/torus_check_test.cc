// torus_check run as a user runs it: its report, its failures, the picture it
// leaves in the window, and the calls it makes through the fast path.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Result {
    int status = -1;  // exit status, or -1 when the program did not exit normally
    std::string out;  // its standard output
};

// Run argv with the extra environment entries, its standard output captured
// and its standard error left to the test's; a run that outlasts two minutes
// is killed and fails the test.
Result RunProgram(const std::vector<std::string> &argv, const std::vector<std::string> &env = {})
{
    Result result;
    int pipes[2];
    if (pipe(pipes) != 0) {
        ADD_FAILURE() << "pipe failed";
        return result;
    }
    pid_t pid = fork();
    if (pid == 0) {
        for (const std::string &entry : env)
            putenv(const_cast<char *>(entry.c_str()));
        dup2(pipes[1], 1);
        close(pipes[0]);
        close(pipes[1]);
        std::vector<char *> args;
        for (const std::string &arg : argv)
            args.push_back(const_cast<char *>(arg.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(pipes[1]);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    char buffer[4096];
    for (;;) {
        pollfd fd = {pipes[0], POLLIN, 0};
        auto remaining = deadline - std::chrono::steady_clock::now();
        int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(remaining).count();
        if (left <= 0 || poll(&fd, 1, left) == 0) {
            ADD_FAILURE() << argv[0] << " did not finish; killed";
            kill(pid, SIGKILL);
            break;
        }
        ssize_t got = read(pipes[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        result.out.append(buffer, (size_t)got);
    }
    close(pipes[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The whole text of a file; empty when it cannot be read.
std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// text with every occurrence of key replaced by value.
std::string Replace(std::string text, const std::string &key, const std::string &value)
{
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// A frame: its pixels from the top row down, and the swap it was taken at.
struct Image {
    int width = 0, height = 0, swap = 0;
    std::vector<unsigned char> rgb;

    // The red, green or blue value (channel 0, 1, 2) of the pixel at column x, row y from the top.
    int At(int x, int y, int channel) const { return rgb[((size_t)y * width + x) * 3 + channel]; }
};

// Read a PPM file as frame_capture writes it; width stays 0 when the file is
// missing or not of that form.
Image ReadImage(const std::string &path)
{
    Image image;
    std::string data = ReadFile(path);
    int header = 0;
    if (std::sscanf(data.c_str(), "P6 # swap %d %d %d 255%n", &image.swap, &image.width, &image.height, &header) != 3 ||
        header == 0 || data[header] != '\n' || image.width <= 0 || image.height <= 0 ||
        data.size() - header - 1 != (size_t)image.width * image.height * 3)
        return Image();
    image.rgb.assign(data.begin() + header + 1, data.end());
    return image;
}

// The counts file of prim_count as name -> number.
std::map<std::string, unsigned long> ReadCounts(const std::string &path)
{
    std::map<std::string, unsigned long> counts;
    std::istringstream in(ReadFile(path));
    std::string name;
    unsigned long count;
    while (in >> name >> count)
        counts[name] = count;
    return counts;
}

// The first lines every run prints, up to the first GLX call.
const std::string kStart =
    ">>>  Start up simple Ogl install check\n"
    ">>>  glXChooseVisual:  First GLX library call\n";

class TorusCheck : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(getenv("DISPLAY"), nullptr) << "no DISPLAY: run the tests through tools/run_tests.sh";
        std::string pattern = testing::TempDir() + "torus_check_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        if (!dir.empty())
            std::filesystem::remove_all(dir);
    }

    // Run torus_check with the given libraries preloaded and more environment.
    Result RunCheck(const std::string &preload, std::vector<std::string> env = {})
    {
        if (!preload.empty())
            env.push_back("LD_PRELOAD=" + preload);
        return RunProgram({TORUS_CHECK}, env);
    }

    // Run torus_check with the frame captured at swap (0: the last) into name,
    // with more libraries preloaded ahead of the capture and more environment.
    Image Capture(const std::string &name, int swap = 0, const std::string &morePreload = "",
                  std::vector<std::string> env = {})
    {
        std::string path = dir + "/" + name;
        env.push_back("KORU_TEST_FRAME=" + path);
        if (swap)
            env.push_back("KORU_TEST_FRAME_SWAP=" + std::to_string(swap));
        std::string preload = morePreload.empty() ? FRAME_LIB : morePreload + ":" + FRAME_LIB;
        Result run = RunCheck(preload, env);
        EXPECT_EQ(run.status, 0) << run.out;
        return ReadImage(path);
    }

    std::string dir;
};

TEST_F(TorusCheck, ReportNamesTheImplementation)
{
    Result strings = RunProgram({GLX_STRINGS});
    ASSERT_EQ(strings.status, 0) << "the display has no usable GLX";
    std::istringstream lines(strings.out);
    std::string vendor, version, renderer, direct;
    std::getline(lines, vendor);
    std::getline(lines, version);
    std::getline(lines, renderer);
    std::getline(lines, direct);

    std::string expected = ReadFile(GOLDEN_REPORT);
    ASSERT_FALSE(expected.empty()) << GOLDEN_REPORT;
    expected = Replace(expected, "@VENDOR@", vendor);
    expected = Replace(expected, "@VERSION@", version);
    expected = Replace(expected, "@RENDERER@", renderer);
    expected = Replace(expected, "@DIRECT@", direct);

    Result run = RunCheck("");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expected);
}

TEST_F(TorusCheck, NoServerIsToldAndFails)
{
    int n = 4000;
    while (access(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), F_OK) == 0 ||
           access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) == 0)
        n++;
    Result run = RunCheck("", {"DISPLAY=:" + std::to_string(n)});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, ">>>  Start up simple Ogl install check\nError opening display\n");

    run = RunCheck("", {"DISPLAY="});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, ">>>  Start up simple Ogl install check\nError opening display\n");
}

TEST_F(TorusCheck, ServerWithoutGlxHasNoVisual)
{
    // A server of its own, started without the GLX extension.
    const char *script =
        "source \"$1\" && vorkel_start_xvfb -extension GLX >&2 || exit 99\n"
        "\"$2\"; rc=$?\n"
        "vorkel_stop_xvfb\n"
        "exit $rc\n";
    Result run = RunProgram({"/bin/bash", "-c", script, "bash", XVFB_SH, TORUS_CHECK});
    ASSERT_NE(run.status, 99) << "could not start Xvfb -extension GLX";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, kStart + "can't find visual\n");
}

TEST_F(TorusCheck, ContextFailuresAreToldAndFail)
{
    Result run = RunCheck(FAIL_LIB, {"KORU_TEST_GLX_FAIL=create"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, kStart + "can't create context\n");

    run = RunCheck(FAIL_LIB, {"KORU_TEST_GLX_FAIL=current"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, kStart + "can't make context current\n");
}

TEST_F(TorusCheck, LastFrameShowsLitToriOnBrown)
{
    Image image = Capture("last.ppm");
    ASSERT_EQ(image.width, 600);
    ASSERT_EQ(image.height, 400);
    EXPECT_EQ(image.swap, 21) << "one swap of the cleared window, then 20 frames";

    // The clear colour 0.4, 0.3, 0.2 at the four corners.
    const int corners[4][2] = {{0, 0}, {599, 0}, {0, 399}, {599, 399}};
    for (const auto &corner : corners) {
        EXPECT_NEAR(image.At(corner[0], corner[1], 0), 102, 1);
        EXPECT_NEAR(image.At(corner[0], corner[1], 1), 77, 1);
        EXPECT_NEAR(image.At(corner[0], corner[1], 2), 51, 1);
    }

    // The centre holds the tori: many pixels unlike the background, some of
    // them brightly lit and some coloured (the colour torus and its highlights).
    int changed = 0, bright = 0, total = 0;
    for (int y = 100; y < 300; y++)
        for (int x = 200; x < 400; x++, total++) {
            int r = image.At(x, y, 0), g = image.At(x, y, 1), b = image.At(x, y, 2);
            if (std::abs(r - 102) + std::abs(g - 77) + std::abs(b - 51) > 30)
                changed++;
            if (std::max(r, std::max(g, b)) > 200)
                bright++;
        }
    EXPECT_GT(changed, total / 10) << changed << " of " << total << " pixels differ from the background";
    EXPECT_GT(bright, 50) << "too few lit pixels";
}

TEST_F(TorusCheck, SpinIsTheSameOnEveryRun)
{
    Image first = Capture("first.ppm");
    Image second = Capture("second.ppm");
    ASSERT_GT(first.width, 0);
    EXPECT_TRUE(first.rgb == second.rgb) << "two runs drew different last frames";

    // And it does spin: the first drawn frame is not the last.
    Image early = Capture("early.ppm", 2);
    ASSERT_EQ(early.swap, 2);
    EXPECT_FALSE(early.rgb == first.rgb);
}

TEST_F(TorusCheck, TheToriGoThroughTheFastPath)
{
    std::string countsPath = dir + "/counts";
    Image counted = Capture("counted.ppm", 0, COUNT_LIB, {"KORU_TEST_COUNTS=" + countsPath});
    std::map<std::string, unsigned long> counts = ReadCounts(countsPath);
    ASSERT_FALSE(counts.empty()) << "no counts written";

    EXPECT_EQ(counts["table-at-make-current"], 1u) << "the system table was not installed at load";
    EXPECT_EQ(counts["context-mismatches"], 0u);
    EXPECT_EQ(counts["empty-slot-calls"], 0u);
    EXPECT_EQ(counts["exported-calls"], 0u) << "calls bypassed the fast path or the system table reached the wrappers";

    // The geometry compiled into the list: per torus numc strips of
    // (numt + 1) x 2 vertices, each with a normal; colours on the colour
    // torus only; two vertices per spoke and one white.
    const unsigned long colour = 120 * 97 * 2, mono = 144 * 13 * 2, spokes = 97 * 2;
    EXPECT_EQ(counts["glNormal3f"], colour + mono);
    EXPECT_EQ(counts["glColor3f"], colour);
    EXPECT_EQ(counts["glColor3ubv"], 1u);
    EXPECT_EQ(counts["glVertex3f"], colour + mono + spokes);
    EXPECT_EQ(counts.size(), 8u) << "slots other than the four were called";

    // The forwarded slots draw the same picture.
    Image plain = Capture("plain.ppm");
    ASSERT_GT(plain.width, 0);
    EXPECT_TRUE(counted.rgb == plain.rgb);
}

TEST_F(TorusCheck, WithoutATableTheEntryPointsDrawTheSame)
{
    std::string countsPath = dir + "/counts";
    Image direct = Capture("direct.ppm", 0, COUNT_LIB, {"KORU_TEST_COUNTS=" + countsPath, "KORU_TEST_PRIM_TABLE=none"});
    std::map<std::string, unsigned long> counts = ReadCounts(countsPath);
    ASSERT_FALSE(counts.empty()) << "no counts written";
    EXPECT_EQ(counts["exported-calls"], 2 * (120 * 97 * 2 + 144 * 13 * 2) + 120 * 97 * 2 + 1 + 97 * 2);
    EXPECT_EQ(counts.size(), 4u) << "a slot was called without a table";

    Image plain = Capture("plain.ppm");
    ASSERT_GT(direct.width, 0);
    EXPECT_TRUE(direct.rgb == plain.rgb);
}

}  // namespace

// Under the debugger (vorkel_batch running it to its end) torus_check draws
// the very same last frame: the fast-path calls go through the library's
// forwarders and gate, and reach GL unchanged.
TEST_F(TorusCheck, UnderTheDebuggerThePictureIsTheSame)
{
    Image plain = Capture("plain.ppm");
    std::string path = dir + "/debugged.ppm";
    std::string history = dir + "/torus.calls";
    Result run = RunProgram({VORKEL_BATCH, "--history", history, TORUS_CHECK},
                            {"KORU_TEST_FRAME=" + path, std::string("LD_PRELOAD=") + FRAME_LIB,
                             std::string("KORU_Vorkel_LIBRARY=") + VORKEL_LIBRARY});
    EXPECT_EQ(run.status, 0) << run.out;
    Image debugged = ReadImage(path);
    ASSERT_GT(plain.width, 0);
    ASSERT_EQ(debugged.width, plain.width);
    EXPECT_TRUE(plain.rgb == debugged.rgb) << "the debugged run drew another picture";
    EXPECT_NE(ReadFile(history).find("glVertex3f("), std::string::npos);
}
