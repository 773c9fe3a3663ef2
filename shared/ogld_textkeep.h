// The text of kept calls, formed by whichever side reads it.
//
// The library keeps the arguments of calls whose text nothing reads in the
// ring of the block (OgldTextRing, lib/ogld_textring.h).  What turns a kept
// record into the text buffer's bytes is here, compiled into the library and
// into the front ends alike: the library puts the records when something
// reads the buffer (a halt, a call formed at once, its own end), and a front
// end that finds the program gone (killed by a signal, ended by _exit, or
// crashed inside GL) puts the records the program left, so that the buffer
// shows what forming each call at once would have left there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ogld_context.h"
#include "ogld_numtext.h"
#include "ogld_report.h"

// Bounded formatting into a fixed field: never writes past size, always
// terminates.  Returns the length written.  Numbers without printf where it
// can (ogld_numtext.h).
int ogldFormat(char *field, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));
#define OGLD_FORMAT(field, ...) ogldFormat((field), sizeof(field), __VA_ARGS__)

// The names of the bits set in mask, each followed by "|" and the last one
// by nothing: "GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT".  allBits, when not
// 0, stands alone (as allName) for the whole mask.  Bits not in the table
// are shown in hexadecimal; an empty mask is "0".
void ogldBitsText(char *out, size_t size, unsigned int mask, const OgldEnum *bits, unsigned int allBits,
                  const char *allName);

// "Call N   " with N in groups of three digits, as ogldNumber writes it,
// into text (at least 48 bytes); answers its length.
size_t ogldCallLabel(char *text, uint64_t count);

// Form a kept record's call text into block->callText: the library's own
// form (which also forms the trace text), or the front end's, by call id.
// False: the record is left out.
using OgldTextForm = bool (*)(OgldContext *block, const OgldTextRecord &r);

// Where the text buffer stands after the kept records were put: the
// current half, each half's fill, and which halves were written (the
// library follows its own pointers into them).
struct OgldTextPut {
    int half = 0;
    size_t used[2] = {0, 0};
    bool written[2] = {false, false};
    long header = -1;        // offset in text[headerHalf] of the last record's header
    int headerHalf = 0;
    uint32_t lastFlags = 0;  // callFlags after forming the last record
};

// Put the kept records of c's ring that the text buffer's halves show, each
// formed by form, and mark the ring empty.  The last record is the
// current call when lastIsCurrent: it is formed with the block's callFlags
// (which are then left as its form set them); the others with
// OGLD_FLAG_CALL.  callId and callFlags are otherwise kept.  Answers false
// (and puts nothing) when the ring holds nothing to put.
bool ogldTextRingPut(OgldContext *c, OgldTextForm form, bool lastIsCurrent, OgldTextPut *put);

// The front end's side: when the program has gone, put what its ring kept
// (records that do not read as the library writes them are left out).
// Answers whether anything was put.
bool ogldTextRingPutAfterEnd(OgldContext *c);

// The forms of the kept calls (GL, and the GLX calls kept with them) by id
// (generated from the API table: gl_text.cc); null for a call that is
// never kept.  Each answers false,
// forming nothing, when an enumerant of the record is not in its table.
using OgldCallTextForm = bool (*)(OgldContext *block, const void *args);
OgldCallTextForm ogldCallTextForm(int id);
