// The logical end of a mapped call history (see ogld_history.h).
#include "ogld_history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// Close a descriptor when it goes out of scope.
struct Fd {
    int fd;
    ~Fd()
    {
        if (fd >= 0)
            close(fd);
    }
};

// Read exactly size bytes at offset (answer false on an error or a short file).
bool ReadAt(int fd, char *data, size_t size, uint64_t offset)
{
    while (size > 0) {
        ssize_t n = pread(fd, data, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

}  // namespace

uint64_t ogldHistoryEnd(const char *data, size_t size, uint64_t base)
{
    if (size == 0 || data[size - 1] != '\0')
        return base + size;
    size_t text = size;   // just after the last byte that is not zero
    while (text > 0 && data[text - 1] == '\0')
        --text;
    // The first zero byte of the last record, if it has one: the record
    // ends before it.
    size_t from = text > OGLD_HISTORY_RECORD_MAX ? text - OGLD_HISTORY_RECORD_MAX : 0;
    const void *zero = std::memchr(data + from, '\0', text - from);
    size_t limit = zero ? static_cast<size_t>(static_cast<const char *>(zero) - data) : text;
    while (limit > 0 && data[limit - 1] != '\n')
        --limit;
    return base + limit;
}

int64_t ogldHistoryFileEnd(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return -1;
    uint64_t size = static_cast<uint64_t>(st.st_size);
    if (size == 0)
        return 0;
    // Step back over the padding a block at a time.
    constexpr size_t block = 65536;
    std::vector<char> buffer(block);
    uint64_t text = size;
    for (;;) {
        uint64_t at = text > block ? text - block : 0;
        size_t n = static_cast<size_t>(text - at);
        if (!ReadAt(fd, buffer.data(), n, at))
            return -1;
        size_t k = n;
        while (k > 0 && buffer[k - 1] == '\0')
            --k;
        if (text == size && k == n)
            return static_cast<int64_t>(size);   // not padded
        text = at + k;
        if (k > 0 || at == 0)
            break;
    }
    // The last record and the lines before it, with one zero byte of the
    // padding so that the answer is worked out as for the whole file.
    uint64_t back = 2 * OGLD_HISTORY_RECORD_MAX;
    uint64_t at = text > back ? text - back : 0;
    size_t n = static_cast<size_t>(text - at);
    buffer.assign(n + 1, '\0');
    if (!ReadAt(fd, buffer.data(), n, at))
        return -1;
    return static_cast<int64_t>(ogldHistoryEnd(buffer.data(), n + 1, at));
}

bool ogldHistoryCutFile(const char *name)
{
    if (!name || !*name)
        return false;
    Fd f{open(name, O_RDWR | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0)
        return false;
    struct stat st;
    if (fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    int64_t end = ogldHistoryFileEnd(f.fd);
    if (end < 0 || end >= st.st_size)
        return false;
    while (ftruncate(f.fd, end) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}
