// Starting the application under the library (user-interface-first start).
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ogld_dispatch.h"
#include "ogld_front.h"

int OGLDfirstStart = 0;
pid_t OGLDchildPID = 0;

namespace {

constexpr std::string_view OGLDlibraryName = "libvorkelgl.so";

// The last component of a path held in a string_view.
std::string_view BaseOf(std::string_view path)
{
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Whether an LD_PRELOAD entry names our library (this path or another copy).
bool NamesLibrary(std::string_view entry, std::string_view library)
{
    return entry == library || BaseOf(entry) == OGLDlibraryName ||
           (!BaseOf(library).empty() && BaseOf(entry) == BaseOf(library));
}

// The directory of the running program, from /proc/self/exe.
std::string ProgramDir()
{
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return {};
    self[n] = '\0';
    std::string path(self);
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

// LD_PRELOAD with the library in front, unless a copy of it is there already.
std::string ogldFrontPreloadValue(std::string_view current, std::string_view library)
{
    std::string_view rest = current;
    while (!rest.empty()) {
        size_t start = rest.find_first_not_of(" :");
        if (start == std::string_view::npos)
            break;
        rest.remove_prefix(start);
        size_t end = rest.find_first_of(" :");
        std::string_view entry = rest.substr(0, end);
        if (NamesLibrary(entry, library))
            return std::string(current);
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end);
    }
    std::string value(library);
    if (current.find_first_not_of(" :") != std::string_view::npos) {
        value += ':';
        value += current;
    }
    return value;
}

// Looked up once: the answer does not change while the process runs.
const char *ogldFrontLibraryPath()
{
    static std::string path;
    if (!path.empty())
        return path.c_str();
    const char *chosen = std::getenv("KORU_Vorkel_LIBRARY");
    if (chosen && *chosen) {
        path = chosen;
        return path.c_str();
    }
    std::string dir = ProgramDir();
    if (!dir.empty()) {
        std::string beside = dir + "/../lib/" + std::string(OGLDlibraryName);
        if (access(beside.c_str(), R_OK) == 0) {
            char resolved[PATH_MAX];
            path = realpath(beside.c_str(), resolved) ? resolved : beside;
            return path.c_str();
        }
    }
    path = "/usr/local/lib/" + std::string(OGLDlibraryName);
    return path.c_str();
}

// The last path component of a name.
const char *ogldFrontBaseName(const char *path)
{
    if (!path)
        return "";
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Everything the child needs is prepared before the fork, so that the child
// only puts two strings into its environment and executes the program.
pid_t ogldFrontLaunch(char *const argv[], const char *display, char *why, size_t whySize)
{
    OgldContext *c = OGLDcontext;
    auto Why = [&](const char *format, const char *name) {
        if (why && whySize > 0)
            std::snprintf(why, whySize, format, name);
        return static_cast<pid_t>(-1);
    };
    if (!argv || !argv[0] || !argv[0][0])
        return Why("%s", "No program specified.");
    const char *base = ogldFrontBaseName(argv[0]);
    if (!ogldFindProgram(argv[0], nullptr, 0))
        return Why("%s not found.", argv[0]);
    if (!c)
        return Why("Could not start %s.", base);

    if (c->libPID != -1)
        ogldCommFlush(c->uiChannel);
    OGLDfirstStart = c->libPID == -1 ? 1 : 0;
    ogldCommFlush(c->libChannel);
    c->libPID = 0;

    std::string displayEnv;
    if (display && *display)
        displayEnv = std::string("DISPLAY=") + display;
    const char *preload = std::getenv("LD_PRELOAD");
    std::string preloadValue = ogldFrontPreloadValue(preload ? preload : "", ogldFrontLibraryPath());
    std::string preloadEnv = "LD_PRELOAD=" + preloadValue;
    // The library takes out again what we added, so that the application's
    // own children do not load it; it needs to know what that was.
    bool added = preloadValue != (preload ? preload : "");
    std::string addedEnv = std::string("KORU_Vorkel_PRELOAD_ADDED=") + ogldFrontLibraryPath();
    const int uiEnds[2] = {c->uiChannel[0], c->uiChannel[1]};

    ogldFrontWatchChildren();
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        c->libPID = -1;
        return Why("Could not start %s.", base);
    }
    if (pid == 0) {
        if (!displayEnv.empty() && putenv(displayEnv.data()) != 0)
            std::perror("putenv failed");
        if (putenv(preloadEnv.data()) != 0 || (added ? putenv(addedEnv.data()) : unsetenv("KORU_Vorkel_PRELOAD_ADDED")) != 0)
            std::perror("putenv failed");
        // The application keeps only the library's ends of the pipes, so that
        // it sees the end of the channel when the user interface goes away.
        close(uiEnds[0]);
        close(uiEnds[1]);
        execvp(argv[0], argv);
        int saved = errno;
        std::fprintf(stderr, "KORU_Vorkel: could not execute %s: %s\n", argv[0], std::strerror(saved));
        c->libPID = -1;
        _exit(127);
    }
    OGLDchildPID = pid;
    return pid;
}

// The library stores its own pid; the front end keeps the fork's child id,
// which is the process it can wait for.
int ogldFrontLaunchState()
{
    OgldContext *c = OGLDcontext;
    if (!c)
        return OGLD_LAUNCH_FAILED;
    int pid = c->libPID;
    if (pid == 0)
        return OGLD_LAUNCH_WAITING;
    if (pid < 0)
        return OGLD_LAUNCH_FAILED;
    if (OGLDchildPID > 0)
        c->libPID = OGLDchildPID;
    return OGLD_LAUNCH_ATTACHED;
}
