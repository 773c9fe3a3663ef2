// A stand-in for the interposer library, for the tests of the front ends: it
// plays the library's side of the channel with a small gate of its own and
// prints what it received, so that a test can check the semaphore
// hand-overs and the commands without any OpenGL.
//
//   lib_peer messages              send every message once, check each release
//   lib_peer gate CALL...          play a gate over these calls (below)
//   lib_peer libfirst CALL...      start first: create the block, run
//                                  VEND_SPECIFIC_UI, wait for uiPID, then gate
//
// A CALL is a call name, optionally with a suffix: "NAME/glerror" raises a GL
// error (reported while "Break on GL Errors" is on), "NAME/apperror" is an
// error in the use of the API ("Invalid context"), and "sleep/MS" spends MS
// milliseconds without a call, "exit/N" ends the program with status N.
// "await/command" waits (without a call) until a command is on its way,
// "await/close" until the user interface has closed the channel (the
// commands that come first are printed).  Each call prints "performed NAME" or
// "skipped NAME"; the end prints "calls N" with the call count.
#include <poll.h>
#include <sys/sem.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "ogld_calls.h"
#include "ogld_comm.h"
#include "ogld_report.h"

namespace {

OgldContext *c = nullptr;
int callFlush = 0;

[[noreturn]] void Die(const char *what, int code)
{
    std::printf("%s %d\n", what, code);
    std::fflush(stdout);
    _exit(3);
}

// Wait for the user interface's release, but never for ever.
void WaitRelease(int sem, int code)
{
    sembuf op{static_cast<unsigned short>(sem), -1, 0};
    timespec limit{10, 0};
    while (semtimedop(c->semId, &op, 1, &limit) != 0) {
        if (errno != EINTR)
            Die("NOT RELEASED", code);
    }
}

// Send a message and, when it carries one, wait for its semaphore.
void Send(int code)
{
    ogldCommSend(c->libChannel, static_cast<char>(code));
    int sem = ogldMessageSemaphore(code);
    if (sem >= 0)
        WaitRelease(sem, code);
}

// A new status line, told with message 13.
void Status(const char *text)
{
    std::snprintf(c->statusText, sizeof c->statusText, "%.*s", static_cast<int>(sizeof c->statusText - 1), text);
    Send(OGLD_MSG_STATUS);
}

// The next command, waiting at most ten seconds for it.
int Command()
{
    pollfd p{c->libChannel[0], POLLIN, 0};
    int n;
    do {
        n = poll(&p, 1, 10000);
    } while (n < 0 && errno == EINTR);
    if (n <= 0)
        Die("NO COMMAND", 0);
    char code = 0;
    if (read(c->libChannel[0], &code, 1) != 1)
        Die("CHANNEL CLOSED", 0);
    return code;
}

// Wait, at most ten seconds, for a command (left for the gate to read), or
// for the end of the channel.
void Await(bool close)
{
    for (;;) {
        pollfd p{c->libChannel[0], POLLIN, 0};
        int n = poll(&p, 1, 10000);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Die(close ? "NOT CLOSED" : "NO COMMAND", 0);
        if (!close)
            return;
        char code = 0;
        if (read(c->libChannel[0], &code, 1) != 1)
            return;
        std::printf("command %d\n", code);
    }
}

constexpr int RUN = 2, STEP = 4, SKIP = 8;

// The gate's command loop.
int CheckComm(int accepted)
{
    if (!ogldCommPending(c->libChannel) && c->runState != 1)
        return 0;
    if (!callFlush) {
        Send(OGLD_MSG_CALL);
        callFlush = 1;
    }
    for (;;) {
        int code = Command();
        std::printf("command %d\n", code);
        switch (code) {
        case OGLD_CMD_HALT:
            c->runState = 1;
            Status("Halted");
            break;
        case OGLD_CMD_RUN:
            c->runState = 2;
            Status("Running");
            return RUN;
        case OGLD_CMD_SKIP:
            c->runState = 1;
            Status("Halted");
            if (accepted & SKIP)
                return SKIP;
            break;
        case OGLD_CMD_STEP:
            c->runState = 1;
            Status("Halted");
            return STEP;
        default:
            break;
        }
    }
}

// Halt because of the error in errorText.
void CallError()
{
    ogldCommFlush(c->libChannel);
    c->runState = 1;
    char text[160];
    std::snprintf(text, sizeof text, "Halted (%s)", c->errorText);
    Status(text);
}

// The text buffer of one call, in the first half only.
void PutCallText(const char *name)
{
    c->textbuf.current = 0;
    int n = std::snprintf(c->textbuf.text[0], OGLD_TEXTBUF_HALF, "Next Call%25s\n%s();\n", "", name);
    c->textbuf.length = n;
}

// Overwrite the head of the call line, as the gate does.
void Annotate(const char *text)
{
    std::memcpy(c->textbuf.text[0], text, std::strlen(text));
}

// One call through the stand-in gate.
void Call(std::string script)
{
    if (script.rfind("sleep/", 0) == 0) {
        usleep(std::atoi(script.c_str() + 6) * 1000);
        return;
    }
    if (script == "await/command" || script == "await/close") {
        Await(script == "await/close");
        return;
    }
    if (script.rfind("exit/", 0) == 0) {
        std::printf("calls %llu\n", static_cast<unsigned long long>(c->callCount));
        std::fflush(stdout);
        _exit(std::atoi(script.c_str() + 5));
    }
    std::string name = script.substr(0, script.find('/'));
    bool glError = script.find("/glerror") != std::string::npos;
    bool appError = script.find("/apperror") != std::string::npos;
    int id = ogldCallIdByName(name.c_str());
    if (id < 0)
        Die("BAD CALL NAME", 0);
    c->callId = id;
    c->callFlags = OGLD_FLAG_CALL;
    std::snprintf(c->callText, sizeof c->callText, "%s();", name.c_str());
    PutCallText(name.c_str());
    callFlush = 0;
    bool errorHalt = false;
    if (appError) {
        c->callFlags |= OGLD_FLAG_ERROR;
        std::snprintf(c->errorText, sizeof c->errorText, "%s", "Invalid context");
    }
    if ((c->callFlags & OGLD_FLAG_ERROR) && c->toggles[OGLD_TOG_BREAK_APP_ERRORS] == 1) {
        CallError();
        c->callFlags &= ~OGLD_FLAG_ERROR;
        errorHalt = true;
    }
    if (!errorHalt && c->toggles[OGLD_TOG_BREAK_API_CALLS] == 1 && c->calls[id].breakOn == 1) {
        c->runState = 1;
        char text[160];
        std::snprintf(text, sizeof text, "Halted (Break on %s)", c->calls[id].name);
        Status(text);
    }
    int got = CheckComm(RUN | STEP | SKIP);
    if (got == SKIP || (c->toggles[OGLD_TOG_SKIP_API_CALLS] == 1 && c->calls[id].skipOn == 1)) {
        Annotate("Call Skipped");
        std::printf("skipped %s\n", name.c_str());
        return;
    }
    std::printf("performed %s\n", name.c_str());
    c->callCount++;
    c->calls[id].count++;
    c->calls[id].tripCount++;
    if (c->countPending == 0) {
        c->countPending = 1;
        Send(OGLD_MSG_COUNT);
    }
    char note[80];
    std::snprintf(note, sizeof note, "Call %llu   ", static_cast<unsigned long long>(c->callCount));
    Annotate(note);
    if (glError && c->toggles[OGLD_TOG_BREAK_GL_ERRORS] == 1) {
        c->callFlags |= OGLD_FLAG_ERROR;
        std::snprintf(c->errorText, sizeof c->errorText, "%s", "GL error = GL_INVALID_OPERATION");
        CallError();
        Send(OGLD_MSG_CALL);   // shown once: the command loop does not show it again
        callFlush = 1;
        CheckComm(RUN | STEP);
    }
    if (c->toggles[OGLD_TOG_HISTORY] == 1 && c->historyFile[0]) {
        std::FILE *f = std::fopen(c->historyFile, "a");
        if (f) {
            std::fprintf(f, "%s\n", c->callText);
            std::fclose(f);
        }
    }
}

// Start-up as the library does it: halted, told with message 13.
void Gate(int argc, char **argv, int first)
{
    c->runState = 1;
    Status("Halted (start-up)");
    for (int i = first; i < argc; ++i)
        Call(argv[i]);
    std::printf("calls %llu\n", static_cast<unsigned long long>(c->callCount));
}

// Every message once, with what goes with it; each semaphore must come back.
void Messages()
{
    const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 12, 0, 99};
    for (int code : codes) {
        c->displayListId = 100 + code;
        std::snprintf(c->statusText, sizeof c->statusText, "status %d", code);
        std::snprintf(c->callText, sizeof c->callText, "call %d", code);
        c->callFlags = code == 2 ? static_cast<unsigned>(OGLD_FLAG_HINT) : 0u;
        Send(code);
        std::printf("sent %d\n", code);
    }
    // Nothing was released twice.
    for (int sem = 0; sem < OGLD_SEM_COUNT; ++sem)
        std::printf("sem %d = %d\n", sem, semctl(c->semId, sem, GETVAL));
    // The commands the user interface sends after the messages.
    for (;;) {
        int code = Command();
        std::printf("command %d\n", code);
        if (code == OGLD_CMD_RUN)
            break;
    }
}

// Start first, as the library does when the application is started alone.
void LibraryFirst()
{
    ogldCreateBlock(true);
    c = OGLDcontext;
    const char *ui = std::getenv("VEND_SPECIFIC_UI");
    if (!ui)
        Die("NO VEND_SPECIFIC_UI", 0);
    pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", ui, static_cast<char *>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 300 && c->uiPID == -1; ++i)
        usleep(100 * 1000);
    if (c->uiPID == -1)
        Die("NO USER INTERFACE", 0);
    std::printf("names %s %s\n", c->calls[0].name, c->calls[OGLD_CALL_COUNT - 1].name);
    std::printf("app %s\n", c->appName);
}

}  // namespace

// Alone, as the library carries on when the user interface has gone.
void PeerLost()
{
    std::printf("PEER LOST\n");
    std::fflush(stdout);
    _exit(0);
}

// Run the mode named by the first argument.
int main(int argc, char **argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    OGLDpeerLost = PeerLost;
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "libfirst") {
        LibraryFirst();
        Gate(argc, argv, 2);
        return 0;
    }
    ogldAttachBlock();
    c = OGLDcontext;
    if (mode == "messages") {
        Messages();
        return 0;
    }
    if (mode == "gate") {
        Gate(argc, argv, 2);
        return 0;
    }
    return 2;
}
