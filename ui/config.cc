// The configuration file from the File menu and at the first start: the
// windows' settings gathered into one configuration and written, or read,
// checked whole, and handed to the windows in file order.
#include <memory>
#include <string>

#include "ogld_config.h"
#include "ogld_ui.h"

namespace {

// The windows with settings, in file order: main window, then call count,
// state window and the four setup dialogs.
constexpr int OGLDconfigSections[] = {OGLD_WIN_MAIN,        OGLD_WIN_COUNT,       OGLD_WIN_STATE,
                                      OGLD_WIN_SETUP_BREAK, OGLD_WIN_SETUP_SKIP,  OGLD_WIN_SETUP_STATE,
                                      OGLD_WIN_SETUP_TRACE};

// The settings as they are now.
std::unique_ptr<OgldConfig> Gather()
{
    auto cfg = std::make_unique<OgldConfig>();
    ogldConfigGather(cfg.get(), OGLDcontext, &OGLDfastPath);
    for (int id : OGLDconfigSections) {
        if (OGLDwindows[id].save)
            OGLDwindows[id].save(cfg.get());
    }
    return cfg;
}

}  // namespace

// Read a file and apply it; false (after the warning) when it was not read.
bool ogldConfigLoad(const char *name, bool quietWhenMissing)
{
    std::unique_ptr<OgldConfig> cfg = Gather();
    switch (ogldConfigReadFile(name, cfg.get())) {
    case OGLD_CONFIG_NOT_FOUND:
        if (!quietWhenMissing)
            ogldWarning("%s not found.", name);
        return false;
    case OGLD_CONFIG_NOT_VALID:
        ogldWarning("%s not valid.", name);
        return false;
    default:
        break;
    }
    ogldConfigApplyItems(*cfg, OGLDcontext);
    for (int id : OGLDconfigSections) {
        if (OGLDwindows[id].recall)
            OGLDwindows[id].recall(*cfg);
    }
    return true;
}

// Write the settings into an open file; false when not every byte went out.
bool ogldConfigStore(FILE *file)
{
    return ogldConfigWrite(file, *Gather(), OGLDcontext);
}

// File > Save Configuration: OK of the file dialog.
void ogldConfigSave(Widget, XtPointer, XtPointer callData)
{
    std::string name = ogldFileChosen(callData, false);
    FILE *file = ogldFileOpen(name.c_str(), 1);
    if (!file)
        return;
    bool written = ogldConfigStore(file);
    if (!ogldFileClose(file, name.c_str()) || !written) {
        ogldWarning("Cannot open %s for writing.", name.c_str());
        return;
    }
    ogldFileDone();
}

// File > Recall Configuration: OK of the file dialog.
void ogldConfigRecall(Widget, XtPointer, XtPointer callData)
{
    std::string name = ogldFileChosen(callData, false);
    if (ogldConfigLoad(name.c_str(), false))
        ogldFileDone();
}

// The configuration in the current directory, read at the first start.
void AutoConfig()
{
    ogldConfigLoad(OGLD_CONFIG_FILE, true);
}
