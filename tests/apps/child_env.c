/* What the program's own children would inherit once the debugger is in. */
#include "glx_window.h"

int main(void)
{
    struct TestWindow t = test_window_open(16, 16, 1);
    const char *key = getenv("KORU_Vorkel_CONTEXT_KEY");
    const char *preload = getenv("LD_PRELOAD");
    printf("key=%s preload=%s\n", key ? key : "(unset)", preload ? preload : "(unset)");
    test_window_close(&t);
    return 0;
}
