// The rows of the state window: the views and the text of the values.
#include "ogld_state_view.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "state_table.h"

// ogldStateValueText searches this list with bsearch, so it must stay in ascending value order; an
// entry placed out of order may not be found. The end record is not searched.
const OgldEnum stateEnumList[] = {
    {GL_ZERO, "GL_ZERO"},
    {GL_ONE, "GL_ONE"},
    {GL_NEVER, "GL_NEVER"},
    {GL_LESS, "GL_LESS"},
    {GL_EQUAL, "GL_EQUAL"},
    {GL_LEQUAL, "GL_LEQUAL"},
    {GL_GREATER, "GL_GREATER"},
    {GL_NOTEQUAL, "GL_NOTEQUAL"},
    {GL_GEQUAL, "GL_GEQUAL"},
    {GL_ALWAYS, "GL_ALWAYS"},
    {GL_SRC_COLOR, "GL_SRC_COLOR"},
    {GL_ONE_MINUS_SRC_COLOR, "GL_ONE_MINUS_SRC_COLOR"},
    {GL_SRC_ALPHA, "GL_SRC_ALPHA"},
    {GL_ONE_MINUS_SRC_ALPHA, "GL_ONE_MINUS_SRC_ALPHA"},
    {GL_DST_ALPHA, "GL_DST_ALPHA"},
    {GL_ONE_MINUS_DST_ALPHA, "GL_ONE_MINUS_DST_ALPHA"},
    {GL_FRONT_LEFT, "GL_FRONT_LEFT"},
    {GL_FRONT_RIGHT, "GL_FRONT_RIGHT"},
    {GL_BACK_LEFT, "GL_BACK_LEFT"},
    {GL_BACK_RIGHT, "GL_BACK_RIGHT"},
    {GL_FRONT, "GL_FRONT"},
    {GL_BACK, "GL_BACK"},
    {GL_LEFT, "GL_LEFT"},
    {GL_RIGHT, "GL_RIGHT"},
    {GL_FRONT_AND_BACK, "GL_FRONT_AND_BACK"},
    {GL_AUX0, "GL_AUX0"},
    {GL_AUX1, "GL_AUX1"},
    {GL_AUX2, "GL_AUX2"},
    {GL_AUX3, "GL_AUX3"},
    {GL_EXP, "GL_EXP"},
    {GL_EXP2, "GL_EXP2"},
    {GL_CW, "GL_CW"},
    {GL_CCW, "GL_CCW"},
    {GL_BLEND, "GL_BLEND"},
    {GL_DONT_CARE, "GL_DONT_CARE"},
    {GL_FASTEST, "GL_FASTEST"},
    {GL_NICEST, "GL_NICEST"},
    {GL_COMPILE, "GL_COMPILE"},
    {GL_COMPILE_AND_EXECUTE, "GL_COMPILE_AND_EXECUTE"},
    {GL_CLEAR, "GL_CLEAR"},
    {GL_AND, "GL_AND"},
    {GL_AND_REVERSE, "GL_AND_REVERSE"},
    {GL_COPY, "GL_COPY"},
    {GL_AND_INVERTED, "GL_AND_INVERTED"},
    {GL_NOOP, "GL_NOOP"},
    {GL_XOR, "GL_XOR"},
    {GL_OR, "GL_OR"},
    {GL_NOR, "GL_NOR"},
    {GL_EQUIV, "GL_EQUIV"},
    {GL_INVERT, "GL_INVERT"},
    {GL_OR_REVERSE, "GL_OR_REVERSE"},
    {GL_COPY_INVERTED, "GL_COPY_INVERTED"},
    {GL_OR_INVERTED, "GL_OR_INVERTED"},
    {GL_NAND, "GL_NAND"},
    {GL_SET, "GL_SET"},
    {GL_EMISSION, "GL_EMISSION"},
    {GL_SHININESS, "GL_SHININESS"},
    {GL_AMBIENT_AND_DIFFUSE, "GL_AMBIENT_AND_DIFFUSE"},
    {GL_COLOR_INDEXES, "GL_COLOR_INDEXES"},
    {GL_MODELVIEW, "GL_MODELVIEW"},
    {GL_PROJECTION, "GL_PROJECTION"},
    {GL_TEXTURE, "GL_TEXTURE"},
    {GL_POINT, "GL_POINT"},
    {GL_LINE, "GL_LINE"},
    {GL_FILL, "GL_FILL"},
    {GL_RENDER, "GL_RENDER"},
    {GL_FEEDBACK, "GL_FEEDBACK"},
    {GL_SELECT, "GL_SELECT"},
    {GL_FLAT, "GL_FLAT"},
    {GL_SMOOTH, "GL_SMOOTH"},
    {GL_KEEP, "GL_KEEP"},
    {GL_REPLACE, "GL_REPLACE"},
    {GL_INCR, "GL_INCR"},
    {GL_DECR, "GL_DECR"},
    {GL_MODULATE, "GL_MODULATE"},
    {GL_DECAL, "GL_DECAL"},
    {GL_EYE_LINEAR, "GL_EYE_LINEAR"},
    {GL_OBJECT_LINEAR, "GL_OBJECT_LINEAR"},
    {GL_SPHERE_MAP, "GL_SPHERE_MAP"},
    {GL_NEAREST, "GL_NEAREST"},
    {GL_LINEAR, "GL_LINEAR"},
    {GL_NEAREST_MIPMAP_NEAREST, "GL_NEAREST_MIPMAP_NEAREST"},
    {GL_LINEAR_MIPMAP_NEAREST, "GL_LINEAR_MIPMAP_NEAREST"},
    {GL_NEAREST_MIPMAP_LINEAR, "GL_NEAREST_MIPMAP_LINEAR"},
    {GL_LINEAR_MIPMAP_LINEAR, "GL_LINEAR_MIPMAP_LINEAR"},
    {GL_CLAMP, "GL_CLAMP"},
    {GL_REPEAT, "GL_REPEAT"},
    {OGLD_ENUM_END, "end of list"},
};
// The count leaves out the end-of-list record, and the assertion fixes it at 87, so any added
// entry needs the assertion updated as well.
const int OGLDstateEnumCount = sizeof stateEnumList / sizeof stateEnumList[0] - 1;
static_assert(sizeof stateEnumList / sizeof stateEnumList[0] - 1 == 87, "87 state enumerants");

namespace {

// The number of values of a record, kept inside the value areas.
int Values(const OgldStateRecord &r)
{
    // Clamps the count so loops never read past the value arrays: a negative count gives 0, and a
    // count above OGLD_STATE_VALUES is capped at it.
    if (r.valueCount < 0)
        return 0;
    return r.valueCount > OGLD_STATE_VALUES ? OGLD_STATE_VALUES : r.valueCount;
}

// Whether two value areas differ by more than the rounding of float queries.
bool Differs(const OgldStateRecord &r, const float *a, const float *b)
{
    for (int i = 0; i < Values(r); ++i) {
        // The tolerance is absolute: 0.500 against 0.505 counts as equal, while 0.5 against 0.52
        // differs.
        if (std::fabs(a[i] - b[i]) > 0.01f)
            return true;
    }
    return false;
}

}  // namespace

bool ogldStateShown(const OgldStateRecord &r, int showMode)
{
    // Only records whose selection flag is exactly 1 can appear; the setup setters store only 0 or
    // 1.
    if (r.querySelected != 1)
        return false;
    switch (showMode) {
    case OGLD_SHOW_NON_DEFAULT:
        // NON_DEFAULT compares current values with defaults, and DIFF compares them with the
        // previous values; any other mode shows every selected record. A record with no values
        // never differs, so both comparison modes hide it.
        return Differs(r, r.currentValues, r.defaultValues);
    case OGLD_SHOW_DIFF:
        return Differs(r, r.currentValues, r.previousValues);
    default:
        return true;
    }
}

void ogldStateValueText(const OgldStateRecord &r, float value, char *out, size_t size)
{
    if (size == 0)
        return;
    // The groups bits choose the format. Without OGLD_SHOW_ENUM the value is printed with four
    // decimals (0.5 gives "0.5000 "). The boolean bit is only looked at when the enum bit is set.
    if (!(r.groups & OGLD_SHOW_ENUM)) {
        std::snprintf(out, size, "%6.4f ", static_cast<double>(value));
        return;
    }
    if (r.groups & OGLD_SHOW_BOOLEAN) {
        std::snprintf(out, size, "%s ", value == 0.0f ? "GL_FALSE" : "GL_TRUE");
        return;
    }
    // Negative or too large for an enumerant: the number as it is.
    if (!(value >= 0.0f) || value >= 4294967296.0f) {
        std::snprintf(out, size, "%6.4f ", static_cast<double>(value));
        return;
    }
    // The value is truncated toward zero, so 2.7 is looked up as 2.
    unsigned int key = static_cast<unsigned int>(value);
    int wanted = static_cast<int>(key);
    // Looks in the short state list first, then the full GL list, and otherwise prints hexadecimal
    // with at least four digits (171 gives "0x00AB ").
    auto *hit = static_cast<const OgldEnum *>(
        std::bsearch(&wanted, stateEnumList, OGLDstateEnumCount, sizeof(OgldEnum), EnumCompare));
    if (hit)
        std::snprintf(out, size, "%s ", hit->name);
    else if (ogldEnumKnown(key, OGLDglEnumList))
        std::snprintf(out, size, "%s ", ogldEnumName(key, OGLDglEnumList));
    else
        std::snprintf(out, size, "0x%.*X ", 4, key);
}

// Builds "name - " followed by each value's text, stopping when the buffer is full. The return is
// the length actually stored, capped at size-1, because snprintf reports the untruncated length.
size_t ogldStateRowOf(const OgldStateRecord &r, const float *values, char *out, size_t size)
{
    if (size == 0)
        return 0;
    int n = std::snprintf(out, size, "%.*s - ", static_cast<int>(strnlen(r.displayName, sizeof r.displayName)),
                          r.displayName);
    size_t used = n < 0 ? 0 : static_cast<size_t>(n);
    // used + 1 < size keeps room for a character and the terminator, so size - used cannot wrap
    // below zero on the next call.
    for (int i = 0; i < Values(r) && used + 1 < size; ++i) {
        char value[96];
        ogldStateValueText(r, values[i], value, sizeof value);
        n = std::snprintf(out + used, size - used, "%s", value);
        used += n < 0 ? 0 : static_cast<size_t>(n);
    }
    return used < size ? used : size - 1;
}

size_t ogldStateRow(const OgldStateRecord &r, char *out, size_t size)
{
    return ogldStateRowOf(r, r.currentValues, out, size);
}

namespace {

// Long enough for the stipple's 128 values of "%6.4f ".
constexpr size_t OGLDstateRowSize = 80 + 4 + OGLD_STATE_VALUES * 96;

std::string RowText(const OgldStateRecord &r, const float *values)
{
    // The buffer is sized for the longest possible row and then shrunk to the written length,
    // dropping the terminator and the unused bytes.
    std::string row(OGLDstateRowSize, '\0');
    row.resize(ogldStateRowOf(r, values, row.data(), row.size()));
    return row;
}

struct ShowWord {
    int mode;
    const char *word;
};
constexpr ShowWord OGLDstateShowWords[] = {
    {OGLD_SHOW_ALWAYS, "ALWAYS"},
    {OGLD_SHOW_NON_DEFAULT, "NON_DEFAULT"},
    {OGLD_SHOW_DIFF, "DIFF"},
};

}  // namespace

// One row per shown record, in table order, built from the current values.
std::vector<std::string> ogldStateRows(const OgldContext *c, int showMode)
{
    std::vector<std::string> rows;
    for (const OgldStateRecord &r : c->states) {
        if (ogldStateShown(r, showMode))
            rows.push_back(RowText(r, r.currentValues));
    }
    return rows;
}

// Each row is followed by a newline, the last one included; the result is empty when no row is
// shown.
std::string ogldStateReport(const OgldContext *c, int showMode)
{
    std::string report;
    for (const std::string &row : ogldStateRows(c, showMode)) {
        report += row;
        report += '\n';
    }
    return report;
}

// Sets both current and previous values to the defaults, so NON_DEFAULT and DIFF show nothing
// until new values arrive.
void ogldStateResetValues(OgldContext *c)
{
    for (OgldStateRecord &r : c->states) {
        for (int i = 0; i < Values(r); ++i) {
            r.currentValues[i] = r.defaultValues[i];
            r.previousValues[i] = r.defaultValues[i];
        }
    }
}


// A reference listing of every record, selected or not, built from the default values.
std::vector<std::string> ogldRefStateRows(const OgldContext *c)
{
    std::vector<std::string> rows;
    rows.reserve(OGLD_STATE_COUNT);
    for (const OgldStateRecord &r : c->states)
        rows.push_back(RowText(r, r.defaultValues));
    return rows;
}

// Lists the GL enumerants and then the GLX ones, each as "name - hex, decimal" with both numbers
// padded to four digits (3 gives "0x0003, 0003"). A row longer than 127 characters is cut off by
// snprintf.
std::vector<std::string> ogldRefEnumRows()
{
    std::vector<std::string> rows;
    rows.reserve(static_cast<size_t>(OGLDglEnumCount + OGLDglxEnumCount));
    char row[128];
    struct Table {
        const OgldEnum *records;
        int count;
    };
    for (const Table &t : {Table{OGLDglEnumList, OGLDglEnumCount}, Table{OGLDglxEnumList, OGLDglxEnumCount}}) {
        const OgldEnum *table = t.records;
        int count = t.count;
        for (int i = 0; i < count; ++i) {
            const OgldEnum &e = table[i];
            std::snprintf(row, sizeof row, "%.*s - 0x%.*X, %.*d", static_cast<int>(strnlen(e.name, sizeof e.name)),
                          e.name, 4, static_cast<unsigned int>(e.value), 4, e.value);
            rows.push_back(row);
        }
    }
    return rows;
}
