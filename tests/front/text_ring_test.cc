// The calls a program that died left in the block's ring, formed by the
// front end: labels and call texts as the library forms them, and records
// that do not read as the library's (the ring of a program killed while it
// wrote, or a block something else scribbled on) left out, never a crash
// or an end of the front end.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "gl_text.h"
#include "ogld_calls.h"
#include "ogld_textkeep.h"

namespace {

constexpr size_t HeaderLength = 35;   // "Next Call", blanks and a newline

// A block as the library leaves it: the call names, an empty text buffer.
struct Block {
    std::unique_ptr<char[]> memory{new char[sizeof(OgldContext)]()};
    OgldContext *c = reinterpret_cast<OgldContext *>(memory.get());
    size_t used = 0;   // the fill of half 0 after the records so far
    Block()
    {
        for (int id = 0; id < OGLD_ALL_CALLS; ++id)
            std::snprintf(c->calls[id].name, sizeof c->calls[id].name, "%s", OGLDcallNames[id].name);
    }
    // Keep a call as the library does: its record, then its count.
    template <typename Args>
    void Keep(int id, const Args &args, size_t textLength, uint8_t labelKind = 0, uint64_t label = 0)
    {
        OgldTextRecord &r = c->textRing.records[c->textRing.next % OGLD_TEXT_RING];
        r = OgldTextRecord{};
        r.id = static_cast<int16_t>(id);
        r.used = static_cast<uint16_t>(used);
        used += HeaderLength + textLength + 1;
        r.labelKind = labelKind;
        r.label = label;
        std::memcpy(r.args, &args, sizeof args);
        ++c->textRing.next;
    }
    std::string Half(int half) const { return std::string(c->textbuf.text[half], strnlen(c->textbuf.text[half], OGLD_TEXTBUF_HALF)); }
};

// A header line with its label, as the gate writes it over "Next Call".
std::string Header(const std::string &label)
{
    std::string head = "Next Call" + std::string(HeaderLength - 10, ' ');
    head.replace(0, label.size(), label);
    return head + "\n";
}

}  // namespace

TEST(TextRing, FormsWhatTheProgramLeft)
{
    Block b;
    EXPECT_FALSE(ogldTextRingPutAfterEnd(b.c)) << "an empty ring puts nothing";
    const std::string color = "glColor3f(0.5000f, -0.2500f, 10.0000f);";
    const std::string enable = "glEnable(GL_BLEND);";
    const std::string clear = "glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);";
    b.Keep(OGLD_ID_glColor3f, Args_glColor3f{0.5f, -0.25f, 9.99995f}, color.size(), 2, 1234567);
    b.Keep(OGLD_ID_glEnable, Args_glEnable{GL_BLEND}, enable.size(), 1);
    b.Keep(OGLD_ID_glClear, Args_glClear{GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}, clear.size());
    b.c->callId = 7;
    b.c->callFlags = 0x4001;
    ASSERT_TRUE(ogldTextRingPutAfterEnd(b.c));
    EXPECT_EQ(b.Half(0), Header("Call 1,234,567   ") + color + "\n" + Header("Call Skipped") + enable + "\n" +
                             Header("") + clear + "\n");
    EXPECT_EQ(b.c->textbuf.length, static_cast<int32_t>(HeaderLength + clear.size() + 1));
    EXPECT_EQ(b.c->textRing.first, b.c->textRing.next);
    EXPECT_EQ(b.c->callId, 7);
    EXPECT_EQ(b.c->callFlags, 0x4001u);
    EXPECT_FALSE(ogldTextRingPutAfterEnd(b.c)) << "put once";
}

// Half-written or foreign records: an unknown enumerant (which the user
// interface's ogldEnumName would answer by ending it), call ids out of range
// or of calls never kept, geometry out of bounds, counters that make no
// sense, and random bytes.
TEST(TextRing, RecordsNotTheLibrarysAreLeftOut)
{
    {
        Block b;
        b.Keep(OGLD_ID_glEnable, Args_glEnable{0x1234}, 20);
        b.Keep(OGLD_ID_glLightfv, Args_glEnable{GL_BLEND}, 20);
        b.Keep(-5, Args_glEnable{GL_BLEND}, 20);
        b.Keep(OGLD_ALL_CALLS, Args_glEnable{GL_BLEND}, 20);
        b.Keep(OGLD_ID_glDepthMask, Args_glDepthMask{7}, 20);
        b.Keep(OGLD_ID_glEnable, Args_glEnable{GL_DEPTH_TEST}, 24);
        ASSERT_TRUE(ogldTextRingPutAfterEnd(b.c));
        EXPECT_EQ(b.Half(0), Header("") + "glEnable(GL_DEPTH_TEST);\n");
    }
    {
        Block b;
        b.c->textRing.first = 10;
        b.c->textRing.next = 3;
        EXPECT_FALSE(ogldTextRingPutAfterEnd(b.c));
    }
    std::mt19937_64 random(12);
    for (int round = 0; round < 200; ++round) {
        Block b;
        auto *bytes = reinterpret_cast<unsigned char *>(&b.c->textRing.records);
        for (size_t i = 0; i < sizeof b.c->textRing.records; ++i)
            bytes[i] = static_cast<unsigned char>(random());
        // Some ids of kept calls among the random ones.
        for (OgldTextRecord &r : b.c->textRing.records)
            if (random() % 2)
                r.id = static_cast<int16_t>(random() % OGLD_FIRST_GLX_ID);
        b.c->textRing.next = random() % 5000;
        b.c->textRing.first = round % 3 == 0 ? 0 : b.c->textRing.next - random() % 1500;
        b.c->textbuf.current = static_cast<int32_t>(random());
        ogldTextRingPutAfterEnd(b.c);
        for (int half = 0; half < 2; ++half)
            EXPECT_LT(strnlen(b.c->textbuf.text[half], OGLD_TEXTBUF_HALF), static_cast<size_t>(OGLD_TEXTBUF_HALF));
        EXPECT_GE(b.c->textbuf.length, 0);
    }
}
