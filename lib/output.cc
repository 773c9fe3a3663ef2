// The text of each call: into the double text buffer the user interface
// shows, into the history file, and into the body of the trace.
#include <cassert>
#include <cstdio>
#include <cstring>

#include <string_view>

#include "ogld_histfile.h"
#include "ogld_history.h"
#include "ogld_lib.h"
#include "ogld_trace_lock.h"

// Lists this long or longer are broken over several lines.
constexpr size_t OGLD_LINE_LENGTH = 75;

namespace {

// The next piece of a long list from start: its length, up to and including
// the first separator at which the piece is 75 characters or longer
// (*broken true), or the rest of the text when no such separator follows.
size_t Piece(const char *start, char separator, bool *broken)
{
    const char *p = start;
    for (;;) {
        const char *hit = std::strchr(p, separator);
        if (!hit) {
            *broken = false;
            return std::strlen(start);
        }
        p = hit + 1;
        if (static_cast<size_t>(p - start) >= OGLD_LINE_LENGTH) {
            *broken = true;
            return static_cast<size_t>(p - start);
        }
    }
}

}  // namespace

// Break a long list into lines of at least 75 characters after a separator;
// the character after each break (the blank of ", ") is dropped.
void LineBreak(FILE *f, const char *text, char separator, const char *prefix)
{
    if (!text)
        return;
    for (const char *start = text; *start;) {
        bool broken;
        size_t n = Piece(start, separator, &broken);
        std::fprintf(f, "%s%.*s\n", prefix, static_cast<int>(n), start);
        if (!broken || start[n] == '\0')
            return;
        start += n + 1;
    }
}

namespace {

constexpr char OGLD_NO_FILE[] = "@@";

// One output file: the name it was opened under and its stream, or, for
// the history, its mapping (ogld_histfile.h).  The name "@@" is one no file
// can get from the user interface.
struct OutputFile {
    char name[240];
    size_t nameLength;   // strlen(name)
    FILE *stream;
    bool mapped;
};

OutputFile OGLDhistory = {"@@", 2, nullptr, false};
// The trace and the vertex-array blocks share one stream.
OutputFile OGLDtrace = {"@@", 2, nullptr, false};

// Make a field written by the library a terminated string (its last byte
// is cut if nothing terminated it) and answer its length.
size_t Terminate(char *field, size_t size)
{
    size_t n = strnlen(field, size);
    if (n == size) {
        field[size - 1] = '\0';
        --n;
    }
    return n;
}

// Follow the user interface's file name: switch streams when it changed;
// answer whether there is a stream (or a mapping) to write, false when the
// file cannot be opened.  A failed open is not retried until the name
// changes.  A mappable output (the history) of a regular file is written
// through its mapping.
bool Choose(OutputFile *out, const char *field, size_t size, bool mappable)
{
    // The name as the user interface wrote it, cut to what out->name holds,
    // is out->name when it begins with out->name and ends there (or is cut
    // there); compared in place, since this runs at every call.
    size_t known = out->nameLength;
    bool same = known <= size && std::memcmp(field, out->name, known) == 0 &&
                (known == sizeof out->name - 1 || (known < size && field[known] == '\0'));
    if (__builtin_expect(!same, 0)) {
        size_t length = strnlen(field, size);
        if (length > sizeof out->name - 1)
            length = sizeof out->name - 1;
        char name[sizeof out->name];
        std::memcpy(name, field, length);
        name[length] = '\0';
        if (out->mapped)
            ogldHistFileClose();
        else if (std::strcmp(out->name, OGLD_NO_FILE) != 0 && out->stream && out->stream != stdout)
            std::fclose(out->stream);
        out->stream = nullptr;
        out->mapped = false;
        std::memcpy(out->name, name, length + 1);
        out->nameLength = length;
        if (std::strcmp(name, "stdout") == 0)
            out->stream = stdout;
        else if (name[0] && mappable && ogldHistFileOpen(name) == 1)
            out->mapped = true;
        else if (name[0])
            out->stream = std::fopen(name, "ae");   // appending after what the user interface wrote
    }
    return out->mapped || out->stream;
}

// The stream of an output written through stdio, or null.
FILE *ChooseStream(OutputFile *out, const char *field, size_t size)
{
    return Choose(out, field, size, false) ? out->stream : nullptr;
}

int Flushed(FILE *f)
{
    return std::fflush(f) < 0 ? OGLD_OUTPUT_NO_SPACE : OGLD_OUTPUT_OK;
}

// Write a field's text as it stands.
void Write(FILE *f, char *field, size_t size)
{
    std::fwrite(field, 1, Terminate(field, size), f);
}

// A statement on a line of its own, or broken after its commas when long.
void Statement(FILE *f, char *text, size_t size, const char *prefix)
{
    size_t length = Terminate(text, size);
    if (length < OGLD_LINE_LENGTH) {
        std::fputs(prefix, f);
        std::fwrite(text, 1, length, f);
        std::fputc('\n', f);
    } else {
        LineBreak(f, text, ',', prefix);
    }
}

// The braced block of the large-data form (shared with the vertex arrays).
// The second array's declaration is written when its slot is in use.
void LargeBlock(FILE *f, OgldContext *c)
{
    unsigned int flags = c->callFlags;
    std::fprintf(f, "{\n");
    if (flags & OGLD_FLAG_AUX_LARGE) {
        Terminate(c->declText[2], sizeof c->declText[2]);
        std::fprintf(f, "    %s\n", c->declText[2]);
    }
    if (flags & OGLD_FLAG_DECL3) {
        Terminate(c->declText[3], sizeof c->declText[3]);
        std::fprintf(f, "    %s\n", c->declText[3]);
    }
    if (flags & OGLD_FLAG_AUX_LARGE) {
        Terminate(c->auxLarge, c->bufferSize);
        LineBreak(f, c->auxLarge, ';', "    ");
        ogldTraceDataRest(f, 0);
    }
    if (flags & OGLD_FLAG_AUX_SMALL) {
        Terminate(c->auxSmall, sizeof c->auxSmall);
        LineBreak(f, c->auxSmall, ';', "    ");
        ogldTraceDataRest(f, 1);
    }
    Statement(f, c->traceText, sizeof c->traceText, "    ");
    std::fprintf(f, "}\n");
}

// The part of the text buffer's current half that is filled.
size_t Filled(const OgldTextbuf *t, int half)
{
    const char *start = t->text[half];
    if (t->last[half] < start || t->last[half] > start + OGLD_TEXTBUF_HALF)
        return 0;
    return static_cast<size_t>(t->last[half] - start);
}

// The text of a history record, built in memory and written in one piece.
struct Text {
    char *at;
    char *end;
};

void Put(Text *t, const char *data, size_t n)
{
    size_t room = static_cast<size_t>(t->end - t->at);
    if (n > room)
        n = room;   // never met: the record's buffer holds the longest record
    std::memcpy(t->at, data, n);
    t->at += n;
}

void Put(Text *t, std::string_view text)
{
    Put(t, text.data(), text.size());
}

// LineBreak into a record.
void PutBroken(Text *t, const char *text, char separator, std::string_view prefix)
{
    for (const char *start = text; *start;) {
        bool broken;
        size_t n = Piece(start, separator, &broken);
        Put(t, prefix);
        Put(t, start, n);
        Put(t, "\n");
        if (!broken || start[n] == '\0')
            return;
        start += n + 1;
    }
}

// A statement on a line of its own, or broken after its commas when long.
void PutStatement(Text *t, char *text, size_t size)
{
    size_t length = Terminate(text, size);
    if (length < OGLD_LINE_LENGTH) {
        Put(t, text, length);
        Put(t, "\n");
    } else {
        PutBroken(t, text, ',', "");
    }
}

// A history value list: on one line inside its braces, or broken.
void PutValueList(Text *t, char *decl, size_t declSize, char *list, size_t listSize)
{
    Put(t, decl, Terminate(decl, declSize));
    size_t length = Terminate(list, listSize);
    if (length < OGLD_LINE_LENGTH) {
        Put(t, " = {");
        Put(t, list, length);
        Put(t, "};\n");
        return;
    }
    Put(t, " = {\n");
    PutBroken(t, list, ',', "    ");
    Put(t, "};\n");
}

// The longest text a list of length characters breaks into with a prefix:
// every piece but the last is at least OGLD_LINE_LENGTH long.
constexpr size_t BrokenLength(size_t length, size_t prefix)
{
    return length + (length / OGLD_LINE_LENGTH + 1) * (prefix + 1);
}

// The longest history record the call output fields can give.
constexpr size_t OGLD_RECORD_LENGTH =
    sizeof OgldContext::declText +
    BrokenLength(sizeof OgldContext::dataLarge, 4) + BrokenLength(sizeof OgldContext::dataSmall, 4) + 2 * 16 +
    BrokenLength(sizeof OgldContext::callText, 0) + sizeof OgldContext::errorText + 16 + sizeof OgldContext::hintText;
static_assert(OGLD_RECORD_LENGTH <= OGLD_HISTORY_RECORD_MAX,
              "a record cut short by a kill must lie where the front end looks for it");

char OGLDrecord[OGLD_RECORD_LENGTH];

// The history record of the current call, as the history has always had
// it: declarations or value lists, the statement, the error, the hints.
size_t HistoryRecord(OgldContext *c, char *record, size_t size)
{
    Text t = {record, record + size};
    unsigned int flags = c->callFlags;
    if (flags & (OGLD_FLAG_EMPTY_SMALL | OGLD_FLAG_EMPTY_LARGE)) {
        for (int i = 0; i < 3; ++i) {
            if (flags & (OGLD_FLAG_DECL0 << i))
                Put(&t, c->declText[i], Terminate(c->declText[i], sizeof c->declText[i]));
        }
    } else if (flags & (OGLD_FLAG_SMALL_DATA | OGLD_FLAG_LARGE_DATA)) {
        if (flags & OGLD_FLAG_DATA_LARGE)
            PutValueList(&t, c->declText[0], sizeof c->declText[0], c->dataLarge, sizeof c->dataLarge);
        if (flags & OGLD_FLAG_DATA_SMALL)
            PutValueList(&t, c->declText[1], sizeof c->declText[1], c->dataSmall, sizeof c->dataSmall);
    }
    if (flags & OGLD_FLAG_CALL)
        PutStatement(&t, c->callText, sizeof c->callText);
    if (flags & OGLD_FLAG_ERROR) {
        Put(&t, "- ERROR: ");
        Put(&t, c->errorText, Terminate(c->errorText, sizeof c->errorText));
        Put(&t, "\n");
    }
    if (flags & OGLD_FLAG_HINT)
        Put(&t, c->hintText, Terminate(c->hintText, sizeof c->hintText));
    return static_cast<size_t>(t.at - record);
}

}  // namespace

void ogldTextbufInit(OgldTextbuf *t)
{
    t->current = 0;
    for (int i = 0; i < 2; ++i) {
        t->last[i] = t->text[i];
        t->eob[i] = t->text[i] + OGLD_TEXTBUF_HALF;
    }
}

char *ogldTextbufPut(OgldTextbuf *t, const char *text)
{
    return ogldTextbufPutText(t, text, std::strlen(text));
}

char *ogldTextbufPutText(OgldTextbuf *t, const char *text, size_t n)
{
    if (t->current != 0 && t->current != 1)
        t->current = 0;
    int cur = t->current;
    size_t used = Filled(t, cur);
    if (used + n + 1 > OGLD_TEXTBUF_HALF) {
        cur = t->current = 1 - cur;
        used = 0;
        t->text[cur][0] = '\0';
    }
    char *at = t->text[cur] + used;
    if (__builtin_expect(n + 1 > OGLD_TEXTBUF_HALF, 0)) {
        static constexpr char tail[] = " ...TRUNCATED\n";
        std::memcpy(at, text, OGLD_TEXTBUF_HALF);
        std::memcpy(t->text[cur] + OGLD_TEXTBUF_HALF - sizeof tail, tail, sizeof tail);
        t->last[cur] = t->text[cur] + OGLD_TEXTBUF_HALF - 1;
        t->length += OGLD_TEXTBUF_HALF;
    } else {
        std::memcpy(at, text, n);
        at[n] = '\0';
        t->last[cur] = at + n;
        t->length += static_cast<int32_t>(n);
    }
    t->eob[cur] = t->text[cur] + OGLD_TEXTBUF_HALF;
    assert(t->last[t->current] <= t->eob[t->current] &&
           "tbufptr->last[tbufptr->current] <= tbufptr->eob[tbufptr->current]");
    return at;
}

void ogldTextbufPrint(const OgldTextbuf *t)
{
    int j = t->current == 1 ? 1 : 0;
    int i = 1 - j;
    std::fprintf(stderr, "First  buffer: %d, Length ... %d\n", i, static_cast<int>(Filled(t, i)));
    std::fprintf(stderr, "Second buffer: %d, Length ... %d\n", j, static_cast<int>(Filled(t, j)));
    std::fprintf(stderr, "----------------------------- First ---\n");
    std::fprintf(stderr, "%.*s", OGLD_TEXTBUF_HALF, t->text[i]);
    std::fprintf(stderr, "----------------------------- Second --\n");
    std::fprintf(stderr, "%.*s", OGLD_TEXTBUF_HALF, t->text[j]);
    std::fprintf(stderr, "---------------------------------------\n\n");
}

// Put a value list into the text buffer, cut after its 25th comma.
static void PutValueList(OgldTextbuf *t, const char *decl, char *list, size_t listSize)
{
    ogldTextbufPut(t, decl);
    if (Terminate(list, listSize) < OGLD_LINE_LENGTH) {
        ogldTextbufPut(t, " = {");
        ogldTextbufPut(t, list);
        ogldTextbufPut(t, "};\n");
        return;
    }
    ogldTextbufPut(t, " = {\n");
    char *cut = LimitBuf(list);
    if (cut) {
        char saved = *cut;
        *cut = '\0';
        ogldTextbufPut(t, list);
        *cut = saved;
        ogldTextbufPut(t, " ... ");
    } else {
        ogldTextbufPut(t, list);
    }
    ogldTextbufPut(t, "\n};\n");
}

void ogldCallOutput(OgldTextbuf *t, OgldContext *c)
{
    unsigned int flags = c->callFlags;
    // Each declaration field is made a string by its last byte: the same
    // string as cutting that byte only when no NUL comes before it, without
    // reading the fields at every call.
    for (auto &decl : c->declText)
        decl[sizeof decl - 1] = '\0';
    if (__builtin_expect(flags & (OGLD_FLAG_EMPTY_SMALL | OGLD_FLAG_EMPTY_LARGE), 0)) {
        if (flags & OGLD_FLAG_DECL0)
            ogldTextbufPut(t, c->declText[0]);
        if (flags & OGLD_FLAG_DECL1)
            ogldTextbufPut(t, c->declText[1]);
        if (flags & OGLD_FLAG_DECL2)
            ogldTextbufPut(t, c->declText[2]);
    } else if (__builtin_expect(flags & (OGLD_FLAG_SMALL_DATA | OGLD_FLAG_LARGE_DATA), 0)) {
        if (flags & OGLD_FLAG_DATA_LARGE)
            PutValueList(t, c->declText[0], c->dataLarge, sizeof c->dataLarge);
        if (flags & OGLD_FLAG_DATA_SMALL)
            PutValueList(t, c->declText[1], c->dataSmall, sizeof c->dataSmall);
    }
    if (flags & OGLD_FLAG_CALL)
        ogldTextbufPutText(t, c->callText, Terminate(c->callText, sizeof c->callText));
}

int ogldHistoryOutput()
{
    OgldContext *c = OGLDcontext;
    if (!Choose(&OGLDhistory, c->historyFile, sizeof c->historyFile, true))
        return OGLD_OUTPUT_BAD_FILE;
    size_t n = HistoryRecord(c, OGLDrecord, sizeof OGLDrecord);
    if (OGLDhistory.mapped)
        return ogldHistFileWrite(OGLDrecord, n);
    std::fwrite(OGLDrecord, 1, n, OGLDhistory.stream);
    return Flushed(OGLDhistory.stream);
}

void ogldHistoryPause()
{
    if (OGLDhistory.mapped)
        ogldHistFileCut();
}

// Whether this call goes to the trace: GL calls only on traced drawables.
static bool Traced(const OgldContext *c)
{
    return c->callId >= OGLD_FIRST_GLX_ID || c->traceWindow != 0;
}

// The trace stream for the current call, or null with the writer's answer
// (nothing to write, or the file cannot be opened).
static FILE *TraceStream(OgldContext *c, int *answer)
{
    *answer = OGLD_OUTPUT_OK;
    if (!Traced(c))
        return nullptr;
    FILE *f = ChooseStream(&OGLDtrace, c->traceFile, sizeof c->traceFile);
    if (!f)
        *answer = OGLD_OUTPUT_BAD_FILE;
    return f;
}

int ogldTraceOutput()
{
    OgldContext *c = OGLDcontext;
    int answer;
    FILE *f = TraceStream(c, &answer);
    if (!f)
        return answer;
    OgldTraceLock lock(f);   // released after the flush below
    unsigned int flags = c->callFlags;
    if (c->callId == OGLD_ID_glXChooseVisual) {
        Terminate(c->dataLarge, sizeof c->dataLarge);
        std::fprintf(f, "#define ATTRIBUTE_LIST %s\n", c->dataLarge);
    }
    if (flags & OGLD_FLAG_EMPTY_SMALL) {
        Statement(f, c->traceText, sizeof c->traceText, "");
    } else if (flags & OGLD_FLAG_EMPTY_LARGE) {
        std::fprintf(f, "{\n");
        for (int i = 0; i < 3; ++i) {
            if (flags & (OGLD_FLAG_DECL0 << i)) {
                Terminate(c->declText[i], sizeof c->declText[i]);
                std::fprintf(f, "    %s", c->declText[i]);
            }
        }
        Statement(f, c->callText, sizeof c->callText, "    ");
        std::fprintf(f, "}\n");
    } else if (flags & OGLD_FLAG_SMALL_DATA) {
        if (flags & OGLD_FLAG_AUX_LARGE)
            Write(f, c->auxLarge, c->bufferSize);
        ogldTraceDataRest(f, 0);
        if (flags & OGLD_FLAG_AUX_SMALL)
            Write(f, c->auxSmall, sizeof c->auxSmall);
        ogldTraceDataRest(f, 1);
        Statement(f, c->traceText, sizeof c->traceText, "");
    } else if (flags & OGLD_FLAG_LARGE_DATA) {
        LargeBlock(f, c);
    } else if (flags & OGLD_FLAG_TRACE_TEXT) {
        // Floating-point arguments in their exact trace form.
        Statement(f, c->traceText, sizeof c->traceText, "");
    } else {
        Statement(f, c->callText, sizeof c->callText, "");
    }
    return Flushed(f);
}

int ogldTraceArrayOutput()
{
    OgldContext *c = OGLDcontext;
    int answer;
    FILE *f = TraceStream(c, &answer);
    if (!f)
        return answer;
    OgldTraceLock lock(f);
    if (c->callFlags & OGLD_FLAG_LARGE_DATA)
        LargeBlock(f, c);
    std::fflush(f);
    return OGLD_OUTPUT_OK;
}

// The stream recorder's hooks: nothing is recorded in this system.
void ogldGLSOn() {}
void ogldGLSOff() {}
void ogldGLSDisableWrite() {}
void ogldGLSEnableWrite() {}
