// vorkel_ui: the debugger's user interface.
#include <cstdio>
#include <cstring>

#include "ogld_ui.h"

namespace {

// The help text printed by --help and -h.
constexpr char OGLDuiUsage[] =
    "usage: vorkel_ui [--help | --version] [--] [PROGRAM [ARGS...]]\n"
    "       VEND_SPECIFIC_UI=vorkel_ui PROGRAM [ARGS...]   (started by the library)\n"
    "\n"
    "Runs PROGRAM under the Vorkel OpenGL debugger and shows its calls in a\n"
    "Motif window.  Without PROGRAM a dialog asks for one.  Options come before\n"
    "PROGRAM; every word after PROGRAM's name is PROGRAM's own.\n"
    "\n"
    "  --help, -h   this text\n"
    "  --version    the release of vorkel_ui\n"
    "  --           the next word is PROGRAM, even if it starts with \"-\"\n"
    "\n"
    "Environment: DISPLAY (the debugger's window), KORU_Vorkel_APP_DISPLAY (the\n"
    "program's display), KORU_Vorkel_HOME, KORU_Vorkel_LIBRARY.  See vorkel_ui(1)\n"
    "and libvorkelgl(7).\n";

}  // namespace

// Start the application given on the command line, or ask for one.
int main(int argc, char **argv)
{
    int first = 1;
    // Only argv[1] is examined. "--" is skipped so that the next word is PROGRAM.
    if (first < argc && std::strcmp(argv[first], "--") == 0) {
        ++first;
    } else if (first < argc && (std::strcmp(argv[first], "--help") == 0 || std::strcmp(argv[first], "-h") == 0)) {
        std::fputs(OGLDuiUsage, stdout);
        return 0;
    } else if (first < argc && std::strcmp(argv[first], "--version") == 0) {
        std::printf("vorkel_ui %s\n", OGLD_VERSION);
        return 0;
    } else if (first < argc && argv[first][0] == '-' && argv[first][1] != '\0') {
        std::fprintf(stderr, "vorkel_ui: unknown option %s\nTry \"vorkel_ui --help\".\n", argv[first]);
        return 2;
    }
    ogldInit();
    // When started by the library, the command line is not used for starting a program.
    if (OGLDlibSideStartUp) {
        ogldGoLibSideStart();
    } else if (first < argc) {
        ogldStartSetAppName(argv + first);
        // If ogldGo fails, the start dialog opens, exactly as when no PROGRAM is given.
        if (!ogldGo(argv + first))
            ogldStartShow(ogldReallyDie);
    } else {
        ogldStartShow(ogldReallyDie);
    }
    MainLoop(OGLDapp);
}
