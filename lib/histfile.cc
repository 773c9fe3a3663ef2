// The call history written through a shared mapping of its file (see
// ogld_histfile.h).
#include "ogld_histfile.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "ogld_history.h"
#include "ogld_lib.h"

namespace {

// The file grows, and the mapped window moves, in steps of this size: one
// step is a few system calls per hundred thousand calls.
constexpr uint64_t OGLD_HIST_STEP = uint64_t{8} << 20;

struct HistFile {
    int fd;
    char *window;           // the mapping of [windowStart, windowStart + windowSize)
    uint64_t windowStart;
    uint64_t windowSize;
    uint64_t end;           // the history written so far
    uint64_t allocated;     // the size of the file: end..allocated is zeros
    uint64_t limit;         // the largest file this process may write
    bool exact;             // grow only as far as each record needs (after the end)
    bool forked;            // a child of the process that opened it
};

HistFile OGLDhistFile = {-1, nullptr, 0, 0, 0, 0, UINT64_MAX, false, false};
bool OGLDforkHandler = false;

// Another process may cut the file while it is mapped (a user emptying the
// history with "> file"): the next store into a page past the new end is a
// SIGBUS.  The library's handler puts memory under the window, so that the
// store goes on, and the writer starts again at the file's new end.  Any
// other SIGBUS goes to what the program had (its handler, or the default).
volatile sig_atomic_t OGLDhistCut = 0;
bool OGLDbusHandler = false;
struct sigaction OGLDoldBus;

void HistBus(int sig, siginfo_t *info, void *context)
{
    HistFile *h = &OGLDhistFile;
    char *at = static_cast<char *>(info->si_addr);
    if (info->si_code > 0 && h->window && at >= h->window && at < h->window + h->windowSize &&
        mmap(h->window, h->windowSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
        OGLDhistCut = 1;
        return;
    }
    if (OGLDoldBus.sa_flags & SA_SIGINFO) {
        OGLDoldBus.sa_sigaction(sig, info, context);
        return;
    }
    if (OGLDoldBus.sa_handler != SIG_DFL && OGLDoldBus.sa_handler != SIG_IGN) {
        OGLDoldBus.sa_handler(sig);
        return;
    }
    // The default: a fault happens again on return, a sent signal is sent
    // again, and either now meets the program's own disposition.
    sigaction(SIGBUS, &OGLDoldBus, nullptr);
    if (info->si_code <= 0)
        raise(SIGBUS);
}

void CatchBus()
{
    if (OGLDbusHandler)
        return;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = HistBus;
    sa.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&sa.sa_mask);
    if (sigaction(SIGBUS, &sa, &OGLDoldBus) == 0)
        OGLDbusHandler = true;
}

uint64_t PageSize()
{
    static const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    return page;
}

void Unmap(HistFile *h)
{
    if (h->window)
        munmap(h->window, h->windowSize);
    h->window = nullptr;
    h->windowStart = h->windowSize = 0;
}

// Cut the file to end (allocated follows).
void CutTo(HistFile *h, uint64_t end)
{
    while (ftruncate(h->fd, static_cast<off_t>(end)) != 0 && errno == EINTR) {
    }
    h->allocated = end;
}

// Map a window that holds end..need, from the page of end on.
bool MoveWindow(HistFile *h, uint64_t need)
{
    uint64_t page = PageSize();
    uint64_t start = h->end / page * page;
    uint64_t size = (need - start + page - 1) / page * page;
    if (size < OGLD_HIST_STEP)
        size = OGLD_HIST_STEP;
    void *m = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, h->fd, static_cast<off_t>(start));
    if (m == MAP_FAILED)
        return false;
    Unmap(h);
    h->window = static_cast<char *>(m);
    h->windowStart = start;
    h->windowSize = size;
    return true;
}

// Allocate the file on the disk up to need at least: to the end of the
// window, or only to need when that fails or the file size limit is
// nearer (so that the process meets the limit where a stream would).
bool Grow(HistFile *h, uint64_t need)
{
    uint64_t target = h->exact ? need : h->windowStart + h->windowSize;
    if (target > h->limit)
        target = h->limit;
    if (target < need)
        target = need;
    int error;
    while ((error = posix_fallocate(h->fd, static_cast<off_t>(h->allocated),
                                    static_cast<off_t>(target - h->allocated))) == EINTR) {
    }
    if (error != 0 && target > need) {
        target = need;
        while ((error = posix_fallocate(h->fd, static_cast<off_t>(h->allocated),
                                        static_cast<off_t>(target - h->allocated))) == EINTR) {
        }
    }
    if (error != 0) {
        // A step half allocated is given back.
        CutTo(h, h->end);
        return false;
    }
    h->allocated = target;
    return true;
}

// In a forked child: the mapping and the end belong to the parent.
void ForgetInChild()
{
    HistFile *h = &OGLDhistFile;
    if (h->fd < 0)
        return;
    Unmap(h);
    close(h->fd);
    h->fd = -1;
    h->forked = true;
}

// The end of the program: the file holds what was written, nothing more.
// A call made after this (by a later destructor) grows it only as far as
// its record needs.
__attribute__((destructor)) void HistFileAtExit()
{
    HistFile *h = &OGLDhistFile;
    if (h->fd < 0)
        return;
    h->exact = true;
    ogldHistFileCut();
}

}  // namespace

int ogldHistFileOpen(const char *name)
{
    ogldHistFileClose();
    HistFile *h = &OGLDhistFile;
    h->forked = false;
    h->exact = false;
    int fd = open(name, O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return 0;
    struct stat st;
    int64_t end = -1;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        end = ogldHistoryFileEnd(fd);
    if (end < 0) {
        close(fd);
        return 0;
    }
    h->fd = fd;
    h->end = static_cast<uint64_t>(end);
    h->allocated = static_cast<uint64_t>(st.st_size);
    if (h->allocated > h->end)
        CutTo(h, h->end);
    struct rlimit rl;
    h->limit = getrlimit(RLIMIT_FSIZE, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY ? rl.rlim_cur : UINT64_MAX;
    if (!OGLDforkHandler) {
        OGLDforkHandler = true;
        pthread_atfork(nullptr, nullptr, ForgetInChild);
    }
    CatchBus();
    return 1;
}

namespace {

// The file was cut under the window: go on from its new end.
int AfterCut(HistFile *h, const char *data, size_t n)
{
    OGLDhistCut = 0;
    Unmap(h);
    struct stat st;
    int64_t end = fstat(h->fd, &st) == 0 ? ogldHistoryFileEnd(h->fd) : -1;
    if (end < 0)
        return OGLD_OUTPUT_NO_SPACE;
    h->end = static_cast<uint64_t>(end);
    h->allocated = static_cast<uint64_t>(st.st_size);
    if (h->allocated > h->end)
        CutTo(h, h->end);
    return ogldHistFileWrite(data, n);
}

}  // namespace

int ogldHistFileWrite(const char *data, size_t n)
{
    HistFile *h = &OGLDhistFile;
    if (h->fd < 0)
        return OGLD_OUTPUT_OK;   // a forked child's calls stay out of the parent's file
    uint64_t need = h->end + n;
    if (need > h->windowStart + h->windowSize && !MoveWindow(h, need))
        return OGLD_OUTPUT_NO_SPACE;
    if (need > h->allocated && !Grow(h, need))
        return OGLD_OUTPUT_NO_SPACE;
    std::memcpy(h->window + (h->end - h->windowStart), data, n);
    if (__builtin_expect(OGLDhistCut != 0, 0))
        return AfterCut(h, data, n);
    h->end = need;
    return OGLD_OUTPUT_OK;
}

void ogldHistFileCut()
{
    HistFile *h = &OGLDhistFile;
    if (h->fd >= 0 && h->allocated > h->end)
        CutTo(h, h->end);
}

void ogldHistFileClose()
{
    HistFile *h = &OGLDhistFile;
    if (h->fd < 0)
        return;
    ogldHistFileCut();
    Unmap(h);
    close(h->fd);
    h->fd = -1;
}
