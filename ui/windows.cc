// The windows of the user interface as modules.  A window that is not built
// yet has null operations: it is skipped at start and reset, and the menu
// items and buttons that would show it stay insensitive.
#include "ogld_ui.h"

const OgldWindowModule OGLDwindows[OGLD_WIN_TOTAL] = {
    {"about box", ogldAboutInit, ogldAboutShow, nullptr},
    {"call-count window", nullptr, nullptr, nullptr},
    {"display-list window", nullptr, nullptr, nullptr},
    {"main window", ogldMainInit, ogldMainShow, ogldMainClean},
    {"enumerant reference", nullptr, nullptr, nullptr},
    {"state reference", nullptr, nullptr, nullptr},
    {"setup break", nullptr, nullptr, nullptr},
    {"setup skip", nullptr, nullptr, nullptr},
    {"setup state", nullptr, nullptr, nullptr},
    {"setup trace", nullptr, nullptr, nullptr},
    {"start dialog", ogldStartInit, nullptr, nullptr},
    {"state window", nullptr, nullptr, nullptr},
    {"window registry", nullptr, nullptr, nullptr},
    {"context panel", nullptr, nullptr, nullptr},
    {"pixmap panel", nullptr, nullptr, nullptr},
    {"window panel", nullptr, nullptr, nullptr},
    {"analysis panel", nullptr, nullptr, nullptr},
};

// The order in which a new application resets the windows.
constexpr int OGLDcleanOrder[] = {OGLD_WIN_COUNT,    OGLD_WIN_DL,        OGLD_WIN_MAIN,
                                  OGLD_WIN_STATE,    OGLD_WIN_REGISTRY,  OGLD_WIN_CTX_PANEL,
                                  OGLD_WIN_WIN_PANEL, OGLD_WIN_PIX_PANEL, OGLD_WIN_ANALYSIS};

void ogldWindowsInit()
{
    for (const OgldWindowModule &m : OGLDwindows) {
        if (m.init)
            m.init();
    }
}

void ogldWindowsClean()
{
    for (int id : OGLDcleanOrder) {
        if (OGLDwindows[id].clean)
            OGLDwindows[id].clean();
    }
}

bool ogldWindowExists(int id)
{
    return id >= 0 && id < OGLD_WIN_TOTAL && OGLDwindows[id].show != nullptr;
}

bool ogldWindowShow(int id)
{
    if (!ogldWindowExists(id))
        return false;
    OGLDwindows[id].show();
    return true;
}
