// Filling the control block's state records from the compiled state table,
// as the user interface does before the application starts.
#include <cstdio>
#include <cstring>

#include "ogld_front.h"
#include "ogld_report.h"
#include "state_table.h"

namespace {

// The label formats by query kind (1..10).
constexpr const char *OGLDstateLabels[] = {
    nullptr,
    "glGet(%s)",
    "glGetClipPlane(%s)",
    "glGetLight(%s, %s)",
    "glGetMap(%s, %s)",
    "glGetMaterial(%s, %s)",
    "glGetPixelMap(%s)",
    "glGetPolygonStipple()",
    "glGetTexEnv(%s, %s)",
    "glGetTexGen(%s, %s)",
    "glGetTexParameter(%s, %s)",
};

// The name of an argument: the table's own, else the enumerant table's,
// else the value in hexadecimal.
void ArgName(char *out, size_t size, const char *name, int value)
{
    if (name && name[0])
        std::snprintf(out, size, "%s", name);
    else if (ogldEnumKnown(static_cast<unsigned int>(value), OGLDglEnumList))
        std::snprintf(out, size, "%s", ogldEnumName(static_cast<unsigned int>(value), OGLDglEnumList));
    else
        std::snprintf(out, size, "0x%.*X", 4, static_cast<unsigned int>(value));
}

}  // namespace

bool ogldStateLabel(char *out, size_t size, const OgldStateEntry &entry)
{
    if (size == 0)
        return false;
    out[0] = '\0';
    if (entry.queryKind < OGLD_STATE_GET || entry.queryKind > OGLD_STATE_TEX_PARAMETER)
        return false;
    char first[80], second[80];
    ArgName(first, sizeof first, entry.arg1Name, entry.arg1);
    ArgName(second, sizeof second, entry.arg2Name, entry.arg2);
    const char *format = OGLDstateLabels[entry.queryKind];
    // The formats come from the table above; the one-argument ones ignore the
    // second name.
    std::snprintf(out, size, format, first, second);
    return true;
}

bool ogldFillStateTable(OgldContext *c, const OgldStateEntry *table)
{
    for (int i = 0; i < OGLD_STATE_COUNT; ++i) {
        const OgldStateEntry &e = table[i];
        OgldStateRecord &r = c->states[i];
        ogldStateRecordFill(&r, e);
        if (!ogldStateLabel(r.displayName, sizeof r.displayName, e)) {
            OGLD_REPORT("Unknown state.");
            OGLDquit();
            return false;
        }
    }
    return true;
}

bool ogldFillStateTable(OgldContext *c)
{
    return ogldFillStateTable(c, OGLDstateTable.data());
}
