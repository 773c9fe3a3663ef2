// The trace file writer: the head and tail of the trace program, copied
// from templates, and its header file of drawables, visual attribute lists,
// contexts and fonts, built from the registry.
#include <GL/glx.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ogld_registry.h"
#include "ogld_report.h"

namespace {

constexpr const char *CODE_DIR = "/usr/local/Vorkel/code/";
constexpr const char *HEADER_MARK = "<<Insert Application Header Here>>";

struct NameValue {
    int value;
    const char *name;
};
constexpr NameValue VISUAL_TYPES[] = {
    {0x8002, "GLX_TRUE_COLOR_EXT"},   {0x8003, "GLX_DIRECT_COLOR_EXT"}, {0x8004, "GLX_PSEUDO_COLOR_EXT"},
    {0x8005, "GLX_STATIC_COLOR_EXT"}, {0x8006, "GLX_GRAY_SCALE_EXT"},   {0x8007, "GLX_STATIC_GRAY_EXT"},
};

// An output stream by name: appended to and closed, or the standard output,
// only flushed.
struct Out {
    FILE *file = nullptr;
    bool standard = false;
    Out(const char *name, const char *mode)
    {
        standard = std::strcmp(name, "stdout") == 0;
        file = standard ? stdout : std::fopen(name, mode);
        if (!file)
            std::fprintf(stderr, "KORU_Vorkel: Unable to open file: %s\n", name);
    }
    ~Out() { Close(); }
    bool Close()
    {
        if (!file)
            return true;
        bool ok = standard ? std::fflush(file) == 0 : std::fclose(file) == 0;
        file = nullptr;
        return ok;
    }
};

struct InFile {
    FILE *file;
    explicit InFile(const std::string &name) : file(std::fopen(name.c_str(), "r")) {}
    ~InFile()
    {
        if (file)
            std::fclose(file);
    }
};

// Copy a template into out; a line holding the header mark becomes the
// include line of the header file.  Lines of any length are copied whole.
bool CopyTemplate(FILE *out, const char *variable, const char *file, const char *traceFile)
{
    std::string name = ogldTraceTemplate(variable, file);
    InFile in(name);
    if (!in.file) {
        std::fprintf(stderr, "KORU_Vorkel: Unable to open file: %s\n", name.c_str());
        return false;
    }
    std::string line;
    int ch;
    auto flush = [&]() {
        if (line.find(HEADER_MARK) != std::string::npos) {
            bool newline = !line.empty() && line.back() == '\n';
            std::fprintf(out, "#include \"%s.h\"  /* Trace File Header, Do not modify this line */%s", traceFile,
                         newline ? "\n" : "");
        } else {
            std::fputs(line.c_str(), out);
        }
        line.clear();
    };
    while ((ch = std::fgetc(in.file)) != EOF) {
        line.push_back(static_cast<char>(ch));
        if (ch == '\n')
            flush();
    }
    flush();
    return true;
}

// The newest attribute list for a visual, 0 when none.
int AttributeIndex(int64_t visualId)
{
    const auto &v = OGLDregistry.attributes;
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if (it->visualId == visualId)
            return it->index;
    return 0;
}

void AppendSized(std::string &text, const char *format, long value)
{
    char item[96];
    std::snprintf(item, sizeof item, format, value);
    text += item;
}

// The file name of the header: the trace's name with ".h".
std::string HeaderName(const char *traceFile)
{
    return std::string(traceFile) + ".h";
}

}  // namespace

std::string ogldTraceTemplate(const char *variable, const char *file)
{
    const char *over = std::getenv(variable);
    if (over && *over)
        return over;
    // A tree that is not installed is named by KORU_Vorkel_HOME, as for the
    // logos and the viewer.
    const char *home = std::getenv("KORU_Vorkel_HOME");
    if (home && *home)
        return std::string(home) + "/code/" + file;
    return std::string(CODE_DIR) + file;
}

bool ogldTraceWriteHead(const char *traceFile, uint64_t callCount)
{
    Out out(traceFile, "a");
    if (!out.file)
        return false;
    if (!CopyTemplate(out.file, "KORU_Vorkel_TRACE_HEADER", "VorkelMainHeader.c", traceFile))
        return false;
    std::fprintf(out.file, "\n/* START TRACE at call count: %s */\n\n", ogldNumber(callCount));
    return out.Close();
}

bool ogldTraceWriteTail(const char *traceFile, uint64_t callCount)
{
    Out out(traceFile, "a");
    if (!out.file)
        return false;
    std::fprintf(out.file, "\n/* END TRACE at call count: %s */\n\n", ogldNumber(callCount));
    if (!CopyTemplate(out.file, "KORU_Vorkel_TRACE_TRAILER", "VorkelMainTrailer.c", traceFile))
        return false;
    if (!out.Close()) {
        std::fprintf(stderr, "KORU_Vorkel: Unable to write into trace file.\nProbably out of disk space.\n"
                             "Trace is corrupted.\n");
        return false;
    }
    return true;
}

std::string ogldTraceVisualAttributes(const OgldCtxRecord &ctx)
{
    std::string text;
    int visualType = 0;
    if (OGLDinfoDisplay) {
        XVisualInfo want{};
        want.visualid = static_cast<VisualID>(ctx.word[22]);
        int n = 0;
        XVisualInfo *vi = XGetVisualInfo(OGLDinfoDisplay, VisualIDMask, &want, &n);
        if (vi && n == 1) {
            switch (vi->c_class) {
            case TrueColor: visualType = 0x8002; break;
            case DirectColor: visualType = 0x8003; break;
            case PseudoColor: visualType = 0x8004; break;
            case StaticColor: visualType = 0x8005; break;
            case GrayScale: visualType = 0x8006; break;
            case StaticGray: visualType = 0x8007; break;
            default: break;
            }
        }
        if (vi)
            XFree(vi);
    }
    for (const auto &t : VISUAL_TYPES)
        if (t.value == visualType)
            text += std::string("GLX_X_VISUAL_TYPE_EXT, ") + t.name + ", ";
    auto val = [&](int a) { return ogldInfoCtxAttrVal(a, ctx); };
    if (val(GLX_DOUBLEBUFFER))
        text += "GLX_DOUBLEBUFFER, ";
    if (val(GLX_RGBA)) {
        text += "GLX_RGBA, ";
        constexpr NameValue sizes[] = {
            {GLX_RED_SIZE, "GLX_RED_SIZE, %ld, "},
            {GLX_GREEN_SIZE, "GLX_GREEN_SIZE, %ld, "},
            {GLX_BLUE_SIZE, "GLX_BLUE_SIZE, %ld, "},
            {GLX_ALPHA_SIZE, "GLX_ALPHA_SIZE, %ld, "},
            {GLX_ACCUM_RED_SIZE, "GLX_ACCUM_RED_SIZE, %ld, "},
            {GLX_ACCUM_GREEN_SIZE, "GLX_ACCUM_GREEN_SIZE, %ld, "},
            {GLX_ACCUM_BLUE_SIZE, "GLX_ACCUM_BLUE_SIZE, %ld, "},
            {GLX_ACCUM_ALPHA_SIZE, "GLX_ACCUM_ALPHA_SIZE, %ld, "},
        };
        for (const auto &s : sizes)
            if (val(s.value) > 0)
                AppendSized(text, s.name, val(s.value));
    } else if (val(GLX_BUFFER_SIZE) > 0) {
        AppendSized(text, "GLX_BUFFER_SIZE, %ld, ", val(GLX_BUFFER_SIZE));
    }
    if (val(GLX_STENCIL_SIZE) > 0)
        AppendSized(text, "GLX_STENCIL_SIZE, %ld, ", val(GLX_STENCIL_SIZE));
    if (val(GLX_DEPTH_SIZE) > 0)
        AppendSized(text, "GLX_DEPTH_SIZE, %ld, ", val(GLX_DEPTH_SIZE));
    if (val(GLX_AUX_BUFFERS) > 0)
        AppendSized(text, "GLX_AUX_BUFFERS, %ld, ", val(GLX_AUX_BUFFERS));
    if (val(GLX_STEREO))
        text += "GLX_STEREO, ";
    if (val(GLX_LEVEL) != 0)
        AppendSized(text, "GLX_LEVEL, %ld, ", val(GLX_LEVEL));
    text += "None";
    return text;
}

bool ogldTraceWriteHeader(const char *traceFile)
{
    OgldRegistry &g = OGLDregistry;
    std::string name = HeaderName(traceFile);
    Out out(name.c_str(), "a");
    if (!out.file) {
        std::fprintf(stderr, "KORU_Vorkel: Unable to open trace header file: %s\n", name.c_str());
        return false;
    }
    FILE *f = out.file;
    for (const auto &ctx : g.contexts)
        if (!AttributeIndex(ctx.word[22]))
            g.attributes.push_back(
                {static_cast<int>(g.attributes.size()) + 1, ctx.word[22], ogldTraceVisualAttributes(ctx)});
    if (!CopyTemplate(f, "KORU_Vorkel_INCLUDE", "VorkelInclude.h", traceFile))
        return false;
    std::fputs("\n#ifdef __MAIN__\n\n/*-------------------------*/\n/*---  Attribute Lists  ---*/\n"
               "/*-------------------------*/\n", f);
    for (const auto &a : g.attributes)
        std::fprintf(f, "int list%d[] = {%s};\n", a.index, a.text.c_str());
    std::fputs("\n/*------------------------*/\n/*---  Drawable Table  ---*/\n/*------------------------*/\n"
               "DrawableRecord drw[] = {\n/*        key,          type, parentKey, attrib, map, absX, absY, "
               "relX, relY,width,   ht,dpth, XID,  map?, cmap */\n", f);
    bool ok = true;
    auto listName = [&](int64_t visualId) {
        int index = AttributeIndex(visualId);
        if (!index) {
            OGLD_REPORT("VisualID search failed");
            ok = false;
        }
        return "list" + std::to_string(index);
    };
    for (auto &w : g.windows) {
        if (w.word[37] != 0)
            continue;
        w.word[37] = 1;
        std::fprintf(f, "  { %#lx, %13s, %#9lx, %6s, %s, %4d, %4d, %4d, %4d, %4d, %4d, %2d, NULL, False, NULL },\n",
                     static_cast<unsigned long>(w.word[1]), "GL_WINDOW", 0UL, listName(w.word[22]).c_str(), "MAP",
                     static_cast<int>(w.word[40]), static_cast<int>(w.word[41]), static_cast<int>(w.word[38]),
                     static_cast<int>(w.word[39]), static_cast<int>(w.word[42]), static_cast<int>(w.word[43]),
                     static_cast<int>(w.word[31]));
    }
    for (const auto &p : g.pixmaps)
        std::fprintf(f, "  { %#lx, %13s, %#9lx, %6s, %s, %4d, %4d, %4d, %4d, %4d, %4d, %2d, NULL, False, NULL },\n",
                     static_cast<unsigned long>(p.word[1]), "PIXMAP", 0UL, listName(p.word[22]).c_str(), "MAP", 0, 0,
                     0, 0, static_cast<int>(p.word[27]), static_cast<int>(p.word[28]), static_cast<int>(p.word[29]));
    std::fputs("  { NULL }\n};\n\n", f);
    std::fputs("/*-----------------------*/\n/*---  Context Table  ---*/\n/*-----------------------*/\n"
               "ContextRecord ctx[] = {\n/*         key,  sharelist,  direct, attrib,  ctx */\n", f);
    for (const auto &c : g.contexts)
        std::fprintf(f, "  { %#lx, %#10lx, %7s, %6s, NULL },\n", static_cast<unsigned long>(c.word[0]),
                     static_cast<unsigned long>(c.word[25] == OGLD_NOT_ASKED ? 0 : c.word[25]), "True",
                     listName(c.word[22]).c_str());
    std::fputs("  { NULL }\n};\n\n", f);
    std::fputs("/*-----------------------*/\n/*---    Font List    ---*/\n/*-----------------------*/\n"
               "FontRecord font[] = {\n/*        key, font string */\n", f);
    for (const auto &fo : g.fonts) {
        if (fo.name == "DEFAULT_FONT") {
            std::fprintf(f, "  { %#lx, DEFAULT_FONT },\n", static_cast<unsigned long>(fo.id));
            continue;
        }
        std::string quoted;
        for (char ch : fo.name) {
            if (ch == '"' || ch == '\\')
                quoted.push_back('\\');
            if (static_cast<unsigned char>(ch) >= 0x20)
                quoted.push_back(ch);
        }
        std::fprintf(f, "  { %#lx, \"%s\" },\n", static_cast<unsigned long>(fo.id), quoted.c_str());
    }
    std::fputs("  { NULL }\n};\n\n", f);
    std::fputs("\n\n#else\n\n", f);
    for (const auto &a : g.attributes)
        std::fprintf(f, "extern int list%d[];\n", a.index);
    std::fputs("extern DrawableRecord drw[];\nextern ContextRecord  ctx[];\nextern FontRecord     font[];\n\n#endif\n", f);
    if (!out.Close()) {
        std::fprintf(stderr, "KORU_Vorkel: Unable to write into trace file header.\nProbably out of disk space.\n"
                             "Trace is corrupted.\n");
        return false;
    }
    return ok;
}
