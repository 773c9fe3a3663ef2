// The configuration file: the windows' settings, written and read back in
// a fixed order of sections, each value found by its position.
#include <cstdio>
#include <cstring>
#include <string>

#include "ogld_ui.h"

namespace {

// The windows with settings, in file order: main window, then call count,
// state window and the four setup dialogs (each writes and reads through
// its module once it is built).
constexpr int OGLDconfigSections[] = {OGLD_WIN_MAIN,        OGLD_WIN_COUNT,       OGLD_WIN_STATE,
                                      OGLD_WIN_SETUP_BREAK, OGLD_WIN_SETUP_SKIP,  OGLD_WIN_SETUP_STATE,
                                      OGLD_WIN_SETUP_TRACE};

constexpr const char *OGLD_MAGIC = "KORU_Vorkel";

// Whether the file starts with the magic word.
bool Magic(FILE *file)
{
    char word[256];
    return std::fscanf(file, "%255s", word) == 1 && std::strcmp(word, OGLD_MAGIC) == 0;
}

}  // namespace

void ogldConfigWrite(FILE *file)
{
    for (int id : OGLDconfigSections) {
        if (OGLDwindows[id].save)
            OGLDwindows[id].save(file);
    }
}

void ogldConfigRead(FILE *file)
{
    for (int id : OGLDconfigSections) {
        if (OGLDwindows[id].recall)
            OGLDwindows[id].recall(file);
    }
}

// File > Save Configuration: OK of the file dialog.
void ogldConfigSave(Widget, XtPointer, XtPointer callData)
{
    std::string name = ogldFileChosen(callData, false);
    FILE *file = ogldFileOpen(name.c_str(), 1);
    if (!file)
        return;
    std::fprintf(file, "%s\n", OGLD_MAGIC);
    ogldConfigWrite(file);
    if (!ogldFileClose(file, name.c_str()))
        ogldWarning("Cannot open %s for writing.", name.c_str());
    ogldFileDone();
}

// File > Recall Configuration: OK of the file dialog.
void ogldConfigRecall(Widget, XtPointer, XtPointer callData)
{
    std::string name = ogldFileChosen(callData, false);
    FILE *file = std::fopen(name.c_str(), "r");
    if (!file) {
        ogldWarning("%s not found.", name.c_str());
        return;
    }
    bool valid = Magic(file);
    if (valid)
        ogldConfigRead(file);
    std::fclose(file);
    if (!valid) {
        ogldWarning("%s not valid.", name.c_str());
        return;
    }
    ogldFileDone();
}

// The configuration in the current directory, read at the first start.
void AutoConfig()
{
    FILE *file = std::fopen(OGLD_CONFIG_FILE, "r");
    if (!file)
        return;
    if (Magic(file))
        ogldConfigRead(file);
    else
        ogldWarning("%s not valid.", OGLD_CONFIG_FILE);
    std::fclose(file);
}
