// The windows of the user interface as modules.  A window that is not built
// yet has null operations: it is skipped at start and reset, and the menu
// items and buttons that would show it stay insensitive.
#include "ogld_ui.h"
#include "ogld_menu.h"

// The table is indexed by window id, so each row must sit at its OGLD_WIN_* position. After the
// name come the init, show, clean, save and recall operations, then the menu, the rank within that
// menu and the label. A null show is what ogldWindowExists tests.
const OgldWindowModule OGLDwindows[OGLD_WIN_TOTAL] = {
    {"about box", ogldAboutInit, ogldAboutShow, nullptr, nullptr, nullptr, OGLD_MENU_NONE, 0, nullptr},
    {"call-count window", ogldCountInit, ogldCountShow, ogldCountClean, ogldCountSave, ogldCountRecall,
     OGLD_MENU_OPTIONS, 0, "Call Count"},
    {"display-list window", ogldDisplayListInit, ogldDisplayListShow, ogldDisplayListClean, nullptr, nullptr,
     OGLD_MENU_OPTIONS, 1,
     "Display List Information"},
    {"main window", ogldMainInit, ogldMainShow, ogldMainClean, nullptr, ogldMainRecall, OGLD_MENU_NONE, 0,
     nullptr},
    {"enumerant reference", ogldRefEnumInit, ogldRefEnumShow, nullptr, nullptr, nullptr, OGLD_MENU_REFERENCES, 1,
     "Enumerates"},
    {"state reference", ogldRefStateInit, ogldRefStateShow, nullptr, nullptr, nullptr, OGLD_MENU_REFERENCES, 0,
     "Default States"},
    {"setup break", ogldSetupBreakInit, ogldSetupBreakShow, nullptr, nullptr, ogldSetupBreakRecall, OGLD_MENU_NONE, 0,
     nullptr},
    {"setup skip", ogldSetupSkipInit, ogldSetupSkipShow, nullptr, nullptr, ogldSetupSkipRecall, OGLD_MENU_NONE, 0,
     nullptr},
    {"setup state", ogldSetupStateInit, ogldSetupStateShow, nullptr, nullptr, ogldSetupStateRecall, OGLD_MENU_NONE, 0,
     nullptr},
    {"setup trace", ogldSetupTraceInit, ogldSetupTraceShow, nullptr, nullptr, ogldSetupTraceRecall, OGLD_MENU_NONE, 0,
     nullptr},
    {"start dialog", ogldStartInit, nullptr, nullptr, nullptr, nullptr, OGLD_MENU_NONE, 0, nullptr},
    {"state window", ogldStateInit, ogldStateShow, ogldStateClean, ogldStateSave, ogldStateRecall, OGLD_MENU_OPTIONS,
     2, "State Information"},
    {"window registry", nullptr, nullptr, nullptr, nullptr, nullptr, OGLD_MENU_NONE, 0, nullptr},
    {"context panel", ogldInfoPanelContextInit, ogldInfoPanelContextShow, ogldInfoPanelContextClean, nullptr, nullptr,
     OGLD_MENU_OPTIONS, 4, "Context Information"},
    {"pixmap panel", ogldInfoPanelPixmapInit, ogldInfoPanelPixmapShow, ogldInfoPanelPixmapClean, nullptr, nullptr,
     OGLD_MENU_OPTIONS, 6, "Pixmap Information"},
    {"window panel", ogldInfoPanelWindowInit, ogldInfoPanelWindowShow, ogldInfoPanelWindowClean, nullptr, nullptr,
     OGLD_MENU_OPTIONS, 5, "Window Information"},
    {"analysis panel", ogldInfoPanelPerformInit, ogldInfoPanelPerformShow, ogldInfoPanelPerformClean, nullptr,
     nullptr, OGLD_MENU_OPTIONS, 3, "Analysis Information"},
};

// The order in which a new application resets the windows.
constexpr int OGLDcleanOrder[] = {OGLD_WIN_COUNT,    OGLD_WIN_DL,        OGLD_WIN_MAIN,
                                  OGLD_WIN_STATE,    OGLD_WIN_REGISTRY,  OGLD_WIN_CTX_PANEL,
                                  OGLD_WIN_WIN_PANEL, OGLD_WIN_PIX_PANEL, OGLD_WIN_ANALYSIS};

void ogldWindowsInit()
{
    // Every entry with an init is initialised in table order, including the start dialog, which
    // has no show.
    for (const OgldWindowModule &m : OGLDwindows) {
        if (m.init)
            m.init();
    }
}

void ogldWindowsClean()
{
    // Only the windows listed in OGLDcleanOrder are reset, in that order; an entry with a null
    // clean, such as the registry, is skipped.
    for (int id : OGLDcleanOrder) {
        if (OGLDwindows[id].clean)
            OGLDwindows[id].clean();
    }
}

bool ogldWindowExists(int id)
{
    // Out-of-range ids give false rather than reading past the table.
    return id >= 0 && id < OGLD_WIN_TOTAL && OGLDwindows[id].show != nullptr;
}

bool ogldWindowShow(int id)
{
    if (!ogldWindowExists(id))
        return false;
    OGLDwindows[id].show();
    return true;
}

int ogldWindowMenuItems(int menu, OgldMenuItem *items, int size)
{
    int count = 0;
    // Items are gathered rank by rank, so they come out sorted by menuRank and then by id. For the
    // Options menu this gives Call Count, Display List, State, Analysis, Context, Window, Pixmap
    // for ranks 0 to 6. The loop ends once size items are filled or no entry of this menu has a
    // higher rank.
    for (int rank = 0; count < size; ++rank) {
        bool more = false;
        for (int id = 0; id < OGLD_WIN_TOTAL; ++id) {
            const OgldWindowModule &m = OGLDwindows[id];
            if (m.menu != menu)
                continue;
            // Any higher rank keeps the loop going, so a gap such as ranks 0 and 2 with no 1 still
            // reaches rank 2.
            if (m.menuRank > rank)
                more = true;
            if (m.menuRank == rank && count < size)
                items[count++] = {m.menuLabel, 0, nullptr, nullptr, id};
        }
        if (!more)
            break;
    }
    return count;
}
