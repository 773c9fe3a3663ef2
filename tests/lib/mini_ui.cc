// A minimal user interface for the library's own tests: creates the block,
// starts the program with the library preloaded, answers every message, and
// drives the gate from a script of commands given on the command line.
//
//   mini_ui LIBRARY HISTORY 'CMDS' PROGRAM [ARGS...]
//
// CMDS is a blank-separated list, one per halt: "step", "skip", "run",
// "halt" (run, then a halt right away), "later" (run, and a halt a few
// milliseconds on), "die" (vanish without a word), "trace" (switch the
// trace toggle on, then step).
// When the list is used up, run.
// Options before LIBRARY: -t toggle=value (toggles index), -b CALL (break),
// -T FILE (trace every context into FILE), -x FILE (append the text buffer,
// older half first, to FILE at every halt, after a line "halt", and after a
// line "end" when the program has ended).
// Every message is printed to standard output as "CODE NAME TEXT"; the
// display-list messages add the list id (and the call text for 8), message
// 2 the hint lines.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ogld_front.h"

int main(int argc, char **argv)
{
    int arg = 1;
    std::vector<std::pair<int, int>> toggles;
    std::vector<std::string> breaks;
    const char *trace = nullptr;
    const char *textDump = nullptr;
    while (arg < argc && argv[arg][0] == '-') {
        if (std::strcmp(argv[arg], "-t") == 0 && arg + 1 < argc) {
            int index, value;
            if (std::sscanf(argv[arg + 1], "%d=%d", &index, &value) == 2)
                toggles.push_back({index, value});
            arg += 2;
        } else if (std::strcmp(argv[arg], "-T") == 0 && arg + 1 < argc) {
            trace = argv[arg + 1];
            arg += 2;
        } else if (std::strcmp(argv[arg], "-x") == 0 && arg + 1 < argc) {
            textDump = argv[arg + 1];
            arg += 2;
        } else if (std::strcmp(argv[arg], "-b") == 0 && arg + 1 < argc) {
            breaks.push_back(argv[arg + 1]);
            arg += 2;
        } else {
            return 2;
        }
    }
    if (argc - arg < 4)
        return 2;
    const char *library = argv[arg];
    const char *history = argv[arg + 1];
    std::vector<std::string> script;
    {
        std::string all = argv[arg + 2];
        size_t at = 0;
        while (at < all.size()) {
            size_t end = all.find(' ', at);
            if (end == std::string::npos)
                end = all.size();
            if (end > at)
                script.push_back(all.substr(at, end - at));
            at = end + 1;
        }
    }
    char **program = argv + arg + 3;

    InitUi2Lib();
    OgldContext *c = OGLDcontext;
    std::printf("key %d\n", getpid());
    std::fflush(stdout);
    ogldFillBlock(c);
    c->toggles[OGLD_TOG_BREAK_APP_ERRORS] = 1;
    if (history[0]) {
        std::snprintf(c->historyFile, sizeof c->historyFile, "%s", history);
        c->toggles[OGLD_TOG_HISTORY] = 1;
    }
    if (trace) {
        std::snprintf(c->traceFile, sizeof c->traceFile, "%s", trace);
        c->toggles[OGLD_TOG_TRACE] = 1;
        c->traceOn = 1;
        c->traceWindow = 1;
    }
    for (auto [index, value] : toggles)
        c->toggles[index] = value;
    for (const std::string &name : breaks) {
        int id = ogldCallIdByName(name.c_str());
        if (id >= 0)
            c->calls[id].breakOn = 1;
    }
    c->libPID = 0;
    pid_t child = fork();
    if (child == 0) {
        setenv("LD_PRELOAD", library, 1);
        setenv("KORU_Vorkel_PRELOAD_ADDED", library, 1);
        execvp(program[0], program);
        _exit(127);
    }
    size_t next = 0;
    for (;;) {
        int code = 0;
        {
            // Wait for a message, or for the program to end.
            int status;
            while (!ogldCommPending(c->uiChannel)) {
                if (waitpid(child, &status, WNOHANG) == child) {
                    // The text buffer as the program left it.
                    FILE *f = textDump ? std::fopen(textDump, "a") : nullptr;
                    if (f) {
                        const OgldTextbuf *t = &c->textbuf;
                        int cur = t->current == 1 ? 1 : 0;
                        std::fprintf(f, "end\n");
                        for (int half : {1 - cur, cur})
                            std::fwrite(t->text[half], 1, strnlen(t->text[half], OGLD_TEXTBUF_HALF), f);
                        std::fclose(f);
                    }
                    while (ogldCommPending(c->uiChannel))
                        std::printf("%d late\n", ogldCommGet(c->uiChannel));
                    std::printf("calls %llu\n", static_cast<unsigned long long>(c->callCount));
                    ogldRemoveBlock(nullptr, nullptr);
                    std::printf("exit %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
                    return 0;
                }
                usleep(1000);
            }
            code = ogldCommGet(c->uiChannel);
        }
        const char *name = ogldMessageName(code);
        if (code == OGLD_MSG_CALL && textDump) {
            if (FILE *f = std::fopen(textDump, "a")) {
                const OgldTextbuf *t = &c->textbuf;
                int cur = t->current == 1 ? 1 : 0;
                std::fprintf(f, "halt\n");
                for (int half : {1 - cur, cur})
                    std::fwrite(t->text[half], 1, strnlen(t->text[half], OGLD_TEXTBUF_HALF), f);
                std::fclose(f);
            }
        }
        if (code == OGLD_MSG_CALL)
            std::printf("%d %s %s\n", code, name, c->callText);
        else if (code == OGLD_MSG_STATUS || code == OGLD_MSG_TRACE_END || code == OGLD_MSG_HISTORY_END)
            std::printf("%d %s %s\n", code, name, c->statusText);
        else if (code == OGLD_MSG_DL_ADD)
            std::printf("%d %s %u %s\n", code, name, c->displayListId, c->callText);
        else if (code >= OGLD_MSG_DL_CALL && code <= OGLD_MSG_DL_NEW)
            std::printf("%d %s %u\n", code, name, c->displayListId);
        else if (code == OGLD_MSG_HINT)
            std::printf("%d %s %s", code, name, c->hintText);
        else
            std::printf("%d %s\n", code, name ? name : "?");
        std::fflush(stdout);
        if (code == OGLD_MSG_COUNT)
            c->countPending = 0;
        int sem = ogldMessageSemaphore(code);
        if (sem >= 0)
            ogldSemRelease(sem);
        // A writer's failure halts the library at the call already shown:
        // answer it as a user would, with the next command.
        bool failed = code == OGLD_MSG_TRACE_END || code == OGLD_MSG_HISTORY_END ||
                      (code == OGLD_MSG_STATUS && std::strncmp(c->statusText, "Halted (Bad", 11) == 0);
        if (code == OGLD_MSG_CALL || failed) {
            std::string what = next < script.size() ? script[next++] : "run";
            if (what == "step")
                ogldCommSend(c->uiChannel, OGLD_CMD_STEP);
            else if (what == "skip")
                ogldCommSend(c->uiChannel, OGLD_CMD_SKIP);
            else if (what == "die")
                raise(SIGKILL);
            else if (what == "trace") {
                c->toggles[OGLD_TOG_TRACE] = 1;
                ogldCommSend(c->uiChannel, OGLD_CMD_STEP);
            }
            else if (what == "halt") {
                ogldCommSend(c->uiChannel, OGLD_CMD_RUN);
                ogldCommSend(c->uiChannel, OGLD_CMD_HALT);
            } else if (what == "later") {
                ogldCommSend(c->uiChannel, OGLD_CMD_RUN);
                usleep(5000);
                ogldCommSend(c->uiChannel, OGLD_CMD_HALT);
            } else
                ogldCommSend(c->uiChannel, OGLD_CMD_RUN);
        }
    }
}
