// The message dispatcher, the commands, the names and the end of the user
// interface, against the stand-in library.
#include <sys/sem.h>
#include <sys/shm.h>
#include <fcntl.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "front_peer.h"

namespace {

struct Seen {
    int handler;      // which handler: the message code it serves, or 1000 + code for other
    unsigned list;
    std::string text;
};
std::vector<Seen> OGLDseen;

// Note which handler ran, with the list id and a text.
void Record(int handler, const char *text = "")
{
    OGLDseen.push_back({handler, OGLDcontext->displayListId, text});
}

constexpr OgldFrontEnd OGLDrecorder = {
    [] { Record(OGLD_MSG_CALL, OGLDcontext->callText); },
    [] { Record(OGLD_MSG_HINT); },
    [] { Record(OGLD_MSG_COUNT); },
    [](int code) { Record(code); },
    [] { Record(OGLD_MSG_STATUS, OGLDcontext->statusText); },
    [] { Record(OGLD_MSG_STATE); },
    [](int code) { Record(code); },
    [] { Record(OGLD_MSG_TRACE_END); },
    [] { Record(OGLD_MSG_HISTORY_END); },
    [](int code) { Record(1000 + code); },
};

}  // namespace

// Every message reaches its handler with its data, the semaphore it carries
// is released exactly once (and no other), and the commands arrive in order.
TEST_F(FrontBlock, DispatchesEveryMessageAndReleasesItsSemaphore)
{
    OGLDseen.clear();
    RunDir dir;
    Running peer(dir, {LIB_PEER, "messages"}, {}, true);
    ASSERT_TRUE(ServeUntil(&OGLDrecorder, [] { return !OGLDseen.empty() && OGLDseen.back().handler == 1099; }));
    ogldFrontCommand(OGLD_CMD_HALT);
    EXPECT_EQ(OGLDcommState, OGLD_CMD_HALT);
    ogldFrontCommand(OGLD_CMD_STEP);
    ogldFrontCommand(OGLD_CMD_GLS_OFF);
    EXPECT_EQ(OGLDcommState, OGLD_CMD_STEP) << "GLS off is not a run command";
    ogldFrontCommand(OGLD_CMD_RUN);
    EXPECT_EQ(OGLDcommState, OGLD_CMD_RUN);
    int status = peer.Wait();
    std::string text = peer.Out();
    ASSERT_EQ(ExitCode(status), 0) << text;
    EXPECT_EQ(text.find("NOT RELEASED"), std::string::npos) << text;
    EXPECT_NE(text.find("sent 99\n"), std::string::npos) << text;
    EXPECT_NE(text.find("sem 0 = 0\nsem 1 = 0\nsem 2 = 0\nsem 3 = 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("command 12\ncommand 17\ncommand 10\ncommand 14\n"), std::string::npos) << text;

    // Code 3 comes without the hint flag and is only answered; 25 and 26
    // show the status after their own handler; unknown codes reach other.
    std::vector<std::pair<int, std::string>> expect = {
        {1, "call 1"},    {2, ""},  {4, ""},           {5, ""},  {6, ""},  {7, ""},
        {8, ""},          {9, ""},  {13, "status 13"}, {16, ""}, {18, ""}, {19, ""},
        {20, ""},         {21, ""}, {22, ""},          {23, ""}, {24, ""}, {25, ""},
        {13, "status 25"}, {26, ""}, {13, "status 26"}, {1012, ""}, {1000, ""}, {1099, ""},
    };
    ASSERT_EQ(OGLDseen.size(), expect.size());
    for (size_t i = 0; i < expect.size(); ++i) {
        EXPECT_EQ(OGLDseen[i].handler, expect[i].first) << "message " << i;
        // The library does not wait after a status: only the texts of
        // messages with a semaphore are sure to be those sent with them.
        if (ogldMessageSemaphore(expect[i].first) >= 0) {
            EXPECT_EQ(OGLDseen[i].text, expect[i].second) << "message " << i;
        } else if (!expect[i].second.empty()) {
            EXPECT_EQ(OGLDseen[i].text.rfind("status ", 0), 0u) << "message " << i;
        }
        if (expect[i].first >= 5 && expect[i].first <= 9) {
            EXPECT_EQ(OGLDseen[i].list, 100u + expect[i].first);
        }
    }
}

// With nothing to read the dispatcher returns at once; a closed library end
// is told as -1.
TEST_F(FrontBlock, NeverWaitsAndSeesTheLibraryGo)
{
    EXPECT_EQ(ogldFrontMessage(&OGLDrecorder), 0);
    EXPECT_EQ(ogldFrontMessage(nullptr), 0);
    close(c->libChannel[1]);
    c->libChannel[1] = -1;
    EXPECT_EQ(ogldFrontMessage(&OGLDrecorder), -1);
}

TEST(FrontNames, RenameKeepsTheDirectory)
{
    char field[40] = "";
    EXPECT_TRUE(ogldFrontRenameFile(field, sizeof field, "gears", ".trace", nullptr));
    EXPECT_STREQ(field, "gears.trace");
    std::snprintf(field, sizeof field, "/tmp/out/old.trace");
    EXPECT_TRUE(ogldFrontRenameFile(field, sizeof field, "torus", ".trace", nullptr));
    EXPECT_STREQ(field, "/tmp/out/torus.trace");
    std::snprintf(field, sizeof field, "stdout");
    EXPECT_TRUE(ogldFrontRenameFile(field, sizeof field, "torus", ".calls", nullptr));
    EXPECT_STREQ(field, "stdout");
}

// A name that does not fit is refused with a line that says so: the field
// keeps the name it had, never a cut one or one in another directory.
TEST(FrontNames, RenameRefusesANameTooLong)
{
    char field[40] = "/a/very/long/directory/name/x.calls";
    std::string refused;
    EXPECT_FALSE(ogldFrontRenameFile(field, sizeof field, "a_rather_long_program_name", ".calls", &refused));
    EXPECT_STREQ(field, "/a/very/long/directory/name/x.calls");
    EXPECT_EQ(refused, "File name too long (at most 39 characters), /a/very/long/directory/name/x.calls keeps "
                       "its name: /a/very/long/directory/name/a_rather_long_program_name.calls\n");
    // Exactly the room of the field (its last byte ends the text) fits.
    std::snprintf(field, sizeof field, "/d/x.calls");
    EXPECT_TRUE(ogldFrontRenameFile(field, sizeof field, std::string(39 - 3 - 6, 'p').c_str(), ".calls", nullptr));
    EXPECT_EQ(std::strlen(field), 39u);
    EXPECT_FALSE(ogldFrontRenameFile(field, sizeof field, std::string(39 - 3 - 5, 'p').c_str(), ".calls", nullptr));
    EXPECT_EQ(std::strlen(field), 39u);

    // The block's fields: 240 characters or more are refused, each name on a
    // line of its own, and the others still take the new name.
    OgldContext *c = static_cast<OgldContext *>(std::calloc(1, sizeof(OgldContext)));
    ASSERT_NE(c, nullptr);
    std::string dir = "/" + std::string(220, 'd') + "/";
    std::snprintf(c->historyFile, sizeof c->historyFile, "%sold.calls", dir.c_str());
    std::snprintf(c->traceFile, sizeof c->traceFile, "old.trace");
    std::string lines = ogldFrontSetNames(c, "/usr/bin/a_program_named_long");
    EXPECT_STREQ(c->appName, "a_program_named_long");
    EXPECT_EQ(c->historyFile, dir + "old.calls");
    EXPECT_STREQ(c->traceFile, "a_program_named_long.trace");
    EXPECT_EQ(lines, "File name too long (at most 239 characters), " + dir + "old.calls keeps its name: " + dir +
                         "a_program_named_long.calls\n");
    std::free(c);
}

TEST_F(FrontBlock, NamesOfAStartAndARestart)
{
    ogldFrontSetNames(c, "/usr/bin/glxgears");
    EXPECT_STREQ(c->appName, "glxgears");
    EXPECT_STREQ(c->traceFile, "glxgears.trace");
    EXPECT_STREQ(c->historyFile, "glxgears.calls");
    EXPECT_STREQ(c->glsFile, "glxgears.gls");
    std::snprintf(c->traceFile, sizeof c->traceFile, "/tmp/traces/glxgears.trace");
    std::snprintf(c->historyFile, sizeof c->historyFile, "stdout");
    ogldFrontSetNames(c, "torus_check");
    EXPECT_STREQ(c->appName, "torus_check");
    EXPECT_STREQ(c->traceFile, "/tmp/traces/torus_check.trace");
    EXPECT_STREQ(c->historyFile, "stdout");
}

TEST_F(FrontBlock, LibrarySideNames)
{
    unsetenv("KORU_Vorkel_APPL_NAME");
    c->libPID = 4711;
    ogldCommSend(c->libChannel, 1);   // stale bytes on both pipes are drained
    ogldCommSend(c->uiChannel, 14);
    ogldFrontLibSideNames(c);
    EXPECT_EQ(ogldCommPending(c->uiChannel), 0);
    EXPECT_EQ(ogldCommPending(c->libChannel), 0);
    EXPECT_STREQ(c->appName, "KORU_Vorkel4711");
    EXPECT_STREQ(c->traceFile, "KORU_Vorkel4711.trace");
    EXPECT_STREQ(c->historyFile, "KORU_Vorkel4711.calls");
    EXPECT_STREQ(c->glsFile, "KORU_Vorkel4711.gls");
    setenv("KORU_Vorkel_APPL_NAME", "/opt/demo/bin/spinner", 1);
    ogldFrontLibSideNames(c);
    EXPECT_STREQ(c->appName, "spinner");
    EXPECT_STREQ(c->historyFile, "spinner.calls");
    unsetenv("KORU_Vorkel_APPL_NAME");

    c->uiPID = -1;
    testing::internal::CaptureStdout();
    ogldFrontTellLibrary(c, stdout);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(c->uiPID, getpid());
    EXPECT_EQ(out, "tell lib that ui has started\nOGLDcontext->uiPID = " + std::to_string(getpid()) + "\n");
}

// The current stop is the last length characters of the older half and the
// current half; a half without its NUL is read no further than its end.
TEST_F(FrontBlock, TextOfTheCurrentStop)
{
    OgldTextbuf &t = c->textbuf;
    std::memset(&t, 0, sizeof t);
    std::snprintf(t.text[0], OGLD_TEXTBUF_HALF, "old\nNext Call\nglBe");
    std::snprintf(t.text[1], OGLD_TEXTBUF_HALF, "gin(GL_POINTS);\n");
    t.current = 1;
    t.length = 14 + 16;
    char out[64];
    EXPECT_EQ(ogldFrontCallText(c, out, sizeof out), 30u);
    EXPECT_STREQ(out, "Next Call\nglBegin(GL_POINTS);\n");
    t.length = 100000;   // more than there is: all of it
    ogldFrontCallText(c, out, sizeof out);
    EXPECT_STREQ(out, "old\nNext Call\nglBegin(GL_POINTS);\n");
    EXPECT_EQ(ogldFrontCallText(c, out, 8), 7u) << "bounded by the output";
    std::memset(t.text[1], 'x', OGLD_TEXTBUF_HALF);
    t.current = 7;   // nonsense is taken as half 0
    t.length = -5;
    EXPECT_EQ(ogldFrontCallText(c, out, sizeof out), 0u);
    t.current = 0;
    t.length = 3;
    ogldFrontCallText(c, out, sizeof out);
    EXPECT_STREQ(out, "lBe");
    static char big[2 * OGLD_TEXTBUF_HALF + 1];
    t.current = 1;
    t.length = 2 * OGLD_TEXTBUF_HALF;
    EXPECT_EQ(ogldFrontCallText(c, big, sizeof big), 18u + OGLD_TEXTBUF_HALF);
}

// Quitting sends "GLS off" when GLS is on, closes the descriptors and leaves
// no segment and no semaphore set behind.
TEST(FrontQuit, ReleasesEverything)
{
    pid_t pid = fork();
    if (pid == 0) {
        InitUi2Lib();
        OgldContext *c = OGLDcontext;
        ogldFillBlock(c);
        c->toggles[OGLD_TOG_GLS] = 1;
        int libRead = dup(c->libChannel[0]);
        int shmId = c->shmId, semId = c->semId, ui0 = c->uiChannel[0];
        ogldFrontRelease();
        ogldFrontRelease();   // a second time does nothing
        char code = 0;
        if (read(libRead, &code, 1) != 1 || code != OGLD_CMD_GLS_OFF)
            _exit(10);
        shmid_ds ds{};
        if (shmctl(shmId, IPC_STAT, &ds) == 0)
            _exit(11);
        if (semctl(semId, 0, GETVAL) >= 0)
            _exit(12);
        if (fcntl(ui0, F_GETFD) >= 0)
            _exit(13);
        if (OGLDcontext)
            _exit(14);
        ogldFrontQuit();
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Objects someone made in advance under our keys are never used: the block
// is made exclusively under the next free key, and theirs stay as they were.
TEST(FrontQuit, TakenKeysAreSkipped)
{
    pid_t pid = fork();
    if (pid == 0) {
        key_t first = getpid(), second = first + OGLD_KEY_STRIDE;
        // Objects that a killed run left under these keys (process ids come
        // round again) would take the place of ours.
        for (int k = 0; k < 3; ++k)
            if (shmget(first + k * OGLD_KEY_STRIDE, 0, 0) >= 0 || semget(first + k * OGLD_KEY_STRIDE, 0, 0) >= 0)
                _exit(30);
        int theirShm = shmget(first, 4096, IPC_CREAT | IPC_EXCL | 0600);
        int theirSem = semget(second, 1, IPC_CREAT | IPC_EXCL | 0600);
        if (theirShm < 0 || theirSem < 0)
            _exit(20);
        InitUi2Lib();
        const char *key = getenv("KORU_Vorkel_CONTEXT_KEY");
        int code = 0;
        if (!key || atoi(key) != first + 2 * OGLD_KEY_STRIDE)
            code = 21;
        else if (semget(first, 0, 0) >= 0 || shmget(second, 0, 0) >= 0)
            code = 22;   // a half-made try was left behind
        ogldFrontRelease();
        shmid_ds ds{};
        if (code == 0 && (shmctl(theirShm, IPC_STAT, &ds) != 0 || semctl(theirSem, 0, GETVAL) < 0))
            code = 23;
        shmctl(theirShm, IPC_RMID, nullptr);
        semctl(theirSem, 0, IPC_RMID);
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 30)
        GTEST_SKIP() << "the keys of process " << pid << " are taken by objects of an earlier run";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(FrontBlock, ApplicationAlive)
{
    c->libPID = getpid();
    EXPECT_TRUE(ogldFrontApplicationAlive());
    c->libPID = -1;
    EXPECT_FALSE(ogldFrontApplicationAlive());
    // An ended process is gone even while nobody has reaped it.
    pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    c->libPID = pid;
    for (int i = 0; i < 100 && ogldFrontApplicationAlive(); ++i)
        usleep(10000);
    EXPECT_FALSE(ogldFrontApplicationAlive()) << "a zombie counts as alive";
    waitpid(pid, nullptr, 0);
    EXPECT_FALSE(ogldFrontApplicationAlive());
}
