// The library side of the GL state table: after each call the items of the
// control block's state records are queried from the application's current
// context, through the real entry points only, and the user interface
// redraws its state window while that window is shown.
//
// Not every item is asked after every call: only those the call can have
// changed (what the API table declares of it, OGLDstateReach), when the
// call follows the last one asked about on the same context.  The others
// hold what the context holds, the values before the call as after it, so
// every window, log and file reads what a query of all 376 would give.
#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gl_tables.h"
#include "ogld_lib.h"
#include "state_table.h"

__thread GLenum OGLDstateArg __attribute__((tls_model("initial-exec"))) = 0;

namespace {

// Room for the queries whose size the application decides (evaluator
// coefficients, pixel maps): they are read here and the item's values are
// copied out, so that a large map cannot run over the record.
constexpr int OGLD_SCRATCH_VALUES = 4096;
GLfloat OGLDscratch[OGLD_SCRATCH_VALUES];

// The record's value count, kept inside the value areas.
int Values(const OgldStateRecord *r)
{
    if (r->valueCount < 0)
        return 0;
    return r->valueCount > OGLD_STATE_VALUES ? OGLD_STATE_VALUES : r->valueCount;
}

// Copy the first values of the scratch area into the record.
void FromScratch(OgldStateRecord *r)
{
    std::memcpy(r->currentValues, OGLDscratch, sizeof(float) * static_cast<size_t>(Values(r)));
}

// Evaluator maps: the coefficients fill order (u times v) times the
// components; the order is asked first so that a map too large for the
// scratch area leaves the values as they were.
void GetMap(OgldStateRecord *r)
{
    GLenum target = static_cast<GLenum>(r->arg1);
    GLenum query = static_cast<GLenum>(r->arg2);
    if (query == GL_COEFF) {
        GLint order[2] = {1, 1};
        OGLD_REAL(glGetMapiv)(target, GL_ORDER, order);
        bool map2 = target >= GL_MAP2_COLOR_4 && target <= GL_MAP2_VERTEX_4;
        int64_t points = static_cast<int64_t>(order[0] > 0 ? order[0] : 1) *
                         (map2 ? (order[1] > 0 ? order[1] : 1) : 1);
        if (points * 4 > OGLD_SCRATCH_VALUES)
            return;
    }
    OGLD_REAL(glGetMapfv)(target, query, OGLDscratch);
    FromScratch(r);
}

// The size query of each pixel map.
GLenum PixelMapSize(GLenum map)
{
    return map >= GL_PIXEL_MAP_I_TO_I && map <= GL_PIXEL_MAP_A_TO_A
               ? static_cast<GLenum>(GL_PIXEL_MAP_I_TO_I_SIZE + (map - GL_PIXEL_MAP_I_TO_I))
               : 0;
}

// Pixel maps return their whole table, up to GL_MAX_PIXEL_MAP_TABLE values.
void GetPixelMap(OgldStateRecord *r)
{
    GLenum map = static_cast<GLenum>(r->arg1);
    GLenum sizeName = PixelMapSize(map);
    if (sizeName == 0)
        return;
    GLint size = 0;
    OGLD_REAL(glGetIntegerv)(sizeName, &size);
    if (size < 0 || size > OGLD_SCRATCH_VALUES)
        return;
    OGLD_REAL(glGetPixelMapfv)(map, OGLDscratch);
    FromScratch(r);
}

// The polygon stipple, read with the pack settings that would shift it
// set to 0 for the query and put back afterwards.
void GetStipple(OgldStateRecord *r)
{
    GLint skipRows = 0, skipPixels = 0, rowLength = 0;
    OGLD_REAL(glGetIntegerv)(GL_PACK_SKIP_ROWS, &skipRows);
    OGLD_REAL(glGetIntegerv)(GL_PACK_SKIP_PIXELS, &skipPixels);
    OGLD_REAL(glGetIntegerv)(GL_PACK_ROW_LENGTH, &rowLength);
    OGLD_REAL(glPixelStorei)(GL_PACK_SKIP_ROWS, 0);
    OGLD_REAL(glPixelStorei)(GL_PACK_SKIP_PIXELS, 0);
    OGLD_REAL(glPixelStorei)(GL_PACK_ROW_LENGTH, 0);
    GLubyte mask[128];
    std::memset(mask, 0, sizeof mask);
    OGLD_REAL(glGetPolygonStipple)(mask);
    OGLD_REAL(glPixelStorei)(GL_PACK_SKIP_ROWS, skipRows);
    OGLD_REAL(glPixelStorei)(GL_PACK_SKIP_PIXELS, skipPixels);
    OGLD_REAL(glPixelStorei)(GL_PACK_ROW_LENGTH, rowLength);
    int n = Values(r) < 128 ? Values(r) : 128;
    for (int i = 0; i < n; ++i)
        r->currentValues[i] = static_cast<float>(mask[i]);
}

// Whether the library may query: a context of the application is current
// on a drawable, and the block has state records to fill.  A core-profile
// context lacks most of the items: querying them would only leave errors
// for the application's own glGetError.
bool MayQuery()
{
    return OGLDcontext != nullptr && OGLDinitLevel == 2 && OGLDdetached == 0 && OGLDcompatContext == 1;
}

}  // namespace

// Perform the record's query into its current values.  An unknown kind
// means the block does not hold a state table: that is fatal, as a
// corrupt block is.
void GetIt(OgldStateRecord *r)
{
    GLenum a1 = static_cast<GLenum>(r->arg1);
    GLenum a2 = static_cast<GLenum>(r->arg2);
    ogldGLSDisableWrite();
    switch (r->queryKind) {
    case OGLD_STATE_GET:
        // Every glGet item of the table returns at most 16 values.
        OGLD_REAL(glGetFloatv)(a1, OGLDscratch);
        FromScratch(r);
        break;
    case OGLD_STATE_CLIP_PLANE: {
        GLdouble plane[4] = {0, 0, 0, 0};
        OGLD_REAL(glGetClipPlane)(a1, plane);
        for (int i = 0; i < 4 && i < Values(r); ++i)
            r->currentValues[i] = static_cast<float>(plane[i]);
        break;
    }
    case OGLD_STATE_LIGHT:
        OGLD_REAL(glGetLightfv)(a1, a2, OGLDscratch);
        FromScratch(r);
        break;
    case OGLD_STATE_MAP:
        GetMap(r);
        break;
    case OGLD_STATE_MATERIAL:
        OGLD_REAL(glGetMaterialfv)(a1, a2, OGLDscratch);
        FromScratch(r);
        break;
    case OGLD_STATE_PIXEL_MAP:
        GetPixelMap(r);
        break;
    case OGLD_STATE_STIPPLE:
        GetStipple(r);
        break;
    case OGLD_STATE_TEX_ENV:
        OGLD_REAL(glGetTexEnvfv)(a1, a2, OGLDscratch);
        FromScratch(r);
        break;
    case OGLD_STATE_TEX_GEN:
        OGLD_REAL(glGetTexGenfv)(a1, a2, OGLDscratch);
        FromScratch(r);
        break;
    case OGLD_STATE_TEX_PARAMETER:
        OGLD_REAL(glGetTexParameterfv)(a1, a2, OGLDscratch);
        FromScratch(r);
        break;
    default:
        OGLD_REPORT("Unknow state");   // the report adds the full stop
        std::exit(1);
    }
    ogldGLSEnableWrite();
}

namespace {

// The area of each record, and the records of glGet items by name, taken
// from the block's records at the first make-current.
unsigned OGLDrecordArea[OGLD_STATE_COUNT];
struct OgldNamedRecord {
    GLenum name;
    int index;
};
OgldNamedRecord OGLDnamedRecords[OGLD_STATE_COUNT];
int OGLDnamedCount = 0;

// What the last update asked: the call count and the context it was made
// on (a gap or another context means calls nobody followed), and the
// records it asked, whose previous values may still differ from the current.
bool OGLDstateKnown = false;
uint64_t OGLDstateCall = 0;
const void *OGLDstateGL = nullptr;
int OGLDasked[OGLD_STATE_COUNT];
int OGLDaskedCount = 0;
uint32_t OGLDaskedMark[OGLD_STATE_COUNT];
uint32_t OGLDupdateMark = 0;

// Whether a record's enumerant is one of names.
bool IsOneOf(int value, std::initializer_list<GLenum> names)
{
    return std::find(names.begin(), names.end(), static_cast<GLenum>(value)) != names.end();
}

// The area a record belongs to (0: a glGet item that only the calls naming
// it reach).
unsigned AreaOf(const OgldStateRecord &r)
{
    switch (r.queryKind) {
    case OGLD_STATE_GET:
        if (IsOneOf(r.arg1, {GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX, GL_TEXTURE_MATRIX, GL_MODELVIEW_STACK_DEPTH,
                             GL_PROJECTION_STACK_DEPTH, GL_TEXTURE_STACK_DEPTH, GL_MATRIX_MODE}))
            return OGLD_AREA_MATRIX;
        if (r.groups & OGLD_GROUP_CURRENT)
            return OGLD_AREA_CURRENT;
        if (r.arg1 >= GL_PIXEL_MAP_I_TO_I_SIZE && r.arg1 <= GL_PIXEL_MAP_A_TO_A_SIZE)
            return OGLD_AREA_PIXEL_MAPS;
        return 0;
    case OGLD_STATE_CLIP_PLANE:
        return OGLD_AREA_CLIP_PLANES;
    case OGLD_STATE_LIGHT:
        return OGLD_AREA_LIGHTS;
    case OGLD_STATE_MAP:
        return OGLD_AREA_MAPS;
    case OGLD_STATE_MATERIAL:
        return OGLD_AREA_MATERIALS;
    case OGLD_STATE_PIXEL_MAP:
        return OGLD_AREA_PIXEL_MAPS;
    case OGLD_STATE_STIPPLE:
        return OGLD_AREA_STIPPLE;
    case OGLD_STATE_TEX_ENV:
        return OGLD_AREA_TEX_ENV;
    case OGLD_STATE_TEX_GEN:
        return OGLD_AREA_TEX_GEN;
    case OGLD_STATE_TEX_PARAMETER:
        return OGLD_AREA_TEXTURES;
    default:
        return OGLD_AREA_EVERY;
    }
}

// Take the areas and the glGet names of the block's records.
void IndexRecords(const OgldContext *c)
{
    OGLDnamedCount = 0;
    for (int i = 0; i < OGLD_STATE_COUNT; ++i) {
        const OgldStateRecord &r = c->states[i];
        OGLDrecordArea[i] = AreaOf(r);
        if (r.queryKind == OGLD_STATE_GET)
            OGLDnamedRecords[OGLDnamedCount++] = {static_cast<GLenum>(r.arg1), i};
    }
    std::sort(OGLDnamedRecords, OGLDnamedRecords + OGLDnamedCount,
              [](const OgldNamedRecord &a, const OgldNamedRecord &b) { return a.name < b.name; });
}

// The record of the glGet item name, or -1.
int NamedRecord(GLenum name)
{
    const OgldNamedRecord *begin = OGLDnamedRecords;
    const OgldNamedRecord *end = begin + OGLDnamedCount;
    const OgldNamedRecord *hit = std::lower_bound(
        begin, end, name, [](const OgldNamedRecord &r, GLenum n) { return r.name < n; });
    return hit != end && hit->name == name ? hit->index : -1;
}

// The application's context current on this thread.
const void *CurrentGL()
{
    auto current = OGLD_REAL(glXGetCurrentContext);
    return current ? static_cast<const void *>(current()) : nullptr;
}

// The values before the call become the previous ones.
void Keep(OgldStateRecord *r)
{
    std::memcpy(r->previousValues, r->currentValues, sizeof(float) * static_cast<size_t>(Values(r)));
}

// Ask one record again, once per update.
void Ask(OgldContext *c, int index)
{
    if (index < 0 || OGLDaskedMark[index] == OGLDupdateMark)
        return;
    OGLDaskedMark[index] = OGLDupdateMark;
    OGLDasked[OGLDaskedCount++] = index;
    Keep(&c->states[index]);
    GetIt(&c->states[index]);
}

// Ask every record again.
void AskAll(OgldContext *c)
{
    OGLDaskedCount = 0;
    for (int i = 0; i < OGLD_STATE_COUNT; ++i) {
        OGLDaskedMark[i] = OGLDupdateMark;
        OGLDasked[OGLDaskedCount++] = i;
        Keep(&c->states[i]);
        GetIt(&c->states[i]);
    }
}

// Only what the call reaches: the records asked last time are unchanged by
// this call unless it reaches them, so their previous values catch up first.
void AskReached(OgldContext *c, const OgldStateReach &reach)
{
    for (int i = 0; i < OGLDaskedCount; ++i)
        Keep(&c->states[OGLDasked[i]]);
    OGLDaskedCount = 0;
    if (reach.areas != 0) {
        for (int i = 0; i < OGLD_STATE_COUNT; ++i) {
            if (OGLDrecordArea[i] & reach.areas)
                Ask(c, i);
        }
    }
    for (int i = 0; i < reach.itemCount; ++i)
        Ask(c, NamedRecord(reach.items[i]));
    if (reach.byArg)
        Ask(c, NamedRecord(OGLDstateArg));
}

}  // namespace

// At the first make-current on a drawable (and after each re-binding):
// read every item; the implementation-dependent defaults become the
// context's own values, and nothing differs from the previous call.
void ogldStateInit()
{
    if (!MayQuery())
        return;
    IndexRecords(OGLDcontext);
    for (OgldStateRecord &r : OGLDcontext->states) {
        GetIt(&r);
        size_t bytes = sizeof(float) * static_cast<size_t>(Values(&r));
        if (r.defaultKind == OGLD_DEFAULT_IMPLEMENTATION)
            std::memcpy(r.defaultValues, r.currentValues, bytes);
        std::memcpy(r.previousValues, r.currentValues, bytes);
    }
    OGLDstateKnown = false;
}

// After a call: keep the values before it as the previous ones and read
// the new; while the state window is shown, let it redraw.
void ogldStateUpdate(int id)
{
    if (!MayQuery())
        return;
    OgldContext *c = OGLDcontext;
    if (OGLDnamedCount == 0)
        IndexRecords(c);   // no make-current could query at its time (a core-profile context first)
    const void *gl = CurrentGL();
    bool reached = id >= 0 && id < OGLD_FIRST_GLX_ID && !(OGLDstateReach[id].areas & OGLD_AREA_EVERY) &&
                   OGLDstateKnown && c->callCount == OGLDstateCall + 1 && gl == OGLDstateGL;
    if (++OGLDupdateMark == 0) {
        std::memset(OGLDaskedMark, 0, sizeof OGLDaskedMark);
        OGLDupdateMark = 1;
    }
    if (reached)
        AskReached(c, OGLDstateReach[id]);
    else
        AskAll(c);
    OGLDstateKnown = true;
    OGLDstateCall = c->callCount;
    OGLDstateGL = gl;
    if (c->toggles[OGLD_TOG_STATE_WINDOW] == 1) {
        ogldCommSend(c->libChannel, OGLD_MSG_STATE);
        ogldSemWait(OGLD_SEM_STATE);
    }
}
