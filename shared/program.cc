// Finding a program as execvp does, without a shell: both sides check the
// names they are given this way (the user interface the application, the
// library the user interface it starts).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "ogld_comm.h"

namespace {

// A regular file this user may execute.
bool Executable(const char *name)
{
    struct stat st{};
    return stat(name, &st) == 0 && S_ISREG(st.st_mode) && access(name, X_OK) == 0;
}

}  // namespace

// Find a program as execvp would, without a shell.
bool ogldFindProgram(const char *name, char *path, size_t pathSize)
{
    if (!name || !*name)
        return false;
    auto Found = [&](const char *full) {
        if (path && pathSize > 0)
            std::snprintf(path, pathSize, "%s", full);
        return true;
    };
    if (std::strchr(name, '/'))
        return Executable(name) && Found(name);

    const char *search = std::getenv("PATH");
    std::string fallback;
    if (!search) {
        size_t n = confstr(_CS_PATH, nullptr, 0);
        fallback.resize(n > 0 ? n : 1);
        if (n > 0)
            confstr(_CS_PATH, fallback.data(), n);
        fallback.resize(std::strlen(fallback.c_str()));
        if (fallback.empty())
            fallback = "/bin:/usr/bin";
        search = fallback.c_str();
    }
    std::string_view rest(search);
    for (;;) {
        size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        std::string full = dir.empty() ? std::string(name) : std::string(dir) + "/" + name;
        if (Executable(full.c_str()))
            return Found(full.c_str());
        if (colon == std::string_view::npos)
            return false;
        rest.remove_prefix(colon + 1);
    }
}

