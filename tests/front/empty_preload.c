/* Preloaded by tests that need a library without any effect. */
int vorkel_empty_preload;
