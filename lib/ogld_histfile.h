// The call history written through a shared mapping of its file.
//
// Where this departs from a stream flushed after every call: the library
// makes no system call per call.  The file grows in large zero-filled steps,
// each allocated on the disk (posix_fallocate) before the mapping reaches
// it, so that a full disk is a failed step, reported as "no space", never a
// fault on a page; records are copied into the mapping, which the kernel
// keeps when the program is killed.  The file is cut back to what was
// written whenever the program waits for the user, when the library
// detaches, and at the program's end; after a program killed by a signal
// the front end cuts it (ogldHistoryCutFile).
#pragma once

#include <cstddef>

// Open name for writing through the mapping: 1 it is, 0 it is not a regular
// file that can be opened for reading and writing (the caller writes it
// through a stream, which reports the failure if there is one).  The
// history goes on after what the file holds, the padding of a killed run
// cut away.
int ogldHistFileOpen(const char *name);
// Append n bytes: OGLD_OUTPUT_OK, or OGLD_OUTPUT_NO_SPACE when the file
// cannot grow (nothing of the bytes is written then, and the file is cut
// back to what was).  A forked child writes nothing: the file and its end
// belong to the process that opened it.
int ogldHistFileWrite(const char *data, size_t n);
// Cut the file back to what was written; writing may go on.
void ogldHistFileCut();
// Cut, unmap and close.
void ogldHistFileClose();
