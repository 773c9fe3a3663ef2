// Number text without printf, for the call texts formed at every call: the
// conversions of the call table's texts ("%d", "%.4f", "%6.4f", "%02X",
// "%#lx", "%s"), byte for byte as glibc's printf writes them.  Whatever they
// do not cover (NaN, infinities, values of 10^15 or more, a rounding mode
// other than to nearest) is left to snprintf, for that value only.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>

// "%.4f" of v into out (at least 24 bytes): the end of the text (not
// terminated), or null when printf must form it.
char *ogldFixed4(char *out, double v);
// "%d" of v into out (at least 12 bytes): the end of the text.
char *ogldDecimal(char *out, int v);
// "%02X" of v into out (at least 8 bytes): the end of the text.
char *ogldHex02(char *out, unsigned int v);
// "%#lx" of v into out (at least 20 bytes): the end of the text.  As
// printf writes it, 0 has no "0x".
char *ogldHexWord(char *out, unsigned long v);

// vsnprintf(field, size, format, args) for size of 1 or more: the
// characters written (the text is cut to size - 1 and terminated).
int ogldFormatFast(char *field, size_t size, const char *format, va_list args);

// A call text written straight into its fixed field, piece by piece, with
// no format parsed at run time (the wrappers' generated texts use it).  It
// cuts as vsnprintf into the field would: what does not fit is dropped,
// and Close terminates the text and answers its length, at most the
// field's size less one.  Its pieces are always inlined (a unit of many
// generated texts would otherwise leave them as calls); what is rare, a
// cut or a number printf forms, is out of line.
struct OgldTextOut {
    char *start;
    char *at;
    char *end;   // the field's last byte, kept for the terminating NUL

    // A number is formed in place when this much room is left, else aside.
    static constexpr size_t NUMBER_ROOM = 32;

    OgldTextOut(char *field, size_t size) : start(field), at(field), end(field + size - 1) {}
    template <size_t N>
    explicit OgldTextOut(char (&field)[N]) : OgldTextOut(field, N)
    {
    }

    [[gnu::always_inline]] void Put(const char *data, size_t n)
    {
        size_t room = static_cast<size_t>(end - at);
        if (n > room)
            n = room;
        std::memcpy(at, data, n);
        at += n;
    }
    // A literal piece of the text: copied by a few moves while it fits.
    template <size_t N>
    [[gnu::always_inline]] void Lit(const char (&text)[N])
    {
        if (__builtin_expect(static_cast<size_t>(end - at) >= N - 1, 1)) {
            std::memcpy(at, text, N - 1);
            at += N - 1;
        } else {
            Put(text, N - 1);
        }
    }
    // "%s" (printf's "(null)" for a null pointer).
    [[gnu::always_inline]] void Str(const char *s)
    {
        if (s)
            Put(s, std::strlen(s));
        else
            Lit("(null)");
    }
    // A name from a fixed field of size bytes (the call table's names):
    // never read past the field, even when its NUL is missing.
    [[gnu::always_inline]] void Name(const char *name, size_t size) { Put(name, strnlen(name, size)); }
    // The numbers: formed in place while the field has room for any of
    // them, else aside and cut (out of line: that is rare).
    [[gnu::always_inline]] void Int(int v)
    {
        if (Room())
            at = ogldDecimal(at, v);
        else
            IntAside(v);
    }
    [[gnu::always_inline]] void Hex02(unsigned int v)
    {
        if (Room())
            at = ogldHex02(at, v);
        else
            Hex02Aside(v);
    }
    [[gnu::always_inline]] void HexWord(unsigned long v)
    {
        if (Room())
            at = ogldHexWord(at, v);
        else
            HexWordAside(v);
    }
    // "%.4f", or "%6.4f" when wide (which differ only where printf forms
    // the text: the narrowest fast text, "0.0000", is six wide already).
    [[gnu::always_inline]] void Fixed4(double v, bool wide = false)
    {
        if (Room()) {
            if (char *e = ogldFixed4(at, v)) {
                at = e;
                return;
            }
        }
        Fixed4Aside(v, wide);
    }
    [[gnu::always_inline]] int Close()
    {
        *at = '\0';
        return static_cast<int>(at - start);
    }

private:
    bool Room() const { return static_cast<size_t>(end - at) >= NUMBER_ROOM; }
    void IntAside(int v);
    void Hex02Aside(unsigned int v);
    void HexWordAside(unsigned long v);
    void Fixed4Aside(double v, bool wide);
};
