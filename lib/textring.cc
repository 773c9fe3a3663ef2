// The ring of kept calls whose text is formed only when something reads it
// (see ogld_textring.h).  Where this departs from forming the text at every
// call: the text buffer in the block lags behind the running program, and is
// brought up to date before anything reads it (message 1, a call formed at
// once, the end of the program).  A program that ends by a signal or by
// _exit leaves the records in the block's ring, and the front end puts them
// when it sees the program gone (ogldTextRingPutAfterEnd), so that the
// buffer shows the last calls as forming each at once would have left it.
#include "ogld_textring.h"

#include <cstdio>
#include <cstdlib>

int OGLDtextAtOnce = 0;
// The current call's record when it is the last kept one, else null.
OgldTextRecord *OGLDcurrentRecord = nullptr;

namespace {

// The "Next Call" header of a call, as the gate puts it.
constexpr size_t OGLD_HEADER_LENGTH = sizeof "Next Call                         \n" - 1;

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

// The library's own form of a record: the call text, and the trace text
// where the trace reads it.
bool LibraryForm(OgldContext *c, const OgldTextRecord &r)
{
    r.format(c, r.args);
    return true;
}

// Form and put every kept record that the buffer's halves show.  Answers
// the header of the current call when it was kept.
char *Replay()
{
    OgldContext *c = OGLDcontext;
    bool current = OGLDcurrentRecord != nullptr;
    OGLDcurrentRecord = nullptr;
    OgldTextPut put;
    if (!c || !ogldTextRingPut(c, LibraryForm, current, &put))
        return nullptr;
    OgldTextbuf *t = &c->textbuf;
    for (int half = 0; half < 2; ++half) {
        if (put.written[half])
            t->last[half] = t->text[half] + put.used[half];
    }
    return current && put.header >= 0 ? t->text[put.headerHalf] + put.header : nullptr;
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
    OgldTextRing &ring = OGLDcontext->textRing;
    if (ring.first == ring.next) {
        const OgldTextbuf *t = &OGLDcontext->textbuf;
        OGLDshadowHalf = t->current == 1 ? 1 : 0;
        OGLDshadowUsed = Filled(t, OGLDshadowHalf);
    }
    OgldTextRecord &r = ring.records[ring.next % OGLD_TEXT_RING];
    r.format = format;
    r.id = static_cast<int16_t>(id);
    r.half = static_cast<uint8_t>(OGLDshadowHalf);
    r.used = static_cast<uint16_t>(OGLDshadowUsed);
    r.labelKind = 0;
    ShadowPut(OGLD_HEADER_LENGTH);
    ShadowPut(textLength);
    ShadowPut(1);
    r.endHalf = static_cast<uint8_t>(OGLDshadowHalf);
    OGLDcurrentRecord = &r;
    return &r;
}

void ogldTextRingReset(OgldContext *c)
{
    c->textRing.first = c->textRing.next = 0;
    OGLDcurrentRecord = nullptr;
}

void ogldTextCatchUp()
{
    OGLDcurrentRecord = nullptr;
    OgldContext *c = OGLDcontext;
    if (c && c->textRing.first != c->textRing.next)
        Replay();
}

char *ogldTextShow()
{
    return Replay();
}

size_t ogldLengthFloatSlow(double v, bool wide)
{
    char text[400];
    int n = std::snprintf(text, sizeof text, wide ? "%6.4ff" : "%.4ff", v);
    return n > 0 ? static_cast<size_t>(n) : 0;
}
