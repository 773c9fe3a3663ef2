// The application's name and file names, the library-side start's hand-shake,
// and the text of the current stop.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "ogld_dispatch.h"

// Give a file name a new last component, keeping its directory.  A name
// that does not fit the field is refused, never cut.
bool ogldFrontRenameFile(char *field, size_t fieldSize, const char *base, const char *suffix, std::string *refused)
{
    if (!field || fieldSize == 0)
        return false;
    size_t length = strnlen(field, fieldSize);
    if (std::string_view(field, length) == "stdout")
        return true;
    size_t dirLength = 0;
    for (size_t i = 0; i < length; ++i) {
        if (field[i] == '/')
            dirLength = i + 1;
    }
    std::string result(field, dirLength);
    result += base;
    result += suffix;
    if (result.size() >= fieldSize) {
        if (refused) {
            char line[96];
            std::snprintf(line, sizeof line, "File name too long (at most %zu characters), ", fieldSize - 1);
            *refused += line;
            *refused += std::string(field, length) + " keeps its name: " + result + "\n";
        }
        return false;
    }
    std::memcpy(field, result.c_str(), result.size() + 1);
    return true;
}

// Name the application and its files after the program of a launch.
std::string ogldFrontSetNames(OgldContext *c, const char *program)
{
    std::snprintf(c->appName, sizeof c->appName, "%s", ogldFrontBaseName(program));
    std::string refused;
    ogldFrontRenameFile(c->traceFile, sizeof c->traceFile, c->appName, ".trace", &refused);
    ogldFrontRenameFile(c->historyFile, sizeof c->historyFile, c->appName, ".calls", &refused);
    ogldFrontRenameFile(c->glsFile, sizeof c->glsFile, c->appName, ".gls", &refused);
    return refused;
}

// Name the application and its files in a library-side start.
void ogldFrontLibSideNames(OgldContext *c)
{
    ogldCommFlush(c->uiChannel);
    ogldCommFlush(c->libChannel);
    const char *given = std::getenv("KORU_Vorkel_APPL_NAME");
    if (given && *ogldFrontBaseName(given))
        std::snprintf(c->appName, sizeof c->appName, "%s", ogldFrontBaseName(given));
    else
        std::snprintf(c->appName, sizeof c->appName, "%s%d", "KORU_Vorkel", c->libPID);
    // Bare names: they always fit (appName is far shorter than the fields).
    c->traceFile[0] = c->glsFile[0] = c->historyFile[0] = '\0';
    ogldFrontRenameFile(c->traceFile, sizeof c->traceFile, c->appName, ".trace", nullptr);
    ogldFrontRenameFile(c->glsFile, sizeof c->glsFile, c->appName, ".gls", nullptr);
    ogldFrontRenameFile(c->historyFile, sizeof c->historyFile, c->appName, ".calls", nullptr);
}

// uiPID is written last: the library reads the names as soon as it sees it.
void ogldFrontTellLibrary(OgldContext *c, std::FILE *out)
{
    if (out) {
        std::fprintf(out, "tell lib that ui has started\n");
        std::fflush(out);
    }
    __atomic_store_n(&c->uiPID, static_cast<int>(getpid()), __ATOMIC_SEQ_CST);
    if (out) {
        std::fprintf(out, "OGLDcontext->uiPID = %d\n", c->uiPID);
        std::fflush(out);
    }
}

// The halves are read with strnlen, never through the library's pointers,
// so a half the library left unterminated cannot take the reader past it.
size_t ogldFrontCallText(const OgldContext *c, char *out, size_t outSize)
{
    if (!out || outSize == 0)
        return 0;
    out[0] = '\0';
    const OgldTextbuf &t = c->textbuf;
    int current = t.current == 1 ? 1 : 0;
    const char *older = t.text[1 - current];
    const char *newer = t.text[current];
    size_t olderLength = strnlen(older, OGLD_TEXTBUF_HALF);
    size_t newerLength = strnlen(newer, OGLD_TEXTBUF_HALF);
    size_t want = t.length > 0 ? static_cast<size_t>(t.length) : 0;
    if (want > olderLength + newerLength)
        want = olderLength + newerLength;
    size_t fromOlder = want > newerLength ? want - newerLength : 0;
    size_t fromNewer = want - fromOlder;
    size_t n = 0;
    auto Append = [&](const char *from, size_t length) {
        size_t room = outSize - 1 - n;
        if (length > room)
            length = room;
        std::memcpy(out + n, from, length);
        n += length;
    };
    Append(older + olderLength - fromOlder, fromOlder);
    Append(newer + newerLength - fromNewer, fromNewer);
    out[n] = '\0';
    return n;
}
