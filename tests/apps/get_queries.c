/* Asks every glGet name from 0x0B00 to 0x0D80 in all four forms, and a few
 * names of later GLs, into buffers of 16 values; prints how many values each
 * form wrote and a hash of them. */
#include <stdio.h>
#include <string.h>

#include "glx_window.h"

static const GLenum later[] = {
    0x8074, 0x8075, 0x8076, 0x8077, 0x8078, 0x8079, /* the array enables */
    0x8894, 0x84E2, 0x8069, 0x813D, 0x0C60, 0x1234,
};

static unsigned long Hash(unsigned long h, const void *data, size_t size)
{
    const unsigned char *p = data;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ p[i]) * 1099511628211UL;
    return h;
}

/* Bytes of buffer that differ from the fill. */
static int Written(const unsigned char *buffer, size_t size)
{
    int n = 0;
    for (size_t i = 0; i < size; ++i)
        n += buffer[i] != 0xA5;
    return n;
}

static void Ask(GLenum pname, int form, unsigned long *hash, int *written)
{
    union {
        GLboolean b[16];
        GLint i[16];
        GLfloat f[16];
        GLdouble d[16];
    } u;
    memset(&u, 0xA5, sizeof u);
    switch (form) {
    case 0: glGetBooleanv(pname, u.b); break;
    case 1: glGetIntegerv(pname, u.i); break;
    case 2: glGetFloatv(pname, u.f); break;
    default: glGetDoublev(pname, u.d); break;
    }
    *written += Written((const unsigned char *)&u, sizeof u);
    *hash = Hash(*hash, &u, sizeof u);
}

int main(void)
{
    static const char *const forms[] = {"glGetBooleanv", "glGetIntegerv", "glGetFloatv", "glGetDoublev"};
    struct TestWindow t = test_window_open(32, 32, 1);
    for (int form = 0; form < 4; ++form) {
        unsigned long hash = 14695981039346656037UL;
        int written = 0;
        for (GLenum pname = 0x0B00; pname <= 0x0D80; ++pname)
            Ask(pname, form, &hash, &written);
        for (size_t k = 0; k < sizeof later / sizeof later[0]; ++k)
            Ask(later[k], form, &hash, &written);
        printf("%s: %d bytes written, hash %016lx\n", forms[form], written, hash);
    }
    test_window_close(&t);
    return 0;
}
