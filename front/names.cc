// The application's name and file names, the library-side start's hand-shake,
// and the text of the current stop.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ogld_dispatch.h"

// Give a file name a new last component, keeping its directory.
void ogldFrontRenameFile(char *field, size_t fieldSize, const char *base, const char *suffix)
{
    if (!field || fieldSize == 0)
        return;
    if (std::strcmp(field, "stdout") == 0)
        return;
    size_t length = strnlen(field, fieldSize);
    size_t dirLength = 0;
    for (size_t i = 0; i < length; ++i) {
        if (field[i] == '/')
            dirLength = i + 1;
    }
    char result[1024];
    int n = std::snprintf(result, sizeof result, "%.*s%s%s", static_cast<int>(dirLength), field, base, suffix);
    if (n < 0 || static_cast<size_t>(n) >= fieldSize) {
        // Too long with the directory: the bare name, cut so the suffix stays.
        size_t suffixLength = std::strlen(suffix);
        int keep = fieldSize > suffixLength + 1 ? static_cast<int>(fieldSize - suffixLength - 1) : 0;
        std::snprintf(result, sizeof result, "%.*s%s", keep, base, suffix);
    }
    std::snprintf(field, fieldSize, "%s", result);
}

// Name the application and its files after the program of a launch.
void ogldFrontSetNames(OgldContext *c, const char *program)
{
    std::snprintf(c->appName, sizeof c->appName, "%s", ogldFrontBaseName(program));
    ogldFrontRenameFile(c->traceFile, sizeof c->traceFile, c->appName, ".trace");
    ogldFrontRenameFile(c->historyFile, sizeof c->historyFile, c->appName, ".calls");
    ogldFrontRenameFile(c->glsFile, sizeof c->glsFile, c->appName, ".gls");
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
    c->traceFile[0] = c->glsFile[0] = c->historyFile[0] = '\0';
    ogldFrontRenameFile(c->traceFile, sizeof c->traceFile, c->appName, ".trace");
    ogldFrontRenameFile(c->glsFile, sizeof c->glsFile, c->appName, ".gls");
    ogldFrontRenameFile(c->historyFile, sizeof c->historyFile, c->appName, ".calls");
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
