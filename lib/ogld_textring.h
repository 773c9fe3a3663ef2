// Call text formed late.  While nothing reads the text of the calls (the
// program runs, no output or watcher is on, no break or skip can take the
// call), a scalar call's arguments are kept in a ring of recent records
// instead of being formed into text.  The text buffer's geometry (which half
// is current and how full it is) is followed exactly from the length each
// call's text would have, so that when something does read the buffer (a
// halt, a call formed at once, the end of the program) the records that the
// buffer's two halves hold can be formed and put again, and the buffer then
// holds byte for byte what forming each call at once would have left there.
// The ring is in the block, so a program that dies leaves its last calls to
// the front end, which forms them the same way (ogld_textkeep.h).
#pragma once

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ogld_lib.h"
#include "ogld_textkeep.h"

// The ring of kept records, its record and OGLD_TEXT_ARGS: ogld_context.h;
// what forms a record into the text buffer: ogld_textkeep.h.

// 1 when KORU_Vorkel_TEXT_AT_ONCE is 1 at start: every call is formed at
// once, the reference against which the tests compare the kept calls' text.
extern int OGLDtextAtOnce;

// Whether nothing will read the text of call id before the next halt: the
// program runs, no command waits, and no output, watcher, break, skip or
// application error needs the call's text.  With several threads every
// call is formed at once: a call waiting in its real call while another
// thread's calls are taken keeps its own text (ogld_threads.h).
inline __attribute__((always_inline)) bool ogldTextQuiet(const OgldContext *c, int id)
{
    const int32_t *tog = c->toggles;
    return OGLDtextAtOnce == 0 && __atomic_load_n(&OGLDmanyThreads, __ATOMIC_RELAXED) == 0 &&
           OGLDinitLevel == 2 && c->runState == 2 && __atomic_load_n(&c->commandWaiting, __ATOMIC_RELAXED) == 0 &&
           c->displayListId == 0 && tog[OGLD_TOG_HISTORY] != 1 && tog[OGLD_TOG_TRACE] != 1 &&
           tog[OGLD_TOG_NO_STATE] != 0 && tog[OGLD_TOG_NO_PERFORM] != 0 &&
           !(tog[OGLD_TOG_BREAK_API_CALLS] == 1 && c->calls[id].breakOn == 1) &&
           !(tog[OGLD_TOG_SKIP_API_CALLS] == 1 && c->calls[id].skipOn == 1);
}

// The next record of the ring for the current call (id), with the buffer's
// geometry moved on by a call text of textLength; the caller copies the
// arguments into its args and then counts it (ogldTextCommit).
OgldTextRecord *ogldTextNext(int id, OgldTextFormat format, size_t textLength);

// Count the record ogldTextNext gave once it is whole: a program killed
// before this leaves the ring without it, never with half a record.
inline void ogldTextCommit()
{
    std::atomic_signal_fence(std::memory_order_release);
    ++OGLDcontext->textRing.next;
}

// Keep the current call (id) as a record: its arguments and the length its
// call text would have.  The call's text is not formed.
template <typename Args>
inline __attribute__((always_inline)) void ogldTextDefer(int id, OgldTextFormat format, const Args &args, size_t textLength)
{
    static_assert(sizeof(Args) <= OGLD_TEXT_ARGS);
    std::memcpy(ogldTextNext(id, format, textLength)->args, &args, sizeof args);
    ogldTextCommit();
}
inline void ogldTextDefer(int id, OgldTextFormat format, size_t textLength)
{
    ogldTextNext(id, format, textLength);
    ogldTextCommit();
}

// A new program starts in the block: its ring is empty.
void ogldTextRingReset(OgldContext *c);

// A new call begins that is formed at once: form and put the kept records
// the text buffer must show first.
void ogldTextCatchUp();

// Something reads the text buffer now: form and put the kept records,
// the current call's among them.  Answers where the current call's header
// line went when the current call was a kept one, else null.
char *ogldTextShow();

// Whether the current call is a kept record (its text not yet put), and its
// annotation: skipped, or performed as call number count.
extern OgldTextRecord *OGLDcurrentRecord;
inline bool ogldTextCurrentKept() { return OGLDcurrentRecord != nullptr; }
inline void ogldTextLabelCurrent(bool skipped, uint64_t count)
{
    if (OgldTextRecord *r = OGLDcurrentRecord) {
        r->labelKind = skipped ? 1 : 2;
        r->label = count;
    }
}

// ---------------------------------------------------------------------------
// The lengths of argument texts, without forming them.

// "%d" of v.
inline size_t ogldLengthInt(int v)
{
    uint64_t u = v < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(v)) : static_cast<uint64_t>(v);
    size_t n = v < 0 ? 2 : 1;
    while (u >= 10) {
        u /= 10;
        ++n;
    }
    return n;
}

// "0x%02X" of u.
inline size_t ogldLengthHex(unsigned int u)
{
    size_t digits = u == 0 ? 1 : static_cast<size_t>(32 - __builtin_clz(u) + 3) / 4;
    return 2 + (digits < 2 ? 2 : digits);
}

// "%.4ff" (wide: "%6.4ff") of v.  Below 10^9 the integer digits are found by
// comparing with the smallest doubles that round up to 10^k at four decimals
// (10^k - 0.00005 is never a double, so there are no ties); the rest (huge
// values, infinities, NaN) are formed to be measured.
size_t ogldLengthFloatSlow(double v, bool wide);
inline __attribute__((always_inline)) size_t ogldLengthFloat(double v, bool wide)
{
    static constexpr double limits[9] = {
        0x1.3fff972474539p+3, 0x1.8ffff2e48e8a8p+6, 0x1.f3fffe5c91d15p+9,
        0x1.387fffe5c91d2p+13, 0x1.869ffffcb923bp+16, 0x1.e847ffff97248p+19,
        0x1.312cfffff9725p+23, 0x1.7d783fffff2e5p+26, 0x1.dcd64fffffe5dp+29,
    };
    double a = std::fabs(v);
    size_t sign = std::signbit(v) ? 1 : 0;
    // Most numbers GL is given (colours, normals, coordinates) are below 10:
    // "d.dddd" is six wide already, and "f" follows.
    if (__builtin_expect(a < limits[0], 1))
        return sign + 7;
    if (!(a < limits[8]))
        return ogldLengthFloatSlow(v, wide);
    size_t digits = 1;
    while (a >= limits[digits - 1])
        ++digits;
    // sign, digits, ".dddd", "f"; the wide form is at least six wide.
    size_t n = sign + digits + 5;
    if (wide && n < 6)
        n = 6;
    return n + 1;
}

// The length of an enumerant's name in its table, 0 when the table does not
// know the value (the call is then formed at once, to be caught as an error).
inline size_t ogldLengthEnum(unsigned int value, const OgldEnum *table)
{
    for (const OgldEnum *e = table; e->value != OGLD_ENUM_END; ++e) {
        if (static_cast<unsigned int>(e->value) == value)
            return std::strlen(e->name);
    }
    return 0;
}

// The length of ogldBitsText's text of mask in a field of size bytes, 0
// when the text would not fit whole (the call is then formed at once).
inline size_t ogldLengthBits(unsigned int mask, const OgldEnum *bits, unsigned int allBits, const char *allName,
                             size_t size)
{
    size_t n = 0;
    if (allBits != 0 && mask == allBits) {
        n = std::strlen(allName);
    } else {
        unsigned int rest = mask;
        for (const OgldEnum *b = bits; b->value != OGLD_ENUM_END; ++b) {
            unsigned int bit = static_cast<unsigned int>(b->value);
            if (mask & bit) {
                n += (n ? 1 : 0) + std::strlen(b->name);
                rest &= ~bit;
            }
        }
        if (rest != 0)
            n += (n ? 1 : 0) + 2 + static_cast<size_t>(32 - __builtin_clz(rest) + 3) / 4;
        if (n == 0)
            n = 1;
    }
    return n < size ? n : 0;
}
