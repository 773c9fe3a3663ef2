// The lines of the message log.
#include <cstring>

#include "ogld_batch.h"
#include "ogld_comm.h"

namespace {

// A text field of the block as one printable line: bounded by the field's
// size, since another process wrote it, with control characters as blanks.
std::string FieldText(const char *field, size_t size)
{
    std::string text(field, strnlen(field, size));
    for (char &ch : text) {
        if (static_cast<unsigned char>(ch) < ' ' || ch == 0x7f)
            ch = ' ';
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

}  // namespace

// The log line of a message: code, name and what goes with it.
std::string ogldBatchLogLine(int code)
{
    const OgldContext *c = OGLDcontext;
    const char *name = ogldMessageName(code);
    std::string line = std::to_string(code) + " " + (name ? name : "(unknown)");
    if (!c)
        return line;
    switch (code) {
    case OGLD_MSG_CALL:
        line += " " + FieldText(c->callText, sizeof c->callText);
        break;
    case OGLD_MSG_STATUS:
    case OGLD_MSG_TRACE_END:
    case OGLD_MSG_HISTORY_END:
        line += " " + FieldText(c->statusText, sizeof c->statusText);
        break;
    default:
        if (code >= OGLD_MSG_DL_CALL && code <= OGLD_MSG_DL_NEW)
            line += " list " + std::to_string(c->displayListId);
        break;
    }
    return line;
}
