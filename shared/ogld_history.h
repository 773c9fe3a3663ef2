// The logical end of a call history written through a file mapping.
//
// The library extends its history file in large zero-filled steps and writes
// whole records into the mapping; at its end it cuts the file back to what it
// wrote.  A program that was killed leaves the file with zero bytes after
// its last record, and a record cut short may have zero bytes (not yet
// written) inside it, since a copy need not store its bytes in order.  A
// history is text: it never holds a zero byte of its own.
#pragma once

#include <cstddef>
#include <cstdint>

// No record of the history is longer than this (the writer checks it when
// it is built); a record cut short lies within this many bytes of the last
// byte that is not zero.
constexpr size_t OGLD_HISTORY_RECORD_MAX = 65536;

// Where a history held in data (size bytes) ends: size when its last byte is
// not zero (nothing was padded: the file is left as it stands); otherwise
// just after the last newline that precedes every zero byte of the last
// record, so that the history ends on a complete line.  base is the offset
// of data in the file; only the last OGLD_HISTORY_RECORD_MAX bytes before the
// padding are looked at for zero bytes, but the search for the newline goes
// back as far as data goes (when none is found, the answer is base).
uint64_t ogldHistoryEnd(const char *data, size_t size, uint64_t base);

// The logical end of the open history file fd (read with pread, the file is
// not changed), or -1 when it cannot be read.
int64_t ogldHistoryFileEnd(int fd);

// Cut the history file name back to its logical end (nothing happens when
// it does not end in zero bytes, is not a regular file or cannot be opened).
// Answer whether the file was cut.  Only for a file that no living process
// writes through a mapping: a page cut away under a writer kills it.
bool ogldHistoryCutFile(const char *name);
