// vorkel_ui: the debugger's user interface.
#include "ogld_ui.h"

// Start the application given on the command line, or ask for one.
int main(int argc, char **argv)
{
    ogldInit();
    if (OGLDlibSideStartUp) {
        ogldGoLibSideStart();
    } else if (argc > 1) {
        ogldStartSetAppName(argv + 1);
        if (!ogldGo(argv + 1))
            ogldStartShow(ogldReallyDie);
    } else {
        ogldStartShow(ogldReallyDie);
    }
    MainLoop(OGLDapp);
}
