// The text of a call with its data, as the call display shows it.
#include <cstddef>
#include <cstring>
#include <string>

#include "ogld_report.h"
#include "ogld_uicore.h"

// The snapshot must be laid out exactly as the block's current-call fields.
#define OGLD_SAME_PLACE(field)                                                                   \
    static_assert(offsetof(OgldCallSnapshot, field) == offsetof(OgldContext, field) - offsetof(OgldContext, callId), \
                  "snapshot field " #field " out of place")
OGLD_SAME_PLACE(callFlags);
OGLD_SAME_PLACE(errorText);
OGLD_SAME_PLACE(hintText);
OGLD_SAME_PLACE(callText);
OGLD_SAME_PLACE(traceText);
OGLD_SAME_PLACE(declText);
OGLD_SAME_PLACE(dataSmall);
OGLD_SAME_PLACE(auxSmall);
OGLD_SAME_PLACE(dataLarge);
#undef OGLD_SAME_PLACE

const OgldCallSnapshot *ogldCallSnapshotOf(const OgldContext *c)
{
    return reinterpret_cast<const OgldCallSnapshot *>(&c->callId);
}

namespace {

// A text of a fixed field, never read past the field's end.
std::string_view Field(const char *field, size_t size)
{
    return std::string_view(field, strnlen(field, size));
}

// A declaration followed by its value list: on one line when the list is
// shorter than 75 characters, else cut after its 25th comma.
void AppendInitialiser(std::string &out, std::string_view decl, std::string_view data)
{
    out += decl;
    if (data.size() < 75) {
        out += " = {";
        out += data;
        out += "};\n";
        return;
    }
    out += " = {\n";
    std::string list(data);
    const char *cut = LimitBuf(list.c_str());
    if (cut) {
        out.append(list.c_str(), static_cast<size_t>(cut - list.c_str()));
        out += " ... ";
    } else {
        out += list;
    }
    out += "\n};\n";
}

}  // namespace

// Declarations of returned buffers, or initialised input arrays, then the
// call's statement.  The flags and the texts are both the snapshot's, so
// a snapshot kept from an earlier call shows that call's own data.
void ogldCallTextCompose(const OgldCallSnapshot *call, std::string &out)
{
    unsigned int flags = call->callFlags;
    auto decl = [&](int i) { return Field(call->declText[i], sizeof call->declText[i]); };
    if (flags & (OGLD_FLAG_EMPTY_SMALL | OGLD_FLAG_EMPTY_LARGE)) {
        if (flags & OGLD_FLAG_DECL0)
            out += decl(0);
        if (flags & OGLD_FLAG_DECL1)
            out += decl(1);
        if (flags & OGLD_FLAG_DECL2)
            out += decl(2);
    } else if (flags & (OGLD_FLAG_SMALL_DATA | OGLD_FLAG_LARGE_DATA)) {
        if (flags & OGLD_FLAG_DATA_LARGE)
            AppendInitialiser(out, decl(0), Field(call->dataLarge, sizeof call->dataLarge));
        if (flags & OGLD_FLAG_DATA_SMALL)
            AppendInitialiser(out, decl(1), Field(call->dataSmall, sizeof call->dataSmall));
    }
    if (flags & OGLD_FLAG_CALL)
        out += Field(call->callText, sizeof call->callText);
}

std::string ogldDlCallText(const OgldContext *c)
{
    std::string text;
    ogldCallTextCompose(ogldCallSnapshotOf(c), text);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}
