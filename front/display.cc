// Words for a missing X display and for the end of a program.
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string_view>

#include "ogld_display.h"

namespace {

// The display number of a local name (":0", ":1.0", "unix:2"), or -1 when the
// name is not local or not well formed.
int LocalNumber(std::string_view name, bool *wellFormed)
{
    *wellFormed = true;
    // The last colon divides host from number. ":1.0" gives an empty host and a rest of "1.0",
    // while "unix:2" gives the host "unix" and a rest of "2".
    size_t colon = name.rfind(':');
    // ":" and names without a colon are rejected as malformed.
    if (colon == std::string_view::npos || colon + 1 >= name.size()) {
        *wellFormed = false;
        return -1;
    }
    std::string_view host = name.substr(0, colon);
    std::string_view rest = name.substr(colon + 1);
    int number = 0;
    size_t i = 0;
    for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i) {
        number = number * 10 + (rest[i] - '0');
        // The number is capped so that a long run of digits cannot overflow the int.
        if (number > 1000000) {
            *wellFormed = false;
            return -1;
        }
    }
    // At least one digit is required, and only a ".screen" may follow it. ":x" and ":1x" are
    // malformed, while ":1.0" passes with 1.
    if (i == 0 || (i < rest.size() && rest[i] != '.')) {
        *wellFormed = false;
        return -1;
    }
    // A name like "host:0" is well formed, but it is not local, so it gives -1 and nothing about
    // it is checked here.
    if (!host.empty() && host != "unix")
        return -1;
    return number;
}

// Whether something accepts connections on the local socket of the display.
bool SocketAnswers(int number, char *path, size_t size)
{
    std::snprintf(path, size, "/tmp/.X11-unix/X%d", number);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    // When there is no socket to test with, the display is assumed reachable rather than reported
    // as a problem.
    if (fd < 0)
        return true;   // nothing known
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    size_t length = std::strlen(path);
    // A path that will not fit in sun_path also counts as "nothing known". The check is strict
    // because the copy below includes the terminator.
    if (length >= sizeof address.sun_path) {
        close(fd);
        return true;
    }
    std::memcpy(address.sun_path, path, length + 1);
    // A successful connect means an X server is listening. Refused or missing sockets make this
    // false.
    bool answers = connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}

}  // namespace

bool ogldDisplayProblem(const char *display, char *why, size_t size)
{
    // The reason is emptied first, so a false return leaves an empty text whenever there is room
    // for one.
    if (size > 0)
        why[0] = '\0';
    if (!display || !*display) {
        std::snprintf(why, size, "DISPLAY is not set");
        return true;
    }
    bool wellFormed = true;
    int number = LocalNumber(display, &wellFormed);
    if (!wellFormed) {
        // %.200s bounds how much of the given name is quoted in the reason.
        std::snprintf(why, size, "\"%.200s\" is not a display name (host:number[.screen])", display);
        return true;
    }
    char path[128];
    // Only local displays get the socket test. Remote ones give no problem here.
    if (number >= 0 && !SocketAnswers(number, path, sizeof path)) {
        std::snprintf(why, size, "no X server listens on %s", path);
        return true;
    }
    return false;
}

std::string ogldNoDisplayText(const char *program, const char *variable, const char *display)
{
    char why[512];
    if (!ogldDisplayProblem(display, why, sizeof why))
        std::snprintf(why, sizeof why, "the X server refused the connection or did not answer");
    std::string p = program;
    std::string text = p + ": cannot open the X display";
    if (display && *display)
        text += std::string(" \"") + display + "\" (from " + variable + ")";
    text += std::string(": ") + why + ".\n";
    // An unset display gets advice on setting the variable or starting Xvfb. A set one gets advice
    // on the server and its access controls.
    if (!display || !*display) {
        text += p + ": set " + variable + " to the display to use (for example " + variable +
                "=:0), or start a virtual one (Xvfb :1 & " + variable + "=:1).\n";
    } else {
        text += p + ": check that an X server runs on " + display +
                " and that this user may connect to it (xauth, xhost), or name another display in " +
                variable + ".\n";
    }
    return text;
}

std::string ogldEndText(int waitStatus)
{
    // A normal exit is shown as its status, for example "exit status 1". A signal is shown as its
    // number plus strsignal's name when there is one. Any other status is printed raw.
    if (WIFEXITED(waitStatus))
        return "exit status " + std::to_string(WEXITSTATUS(waitStatus));
    if (WIFSIGNALED(waitStatus)) {
        int sig = WTERMSIG(waitStatus);
        const char *name = strsignal(sig);
        return "killed by signal " + std::to_string(sig) + (name ? std::string(" (") + name + ")" : std::string());
    }
    return "wait status " + std::to_string(waitStatus);
}

std::string ogldNeverAttachedText(const char *who, const char *program, int waitStatus, const char *display,
                                  const char *fix)
{
    std::string w = who, p = program;
    std::string end = ogldEndText(waitStatus);
    // A zero exit means the program simply made no OpenGL call, so the display is not examined.
    bool clean = WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0;
    char why[512];
    if (clean)
        return w + ": " + p + " ended (" + end + ") without making any OpenGL call.";
    // Only when the display check finds a cause is the caller's fix suggested. Otherwise the
    // reader is pointed to the program's own output.
    if (ogldDisplayProblem(display, why, sizeof why))
        return w + ": " + p + " ended (" + end + ") before its first OpenGL call; it could not have opened its X display: " +
               why + ".\n" + w + ": " + fix + ".";
    return w + ": " + p + " ended (" + end + ") before its first OpenGL call; see its own messages above.";
}
