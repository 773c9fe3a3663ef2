#!/usr/bin/env python3
"""Writes the exported GL and GLX wrappers of libvorkelgl from the API table.

    gen_wrappers.py CALLS_DEF OUTPUT_DIR PARTS SHARED_DIR

CALLS_DEF is shared/ogld_calls.def (the call ids); the table is gl_api.py
beside this file.  Writes SHARED_DIR/gl_enum_tables.h (the accepted-values
and bit tables), SHARED_DIR/gl_text.h and gl_text.cc (the argument records
and call texts of the calls that can be kept unformed, which the front ends
form too), OUTPUT_DIR/gl_tables.h (the query counts),
OUTPUT_DIR/gl_wrappers_<n>.cc for n in 0..PARTS-1,
OUTPUT_DIR/prim_forwarders.cc (the immediate-mode table's forwarders), and
OUTPUT_DIR/glx_calls.h with OUTPUT_DIR/glx_wrappers_gen.cc (the GLX wrappers,
their argument records and the hooks they call).

Each wrapper is split in two: an argument record and a Format function that
turns it into the call text (and the trace text and data buffers), and the
exported entry point that captures the arguments, formats them, passes the
gate, makes the real call and does its extra work.  Keeping capture and
formatting apart lets the formatting be moved off the hot path later.
"""

import fnmatch
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import glapi  # noqa: E402
from glapi import (Bits, Bool, Enum, EnumInt, Float, GContext, GDisplay, GDrawable, GEnum,  # noqa: E402
                   GHandle, GInt, GList, GName, GOut, GReplayDrawable, GText, GValue, GVisualList, Hex, In, Int,
                   Opaque, Out, Setter)
import gl_api  # noqa: E402,F401  (fills glapi.FUNCTIONS and the tables)

# Extra work by name: code placed after the real call, before the post-call
# check ('post'), and after the post-call check ('after').  The functions
# called are hand-written in lib/.
EXTRA = {
    'begin': ('post', 'OGLDhints[OGLD_HINT_IN_BEGIN] = 1;\n    ogldPerformBegin(a.mode);'),
    'end': ('post', 'OGLDhints[OGLD_HINT_IN_BEGIN] = 0;\n    ogldPerformEnd();'),
    'color': ('post', 'ogldPerformColor();'),
    'vertex': ('post', 'ogldPerformVertex();'),
    'clear': ('post', 'ogldPerformClear();'),
    'enable': ('post', 'ogldPerformEnable(a.cap);'),
    'disable': ('post', 'ogldPerformDisable(a.cap);'),
    'shade_model': ('post', 'ogldPerformShadeModel(a.mode);'),
    # Every frame ends the frame counts; the check itself hints only while
    # analysis is on, so counts from a time it was off never pile up.
    'flush': ('post', 'ogldPerformCheckFrame();'),
    'load_matrixd': ('post', 'if (a.m)\n        ogldPerformCheckMatrixd(a.m);'),
    'load_matrixf': ('post', 'if (a.m)\n        ogldPerformCheckMatrixf(a.m);'),
    'draw_pixels': ('post', 'ogldPerformDrawPixels(a.width, a.height, a.format, a.type);'),
    'line_stipple': ('post', 'ogldPerformLineStipple(a.factor, a.pattern);'),
    'polygon_stipple': ('post', 'if (a.mask)\n        ogldPerformPolygonStipple(a.mask);'),
    'scale': ('post', 'ogldPerformScale();'),
    'new_list': ('after', 'ogldDisplayListNew(a.list);'),
    'end_list': ('post', 'ogldDisplayListEnd();'),
    'delete_lists': ('post', 'ogldDisplayListDelete(a.list, a.range);'),
    'call_list': ('after', 'ogldDisplayListCall(a.list);'),
    # A call that draws: slow motion shows it and holds the application back.
    'draws': ('after', 'ogldSlowMotionDraw();'),
}

# The slot order of the immediate-mode table.
PRIM_SLOTS = gl_api.PRIM_SLOTS


def read_ids(path):
    ids = {}
    with open(path) as f:
        for line in f:
            m = re.match(r'OGLD_CALL\((\d+), (\w+)\)', line)
            if m:
                ids[m.group(2)] = int(m.group(1))
    return ids


def c_decl(ctype, name):
    """A C declaration of name with type ctype (handles pointers)."""
    return f'{ctype} {name}' if not ctype.endswith('*') else f'{ctype}{name}'


def table_ident(name):
    return f'OGLDtab_{name}'


def count_ident(name):
    return f'OGLDcount_{name}'


def zero_of(ret):
    if ret.endswith('*'):
        return 'nullptr'
    if ret == 'GLboolean':
        return 'GL_FALSE'
    return '0'


class Writer:
    def __init__(self):
        self.lines = []

    def __call__(self, text=''):
        self.lines.append(text)

    def text(self):
        return '\n'.join(self.lines) + '\n'


# The conversions the call texts use, and the writer's piece for each
# (shared/ogld_numtext.h: OgldTextOut writes them as printf does).
CONVERSIONS = {
    '%d': 'Int',
    '%02X': 'Hex02',
    '%.4f': 'Fixed4',
    '%6.4f': 'Fixed4',
    '%#lx': 'HexWord',
    '%s': 'Str',
}
CONVERSION_RE = re.compile(r'%(?:%|s|d|02X|\.4f|6\.4f|#lx)')
NAME_RE = re.compile(r'^block->calls\[[^\]]+\]\.name$')


def put_text(field, fmt, args, indent='    '):
    """The statements writing the text of printf's (fmt, args) into the
    fixed field straight, piece by piece: the format is taken apart here,
    never at run time.  A conversion the writer lacks stops the build."""
    pieces = []
    literal = ''
    args = list(args)
    pos = 0
    for m in CONVERSION_RE.finditer(fmt):
        literal += fmt[pos:m.start()]
        pos = m.end()
        conv = m.group(0)
        if conv == '%%':
            literal += '%'
            continue
        arg = args.pop(0)
        if conv == '%s' and re.fullmatch(r'"(?:[^"\\]|\\.)*"', arg):
            literal += arg[1:-1]
            continue
        if literal:
            pieces.append(f'o.Lit("{literal}");')
            literal = ''
        if conv == '%s' and (arg == 'callName' or NAME_RE.match(arg)):
            pieces.append(f'o.Name({arg}, sizeof(OgldCallRecord::name));')
        elif conv == '%6.4f':
            pieces.append(f'o.Fixed4({arg}, true);')
        else:
            pieces.append(f'o.{CONVERSIONS[conv]}({arg});')
    rest = fmt[pos:]
    if '%' in rest:
        raise SystemExit(f'a conversion the text writer lacks in "{fmt}"')
    literal += rest
    if literal:
        pieces.append(f'o.Lit("{literal}");')
    if args:
        raise SystemExit(f'more arguments than conversions in "{fmt}"')
    lines = [f'{indent}{{', f'{indent}    OgldTextOut o({field});']
    lines += [f'{indent}    {p}' for p in pieces]
    lines += [f'{indent}    o.Close();', f'{indent}}}']
    return '\n'.join(lines)


def format_pieces(fn, w, with_exact=True):
    """Emit the statements that prepare each argument's text; return the
    (format, history args, trace args, uses_trace) of the call text."""
    fmts = []
    hist = []
    trace = []
    pointers = [(k, n) for k, n in fn.params if isinstance(k, (In, Out))]
    tfmts = {}
    names_needed = len(pointers)
    dump_index = 0
    for i, (kind, name) in enumerate(fn.params):
        ref = f'a.{name}'
        if isinstance(kind, Enum) or isinstance(kind, EnumInt):
            w(f'    const char *t{i} = ogldEnumName(static_cast<unsigned int>({ref}), {table_ident(kind.table)});')
            fmts.append('%s')
            hist.append(f't{i}')
            trace.append(f't{i}')
        elif isinstance(kind, Bool):
            w(f'    const char *t{i} = ogldEnumName(static_cast<unsigned int>({ref}), OGLDbooleanList);')
            fmts.append('%s')
            hist.append(f't{i}')
            trace.append(f't{i}')
        elif isinstance(kind, Bits):
            w(f'    char t{i}[512];')
            all_bits = bits_all(kind.table)
            all_name = f'"{all_bits}"' if all_bits != '0' else 'nullptr'
            w(f'    ogldBitsText(t{i}, sizeof t{i}, {ref}, {table_ident(kind.table)}, {all_bits}, {all_name});')
            fmts.append('%s')
            hist.append(f't{i}')
            trace.append(f't{i}')
        elif isinstance(kind, Int):
            fmts.append('%d')
            hist.append(f'static_cast<int>({ref})')
            trace.append(f'static_cast<int>({ref})')
        elif isinstance(kind, Hex):
            widened = f'static_cast<unsigned int>(static_cast<int>({ref}))'
            fmts.append('0x%02X')
            hist.append(widened)
            trace.append(widened)
        elif isinstance(kind, Float):
            fmts.append('%6.4ff' if kind.wide else '%.4ff')
            hist.append(f'static_cast<double>({ref})')
            # The trace keeps every bit of the value.
            if with_exact:
                w(f'    char e{i}[48];')
                w(f'    ogldExactNumber(e{i}, sizeof e{i}, static_cast<double>({ref}), '
                  f'{cbool(is_single(kind.ctype))});')
            tfmts[i] = '%s'
            trace.append(f'e{i}')
        elif isinstance(kind, Setter):
            emit_setter(w, i, kind, ref)
            fmts.append('%s')
            hist.append(f't{i}')
            if kind.ctype in FLOAT_TYPES:
                if with_exact:
                    w(f'    char e{i}[48];')
                    w(f'    const char *u{i} = t{i};')
                    w(f'    if (t{i} == s{i}) {{')
                    w(f'        ogldExactNumber(e{i}, sizeof e{i}, static_cast<double>({ref}), '
                      f'{cbool(is_single(kind.ctype))});')
                    w(f'        u{i} = e{i};')
                    w('    }')
                tfmts[i] = '%s'
                trace.append(f'u{i}')
            else:
                trace.append(f't{i}')
        elif isinstance(kind, (In, Out)):
            w(f'    char n{i}[OGLD_BUF_NAME], x{i}[OGLD_BUF_NAME];')
            fmts.append('%s')
            hist.append(f'n{i}')
            trace.append(f'x{i}')
            dump_index += 1
        elif isinstance(kind, Opaque):
            fmts.append('%s')
            hist.append(f'"{kind.text}"')
            trace.append(f'"{kind.text}"')
        else:
            raise SystemExit(f'{fn.name}: unknown kind of {name}')
    del names_needed
    exact = [tfmts.get(i, f) for i, f in enumerate(fmts)]
    return fmts, hist, trace, pointers, exact if tfmts else None


FLOAT_TYPES = ('GLfloat', 'GLdouble', 'GLclampf', 'GLclampd')


def is_single(ctype):
    return ctype in ('GLfloat', 'GLclampf')


def cbool(flag):
    return 'true' if flag else 'false'


def bits_all(table):
    all_bits, _ = glapi.BITS[table]
    return all_bits if all_bits else '0'


def emit_setter(w, i, kind, ref):
    is_float = kind.ctype in ('GLfloat', 'GLdouble', 'GLclampf', 'GLclampd')
    w(f'    char s{i}[48];')
    w(f'    const char *t{i} = s{i};')
    w(f'    switch (a.{kind.pname}) {{')
    for pname, table in kind.named.items():
        w(f'    case {pname}:')
        w(f'        t{i} = ogldEnumName(ogldValueToEnum({ref}), {table_ident(table)});')
        w('        break;')
    for pname in kind.wide:
        w(f'    case {pname}:')
        w(put_text(f's{i}', '%6.4ff', [f'static_cast<double>({ref})'], '        '))
        w('        break;')
    w('    default:')
    if is_float:
        w(put_text(f's{i}', '%.4ff', [f'static_cast<double>({ref})'], '        '))
    else:
        w(put_text(f's{i}', '%d', [f'static_cast<int>({ref})'], '        '))
    w('        break;')
    w('    }')


def elem_expr(kind):
    """The element-type expression of a pointer parameter."""
    e = kind.elem
    if e.startswith('GL_') or e.startswith('OGLD_'):
        return e
    return f'a.{e}'


def emit_dumps(fn, w, pointers):
    """Describe the data behind the pointer arguments."""
    index = {name: i for i, (_, name) in enumerate(fn.params)}
    ins = [(k, n) for k, n in pointers if isinstance(k, In)]
    outs = [(k, n) for k, n in pointers if isinstance(k, Out)]
    if len(ins) == 2:
        (k1, n1), (k2, n2) = ins
        i1, i2 = index[n1], index[n2]
        w(f'    ogldTraceDump2(a.{n1} ? ({k1.count}) : 0, {elem_expr(k1)}, a.{n1}, '
          f'a.{n2} ? ({k2.count}) : 0, {elem_expr(k2)}, a.{n2}, block, n{i1}, n{i2}, x{i1}, x{i2});')
    elif len(ins) == 1:
        k, n = ins[0]
        i = index[n]
        if k.enum_when:
            pname, tables = k.enum_when
            w(f'    switch (a.{pname}) {{')
            for value, table in tables.items():
                w(f'    case {value}:')
                w(f'        ogldTraceDumpEnum(a.{n} ? ({k.count}) : 0, {elem_expr(k)}, {table_ident(table)}, '
                  f'a.{n}, block, n{i}, x{i});')
                w('        break;')
            w('    default:')
            w(f'        ogldTraceDump1(a.{n} ? ({k.count}) : 0, {elem_expr(k)}, a.{n}, block, n{i}, x{i});')
            w('        break;')
            w('    }')
        else:
            w(f'    ogldTraceDump1(a.{n} ? ({k.count}) : 0, {elem_expr(k)}, a.{n}, block, n{i}, x{i});')
    elif len(ins) > 2:
        raise SystemExit(f'{fn.name}: more than two input arrays')
    for k, n in outs:
        i = index[n]
        w(f'    if (a.{n})')
        w(f'        ogldTraceEmptyBuffer1({k.count}, {elem_expr(k)}, block, n{i}, x{i});')
        w('    else')
        w(f'        ogldNullName(n{i}, x{i});')


def emit_function(fn, fid, w):
    name = fn.name
    params = fn.params
    sig = ', '.join(c_decl(k.ctype, n) for k, n in params) or 'void'
    call_args = ', '.join(n for _, n in params)
    ret = fn.ret
    has_ret = ret != 'void'

    # The argument record and its formatting.  A call that can be kept has
    # its record and call text in the shared core (gl_text.h), which the
    # front ends use to form what a program that died kept.
    kept_call = is_kept(fn)
    w(f'// {name}')
    w('namespace {')
    if params and not kept_call:
        emit_args(fn, w)
    # A call of scalar arguments with floating-point ones forms their exact
    # trace text only while the trace is on: it is the costliest part of the
    # text, and only the trace reads it.
    apart = params and not any(isinstance(k, (In, Out)) for k, _ in params) and \
        format_pieces(fn, Writer())[4] is not None
    if apart:
        w(f'void TraceText_{name}(OgldContext *block, const Args_{name} &a)')
        w('{')
        _, _, trace, _, exact = format_pieces(fn, w)
        tfmt = '%s(' + ', '.join(exact) + ');'
        w('    block->callFlags |= OGLD_FLAG_TRACE_TEXT;')
        w(put_text('block->traceText', tfmt, [f'block->calls[{fid}].name'] + trace))
        w('}')
    if params:
        w(f'void Format_{name}(OgldContext *block, const Args_{name} &a)')
    else:
        w(f'void Format_{name}(OgldContext *block)')
    w('{')
    if kept_call:
        w(f'    CallText_{name}(block{", a" if params else ""});')
    fmts, hist, trace, pointers, exact = format_pieces(fn, Writer() if kept_call else w, with_exact=not apart)
    emit_dumps(fn, w, pointers)
    fmt = '%s(' + ', '.join(fmts) + ');'
    tfmt = '%s(' + ', '.join(exact) + ');' if exact else fmt
    if not kept_call:
        w(put_text('block->callText', fmt, [f'block->calls[{fid}].name'] + hist))
    if pointers:
        w('    if (block->callFlags & (OGLD_FLAG_EMPTY_SMALL | OGLD_FLAG_SMALL_DATA | OGLD_FLAG_LARGE_DATA)) {')
        w('        block->callFlags |= OGLD_FLAG_TRACE_TEXT;')
        w(put_text('block->traceText', tfmt, [f'block->calls[{fid}].name'] + trace, '        '))
        w('    }')
    elif apart:
        w('    if (block->toggles[OGLD_TOG_TRACE] == 1)')
        w(f'        TraceText_{name}(block, a);')
    w('}')
    w('}  // namespace')
    w()

    kept = emit_length(fn, w)
    assert kept == kept_call

    # The exported entry point.
    w(f'extern "C" OGLD_EXPORT {ret} {name}({sig})')
    w('{')
    w('    OgldThreadGate threads;')
    w(f'    auto real = OGLD_REAL({name});')
    w('    if (ogldPassThrough()) {')
    if has_ret:
        w(f'        return real ? real({call_args}) : {zero_of(ret)};')
    else:
        w('        if (real)')
        w(f'            real({call_args});')
        w('        return;')
    w('    }')
    if kept:
        # Kept unformed while nothing reads the text (ogld_textring.h).
        w(f'    OgldContext *block = ogldCallStart({fid});')
        if params:
            w(f'    const Args_{name} a{{{call_args}}};')
            w('    size_t length;')
            w(f'    if (ogldTextQuiet(block, {fid}) && (length = Length_{name}(a)) != 0) {{')
            w(f'        ogldTextDefer({fid}, &Text_{name}, a, length);')
            w('    } else {')
            w('        ogldTextCatchUp();')
            w(f'        Format_{name}(block, a);')
            w('    }')
        else:
            w(f'    if (ogldTextQuiet(block, {fid})) {{')
            w(f'        ogldTextDefer({fid}, &Text_{name}, {len(name) + 3});')
            w('    } else {')
            w('        ogldTextCatchUp();')
            w(f'        Format_{name}(block);')
            w('    }')
    else:
        w(f'    OgldContext *block = ogldCallBegin({fid});')
        if params:
            w(f'    const Args_{name} a{{{call_args}}};')
            w(f'    Format_{name}(block, a);')
        else:
            w(f'    Format_{name}(block);')
    ret_zero = f' {zero_of(ret)}' if has_ret else ''
    w('    if (ogldCheckPreCall())')
    w(f'        return{ret_zero};')
    if apart:
        w('    if (block->toggles[OGLD_TOG_TRACE] == 1 && !(block->callFlags & OGLD_FLAG_TRACE_TEXT))')
        w(f'        TraceText_{name}(block, a);')
    w('    if (!real) {')
    w('        ogldCheckInvalidCall();')
    w(f'        return{ret_zero};')
    w('    }')
    if has_ret:
        w(f'    {ret} result;')
        w('    {')
        w('        OgldRealCall guard;')
        w(f'        result = real({call_args});')
        w('    }')
    else:
        w('    {')
        w('        OgldRealCall guard;')
        w(f'        real({call_args});')
        w('    }')
    post = [EXTRA[e][1] for e in fn.extra if EXTRA[e][0] == 'post']
    arg = state_reach_arg(fn)
    if arg:
        post.insert(0, f'OGLDstateArg = static_cast<GLenum>(a.{arg});')
    after = [EXTRA[e][1] for e in fn.extra if EXTRA[e][0] == 'after']
    for code in post:
        w(f'    {code}')
    w('    ogldCheckPostCall();')
    for code in after:
        w(f'    {code}')
    if has_ret:
        w('    return result;')
    w('}')
    w()


def emit_args(fn, w):
    """The argument record of a call."""
    w(f'struct Args_{fn.name} {{')
    for k, n in fn.params:
        w(f'    {c_decl(k.ctype, n)};')
    w('};')


# Kinds whose text length is known without forming the text.
KEPT_KINDS = (Int, Hex, Float, Enum, EnumInt, Bool, Bits, Opaque)


def is_kept(fn):
    """Whether a call of scalar arguments only can be kept unformed."""
    return all(isinstance(k, KEPT_KINDS) for k, _ in fn.params)


def emit_length(fn, w):
    """For a call of scalar arguments only: the length of its call text
    without forming it (0 when the call must be formed at once: an unknown
    enumerant, a text too long for its field), and the function that forms
    a kept record.  Answers whether the call can be kept."""
    if not is_kept(fn):
        return False
    name = fn.name
    w('namespace {')
    if fn.params:
        w(f'size_t Length_{name}(const Args_{name} &a)')
        w('{')
        w(f'    size_t n = {len(name) + 1 + 2 + 2 * (len(fn.params) - 1)};')
        for kind, pname in fn.params:
            ref = f'a.{pname}'
            if isinstance(kind, (Enum, EnumInt)):
                w(f'    size_t k_{pname} = ogldLengthEnum(static_cast<unsigned int>({ref}), {table_ident(kind.table)});')
                w(f'    if (k_{pname} == 0)')
                w('        return 0;')
                w(f'    n += k_{pname};')
            elif isinstance(kind, Bool):
                w(f'    size_t k_{pname} = ogldLengthEnum(static_cast<unsigned int>({ref}), OGLDbooleanList);')
                w(f'    if (k_{pname} == 0)')
                w('        return 0;')
                w(f'    n += k_{pname};')
            elif isinstance(kind, Bits):
                all_bits = bits_all(kind.table)
                all_name = f'"{all_bits}"' if all_bits != '0' else 'nullptr'
                w(f'    size_t k_{pname} = ogldLengthBits({ref}, {table_ident(kind.table)}, {all_bits}, {all_name}, 512);')
                w(f'    if (k_{pname} == 0)')
                w('        return 0;')
                w(f'    n += k_{pname};')
            elif isinstance(kind, Int):
                w(f'    n += ogldLengthInt(static_cast<int>({ref}));')
            elif isinstance(kind, Hex):
                w(f'    n += ogldLengthHex(static_cast<unsigned int>(static_cast<int>({ref})));')
            elif isinstance(kind, Float):
                w(f'    n += ogldLengthFloat(static_cast<double>({ref}), {cbool(kind.wide)});')
            elif isinstance(kind, Opaque):
                w(f'    n += {len(kind.text)};')
        w('    return n < sizeof(OgldContext::callText) ? n : 0;')
        w('}')
        w(f'void Text_{name}(OgldContext *block, const void *args)')
        w('{')
        w(f'    Format_{name}(block, *static_cast<const Args_{name} *>(args));')
        w('}')
    else:
        w(f'void Text_{name}(OgldContext *block, const void *)')
        w('{')
        w(f'    Format_{name}(block);')
        w('}')
    w('}  // namespace')
    w()
    return True


def emit_enum_tables():
    w = Writer()
    w('// Accepted-values and bit tables of the GL calls (generated from')
    w('// lib/wrappers/gl_api.py; do not edit).  Shared: the call texts use them.')
    w('#pragma once')
    w()
    w('#include <GL/gl.h>')
    w('#include <GL/glx.h>')
    w()
    w('#include "ogld_report.h"')
    w()
    for name in sorted(glapi.TABLES):
        w(f'inline constexpr OgldEnum {table_ident(name)}[] = {{')
        for v in glapi.TABLES[name]:
            w(f'    {{static_cast<int>({v}), "{v}"}},')
        w('    {OGLD_ENUM_END, "end of list"},')
        w('};')
    for name in sorted(glapi.BITS):
        _, bits = glapi.BITS[name]
        w(f'inline constexpr OgldEnum {table_ident(name)}[] = {{')
        for v in bits:
            w(f'    {{static_cast<int>({v}), "{v}"}},')
        w('    {OGLD_ENUM_END, "end of list"},')
        w('};')
    return w.text()


def emit_tables():
    w = Writer()
    w('// Accepted-values tables of the GL wrappers (generated; do not edit).')
    w('#pragma once')
    w()
    w('#include "gl_enum_tables.h"')
    w('#include "ogld_lib.h"')
    w('#include "ogld_threads.h"')
    w()
    # The value counts of the query tables, in the order of their names.
    for name in sorted(glapi.COUNTS):
        w(f'inline constexpr OgldCount {count_ident(name)}[] = {{')
        for v, n in glapi.COUNTS[name]:
            w(f'    {{static_cast<GLenum>({v}), {n}}},')
        w('};')
    return w.text()


# What each GL call can change of the state table, by call name: the
# reach words of its StateReach, or None for every item.
STATE_REACH = {}


def resolve_state_reach(gl_names):
    for patterns, reach in glapi.STATE_REACH:
        for pattern in patterns:
            names = [n for n in gl_names if fnmatch.fnmatchcase(n, pattern)]
            if not names:
                raise SystemExit(f'StateReach: {pattern} names no GL call')
            for n in names:
                if n in STATE_REACH:
                    raise SystemExit(f'StateReach: {n} has two reaches')
                STATE_REACH[n] = reach


def state_reach_arg(fn):
    """The parameter whose value names the state item the call changes."""
    args = [w[4:] for w in STATE_REACH.get(fn.name) or () if w.startswith('arg:')]
    if not args:
        return None
    if len(args) > 1 or args[0] not in [n for _, n in fn.params]:
        raise SystemExit(f'StateReach: {fn.name} has no single parameter {args}')
    return args[0]


def emit_state_reach(ids):
    """The reach table, by call id, for the state queries after a call."""
    w = Writer()
    w()
    w('// What each GL call can change of the state table, by call id: areas of')
    w('// records (OGLD_AREA_EVERY for all), the glGet items it sets, and whether')
    w('// the item its argument names is set too (OGLDstateArg).')
    w('inline constexpr OgldStateReach OGLDstateReach[OGLD_FIRST_GLX_ID] = {')
    by_id = {i: n for n, i in ids.items() if i < 339}
    for i in range(339):
        name = by_id[i]
        reach = STATE_REACH.get(name)
        if reach is None:
            w(f'    {{OGLD_AREA_EVERY, 0, 0, {{}}}},  // {name}')
            continue
        areas = [f'OGLD_AREA_{x.upper()}' for x in reach if x in glapi.STATE_AREAS]
        items = [x for x in reach if x.startswith('GL_')]
        if len(items) > 4:
            raise SystemExit(f'StateReach: {name} names more than four items')
        by_arg = 1 if any(x.startswith('arg:') for x in reach) else 0
        mask = ' | '.join(areas) or '0'
        w(f'    {{{mask}, {by_arg}, {len(items)}, {{{", ".join(items)}}}}},  // {name}')
    w('};')
    return w.text()


# The shared core's field of a kept GLX call's parameter: the same size as
# the wrapper's, without the X and GLX headers.
def glx_kept_field(fn, kind, pname):
    if isinstance(kind, GDisplay):
        return f'void *{pname}'
    if isinstance(kind, (GHandle, GReplayDrawable)) and not kind.ctype.endswith('*') and \
            kind.ctype not in ('GLXContext', 'GLXFBConfig'):
        return f'uint64_t {pname}'
    if isinstance(kind, GInt):
        return f'int {pname}'
    raise SystemExit(f'{fn.name}: {pname} cannot be kept')


def emit_text_header(kept, glx_kept):
    """The argument records and call-text forms of the calls that can be
    kept, shared by the library and the front ends."""
    w = Writer()
    w('// Generated from lib/wrappers/gl_api.py by gen_wrappers.py; do not edit.')
    w('// The argument record of each GL call that can be kept unformed, and')
    w('// the form of its call text, shared by the library and the front ends.')
    w('#pragma once')
    w()
    w('#include <GL/gl.h>')
    w()
    w('#include <cstdint>')
    w()
    w('#include "ogld_context.h"')
    w()
    for fn, _ in kept:
        if fn.params:
            emit_args(fn, w)
            w(f'static_assert(sizeof(Args_{fn.name}) <= OGLD_TEXT_ARGS);')
            w(f'void CallText_{fn.name}(OgldContext *block, const Args_{fn.name} &a);')
        else:
            w(f'void CallText_{fn.name}(OgldContext *block);')
    w()
    w('// The kept GLX calls: a handle is held as its number, the display as')
    w('// the pointer it is (the wrapper checks that its record is laid out so).')
    for fn, _ in glx_kept:
        w(f'struct Args_{fn.name} {{')
        for kind, pname in fn.params:
            w(f'    {glx_kept_field(fn, kind, pname)};')
        w('};')
        w(f'static_assert(sizeof(Args_{fn.name}) <= OGLD_TEXT_ARGS);')
        w(f'void CallText_{fn.name}(OgldContext *block, const Args_{fn.name} &a);')
    return w.text()


def emit_text_source(kept, glx_kept):
    w = Writer()
    w('// Generated from lib/wrappers/gl_api.py by gen_wrappers.py; do not edit.')
    w('// The call texts of the GL calls that can be kept unformed.')
    w('#include "gl_text.h"')
    w()
    w('#include <cstring>')
    w()
    w('#include "gl_enum_tables.h"')
    w('#include "ogld_textkeep.h"')
    w()
    for fn, fid in kept:
        name = fn.name
        if fn.params:
            w(f'void CallText_{name}(OgldContext *block, const Args_{name} &a)')
        else:
            w(f'void CallText_{name}(OgldContext *block)')
        w('{')
        fmts, hist, _, _, _ = format_pieces(fn, w, with_exact=False)
        fmt = '%s(' + ', '.join(fmts) + ');'
        w(put_text('block->callText', fmt, [f'block->calls[{fid}].name'] + hist))
        w('}')
        w()
    for fn, fid in glx_kept:
        close = ' )' if fn.spaced else ')'
        w(f'void CallText_{fn.name}(OgldContext *block, const Args_{fn.name} &a)')
        w('{')
        fmt, hist, _, _ = glx_pieces(fn, Writer(), word='static_cast<unsigned long>')
        w(put_text('block->callText', f'%s({fmt}{close};', [f'block->calls[{fid}].name'] + hist))
        w('}')
        w()
    # A front end forms what a program left in the block's ring: an
    # enumerant that its table does not know is never in a kept record (such
    # a call is formed at once), so a record with one is not the library's.
    w('namespace {')
    for fn, fid in kept:
        name = fn.name
        w(f'bool Form_{name}(OgldContext *block, [[maybe_unused]] const void *args)')
        w('{')
        if fn.params:
            w(f'    Args_{name} a;')
            w('    std::memcpy(&a, args, sizeof a);')
            for kind, pname in fn.params:
                table = None
                if isinstance(kind, (Enum, EnumInt)):
                    table = table_ident(kind.table)
                elif isinstance(kind, Bool):
                    table = 'OGLDbooleanList'
                if table:
                    w(f'    if (!ogldEnumKnown(static_cast<unsigned int>(a.{pname}), {table}))')
                    w('        return false;')
            w(f'    CallText_{name}(block, a);')
        else:
            w(f'    CallText_{name}(block);')
        w('    return true;')
        w('}')
    for fn, _ in glx_kept:
        w(f'bool Form_{fn.name}(OgldContext *block, const void *args)')
        w('{')
        w(f'    Args_{fn.name} a;')
        w('    std::memcpy(&a, args, sizeof a);')
        w(f'    CallText_{fn.name}(block, a);')
        w('    return true;')
        w('}')
    w()
    w('constexpr OgldCallTextForm OGLDcallTextForms[OGLD_ALL_CALLS] = {')
    by_id = {fid: fn for fn, fid in kept + glx_kept}
    for fid in range(max(by_id) + 1):
        fn = by_id.get(fid)
        w(f'    Form_{fn.name},' if fn else '    nullptr,')
    w('};')
    w('}  // namespace')
    w()
    w('OgldCallTextForm ogldCallTextForm(int id)')
    w('{')
    w('    return id >= 0 && id < OGLD_ALL_CALLS ? OGLDcallTextForms[id] : nullptr;')
    w('}')
    return w.text()


PRELUDE = '''// Generated from lib/wrappers/gl_api.py by gen_wrappers.py; do not edit.
#include "gl_tables.h"
#include "gl_text.h"
#include "ogld_textring.h"

#define OGLD_EXPORT __attribute__((visibility("default")))
'''


def main():
    calls_def, out_dir, parts, shared_dir = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    ids = read_ids(calls_def)
    seen = {}
    for fn in glapi.FUNCTIONS:
        if fn.name in seen:
            raise SystemExit(f'{fn.name} declared twice')
        if fn.name not in ids or ids[fn.name] >= 339:
            raise SystemExit(f'{fn.name} is not a GL call of the call table')
        for kind, pname in fn.params:
            for attr in ('table',):
                t = getattr(kind, attr, None)
                if t and t not in glapi.TABLES and t not in glapi.BITS:
                    raise SystemExit(f'{fn.name}: no table {t}')
        seen[fn.name] = fn
    missing = [n for n, i in ids.items() if i < 339 and n not in seen]
    if missing:
        raise SystemExit('not in the API table: ' + ', '.join(sorted(missing, key=ids.get)))

    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(shared_dir, exist_ok=True)
    write(os.path.join(shared_dir, 'gl_enum_tables.h'), emit_enum_tables())
    resolve_state_reach(list(seen))
    write(os.path.join(out_dir, 'gl_tables.h'), emit_tables() + emit_state_reach(ids))

    generated = [fn for fn in sorted(seen.values(), key=lambda f: ids[f.name]) if not fn.handwritten]
    kept = [(fn, ids[fn.name]) for fn in generated if is_kept(fn)]
    glx = glx_calls(ids, seen)
    glx_kept = [(fn, ids[fn.name]) for fn in glx if fn.kept]
    write(os.path.join(shared_dir, 'gl_text.h'), emit_text_header(kept, glx_kept))
    write(os.path.join(shared_dir, 'gl_text.cc'), emit_text_source(kept, glx_kept))
    for part in range(parts):
        w = Writer()
        w(PRELUDE)
        for fn in generated[part::parts]:
            emit_function(fn, ids[fn.name], w)
        write(os.path.join(out_dir, f'gl_wrappers_{part}.cc'), w.text())

    write(os.path.join(out_dir, 'prim_forwarders.cc'), emit_prim(seen))
    write(os.path.join(out_dir, 'glx_calls.h'), emit_glx_header(glx))
    w = Writer()
    w(GLX_PRELUDE)
    for fn in glx:
        emit_glx_function(fn, w)
    write(os.path.join(out_dir, 'glx_wrappers_gen.cc'), w.text())


def glx_calls(ids, seen):
    """The GLX calls of the table in id order, checked against the call
    table (and added to seen)."""
    glx = []
    for fn in glapi.GLX_FUNCTIONS:
        if fn.name in seen or fn.name not in ids or ids[fn.name] < 339:
            raise SystemExit(f'{fn.name} is not a GLX call of the call table')
        for kind, _ in fn.params:
            for t in (getattr(kind, 'table', None),) + getattr(kind, 'tables', ()):
                if t and t not in glapi.TABLES:
                    raise SystemExit(f'{fn.name}: no table {t}')
        seen[fn.name] = fn
        glx.append(fn)
    missing = [n for n, i in ids.items() if i >= 339 and n not in seen]
    if missing:
        raise SystemExit('not in the API table: ' + ', '.join(sorted(missing, key=ids.get)))
    glx.sort(key=lambda f: ids[f.name])
    return glx


def emit_prim(seen):
    w = Writer()
    w('// Generated from lib/wrappers/gl_api.py by gen_wrappers.py; do not edit.')
    w('// The forwarders of the immediate-mode table: each takes the table\'s')
    w('// context word first and calls the exported wrapper of its call.')
    w('#include "ogld_lib.h"')
    w()
    w('#define OGLD_EXPORT __attribute__((visibility("default")))')
    w()
    for slot in PRIM_SLOTS:
        fn = seen[slot]
        params = ', '.join(c_decl(k.ctype, n) for k, n in fn.params)
        args = ', '.join(n for _, n in fn.params)
        w(f'extern "C" OGLD_EXPORT void _{slot}(void *, {params})')
        w('{')
        w(f'    {slot}({args});')
        w('}')
        w()
    w('extern "C" void *koruVorkelPrimTable[118];')
    w()
    w('// Fill the library\'s table with the forwarders in slot order.')
    w('void init_koru_prim_table()')
    w('{')
    for i, slot in enumerate(PRIM_SLOTS):
        w(f'    koruVorkelPrimTable[{i}] = reinterpret_cast<void *>(&_{slot});')
    w('}')
    return w.text()


GLX_PRELUDE = '''// Generated from lib/wrappers/gl_api.py by gen_wrappers.py; do not edit.
// The GLX calls: texts, gate, real call and hooks.
#include <cstddef>
#include <cstring>

#include "gl_text.h"
#include "glx_calls.h"
#include "ogld_textring.h"
#include "ogld_threads.h"

#define OGLD_EXPORT __attribute__((visibility("default")))
'''


def glx_args(fn):
    return f'OgldGlx_{fn.name}'


def glx_sig(fn):
    return ', '.join(c_decl(k.ctype, n) for k, n in fn.params) or 'void'


def emit_glx_header(fns):
    w = Writer()
    w('// Generated from lib/wrappers/gl_api.py by gen_wrappers.py; do not edit.')
    w('// The argument records of the GLX calls and the')
    w('// hand-written hooks they name (lib/glx).')
    w('#pragma once')
    w()
    w('#include "gl_tables.h"')
    w('#include "glx/ogld_glx.h"')
    w()
    for fn in fns:
        w(f'struct {glx_args(fn)} {{')
        for k, n in fn.params:
            w(f'    {c_decl(k.ctype, n)};')
        w('};')
        a = f'const {glx_args(fn)} &a'
        res = '' if fn.ret == 'void' else f', {c_decl(fn.ret, "result")}'
        real = f'{fn.ret} (*real)({glx_sig(fn)})'
        for h in fn.hooks:
            if h == 'first':
                w(f'void ogldGlxFirst_{fn.name}({a});')
            elif h == 'before':
                w(f'void ogldGlxBefore_{fn.name}(OgldContext *block, {a});')
            elif h == 'real':
                w(f'{fn.ret} ogldGlxReal_{fn.name}({real}, {a});')
            elif h == 'post':
                w(f'void ogldGlxPost_{fn.name}(OgldContext *block, {a}{res});')
            elif h == 'after':
                w(f'void ogldGlxAfter_{fn.name}(OgldContext *block, {a}{res});')
            elif h == 'call':
                w(f'{fn.ret} ogldGlxCall_{fn.name}({real}, {a});')
        w()
    return w.text()


def glx_pieces(fn, w, word='ogldGlxWord'):
    """Statements preparing each argument's text; the (format, history args,
    trace format, trace args) of the call's parenthesis.  word names what
    turns a handle into the number shown (the shared core's kept records
    hold handles as numbers already)."""
    fmts, hist, tfmts, trace = [], [], [], []
    for i, (kind, name) in enumerate(fn.params):
        ref = f'a.{name}'
        if isinstance(kind, GDisplay):
            fmts.append('display')
            tfmts.append('display')
        elif isinstance(kind, GHandle):
            if kind.shown:
                fmts.append(kind.shown)
            else:
                fmts.append('%#lx')
                hist.append(f'{word}({ref})')
            tfmts.append('%#lx')
            trace.append(f'ogldGlxWord({ref})')
        elif isinstance(kind, GReplayDrawable):
            fmts.append('%#lx')
            hist.append(f'{word}({ref})')
            tfmts.append('GetDrawable(%#lx)')
            trace.append(f'ogldGlxWord(ogldGlxXDrawable({ref}))')
        elif isinstance(kind, (GDrawable, GContext)):
            none = 'None' if isinstance(kind, GDrawable) else 'NULL'
            w(f'    char t{i}[32];')
            w(f'    ogldGlxHandleText(t{i}, sizeof t{i}, ogldGlxWord({ref}), "{none}");')
            fmts.append('%s')
            hist.append(f't{i}')
            tfmts.append('%s')
            trace.append(f't{i}')
        elif isinstance(kind, GInt):
            fmts.append('%d')
            hist.append(f'static_cast<int>({ref})')
            tfmts.append('%d')
            trace.append(f'static_cast<int>({ref})')
        elif isinstance(kind, GEnum):
            if kind.warn:
                w(f'    const char *t{i} = ogldEnumName(static_cast<unsigned int>({ref}), {table_ident(kind.table)});')
            else:
                w(f'    char t{i}[OGLD_GLX_NAME];')
                w(f'    ogldGlxEnumText(t{i}, sizeof t{i}, {ref}, {table_ident(kind.table)});')
            fmts.append('%s')
            hist.append(f't{i}')
            tfmts.append('%s')
            trace.append(f't{i}')
        elif isinstance(kind, GList):
            w(f'    char t{i}[OGLD_BUF_NAME];')
            w(f'    ogldGlxListBuffer(block, {ref}, {table_ident(kind.table)}, t{i}, sizeof t{i});')
            fmts.append('%s')
            hist.append(f't{i}')
            tfmts.append('%s')
            trace.append(f'{ref} ? "{name}" : "NULL"')
        elif isinstance(kind, GVisualList):
            w(f'    char t{i}[OGLD_BUF_NAME];')
            w(f'    static constexpr OgldGlxNamed named{i}[] = {{')
            for attribute, values in kind.named.items():
                w(f'        {{{attribute}, {table_ident(values)}}},')
            w('        {0, nullptr},')
            w('    };')
            w(f'    ogldGlxVisualListBuffer(block, {ref}, {table_ident(kind.flags)}, {table_ident(kind.sizes)}, '
              f'named{i}, t{i}, sizeof t{i});')
            fmts.append('%s')
            hist.append(f't{i}')
            tfmts.append(name)
        elif isinstance(kind, GValue):
            w(f'    char n{i}[OGLD_BUF_NAME], x{i}[OGLD_BUF_NAME];')
            w(f'    if ({ref} && ({kind.when}))')
            w(f'        ogldTraceEmptyBuffer1({kind.count}, {kind.elem}, block, n{i}, x{i});')
            w('    else')
            w(f'        ogldNullName(n{i}, x{i});')
            fmts.append('%s')
            hist.append(f'n{i}')
            tfmts.append('%s')
            trace.append(f'x{i}')
        elif isinstance(kind, GText):
            fmts.append(kind.text)
            tfmts.append(kind.text)
        elif isinstance(kind, GOut):
            fmts.append(f'&{name}')
            tfmts.append(f'&{name}')
        elif isinstance(kind, GName):
            w(f'    char t{i}[OGLD_GLX_NAME + 2];')
            w(f'    ogldGlxNameText(t{i}, sizeof t{i}, {ref});')
            fmts.append('%s')
            hist.append(f't{i}')
            tfmts.append('%s')
            trace.append(f't{i}')
        else:
            raise SystemExit(f'{fn.name}: unknown kind of {name}')
    return ', '.join(fmts), hist, ', '.join(tfmts), trace


def glx_marks(fn):
    """The statement marking the trace text as the one to write.  A call with
    an attribute list has its values written before it; a call with a value
    buffer marks its trace text valid, as the GL calls with data do."""
    marks = 'OGLD_FLAG_EMPTY_SMALL'
    if any(isinstance(k, GValue) for k, _ in fn.params):
        marks += ' | OGLD_FLAG_TRACE_TEXT'
    if any(isinstance(k, (GList, GVisualList)) for k, _ in fn.params):
        return f'    if (!(block->callFlags & OGLD_FLAG_SMALL_DATA))\n        block->callFlags |= {marks};'
    return f'    block->callFlags |= {marks};'


def emit_glx_texts(fn, w):
    """The statements forming the call text and, for every trace form but the
    context's (formed after the real call), the trace text.  Answers the
    context form's statements."""
    fid = f'OGLD_ID_{fn.name}'
    close = ' )' if fn.spaced else ')'
    w(f'    const char *callName = block->calls[{fid}].name;')
    fmt, hist, tfmt, trace = glx_pieces(fn, w)
    if fn.kept:
        # The call text of a kept call is the shared core's, which the front
        # ends form too; its record is laid out as this call's.
        w(f'    Args_{fn.name} kept;')
        w('    std::memcpy(&kept, &a, sizeof kept);')
        w(f'    CallText_{fn.name}(block, kept);')
    else:
        w(put_text('block->callText', f'%s({fmt}{close};', ['callName'] + hist))
    marks = glx_marks(fn)
    if fn.trace == 'comment':
        w(marks)
        w(put_text('block->traceText', f'/* %s({tfmt}{close}; */', ['callName'] + trace))
    elif fn.trace == 'replay':
        w(marks)
        w(put_text('block->traceText', f'%s({tfmt}{close};', ['callName'] + trace))
    elif fn.trace == 'replaces':
        w(marks)
        w(put_text('block->traceText', f'{fn.replay}({tfmt}{close};/* replaces %s */', trace + ['block->callText']))
    elif fn.trace == 'make_current':
        # The replay's MakeCurrent, with the X windows behind GLX ones; a
        # separate read drawable keeps its place (MakeContextCurrent).
        drawables = [n for k, n in fn.params if isinstance(k, GDrawable)]
        context = [n for k, n in fn.params if isinstance(k, GContext)][-1]
        draw, read = drawables[0], drawables[-1]
        w('    char x0[32], x2[32];' if read == draw else '    char x0[32], x1[32], x2[32];')
        if read == draw:
            w(f'    GLXDrawable drawX = ogldGlxXDrawable(a.{draw});')
        else:
            w(f'    GLXDrawable drawX = ogldGlxXDrawable(a.{draw}), readX = ogldGlxXDrawable(a.{read});')
        w('    ogldGlxHandleText(x0, sizeof x0, drawX, "None");')
        if read != draw:
            w('    ogldGlxHandleText(x1, sizeof x1, readX, "None");')
        w(f'    ogldGlxHandleText(x2, sizeof x2, ogldGlxWord(a.{context}), "NULL");')
        w(marks)
        if read == draw:
            w(put_text('block->traceText', 'MakeCurrent(%s, %s); /* replaces %s */', ['x0', 'x2', 'callName']))
        else:
            w('    if (readX == drawX)')
            w(put_text('block->traceText', 'MakeCurrent(%s, %s); /* replaces %s */', ['x0', 'x2', 'callName'],
                       '        '))
            w('    else')
            w(put_text('block->traceText', 'MakeContextCurrent(%s, %s, %s); /* replaces %s */',
                       ['x0', 'x1', 'x2', 'callName'], '        '))
    elif fn.trace == 'forget_drawable':
        # The drawable is the second parameter, after the display.
        w(marks)
        w(put_text('block->traceText', '%s(display, ForgetDrawable(%#lx) );',
                   ['callName', f'ogldGlxWord(a.{fn.params[1][1]})']))
    elif fn.trace == 'create_context':
        return [marks,
                put_text('block->traceText', f'CreateContext( %#lx ); /* replaces  %s({tfmt}) */',
                         ['ogldGlxWord(result)', 'callName'] + trace)]
    return []


def emit_glx_kept(fn, w):
    """For a call whose text may be kept unformed: the function forming its
    texts, the length of its call text without forming it, and the function
    forming a kept record."""
    name = fn.name
    args = glx_args(fn)
    if not fn.params:
        raise SystemExit(f'{name}: a kept call needs arguments')
    w('// A front end reads the records this call keeps as the shared core\'s.')
    w(f'static_assert(sizeof({args}) == sizeof(Args_{name}));')
    for _, pname in fn.params:
        w(f'static_assert(offsetof({args}, {pname}) == offsetof(Args_{name}, {pname}));')
    w('namespace {')
    w(f'void GlxText_{name}(OgldContext *block, const {args} &a)')
    w('{')
    emit_glx_texts(fn, w)
    w('}')
    w()
    close = ' )' if fn.spaced else ')'
    fixed = 1 + 2 * (len(fn.params) - 1) + len(close) + 1
    w(f'size_t GlxLength_{name}(const OgldContext *block, const {args} &a)')
    w('{')
    w(f'    size_t n = std::strlen(block->calls[OGLD_ID_{name}].name) + {fixed};')
    for kind, pname in fn.params:
        ref = f'a.{pname}'
        if isinstance(kind, GDisplay):
            w(f'    n += {len("display")};')
        elif isinstance(kind, GText):
            w(f'    n += {len(kind.text)};')
        elif isinstance(kind, GHandle) and kind.shown:
            w(f'    n += {len(kind.shown)};')
        elif isinstance(kind, (GHandle, GReplayDrawable)):
            w(f'    n += ogldGlxLengthWord(ogldGlxWord({ref}));')
        elif isinstance(kind, GInt):
            w(f'    n += ogldLengthInt(static_cast<int>({ref}));')
        else:
            raise SystemExit(f'{name}: the text of {pname} cannot be measured unformed')
    w('    return n < sizeof(OgldContext::callText) ? n : 0;')
    w('}')
    w()
    w(f'void GlxKept_{name}(OgldContext *block, const void *args)')
    w('{')
    w(f'    GlxText_{name}(block, *static_cast<const {args} *>(args));')
    w('}')
    w('}  // namespace')
    w()


def emit_glx_function(fn, w):
    name = fn.name
    fid = f'OGLD_ID_{name}'
    has_ret = fn.ret != 'void'
    zero = zero_of(fn.ret) if not fn.ret.endswith('*') and fn.ret not in ('GLXContext', '__GLXextFuncPtr') \
        else 'nullptr'
    names = ', '.join(f'a.{n}' for _, n in fn.params)
    ret_zero = f' {zero}' if has_ret else ''
    if 'call' in fn.hooks:
        passed = call = f'ogldGlxCall_{name}(real, a)'
    elif 'real' in fn.hooks:
        passed = f'real({names})'
        call = f'ogldGlxReal_{name}(real, a)'
    else:
        passed = call = f'real({names})'
    w(f'// {name}')
    if fn.kept:
        emit_glx_kept(fn, w)
    w(f'extern "C" OGLD_EXPORT {fn.ret} {name}({glx_sig(fn)})')
    w('{')
    w('    OgldThreadGate threads;')
    w(f'    using Real = {fn.ret} (*)({glx_sig(fn)});')
    w(f'    auto real = reinterpret_cast<Real>(ogldRealEntry({fid}));')
    if fn.params:
        w(f'    const {glx_args(fn)} a{{{", ".join(n for _, n in fn.params)}}};')
    if 'first' in fn.hooks:
        w(f'    ogldGlxFirst_{name}(a);')
    w('    if (ogldGlxPassThrough()) {')
    if 'call' in fn.hooks:
        w(f'        return {passed};')
    elif has_ret:
        w(f'        return real ? {passed} : {zero};')
    else:
        w('        if (real)')
        w(f'            {passed};')
        w('        return;')
    w('    }')
    made = []
    if fn.kept:
        # Kept unformed while nothing reads the text (ogld_textring.h).
        w(f'    OgldContext *block = ogldCallStart({fid});')
        w('    size_t length;')
        w(f'    if (ogldTextQuiet(block, {fid}) && (length = GlxLength_{name}(block, a)) != 0) {{')
        w(f'        ogldTextDefer({fid}, &GlxKept_{name}, a, length);')
        w('    } else {')
        w('        ogldTextCatchUp();')
        w(f'        GlxText_{name}(block, a);')
        w('    }')
    else:
        w(f'    OgldContext *block = ogldCallBegin({fid});')
        made = emit_glx_texts(fn, w)
    w('    if (ogldCheckPreCall())')
    w(f'        return{ret_zero};')
    if 'call' not in fn.hooks:
        w('    if (!real) {')
        w('        ogldCheckInvalidCall();')
        w(f'        return{ret_zero};')
        w('    }')
    if 'before' in fn.hooks:
        w(f'    ogldGlxBefore_{name}(block, a);')
    if has_ret:
        w(f'    {c_decl(fn.ret, "result")};')
        w('    {')
        w('        OgldRealCall guard;')
        w(f'        result = {call};')
        w('    }')
    else:
        w('    {')
        w('        OgldRealCall guard;')
        w(f'        {call};')
        w('    }')
    res = ', result' if has_ret else ''
    for line in made:
        w(line)
    if 'post' in fn.hooks:
        w(f'    ogldGlxPost_{name}(block, a{res});')
    w('    ogldCheckPostCall();')
    if 'after' in fn.hooks:
        w(f'    ogldGlxAfter_{name}(block, a{res});')
    if has_ret:
        w('    return result;')
    w('}')
    w()


def write(path, text):
    """Write only when the text changed, so that builds stay incremental."""
    try:
        with open(path) as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, 'w') as f:
        f.write(text)


if __name__ == '__main__':
    main()
