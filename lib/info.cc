// Registering the application's contexts, GLX pixmaps, drawables, visuals
// and fonts with the user interface, through the resource record.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <iterator>

#include "ogld_lib.h"

const int OGLDglxAttr[17] = {
    GLX_USE_GL,         GLX_BUFFER_SIZE,      GLX_RED_SIZE,         GLX_GREEN_SIZE,      GLX_BLUE_SIZE,
    GLX_ALPHA_SIZE,     GLX_RGBA,             GLX_DOUBLEBUFFER,     GLX_STEREO,          GLX_DEPTH_SIZE,
    GLX_STENCIL_SIZE,   GLX_ACCUM_RED_SIZE,   GLX_ACCUM_GREEN_SIZE, GLX_ACCUM_BLUE_SIZE, GLX_ACCUM_ALPHA_SIZE,
    GLX_AUX_BUFFERS,    GLX_LEVEL,
};

namespace {

int OGLDxErrors = 0;

int CountXError(Display *, XErrorEvent *)
{
    ++OGLDxErrors;
    return 0;
}

// X queries of the application's resources may fail (a bad id): their
// errors are counted under a private handler instead of ending the program.
struct PrivateXErrors {
    Display *display;
    int (*previous)(Display *, XErrorEvent *);
    explicit PrivateXErrors(Display *d) : display(d)
    {
        XSync(display, False);
        OGLDxErrors = 0;
        previous = XSetErrorHandler(CountXError);
    }
    ~PrivateXErrors()
    {
        XSync(display, False);
        XSetErrorHandler(previous);
    }
    bool Failed()
    {
        XSync(display, False);
        return OGLDxErrors != 0;
    }
};

void SetDisplayName(ResourceRecord *record, Display *display)
{
    const char *name = display ? DisplayString(display) : "";
    std::snprintf(ogldResourceDisplayName(record), OGLD_RES_NAME_SIZE, "%s", name ? name : "");
}

int64_t Handle(const void *p)
{
    return static_cast<int64_t>(reinterpret_cast<uintptr_t>(p));
}

// Hand the record over and wait until the user interface has copied it.
void Register(int message)
{
    OgldContext *c = OGLDcontext;
    ogldCommSend(c->libChannel, static_cast<char>(message));
    ogldSemWait(OGLD_SEM_RESOURCE);
}

// The context's X identifier, where the GL library can tell it (Mesa gives
// direct contexts one too).  Looked up as the real entry points are, past
// the library's own dlsym, which found nothing for it here.
int64_t ContextId(Display *display, GLXContext context)
{
    using GetId = GLXContextID (*)(const GLXContext);
    static GetId getId = [] {
        void *entry = ogldRealSymbol("glXGetContextIDEXT");
        if (!entry)
            entry = ogldRealProc("glXGetContextIDEXT");
        return reinterpret_cast<GetId>(entry);
    }();
    if (!context || !getId)
        return 0;
    PrivateXErrors guard(display);
    int64_t id = static_cast<int64_t>(getId(context));
    return guard.Failed() ? 0 : id;
}

// One value of a configuration, as glXGetConfig gives it for a visual:
// GLX_USE_GL and GLX_RGBA are no configuration attributes, they are what
// its render type says.  0 on success.
int ConfigValue(Display *display, GLXFBConfig config, int attribute, int *value)
{
    auto real = OGLD_REAL(glXGetFBConfigAttrib);
    if (!display || !config || !real)
        return GLX_BAD_VISUAL;
    if (attribute == GLX_USE_GL) {
        *value = 1;
        return 0;
    }
    if (attribute == GLX_RGBA) {
        int renderType = 0;
        int result = real(display, config, GLX_RENDER_TYPE, &renderType);
        *value = (renderType & GLX_RGBA_BIT) ? 1 : 0;
        return result;
    }
    return real(display, config, attribute, value);
}

// The configuration's drawable types, sample buffers and samples (0 for
// what it cannot tell).
void ConfigWords(Display *display, GLXFBConfig config, int64_t *words)
{
    constexpr int attributes[] = {GLX_DRAWABLE_TYPE, GLX_SAMPLE_BUFFERS, GLX_SAMPLES};
    static_assert(std::size(attributes) + 1 == OGLD_RES_CONFIG_WORDS);
    for (size_t i = 0; i < std::size(attributes); ++i) {
        int value = 0;
        OgldReentrant reentrant;
        words[i] = ConfigValue(display, config, attributes[i], &value) == 0 ? value : 0;
    }
}

// The configuration block after the GLX pixmap layout: its kind, the four
// words and the 17 values.
void ConfigBlock(Display *display, GLXFBConfig config, int64_t kind, ResourceRecord *record)
{
    record->word[OGLD_RES_PIX_CONFIG] = kind;
    ConfigWords(display, config, &record->word[OGLD_RES_PIX_CONFIG + 1]);
    for (int i = 0; i < 17; ++i) {
        int value = 0;
        {
            OgldReentrant reentrant;
            if (ConfigValue(display, config, OGLDglxAttr[i], &value) != 0)
                value = 0;
        }
        record->word[OGLD_RES_PIX_VALUES + i] = value;
    }
}

}  // namespace

void ogldInfoMakeCurrent(Display *display, GLXDrawable drawable, GLXContext context, ResourceRecord *record)
{
    record->word[0] = Handle(context);
    record->word[1] = static_cast<int64_t>(drawable);
    SetDisplayName(record, display);
    Register(OGLD_MSG_MAKE_CURRENT);
}

void ogldInfoCreateGLXPixmap(GLXPixmap glxPixmap, Display *display, XVisualInfo *visual, Pixmap pixmap,
                             ResourceRecord *record, GLXFBConfig config)
{
    std::memset(record, 0, sizeof *record);
    SetDisplayName(record, display);
    record->word[1] = static_cast<int64_t>(glxPixmap);
    record->word[22] = visual ? static_cast<int64_t>(visual->visualid) : 0;
    record->word[23] = 0;
    record->word[30] = static_cast<int64_t>(pixmap);
    record->word[24] = -1;
    record->word[31] = 0;
    record->word[0] = 0;
    if (display && pixmap) {
        PrivateXErrors guard(display);
        Window root;
        int x, y;
        unsigned int width = 0, height = 0, border, depth = 0;
        if (XGetGeometry(display, pixmap, &root, &x, &y, &width, &height, &border, &depth) && !guard.Failed()) {
            record->word[27] = width;
            record->word[28] = height;
            record->word[29] = depth;
        }
    }
    if (config)
        ConfigBlock(display, config, OGLD_CONFIG_PIXMAP, record);
    Register(OGLD_MSG_PIXMAP);
}

// A GLX 1.3 pbuffer is shown and traced as a GLX pixmap of its size and
// depth with no X pixmap behind it; its configuration's values follow the
// pixmap layout, for the replay to make one like it.
void ogldInfoCreatePbuffer(GLXPbuffer pbuffer, Display *display, GLXFBConfig config, XVisualInfo *visual, int width,
                           int height, ResourceRecord *record)
{
    std::memset(record, 0, sizeof *record);
    SetDisplayName(record, display);
    record->word[1] = static_cast<int64_t>(pbuffer);
    record->word[22] = visual ? static_cast<int64_t>(visual->visualid) : 0;
    record->word[24] = -1;
    // The size the server gave (GLX_LARGEST_PBUFFER may give less than
    // the list asked for); the list's when it cannot be asked.
    auto query = OGLD_REAL(glXQueryDrawable);
    if (query && display && pbuffer) {
        unsigned int w = 0, h = 0;
        PrivateXErrors guard(display);
        {
            OgldReentrant reentrant;
            query(display, pbuffer, GLX_WIDTH, &w);
            query(display, pbuffer, GLX_HEIGHT, &h);
        }
        if (!guard.Failed() && w > 0 && h > 0) {
            width = static_cast<int>(w);
            height = static_cast<int>(h);
        }
    }
    record->word[27] = width;
    record->word[28] = height;
    record->word[29] = visual ? visual->depth : 0;
    ConfigBlock(display, config, OGLD_CONFIG_PBUFFER, record);
    Register(OGLD_MSG_PIXMAP);
}

// A configuration value that cannot be read is reported once and shown as
// 0; the application goes on (a failed query of ours must not end it).
namespace {
// The context layout; query reads one configuration value (0 on success).
template <typename Query>
void FillContext(Display *display, int64_t visualId, GLXContext shareList, GLXContext context,
                 ResourceRecord *record, Query query)
{
    ogldGLSDisableWrite();
    std::memset(record, 0, sizeof *record);
    record->word[0] = Handle(context);
    record->word[1] = ContextId(display, context);
    SetDisplayName(record, display);
    record->word[22] = visualId;
    record->word[23] = 0;
    record->word[24] = 65535;
    record->word[25] = Handle(shareList);
    {
        OgldReentrant guard;
        record->word[26] = (context && display) ? OGLD_REAL(glXIsDirect)(display, context) : 0;
    }
    record->word[28] = 0;
    record->word[27] = -1;
    static bool reported = false;
    for (int i = 0; i < 17; ++i) {
        int value = 0;
        int result;
        {
            OgldReentrant guard;
            result = query(OGLDglxAttr[i], &value);
        }
        if (result != 0) {
            value = 0;
            if (!reported) {
                ogldErrorReport(__FILE_NAME__, __LINE__, "glXGetConfig error");
                reported = true;
            }
        }
        record->word[29 + i] = value;
    }
    ogldGLSEnableWrite();
    Register(OGLD_MSG_CONTEXT);
}
}  // namespace

void ogldInfoCreateContext(Display *display, XVisualInfo *visual, GLXContext shareList, Bool direct,
                           GLXContext context, ResourceRecord *record)
{
    (void)direct;
    FillContext(display, visual ? static_cast<int64_t>(visual->visualid) : 0, shareList, context, record,
                [&](int attribute, int *value) {
                    return display && visual ? OGLD_REAL(glXGetConfig)(display, visual, attribute, value)
                                             : GLX_BAD_VISUAL;
                });
}

// A context of a configuration without a visual (pbuffers only): the same
// values from the configuration itself.
void ogldInfoCreateConfigContext(Display *display, GLXFBConfig config, GLXContext shareList, GLXContext context,
                                 ResourceRecord *record)
{
    FillContext(display, 0, shareList, context, record,
                [&](int attribute, int *value) { return ConfigValue(display, config, attribute, value); });
}

void ogldInfoDestroyContext(Display *display, GLXContext context, ResourceRecord *record)
{
    ogldValidForgetContext(context);
    record->word[0] = Handle(context);
    SetDisplayName(record, display);
    Register(OGLD_MSG_DESTROY_CONTEXT);
}

void ogldInfoDestroyGLXPixmap(Display *display, GLXPixmap glxPixmap, ResourceRecord *record)
{
    record->word[1] = static_cast<int64_t>(glxPixmap);
    SetDisplayName(record, display);
    Register(OGLD_MSG_DESTROY_PIXMAP);
}

void ogldInfoChooseVisual()
{
    Register(OGLD_MSG_VISUAL);
}

void ogldInfoUseXFont()
{
    Register(OGLD_MSG_FONT);
}

char *GetFontName(Display *display, Font font)
{
    if (!display)
        return nullptr;
    PrivateXErrors guard(display);
    XFontStruct *info = XQueryFont(display, font);
    if (!info || guard.Failed()) {
        if (info)
            XFreeFontInfo(nullptr, info, 1);
        return nullptr;
    }
    Atom fontAtom = XInternAtom(display, "FONT", False);
    char *name = nullptr;
    for (int i = 0; i < info->n_properties; ++i) {
        if (info->properties[i].name == fontAtom) {
            name = XGetAtomName(display, static_cast<Atom>(info->properties[i].card32));
            break;
        }
    }
    XFreeFontInfo(nullptr, info, 1);
    return name;
}
