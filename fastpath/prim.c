/* The immediate-mode fast path of the system GL (stand-in). */
void *koruOglCurPrimTablePtr;
void *koruOglCurrentContext;
