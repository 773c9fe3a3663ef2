// The text of kept calls, formed by whichever side reads it (see
// ogld_textkeep.h).
#include "ogld_textkeep.h"

#include <cstdarg>
#include <cstring>

#include "ogld_calls.h"
#include "ogld_numtext.h"

namespace {

// The "Next Call" header of a call, as the gate puts it.
constexpr char OGLDheader[] = "Next Call                         \n";
constexpr size_t OGLD_HEADER_LENGTH = sizeof OGLDheader - 1;
constexpr size_t OGLD_ANNOTATION_ROOM = OGLD_HEADER_LENGTH - 1;   // up to the newline

// The thousand groups of three digits, "000" to "999".
struct Groups {
    char text[1000][4];
};
constexpr Groups MakeGroups()
{
    Groups g{};
    for (int i = 0; i < 1000; ++i) {
        g.text[i][0] = static_cast<char>('0' + i / 100);
        g.text[i][1] = static_cast<char>('0' + i / 10 % 10);
        g.text[i][2] = static_cast<char>('0' + i % 10);
    }
    return g;
}
constexpr Groups OGLDgroups = MakeGroups();

enum : uint8_t { LABEL_NONE = 0, LABEL_SKIPPED = 1, LABEL_NUMBER = 2 };

// Every call puts at least its header, "f();" and a newline, so the ring
// outlasts the two halves of the text buffer: the records it drops are
// never shown.
static_assert(OGLD_TEXT_RING * (OGLD_HEADER_LENGTH + 5) > 3 * OGLD_TEXTBUF_HALF,
              "the ring must outlast the two halves of the text buffer");
// A call text always fits a half, so the buffer's truncation never applies.
static_assert(sizeof(OgldContext::callText) + OGLD_HEADER_LENGTH + 2 < OGLD_TEXTBUF_HALF);
static_assert(OGLD_TEXTBUF_HALF <= UINT16_MAX, "a record's fill is 16 bits");

// One put of n bytes (text terminated): the switch rule of ogldTextbufPut
// (a text that does not fit with its terminator, one byte more than the
// rest of the half, empties the other half and goes there).  Answers where
// the text went in the current half.
size_t Put(OgldTextbuf *t, OgldTextPut *g, const char *text, size_t n)
{
    if (g->used[g->half] + n + 1 > OGLD_TEXTBUF_HALF) {
        g->half ^= 1;
        g->used[g->half] = 0;
        g->written[g->half] = true;
        t->text[g->half][0] = '\0';
        t->current = g->half;
    }
    size_t at = g->used[g->half];
    std::memcpy(t->text[g->half] + at, text, n + 1);
    g->used[g->half] = at + n;
    t->length += static_cast<int32_t>(n);
    return at;
}

void Label(char *head, const OgldTextRecord &r)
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

inline const OgldTextRecord &Record(const OgldTextRing &ring, uint64_t i)
{
    return ring.records[i % OGLD_TEXT_RING];
}

// The first kept record from which putting again rebuilds both halves: the
// one in which the second-last switch of halves happened (from there on
// both halves are written afresh), or the oldest one when fewer switches
// happened since the buffer was last brought up to date.
uint64_t PutStart(const OgldTextRing &ring, uint64_t first, uint64_t next)
{
    int after = Record(ring, next - 1).endHalf & 1;
    int switches = 0;
    for (uint64_t i = next; i-- > first;) {
        const OgldTextRecord &r = Record(ring, i);
        if (r.half != after && ++switches == 2)
            return i;
        after = r.half & 1;
    }
    return first;
}

// A front end's form of a record the program left: by its call id, from
// the block's own name table.
bool FrontForm(OgldContext *c, const OgldTextRecord &r)
{
    int id = r.id;
    if (id < 0 || id >= OGLD_ALL_CALLS)
        return false;
    char *name = c->calls[id].name;
    name[sizeof c->calls[id].name - 1] = '\0';
    OgldCallTextForm form = ogldCallTextForm(id);
    return form && form(c, r.args);
}

}  // namespace

int ogldFormat(char *field, size_t size, const char *format, ...)
{
    if (!field || size == 0)
        return 0;
    // The call texts' numbers are formed without printf (ogld_numtext.h).
    va_list args;
    va_start(args, format);
    int n = ogldFormatFast(field, size, format, args);
    va_end(args);
    return n;
}

void ogldBitsText(char *out, size_t size, unsigned int mask, const OgldEnum *bits, unsigned int allBits,
                  const char *allName)
{
    if (size == 0)
        return;
    out[0] = '\0';
    if (allBits != 0 && mask == allBits) {
        ogldFormat(out, size, "%s", allName);
        return;
    }
    size_t used = 0;
    unsigned int rest = mask;
    for (const OgldEnum *b = bits; b->value != OGLD_ENUM_END; ++b) {
        unsigned int bit = static_cast<unsigned int>(b->value);
        if (mask & bit) {
            used += ogldFormat(out + used, size - used, "%s%s", used ? "|" : "", b->name);
            rest &= ~bit;
        }
    }
    if (rest != 0)
        used += ogldFormat(out + used, size - used, "%s0x%X", used ? "|" : "", rest);
    if (used == 0)
        ogldFormat(out, size, "0");
}

size_t ogldCallLabel(char *text, uint64_t count)
{
    // Groups of three digits, least significant first, each taken from a
    // table of the thousand groups: a few multiplications per group instead
    // of a division per digit.
    uint32_t groups[7];
    int n = 0;
    while (count >= 1000) {
        groups[n++] = static_cast<uint32_t>(count % 1000);
        count /= 1000;
    }
    const char *lead = OGLDgroups.text[count];
    size_t leadLength = count >= 100 ? 3 : count >= 10 ? 2 : 1;
    char *p = text;
    std::memcpy(p, "Call ", 5);
    p += 5;
    std::memcpy(p, lead + 3 - leadLength, 3);
    p += leadLength;
    while (n > 0) {
        *p++ = ',';
        std::memcpy(p, OGLDgroups.text[groups[--n]], 3);
        p += 3;
    }
    std::memcpy(p, "   ", 4);
    return static_cast<size_t>(p - text) + 3;
}

bool ogldTextRingPut(OgldContext *c, OgldTextForm form, bool lastIsCurrent, OgldTextPut *put)
{
    OgldTextRing &ring = c->textRing;
    uint64_t first = ring.first, next = ring.next;
    if (next <= first)
        return false;
    if (next - first > OGLD_TEXT_RING)
        first = next - OGLD_TEXT_RING;
    OgldTextbuf *t = &c->textbuf;
    uint64_t start = PutStart(ring, first, next);
    const OgldTextRecord &from = Record(ring, start);
    *put = OgldTextPut{};
    put->half = from.half & 1;
    put->used[put->half] = from.used < OGLD_TEXTBUF_HALF ? from.used : OGLD_TEXTBUF_HALF - 1;
    put->written[put->half] = true;
    t->current = put->half;
    int savedId = c->callId;
    uint32_t savedFlags = c->callFlags;
    bool currentPut = false;
    for (uint64_t i = start; i < next; ++i) {
        const OgldTextRecord &r = Record(ring, i);
        bool current = lastIsCurrent && i + 1 == next;
        c->callId = r.id;
        c->callFlags = current ? savedFlags : OGLD_FLAG_CALL;
        if (!form(c, r))
            continue;
        t->length = 0;
        size_t head = Put(t, put, OGLDheader, OGLD_HEADER_LENGTH);
        int headHalf = put->half;
        // Kept calls carry no data lists: the call text is all they show.
        if (c->callFlags & OGLD_FLAG_CALL) {
            size_t n = strnlen(c->callText, sizeof c->callText);
            if (n == sizeof c->callText)
                c->callText[--n] = '\0';
            Put(t, put, c->callText, n);
        }
        Put(t, put, "\n", 1);
        if (r.labelKind == LABEL_SKIPPED || r.labelKind == LABEL_NUMBER)
            Label(t->text[headHalf] + head, r);
        if (current) {
            currentPut = true;
            put->header = static_cast<long>(head);
            put->headerHalf = headHalf;
            put->lastFlags = c->callFlags;
        }
    }
    c->callId = savedId;
    c->callFlags = currentPut ? put->lastFlags : savedFlags;
    ring.first = next;
    return true;
}

bool ogldTextRingPutAfterEnd(OgldContext *c)
{
    OgldTextPut put;
    return c && ogldTextRingPut(c, FrontForm, false, &put);
}
