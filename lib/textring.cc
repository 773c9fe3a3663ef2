// The ring of kept calls whose text is formed only when something reads it
// (see ogld_textring.h).  Where this departs from forming the text at every
// call: the text buffer in the block lags behind the running program, and is
// brought up to date before anything reads it (message 1, a call formed at
// once, the end of the program).  A program that ends by a signal or by
// _exit leaves in the buffer the text as of its last such moment.
#include "ogld_textring.h"

#include <cstdio>
#include <cstdlib>

int OGLDtextAtOnce = 0;
// The current call's record when it is the last kept one, else null.
OgldTextRecord *OGLDcurrentRecord = nullptr;

namespace {

// The "Next Call" header of a call, as the gate puts it.
constexpr char OGLDheader[] = "Next Call                         \n";
constexpr size_t OGLD_HEADER_LENGTH = sizeof OGLDheader - 1;
constexpr size_t OGLD_ANNOTATION_ROOM = OGLD_HEADER_LENGTH - 1;   // up to the newline

enum : uint8_t { LABEL_NONE = 0, LABEL_SKIPPED = 1, LABEL_NUMBER = 2 };

using TextRecord = OgldTextRecord;

// Enough records to hold both halves of the buffer: every call puts at
// least its header, "f();" and a newline, so 2 * 6144 / 40 calls fill them.
constexpr uint64_t OGLD_RING_SIZE = 1024;
static_assert(OGLD_RING_SIZE * (OGLD_HEADER_LENGTH + 5) > 3 * OGLD_TEXTBUF_HALF,
              "the ring must outlast the two halves of the text buffer");
TextRecord OGLDring[OGLD_RING_SIZE];
// The kept records are OGLDring[i % size] for first <= i < next.
uint64_t OGLDringFirst = 0;
uint64_t OGLDringNext = 0;
// The buffer's geometry as it would be had every kept call been put.
int OGLDshadowHalf = 0;
size_t OGLDshadowUsed = 0;

// The filled part of a half, as the text buffer counts it.
size_t Filled(const OgldTextbuf *t, int half)
{
    const char *start = t->text[half];
    if (t->last[half] < start || t->last[half] > start + OGLD_TEXTBUF_HALF)
        return 0;
    return static_cast<size_t>(t->last[half] - start);
}

// Follow one put of n bytes: the same switch rule as ogldTextbufPut.
inline void ShadowPut(size_t n)
{
    if (OGLDshadowUsed + n + 1 > OGLD_TEXTBUF_HALF) {
        OGLDshadowHalf ^= 1;
        OGLDshadowUsed = 0;
    }
    OGLDshadowUsed += n;
}

void Label(char *head, const TextRecord &r)
{
    char text[48];
    size_t n;
    if (r.labelKind == LABEL_SKIPPED) {
        std::memcpy(text, "Call Skipped", 12);
        n = 12;
    } else {
        n = ogldCallLabel(text, r.label);
    }
    if (n > OGLD_ANNOTATION_ROOM)
        n = OGLD_ANNOTATION_ROOM;
    std::memcpy(head, text, n);
}

// The first kept record from which putting again rebuilds both halves: the
// one in which the second-last switch of halves happened (from there on
// both halves are written afresh), or the oldest one when fewer switches
// happened since the buffer was last brought up to date.
uint64_t ReplayStart()
{
    int after = OGLDshadowHalf;
    int switches = 0;
    for (uint64_t i = OGLDringNext; i-- > OGLDringFirst;) {
        const TextRecord &r = OGLDring[i % OGLD_RING_SIZE];
        if (r.half != after && ++switches == 2)
            return i;
        after = r.half;
    }
    return OGLDringFirst;
}

// Form and put every kept record that the buffer's halves show.  Answers
// the header of the current call when it was kept.
char *Replay()
{
    OgldContext *c = OGLDcontext;
    char *currentHead = nullptr;
    if (OGLDringFirst == OGLDringNext || !c) {
        OGLDcurrentRecord = nullptr;
        return nullptr;
    }
    OgldTextbuf *t = &c->textbuf;
    int savedId = c->callId;
    uint32_t savedFlags = c->callFlags;
    uint64_t start = ReplayStart();
    const TextRecord &first = OGLDring[start % OGLD_RING_SIZE];
    t->current = first.half;
    t->last[first.half] = t->text[first.half] + first.used;
    uint32_t flags = savedFlags;
    for (uint64_t i = start; i < OGLDringNext; ++i) {
        const TextRecord &r = OGLDring[i % OGLD_RING_SIZE];
        bool current = OGLDcurrentRecord && i + 1 == OGLDringNext;
        t->length = 0;
        c->callId = r.id;
        c->callFlags = current ? savedFlags : OGLD_FLAG_CALL;
        char *head = ogldTextbufPut(t, OGLDheader);
        r.format(c, r.args);
        ogldCallOutput(t, c);
        ogldTextbufPut(t, "\n");
        if (r.labelKind != LABEL_NONE)
            Label(head, r);
        if (current) {
            currentHead = head;
            flags = c->callFlags;
        }
    }
    c->callId = savedId;
    c->callFlags = currentHead ? flags : savedFlags;
    OGLDringFirst = OGLDringNext;
    OGLDcurrentRecord = nullptr;
    return currentHead;
}

// At the end of the program the buffer shows its last calls, as the front
// end reads it after the program has gone.
__attribute__((destructor)) void TextAtExit()
{
    if (OGLDcontext && !OGLDdetached)
        Replay();
}

__attribute__((constructor)) void TextAtStart()
{
    // KORU_Vorkel_TEXT_AT_ONCE=1 forms every call at once, as the reference
    // the tests compare the kept calls' text with.
    const char *once = std::getenv("KORU_Vorkel_TEXT_AT_ONCE");
    OGLDtextAtOnce = once && std::strcmp(once, "1") == 0;
}

}  // namespace

OgldTextRecord *ogldTextNext(int id, OgldTextFormat format, size_t textLength)
{
    if (OGLDringFirst == OGLDringNext) {
        const OgldTextbuf *t = &OGLDcontext->textbuf;
        OGLDshadowHalf = t->current == 1 ? 1 : 0;
        OGLDshadowUsed = Filled(t, OGLDshadowHalf);
    }
    TextRecord &r = OGLDring[OGLDringNext % OGLD_RING_SIZE];
    r.format = format;
    r.id = id;
    r.half = static_cast<uint8_t>(OGLDshadowHalf);
    r.used = static_cast<uint16_t>(OGLDshadowUsed);
    r.labelKind = LABEL_NONE;
    ShadowPut(OGLD_HEADER_LENGTH);
    ShadowPut(textLength);
    ShadowPut(1);
    if (++OGLDringNext - OGLDringFirst > OGLD_RING_SIZE)
        OGLDringFirst = OGLDringNext - OGLD_RING_SIZE;
    OGLDcurrentRecord = &r;
    return &r;
}

void ogldTextCatchUp()
{
    OGLDcurrentRecord = nullptr;
    if (OGLDringFirst != OGLDringNext)
        Replay();
}

char *ogldTextShow()
{
    return Replay();
}

size_t ogldCallLabel(char *text, uint64_t count)
{
    char digits[32];
    char *p = digits + sizeof digits;
    int n = 0;
    do {
        if (n > 0 && n % 3 == 0)
            *--p = ',';
        *--p = static_cast<char>('0' + count % 10);
        count /= 10;
        ++n;
    } while (count > 0);
    size_t len = static_cast<size_t>(digits + sizeof digits - p);
    std::memcpy(text, "Call ", 5);
    std::memcpy(text + 5, p, len);
    std::memcpy(text + 5 + len, "   ", 4);
    return 5 + len + 3;
}

size_t ogldLengthFloatSlow(double v, bool wide)
{
    char text[400];
    int n = std::snprintf(text, sizeof text, wide ? "%6.4ff" : "%.4ff", v);
    return n > 0 ? static_cast<size_t>(n) : 0;
}
