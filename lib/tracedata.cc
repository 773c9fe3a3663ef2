// The data behind the pointer arguments of a call, as C source: the
// history form (a declaration and its value list) and the trace form
// (statements that fill a global of the trace header, or a buffer declared
// in a block of its own), written into the call output fields of the
// control block for the writers in output.cc.
//
// Everything here runs inside the application's GL call: no allocation,
// and every write is bounded by its area.
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ogld_lib.h"

namespace {

// Arrays of this many elements or more get a buffer of their own in the
// trace; smaller ones fill the header's globals of BUF_SIZE elements.
constexpr int OGLD_LARGE_COUNT = 256;
constexpr int OGLD_GLOBAL_SIZE = 256;
// A list stops once it has passed this many characters from its start (when
// only the text buffer shows it) or is this close to the end of its area.
constexpr size_t OGLD_LIST_LIMIT = 80;
// Room kept at the end of an area for the overflow comment.
constexpr size_t OGLD_COMMENT_ROOM = 48;
// Buffers of the trace of this many bytes or more are static, not on the
// replay's stack.
constexpr uint64_t OGLD_STACK_DATA = 1 << 20;
// The most elements of one array the trace holds; the rest of an array
// larger than that is cut with a message.
constexpr int OGLD_TRACE_DATA_LIMIT = 1 << 26;
// The rest of an array goes into lines of about this length.
constexpr size_t OGLD_REST_LINE = 75;
// Bytes per row of the hexadecimal texture form.
constexpr int OGLD_HEX_ROW = 30;

constexpr char OGLD_UNKNOWN_TYPE[] = "Unknown type enum";

// How an element is read and printed.
enum class Kind { Boolean, UByte, Byte, UShort, Short, UInt, Int, Float, Double, Unknown };

// What each element type is declared as and which header global its small
// trace form fills.
struct TypeRule {
    GLenum type;
    Kind kind;
    int multiply;             // elements per item (GL_2_BYTES and the like)
    const char *declared;     // C type of the declarations
    const char *global;       // global of the small trace form
    const char *emptyGlobal;  // global passed for a returned buffer
};

constexpr TypeRule OGLDtypeRules[] = {
    {OGLD_TYPE_BOOLEAN, Kind::Boolean, 1, "unsigned char", "BOOL_buf", "BOOL_buf"},
    {GL_UNSIGNED_BYTE, Kind::UByte, 1, "GLubyte", "UBYTE_buf", "UBYTE_buf"},
    {GL_BITMAP, Kind::UByte, 1, "GLubyte", "UBYTE_buf", "UBYTE_buf"},
    {GL_UNSIGNED_BYTE_3_3_2_EXT, Kind::UByte, 1, "GLubyte", "UBYTE_buf", "UBYTE_buf"},
    {GL_BYTE, Kind::Byte, 1, "GLbyte", "BYTE_buf", "BYTE_buf"},
    {GL_2_BYTES, Kind::Byte, 2, "GLbyte", "UBYTE_buf", "BYTE_buf"},
    {GL_3_BYTES, Kind::Byte, 3, "GLbyte", "UBYTE_buf", "BYTE_buf"},
    {GL_4_BYTES, Kind::Byte, 4, "GLbyte", "UBYTE_buf", "BYTE_buf"},
    {GL_UNSIGNED_SHORT, Kind::UShort, 1, "GLushort", "USHORT_buf", "USHORT_buf"},
    {GL_UNSIGNED_SHORT_4_4_4_4_EXT, Kind::UShort, 1, "GLushort", "USHORT_buf", "USHORT_buf"},
    {GL_UNSIGNED_SHORT_5_5_5_1_EXT, Kind::UShort, 1, "GLushort", "USHORT_buf", "USHORT_buf"},
    {GL_SHORT, Kind::Short, 1, "GLushort", "SHORT_buf", "SHORT_buf"},
    {GL_UNSIGNED_INT, Kind::UInt, 1, "GLuint", "UINT_buf", "UINT_buf"},
    {GL_UNSIGNED_INT_8_8_8_8_EXT, Kind::UInt, 1, "GLuint", "UINT_buf", "UINT_buf"},
    {GL_UNSIGNED_INT_10_10_10_2_EXT, Kind::UInt, 1, "GLuint", "UINT_buf", "UINT_buf"},
    {GL_INT, Kind::Int, 1, "GLint", "INT_buf", "INT_buf"},
    {GL_FLOAT, Kind::Float, 1, "GLfloat", "FLOAT_buf", "FLOAT_buf"},
    {GL_DOUBLE, Kind::Double, 1, "double", "DOUBLE_buf", "DOUBLE_buf"},
};

// Enumerant arrays come only as integers, floats or doubles.
constexpr TypeRule OGLDenumRules[] = {
    {GL_INT, Kind::Int, 1, "GLint", "INT_buf", "INT_buf"},
    {GL_FLOAT, Kind::Float, 1, "GLfloat", "FLOAT_buf", "FLOAT_buf"},
    {GL_DOUBLE, Kind::Double, 1, "double", "DOUBLE_buf", "DOUBLE_buf"},
};

constexpr TypeRule OGLDunknownRule = {0, Kind::Unknown, 1, "void", "NULL", "NULL"};

// The rule of a data type, or the unknown rule.
template <size_t N>
const TypeRule &FindRule(const TypeRule (&rules)[N], GLenum type)
{
    for (const TypeRule &r : rules) {
        if (r.type == type)
            return r;
    }
    return OGLDunknownRule;
}

// Bytes of one element as it lies in the application's memory.
size_t ElementBytes(Kind kind)
{
    switch (kind) {
    case Kind::Boolean:
    case Kind::UByte:
    case Kind::Byte:
        return 1;
    case Kind::UShort:
    case Kind::Short:
        return 2;
    case Kind::UInt:
    case Kind::Int:
    case Kind::Float:
        return 4;
    case Kind::Double:
        return 8;
    case Kind::Unknown:
        break;
    }
    return 0;
}

// What an element of an array is and, for enumerant arrays, the table its
// values are named from.
struct Elements {
    const TypeRule *rule;
    const unsigned char *data;
    const OgldEnum *names;   // null: data, not enumerants
};

// One element read from memory without alignment assumptions.
template <typename T>
T Read(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Decimal digits of v at out (room for 20), answering their number.
size_t Decimal(char *out, uint64_t v)
{
    char digits[24];
    size_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (size_t i = 0; i < n; ++i)
        out[i] = digits[n - 1 - i];
    return n;
}

// "0x%02X" of v, hand-made: element text is on the path of every call.
size_t Hex(char *out, uint32_t v)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    size_t width = 2;
    while (width < 8 && (v >> (4 * width)) != 0)
        ++width;
    out[0] = '0';
    out[1] = 'x';
    for (size_t i = 0; i < width; ++i)
        out[2 + i] = digits[(v >> (4 * (width - 1 - i))) & 0xF];
    return 2 + width;
}

// A floating-point value as C source: "%#gf" (float) or "%#g" (double).
// Infinities and NaNs, which printf would write as words no compiler takes,
// become constant expressions of the same value.
size_t Floating(char *out, size_t size, double v, bool isFloat)
{
    const char *f = isFloat ? "f" : "";
    int n;
    if (std::isnan(v))
        n = std::snprintf(out, size, "(0.0%s/0.0%s)", f, f);
    else if (std::isinf(v))
        n = std::snprintf(out, size, "(%s1.0%s/0.0%s)", v < 0 ? "-" : "", f, f);
    else
        n = std::snprintf(out, size, isFloat ? "%#gf" : "%#g", v);
    if (n < 0)
        return 0;
    return std::min(static_cast<size_t>(n), size - 1);
}

}  // namespace

// A floating-point value as C source that reads back to the same bits:
// "%.9g" and the "f" suffix for floats, "%.17g" for doubles, with a decimal
// point added where printf wrote a plain integer ("1f" is not a literal).
size_t ogldExactNumber(char *out, size_t size, double v, bool isFloat)
{
    if (size == 0)
        return 0;
    const char *f = isFloat ? "f" : "";
    int n;
    if (std::isnan(v) || std::isinf(v))
        return Floating(out, size, v, isFloat);
    char digits[48];
    std::snprintf(digits, sizeof digits, isFloat ? "%.9g" : "%.17g", v);
    bool point = std::strpbrk(digits, ".eEn") != nullptr;
    n = std::snprintf(out, size, "%s%s%s", digits, point ? "" : ".0", f);
    if (n < 0)
        return 0;
    return std::min(static_cast<size_t>(n), size - 1);
}

namespace {

// The value of an enumerant element, as ogldEnumName expects it.
unsigned int EnumValue(Kind kind, const unsigned char *p)
{
    switch (kind) {
    case Kind::Int:
        return ogldValueToEnum(Read<GLint>(p));
    case Kind::Float:
        return ogldValueToEnum(static_cast<double>(Read<GLfloat>(p)));
    case Kind::Double:
        return ogldValueToEnum(Read<GLdouble>(p));
    default:
        return 0;
    }
}

// The text of the element at p into out (at least 96 bytes), without any
// separator; answers its length.
size_t ElementText(char *out, size_t size, const Elements &e, const unsigned char *p, bool exact = false)
{
    const Kind kind = e.rule->kind;
    if (kind == Kind::Unknown) {
        out[0] = '0';
        return 1;
    }
    const char *name = nullptr;
    if (e.names)
        name = ogldEnumName(EnumValue(kind, p), e.names);
    else if (kind == Kind::Boolean)
        name = ogldEnumName(*p, OGLDbooleanList);
    if (name) {
        size_t n = strnlen(name, size - 1);
        std::memcpy(out, name, n);
        return n;
    }
    switch (kind) {
    case Kind::UByte:
        return Hex(out, *p);
    case Kind::Byte:
        // Widened with its sign: -128 prints as 0xFFFFFF80.
        return Hex(out, static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p))));
    case Kind::UShort:
        return Decimal(out, Read<GLushort>(p));
    case Kind::UInt:
        return Decimal(out, Read<GLuint>(p));
    case Kind::Short:
    case Kind::Int: {
        int64_t v = kind == Kind::Short ? Read<GLshort>(p) : Read<GLint>(p);
        if (v >= 0)
            return Decimal(out, static_cast<uint64_t>(v));
        out[0] = '-';
        return 1 + Decimal(out + 1, static_cast<uint64_t>(-v));
    }
    case Kind::Float:
        if (exact)
            return ogldExactNumber(out, size, Read<GLfloat>(p), true);
        return Floating(out, size, Read<GLfloat>(p), true);
    case Kind::Double:
        if (exact)
            return ogldExactNumber(out, size, Read<GLdouble>(p), false);
        return Floating(out, size, Read<GLdouble>(p), false);
    default:
        break;
    }
    out[0] = '0';
    return 1;
}

// A fixed area being filled: never written past its end, always terminated.
struct Area {
    char *start;
    char *pos;
    char *end;   // the last byte, kept for the terminating NUL

    Area(char *area, size_t size) : start(area), pos(area), end(area + (size ? size - 1 : 0)) { *pos = '\0'; }
    size_t Room() const { return static_cast<size_t>(end - pos); }
    size_t Used() const { return static_cast<size_t>(pos - start); }
    void Put(const char *text, size_t n)
    {
        n = std::min(n, Room());
        std::memcpy(pos, text, n);
        pos += n;
        *pos = '\0';
    }
    void Put(const char *text) { Put(text, std::strlen(text)); }
    void Format(const char *format, ...) __attribute__((format(printf, 2, 3)))
    {
        va_list args;
        va_start(args, format);
        int n = std::vsnprintf(pos, Room() + 1, format, args);
        va_end(args);
        if (n > 0)
            pos += std::min(static_cast<size_t>(n), Room());
        *pos = '\0';
    }
    // Take back the last n characters (a separator).
    void Unput(size_t n)
    {
        pos -= std::min(n, Used());
        *pos = '\0';
    }
};

// Whether the data is only shown in the text buffer: display lists are not
// saved (word 17 is 1), and neither the history nor the trace is written.
bool OnlyShown(const OgldContext *c)
{
    return c->toggles[OGLD_TOG_NO_OUTPUT] == 1 && c->toggles[OGLD_TOG_HISTORY] == 0 &&
           c->toggles[OGLD_TOG_TRACE] == 0;
}

// Where a list is cut: 80 characters after its start when it is only shown
// (the text buffer shows 25 elements at most), else 80 before the end.
const char *ListLimit(const OgldContext *c, const Area &a)
{
    size_t size = static_cast<size_t>(a.end - a.start);
    if (OnlyShown(c))
        return a.start + std::min(OGLD_LIST_LIMIT, size);
    return a.start + (size > OGLD_LIST_LIMIT ? size - OGLD_LIST_LIMIT : 0);
}

// Record the call's error for the gate.
void UnknownType(OgldContext *c)
{
    c->callFlags |= OGLD_FLAG_ERROR;
    ogldFormat(c->errorText, sizeof c->errorText, "%s", OGLD_UNKNOWN_TYPE);
}

// A new buffer name: "buf" in the un-numbered format, else "buf%llu" with
// the block's counter, which moves on.
void MakeName(OgldContext *c, char *name)
{
    if (!c || c->traceFormat == 1) {
        ogldFormat(name, OGLD_BUF_NAME, "buf");
        return;
    }
    ogldFormat(name, OGLD_BUF_NAME, "buf%llu", static_cast<unsigned long long>(c->bufferNumber));
    c->bufferNumber++;
}

// The address of element i: packed, or in groups of components with the
// next group stride bytes after the start of the previous one.
struct Layout {
    size_t bytes;       // of one element
    int components;     // per group
    size_t stride;      // bytes from group to group
};

// One element after the other.
Layout Packed(const TypeRule &rule)
{
    size_t bytes = ElementBytes(rule.kind);
    return {bytes, 1, bytes};
}

// Where element i lies.
const unsigned char *ElementAt(const Elements &e, const Layout &l, int i)
{
    size_t group = static_cast<size_t>(i) / static_cast<size_t>(l.components);
    size_t within = static_cast<size_t>(i) % static_cast<size_t>(l.components);
    return e.data + group * l.stride + within * l.bytes;
}

// The history form: the declaration "type name[count]" and the value list
// "v, v, ..." in list; a list that passes its limit ends in an overflow
// comment.
void DataBuffer(OgldContext *c, int count, const Elements &e, const Layout &l, char *decl, char *list,
                size_t size, char *name)
{
    const TypeRule &rule = *e.rule;
    if (rule.kind == Kind::Unknown) {
        ogldFormat(name, OGLD_BUF_NAME, "NULL");
        UnknownType(c);
    } else {
        MakeName(c, name);
    }
    ogldFormat(decl, sizeof c->declText[0], "%s %s[%d]", rule.declared, name, count);
    Area a(list, size);
    const char *limit = ListLimit(c, a);
    char text[128];
    for (int i = 0; i < count; ++i) {
        size_t n = ElementText(text, sizeof text - 2, e, ElementAt(e, l, i));
        text[n++] = ',';
        text[n++] = ' ';
        int left = count - i;
        if (n + OGLD_COMMENT_ROOM > a.Room()) {
            a.Unput(2);
            a.Format(" /* OVERFLOW (%d elements left) */  ", left);
            return;
        }
        a.Put(text, n);
        if (a.pos > limit && left > 1) {
            a.Unput(2);
            a.Format(" /* OVERFLOW (%d elements left) */  ", left - 1);
            return;
        }
    }
    a.Unput(2);
}

// Whether a trace is being written, so that the trace form is used.
bool Tracing(const OgldContext *c)
{
    return c->toggles[OGLD_TOG_TRACE] == 1;
}

// What a trace area could not hold.  The trace never loses data: the
// elements still to write are written by ogldTraceDataRest straight from the
// application's memory when the call's trace lines are written, still
// inside the call, so the data is what the call read.
struct TraceRest {
    bool active;
    bool small;                       // "GLOBAL[i] = v;" lines, else "*ptr++ = v;"
    Elements e;
    Layout l;
    int next;                         // the first element not yet written
    int count;
    int first;                        // index of element 0 in the global
    char target[OGLD_BUF_NAME + 8];   // the global or the fill pointer
};
// One per trace area: 0 auxLarge, 1 auxSmall.
TraceRest OGLDtraceRest[2];
static_assert(sizeof OGLDtraceRest <= OGLD_TRACE_REST_ROOM);

TraceRest &RestOf(OgldContext *c, const char *area)
{
    TraceRest &r = OGLDtraceRest[area == c->auxSmall ? 1 : 0];
    r.active = false;
    return r;
}

// Keep the elements from next on for the trace writer.
void KeepRest(TraceRest &r, bool small, const Elements &e, const Layout &l, int next, int count, int first,
              const char *target)
{
    r.active = true;
    r.small = small;
    r.e = e;
    r.l = l;
    r.next = next;
    r.count = count;
    r.first = first;
    ogldFormat(r.target, sizeof r.target, "%s", target);
}

// The small trace form: "GLOBAL[i] = v;" lines that fill the header's
// global from index first on; the trace passes the global (or the address
// of its element first).
void SmallAuxDataBuffer(OgldContext *c, int count, const Elements &e, const Layout &l, char *area, size_t size,
                        char *name, int first)
{
    const TypeRule &rule = *e.rule;
    Area a(area, size);
    TraceRest &rest = RestOf(c, area);
    if (rule.kind == Kind::Unknown) {
        UnknownType(c);
        ogldFormat(name, OGLD_BUF_NAME, "NULL");
        a.Format("/* %s */\n", OGLD_UNKNOWN_TYPE);
        return;
    }
    if (first > 0)
        ogldFormat(name, OGLD_BUF_NAME, "&%s[%d]", rule.global, first);
    else
        ogldFormat(name, OGLD_BUF_NAME, "%s", rule.global);
    char text[192];
    for (int i = 0; i < count; ++i) {
        int n = std::snprintf(text, sizeof text, "%s[%d] = ", rule.global, first + i);
        size_t used = static_cast<size_t>(std::max(n, 0));
        used += ElementText(text + used, sizeof text - used - 2, e, ElementAt(e, l, i), true);
        text[used++] = ';';
        text[used++] = '\n';
        if (used + OGLD_COMMENT_ROOM > a.Room()) {
            if (Tracing(c)) {
                KeepRest(rest, true, e, l, i, count, first, rule.global);
                return;
            }
            a.Format("/* OVERFLOW (%d elements left) */\n", count - i);
            return;
        }
        a.Put(text, used);
    }
}

// Whether texture bytes go into the trace as hexadecimal strings.
bool HexTextures()
{
    return std::getenv("KORU_Vorkel_TEXTURE_FIX_1") != nullptr;
}

// The loop that turns the hexadecimal rows back into bytes when the trace
// runs, into out; answers its length.
size_t HexDecoder(char *out, size_t size, const char *name, const char *rows, int count)
{
    Area a(out, size);
    a.Put("\n    {  int i, j, k=0;\n");
    a.Put("       char a[2];\n");
    a.Format("       p = (char **) %s;\n", rows);
    a.Format("       for( i=0; i < %d/%d + 1; i++, p++ ) {\n", count, OGLD_HEX_ROW);
    a.Format("         if( *p == NULL ) { fprintf( stderr, \"Texture Data Array OVERFLOW at %s[%d] !\\n\"); "
             "break; }\n",
             name, count);
    a.Format("         for( j = 0; j < %d && k < %d; j=j+2 ) {\n", 2 * OGLD_HEX_ROW, count);
    a.Put("           a[0] = (*(*p+j) > 0x40) ? *(*p+j)-0x3F+0x08 : *(*p+j)-0x30;\n");
    a.Put("       a[1] = (*(*p+j+1) > 0x40) ? *(*p+j+1)-0x3F+0x08 : *(*p+j+1)-0x30;\n");
    a.Format("           %s[k++] = (GLubyte) ((a[0]<<4)&0xF0) | (a[1]&0x0F); \n", name);
    a.Put("         }\n");
    a.Put("       }\n");
    a.Put("    }\n ");
    return a.Used();
}

// The large trace form of unsigned bytes as rows of hexadecimal digits with
// their decoder.  Answers false, writing nothing, when the area cannot hold
// the decoder; the caller then writes the ordinary form.
bool HexBuffer(OgldContext *c, int count, const unsigned char *bytes, char *decl, char *area, size_t size,
               char *name)
{
    char decoder[1024];
    char rowsName[OGLD_BUF_NAME + 8];
    // The name is drawn only once the form is certain; measure with a
    // stand-in of the same length.
    char probe[OGLD_BUF_NAME];
    ogldFormat(probe, sizeof probe, "buf%llu", static_cast<unsigned long long>(c->bufferNumber));
    ogldFormat(rowsName, sizeof rowsName, "%sp", probe);
    // The decoder, the overflow comment and the stop mark must always fit.
    size_t reserve = HexDecoder(decoder, sizeof decoder, probe, rowsName, count) + OGLD_COMMENT_ROOM + 16;
    size_t row = 16 + 2 * OGLD_HEX_ROW;
    if (size < reserve + row + OGLD_LIST_LIMIT)
        return false;
    // A trace holds all rows: what does not fit takes the ordinary form,
    // whose rest can follow the area.
    const uint64_t allRows = static_cast<uint64_t>(count / OGLD_HEX_ROW + 1) * row;
    if (Tracing(c) && allRows + reserve + OGLD_LIST_LIMIT > size)
        return false;

    MakeName(c, name);
    ogldFormat(rowsName, sizeof rowsName, "%sp", name);
    const int rows = count / OGLD_HEX_ROW + 1;
    ogldFormat(decl, sizeof c->declText[0], "GLubyte %s[%d], *%s[%d]; char **p = (char **) %s;", name, count,
               rowsName, rows, rowsName);
    Area a(area, size);
    const char *limit = ListLimit(c, a);
    static constexpr char digits[] = "0123456789ABCDEF";
    char text[128];
    for (int r = 0; r < rows; ++r) {
        size_t n = 0;
        std::memcpy(text, "*(p++) = \"", 10);
        n = 10;
        int from = r * OGLD_HEX_ROW;
        int to = std::min(count, from + OGLD_HEX_ROW);
        for (int i = from; i < to; ++i) {
            text[n++] = digits[bytes[i] >> 4];
            text[n++] = digits[bytes[i] & 0xF];
        }
        const char *tail = (r % 2 == 0) ? "\"; \n    " : "\"; ";
        size_t tn = std::strlen(tail);
        std::memcpy(text + n, tail, tn);
        n += tn;
        if (n + reserve > a.Room()) {
            // The rows left are marked, so that the decoder stops there.
            a.Format("/* OVERFLOW (%d elements left) */ *p = NULL; ", count - from);
            break;
        }
        a.Put(text, n);
        if (a.pos > limit && r + 1 < rows) {
            a.Format("/* OVERFLOW (%d elements left) */ *p = NULL; ", count - to);
            break;
        }
    }
    HexDecoder(decoder, sizeof decoder, name, rowsName, count);
    a.Put(decoder);
    a.Unput(1);
    return true;
}

// The large trace form: "type name[count], *namePtr = name;" and
// "*namePtr++ = v;" statements.  avoid, when not null, is a name already
// declared in the same block, which this buffer must not take.
void BigAuxDataBuffer(OgldContext *c, int count, const Elements &e, const Layout &l, char *decl, char *area,
                      size_t size, char *name, const char *avoid, bool hexAllowed, bool lasting)
{
    const TypeRule &rule = *e.rule;
    Area a(area, size);
    TraceRest &rest = RestOf(c, area);
    if (rule.kind == Kind::Unknown) {
        // Nothing that would not compile: the call gets NULL.
        UnknownType(c);
        ogldFormat(name, OGLD_BUF_NAME, "NULL");
        ogldFormat(decl, sizeof c->declText[0], "/* %s */", OGLD_UNKNOWN_TYPE);
        return;
    }
    if (hexAllowed && rule.kind == Kind::UByte && HexTextures() && HexBuffer(c, count, e.data, decl, area, size, name))
        return;
    MakeName(c, name);
    if (avoid && std::strcmp(name, avoid) == 0) {
        size_t n = std::strlen(name);
        ogldFormat(name + n, OGLD_BUF_NAME - n, "2");
    }
    char pointer[OGLD_BUF_NAME + 8];
    ogldFormat(pointer, sizeof pointer, "%sPtr", name);
    // A buffer that must outlive its block (a vertex array, which the
    // drawing call after the block reads) or that is too big for the stack
    // of the replay is static.
    const bool big = static_cast<uint64_t>(count) * ElementBytes(rule.kind) >= OGLD_STACK_DATA;
    ogldFormat(decl, sizeof c->declText[0], "%s%s %s[%d], *%s = %s;", lasting || big ? "static " : "",
               rule.declared, name, count, pointer, name);
    const char *limit = ListLimit(c, a);
    char text[192];
    int head = std::snprintf(text, sizeof text, "*%s++ = ", pointer);
    size_t prefix = static_cast<size_t>(std::clamp(head, 0, static_cast<int>(sizeof text / 2)));
    for (int i = 0; i < count; ++i) {
        size_t n = prefix;
        n += ElementText(text + n, sizeof text - n - 2, e, ElementAt(e, l, i), true);
        text[n++] = ';';
        text[n++] = ' ';
        int left = count - i;
        if (n + OGLD_COMMENT_ROOM > a.Room()) {
            if (Tracing(c)) {
                KeepRest(rest, false, e, l, i, count, 0, pointer);
                break;
            }
            a.Format("/* OVERFLOW (%d elements left) */ ", left);
            break;
        }
        a.Put(text, n);
        if (a.pos > limit && left > 1) {
            if (Tracing(c)) {
                KeepRest(rest, false, e, l, i + 1, count, 0, pointer);
                break;
            }
            a.Format("/* OVERFLOW (%d elements left) */ ", left - 1);
            break;
        }
    }
    a.Unput(1);
}

// The declaration of a buffer a call returns data into: "type name[count];".
void EmptyBuffer(OgldContext *c, int count, const TypeRule &rule, char *decl, char *name)
{
    if (rule.kind == Kind::Unknown) {
        UnknownType(c);
        ogldFormat(name, OGLD_BUF_NAME, "NULL");
    } else {
        MakeName(c, name);
    }
    ogldFormat(decl, sizeof c->declText[0], "%s %s[%d];\n", rule.declared, name, count);
}

// The global the trace passes for a returned buffer of the type.
void AuxEmptyBuffer(const TypeRule &rule, char *auxName)
{
    ogldFormat(auxName, OGLD_BUF_NAME, "%s", rule.emptyGlobal);
}

// The two slots of each piece, the first and the second.
struct HistorySlot {
    char *decl;
    char *list;
    size_t size;
    unsigned int declFlag;
    unsigned int listFlag;
};

struct TraceSlot {
    char *decl;
    char *area;
    size_t size;
    unsigned int declFlag;
    unsigned int areaFlag;
};

// The history slot 0 (declText[0], dataLarge) or 1 (declText[1], dataSmall).
HistorySlot History(OgldContext *c, int slot)
{
    if (slot == 0)
        return {c->declText[0], c->dataLarge, sizeof c->dataLarge, OGLD_FLAG_DECL0, OGLD_FLAG_DATA_LARGE};
    return {c->declText[1], c->dataSmall, sizeof c->dataSmall, OGLD_FLAG_DECL1, OGLD_FLAG_DATA_SMALL};
}

// The trace slot 0 (declText[2], auxLarge) or 1 (declText[3], auxSmall).
TraceSlot Trace(OgldContext *c, int slot)
{
    if (slot == 0) {
        size_t size = static_cast<size_t>(std::max(c->bufferSize, 1));
        return {c->declText[2], c->auxLarge, size, OGLD_FLAG_DECL2, OGLD_FLAG_AUX_LARGE};
    }
    return {c->declText[3], c->auxSmall, sizeof c->auxSmall, OGLD_FLAG_DECL3, OGLD_FLAG_AUX_SMALL};
}

// The first free slot of each piece (0 or 1), by the flags set so far:
// the history slot is taken by a declaration or a list.
int FreeHistory(const OgldContext *c)
{
    return (c->callFlags & (OGLD_FLAG_DECL0 | OGLD_FLAG_DATA_LARGE)) ? 1 : 0;
}

// The large trace form's slot is taken by a declaration or statements.
int FreeLargeTrace(const OgldContext *c)
{
    return (c->callFlags & (OGLD_FLAG_DECL2 | OGLD_FLAG_AUX_LARGE)) ? 1 : 0;
}

// The small trace form needs only auxLarge free.
int FreeSmallTrace(const OgldContext *c)
{
    return (c->callFlags & OGLD_FLAG_AUX_LARGE) ? 1 : 0;
}

// Elements of count items of the rule's type (GL_2_BYTES and the like hold
// several per item); -1 when the product does not fit an int.
int ElementCount(int count, const TypeRule &rule)
{
    int64_t n = static_cast<int64_t>(count) * rule.multiply;
    return n > INT_MAX ? -1 : static_cast<int>(n);
}

// How one input array is written into the trace.
enum class Form { BySize, Large };

// Where one input array goes: its slots (-1: the first free one), its form,
// the first index of the small form's global, and a large-form name the
// buffer must not take.
struct Placement {
    int historySlot;
    int traceSlot;
    Form form;
    int first;
    const char *avoid;
};

// A call GL refuses reads nothing: both forms say why its data is missing.
void RejectedNote(char *name, char *auxName)
{
    constexpr const char *note = " /* rejected by GL: no data read */";
    for (char *text : {name, auxName}) {
        const size_t used = std::strlen(text);
        ogldFormat(text + used, OGLD_BUF_NAME - used, "%s", note);
    }
}

// Write one input array (data not null) in both forms, or, when its size
// is unknown, declare a buffer of one element.
void DumpInput(OgldContext *c, int count, const TypeRule &rule, const void *data, const OgldEnum *names,
               const Placement &p, char *name, char *auxName)
{
    const int n = ElementCount(count, rule);
    if (n < 1) {
        int slot = p.historySlot >= 0 ? p.historySlot : FreeHistory(c);
        HistorySlot h = History(c, slot);
        EmptyBuffer(c, 1, rule, h.decl, name);
        AuxEmptyBuffer(rule, auxName);
        if (count == OGLD_COUNT_REJECTED)
            RejectedNote(name, auxName);
        c->callFlags |= h.declFlag | OGLD_FLAG_EMPTY_SMALL;
        return;
    }
    const Elements e = {&rule, static_cast<const unsigned char *>(data), names};
    const Layout l = Packed(rule);
    HistorySlot h = History(c, p.historySlot >= 0 ? p.historySlot : FreeHistory(c));
    DataBuffer(c, n, e, l, h.decl, h.list, h.size, name);
    c->callFlags |= h.declFlag | h.listFlag;
    if (p.form == Form::Large || n >= OGLD_LARGE_COUNT) {
        TraceSlot t = Trace(c, p.traceSlot >= 0 ? p.traceSlot : FreeLargeTrace(c));
        BigAuxDataBuffer(c, n, e, l, t.decl, t.area, t.size, auxName, p.avoid, names == nullptr, false);
        c->callFlags |= t.declFlag | t.areaFlag | OGLD_FLAG_LARGE_DATA;
    } else {
        TraceSlot t = Trace(c, p.traceSlot >= 0 ? p.traceSlot : FreeSmallTrace(c));
        SmallAuxDataBuffer(c, n, e, l, t.area, t.size, auxName, p.first);
        c->callFlags |= t.areaFlag | OGLD_FLAG_SMALL_DATA;
    }
}

// Both names of a missing array.
void NullNames(char *name, char *auxName)
{
    if (name)
        ogldFormat(name, OGLD_BUF_NAME, "NULL");
    if (auxName)
        ogldFormat(auxName, OGLD_BUF_NAME, "NULL");
}

// The rule of a vertex-array type: the n-byte list types are not one.
const TypeRule &ArrayRule(GLenum type)
{
    const TypeRule &rule = FindRule(OGLDtypeRules, type);
    return rule.multiply == 1 ? rule : OGLDunknownRule;
}

// A block-form trace of a vertex array or index list (no history form).
void DumpArray(OgldContext *c, int count, const TypeRule &rule, const Layout &l, bool hexAllowed, const void *data,
               char *unused, char *auxName)
{
    if (unused)
        ogldFormat(unused, OGLD_BUF_NAME, "NULL");
    if (!c || !data || count < 1) {
        NullNames(nullptr, auxName);
        return;
    }
    const Elements e = {&rule, static_cast<const unsigned char *>(data), nullptr};
    TraceSlot t = Trace(c, FreeLargeTrace(c));
    BigAuxDataBuffer(c, count, e, l, t.decl, t.area, t.size, auxName, nullptr, hexAllowed, true);
    c->callFlags |= t.declFlag | t.areaFlag | OGLD_FLAG_LARGE_DATA;
}

}  // namespace

void *ogldTraceRestWords(size_t *size)
{
    *size = sizeof OGLDtraceRest;
    return OGLDtraceRest;
}

// A new buffer name for the attached block.
void MakeBufName(char *name)
{
    MakeName(OGLDcontext, name);
}

// One input array of a call.
void ogldTraceDump1(int count, GLenum type, const void *data, OgldContext *rec, char *name, char *auxName)
{
    if (!data || !rec) {
        NullNames(name, auxName);
        return;
    }
    DumpInput(rec, count, FindRule(OGLDtypeRules, type), data, nullptr, {-1, -1, Form::BySize, 0, nullptr}, name,
              auxName);
}

// Two input arrays: the first into the first slots, the second into the
// second.  Two small arrays that would fill the same global share it, the
// second placed after the first; when either needs a block of its own, both
// are written into that one block, so that the trace names both.
void ogldTraceDump2(int count1, GLenum type1, const void *data1, int count2, GLenum type2, const void *data2,
                    OgldContext *rec, char *name1, char *name2, char *auxName1, char *auxName2)
{
    if (!rec) {
        NullNames(name1, auxName1);
        NullNames(name2, auxName2);
        return;
    }
    const TypeRule &rule1 = FindRule(OGLDtypeRules, type1);
    const TypeRule &rule2 = FindRule(OGLDtypeRules, type2);
    const int n1 = data1 ? ElementCount(count1, rule1) : 0;
    const int n2 = data2 ? ElementCount(count2, rule2) : 0;
    bool large = n1 >= OGLD_LARGE_COUNT || n2 >= OGLD_LARGE_COUNT;
    int first2 = 0;
    if (!large && n1 >= 1 && n2 >= 1 && rule1.kind != Kind::Unknown &&
        std::strcmp(rule1.global, rule2.global) == 0) {
        if (n1 + n2 <= OGLD_GLOBAL_SIZE)
            first2 = n1;
        else
            large = true;
    }
    const Form form = large ? Form::Large : Form::BySize;
    if (data1)
        DumpInput(rec, count1, rule1, data1, nullptr, {0, 0, form, 0, nullptr}, name1, auxName1);
    else
        NullNames(name1, auxName1);
    if (data2)
        DumpInput(rec, count2, rule2, data2, nullptr, {1, 1, form, first2, data1 ? auxName1 : nullptr}, name2,
                  auxName2);
    else
        NullNames(name2, auxName2);
}

// One input array whose values are enumerants, written by name.
void ogldTraceDumpEnum(int count, GLenum type, const OgldEnum *table, const void *data, OgldContext *rec,
                       char *name, char *auxName)
{
    if (!data || !rec) {
        NullNames(name, auxName);
        return;
    }
    DumpInput(rec, count, FindRule(OGLDenumRules, type), data, table ? table : OGLDglEnumList,
              {-1, -1, Form::BySize, 0, nullptr}, name, auxName);
}

// One buffer the call returns data into: declared in the history; in the
// trace a header global, or a buffer declared in the call's block.
void ogldTraceEmptyBuffer1(int count, GLenum type, OgldContext *rec, char *name, char *auxName)
{
    if (!rec) {
        NullNames(name, auxName);
        return;
    }
    count = std::max(count, 1);
    const TypeRule &rule = FindRule(OGLDtypeRules, type);
    const unsigned int flags = rec->callFlags;
    int slot;
    if (!(flags & (OGLD_FLAG_DECL0 | OGLD_FLAG_DATA_LARGE)))
        slot = 0;
    else if (!(flags & (OGLD_FLAG_DECL1 | OGLD_FLAG_DATA_SMALL)))
        slot = 1;
    else {
        NullNames(name, auxName);
        return;
    }
    HistorySlot h = History(rec, slot);
    EmptyBuffer(rec, count, rule, h.decl, name);
    rec->callFlags |= h.declFlag;
    const bool known = rule.kind != Kind::Unknown;
    if (flags & OGLD_FLAG_LARGE_DATA) {
        // The call also passes a large array, whose block this buffer joins.
        if (known && !(flags & OGLD_FLAG_DECL3)) {
            ogldFormat(rec->declText[3], sizeof rec->declText[3], "%s %s[%d];", rule.declared, name, count);
            rec->callFlags |= OGLD_FLAG_DECL3;
            ogldFormat(auxName, OGLD_BUF_NAME, "%s", name);
        } else {
            NullNames(nullptr, auxName);
        }
    } else if (flags & OGLD_FLAG_SMALL_DATA) {
        // The call also passes a small array: its statements precede the
        // call, which passes the global.
        AuxEmptyBuffer(rule, auxName);
    } else if (count >= OGLD_LARGE_COUNT && known) {
        ogldFormat(auxName, OGLD_BUF_NAME, "%s", name);
        rec->callFlags |= OGLD_FLAG_EMPTY_LARGE;
    } else {
        AuxEmptyBuffer(rule, auxName);
        rec->callFlags |= OGLD_FLAG_EMPTY_SMALL;
    }
}

// The trace block of a vertex array: count elements in groups of components,
// each group stride bytes after the previous (packed when stride is 0).
void ogldTraceDump3(int count, int stride, GLenum type, int components, const void *data, OgldContext *rec,
                    char *unused, char *auxName)
{
    const TypeRule &rule = ArrayRule(type);
    Layout l = Packed(rule);
    l.components = std::max(components, 1);
    l.stride = stride > 0 ? static_cast<size_t>(stride) : l.bytes * static_cast<size_t>(l.components);
    DumpArray(rec, count, rule, l, false, data, unused, auxName);
}

// The trace block of packed array data or a glDrawElements index list.
void ogldTraceDump4(int count, GLenum type, const void *data, OgldContext *rec, char *unused, char *auxName)
{
    const TypeRule &rule = ArrayRule(type);
    DumpArray(rec, count, rule, Packed(rule), true, data, unused, auxName);
}

// Write what the trace area could not hold of its array (area 0 auxLarge,
// 1 auxSmall), in the form of the area's statements, and forget it.  An
// array of more than OGLD_TRACE_DATA_LIMIT elements is cut there, with a
// comment in the trace and a message.
void ogldTraceDataRest(FILE *f, int area)
{
    if (area < 0 || area > 1 || !f)
        return;
    TraceRest &r = OGLDtraceRest[area];
    if (!r.active)
        return;
    r.active = false;
    // Only the rest of this call's own array: its area is in use.
    const unsigned int flag = area == 0 ? OGLD_FLAG_AUX_LARGE : OGLD_FLAG_AUX_SMALL;
    if (!OGLDcontext || !(OGLDcontext->callFlags & flag))
        return;
    const int end = std::min(r.count, OGLD_TRACE_DATA_LIMIT);
    char line[256];
    size_t used = 0;
    for (int i = r.next; i < end; ++i) {
        const unsigned char *p = ElementAt(r.e, r.l, i);
        char value[128];
        size_t n = ElementText(value, sizeof value, r.e, p, true);
        value[n] = '\0';
        if (r.small) {
            std::fprintf(f, "%s[%d] = %s;\n", r.target, r.first + i, value);
            continue;
        }
        int w = std::snprintf(line + used, sizeof line - used, "%s*%s++ = %s;", used ? " " : "    ", r.target,
                              value);
        used += static_cast<size_t>(std::clamp(w, 0, static_cast<int>(sizeof line - used - 1)));
        if (used >= OGLD_REST_LINE) {
            std::fprintf(f, "%s\n", line);
            used = 0;
        }
    }
    if (used)
        std::fprintf(f, "%s\n", line);
    if (end < r.count) {
        std::fprintf(f, "    /* OVERFLOW (%d elements left) */\n", r.count - end);
        std::fprintf(stderr, "KORU_Vorkel: the trace holds at most %d elements of an array: %d of %d are cut\n",
                     OGLD_TRACE_DATA_LIMIT, r.count - end, r.count);
    }
}
