"""The vocabulary of the GL API table.

Every GL entry point the library intercepts is declared once, as data, in
gl_api.py: its name, its return type, and for each parameter a kind that
tells the generator how the argument is shown in the call text and, for
pointers, how the data behind it is described (element type and count).
gen_wrappers.py walks the table and writes the exported wrappers.

Kinds of parameters:

  Enum(table)            GLenum shown by name from an accepted-values table
  EnumInt(ctype, table)  an integer parameter that takes enumerants (internal formats)
  Bool()                 GLboolean, GL_FALSE / GL_TRUE
  Bits(table)            GLbitfield, the names of the set bits joined by "|"
  Int(ctype)             an integer, "%d"
  Hex(ctype)             a byte, "0x%02X" (a signed byte widened with its sign)
  Float(ctype)           a float or double, "%.4ff"
  Float(ctype, wide=True)                "%6.4ff"
  Setter(ctype, pname, named, wide)      the value of a parameter setter: by name
                         from named[pname-value] when the pname takes
                         enumerants, "%6.4ff" for the pnames in wide, else the
                         number ("%.4ff" for floats, "%d" for integers)
  In(ctype, elem, count, enum_when)      a pointer to data the call reads:
                         elem is a GL type token ('GL_FLOAT'), the name of the
                         parameter holding the type ('type'), or
                         'OGLD_TYPE_BOOLEAN'; count is a C expression over the
                         parameters (evaluated only when the pointer is not
                         null); enum_when optionally names (pname, {value: table})
                         under which the elements are enumerants
  Out(ctype, elem, count)                a pointer to data the call writes
  Opaque(ctype, text)    printed as the literal text

Extra work is named per entry point (see EXTRA in gen_wrappers.py); the
functions it calls are hand-written in lib/.

The GLX calls have a vocabulary of their own, with their trace forms and the
hooks of their extra work (below, at GlxFn).
"""

import re

# ---------------------------------------------------------------------------
# Parameter kinds.


class Kind:
    pointer = False

    def __init__(self, ctype):
        self.ctype = ctype


class Enum(Kind):
    def __init__(self, table, ctype='GLenum'):
        super().__init__(ctype)
        self.table = table


class EnumInt(Kind):
    def __init__(self, ctype, table):
        super().__init__(ctype)
        self.table = table


class Bool(Kind):
    def __init__(self, ctype='GLboolean'):
        super().__init__(ctype)


class Bits(Kind):
    def __init__(self, table, ctype='GLbitfield'):
        super().__init__(ctype)
        self.table = table


class Int(Kind):
    pass


class Hex(Kind):
    pass


class Float(Kind):
    def __init__(self, ctype, wide=False):
        super().__init__(ctype)
        self.wide = wide


class Setter(Kind):
    def __init__(self, ctype, pname, named=None, wide=()):
        super().__init__(ctype)
        self.pname = pname
        self.named = dict(named or {})
        self.wide = tuple(wide)


class In(Kind):
    pointer = True

    def __init__(self, ctype, elem, count, enum_when=None):
        super().__init__(ctype)
        self.elem = elem
        self.count = str(count)
        self.enum_when = enum_when


class Out(Kind):
    pointer = True

    def __init__(self, ctype, elem, count):
        super().__init__(ctype)
        self.elem = elem
        self.count = str(count)


class Opaque(Kind):
    def __init__(self, ctype, text):
        super().__init__(ctype)
        self.text = text


# ---------------------------------------------------------------------------
# Entry points and tables.


class Function:
    def __init__(self, name, ret, params, extra=(), handwritten=False):
        self.name = name
        self.ret = ret              # 'void' or a C type
        self.params = params        # [(kind, name)]
        self.extra = tuple(extra)
        self.handwritten = handwritten


FUNCTIONS = []
TABLES = {}          # name -> [enumerant names] (accepted values of a parameter)
BITS = {}            # name -> (all-bits name or None, [bit names in test order])
COUNTS = {}          # table name -> [(enumerant name, values)] (the glGet size table)


def Fn(name, ret, params, extra=(), handwritten=False):
    """Declare an entry point."""
    FUNCTIONS.append(Function(name, ret, params, extra, handwritten))


def Handwritten(name):
    """An entry point whose wrapper is written by hand in lib/wrappers/."""
    FUNCTIONS.append(Function(name, 'void', [], (), True))


def Table(name, values):
    """An accepted-values table; values is a list or a blank-separated string."""
    if isinstance(values, str):
        values = values.split()
    assert name not in TABLES, name
    TABLES[name] = list(values)
    return name


def GetParams(name, count, values):
    """Query names that return count values each: they join the accepted
    values of table name and its size table, so the two never disagree."""
    if isinstance(values, str):
        values = values.split()
    TABLES.setdefault(name, [])
    COUNTS.setdefault(name, [])
    for v in values:
        assert v not in TABLES[name], v
        TABLES[name].append(v)
        COUNTS[name].append((v, count))
    return name


# What each GL call can change of the state table that the library asks
# after a call ("Query GL State"), as (patterns, reach) in declaration order.
# A reach is a list of words: an area of records (STATE_AREAS), the name of
# a glGet item ('GL_LINE_WIDTH'), or 'arg:<parameter>', the glGet item that
# the parameter's value names (glEnable's cap).  An empty list: the call
# changes nothing the table holds.  A call that no pattern names can change
# any item, and every item is asked again after it.
STATE_REACH = []
STATE_AREAS = ('matrix', 'current', 'materials', 'lights', 'clip_planes', 'maps', 'pixel_maps', 'stipple',
               'tex_env', 'tex_gen', 'textures')


def StateReach(patterns, reach=()):
    """The state items the calls matching patterns (blank-separated shell
    patterns of call names) can change: see STATE_REACH."""
    if isinstance(reach, str):
        reach = reach.split()
    for word in reach:
        assert word in STATE_AREAS or word.startswith('GL_') or word.startswith('arg:'), word
    STATE_REACH.append((patterns.split(), list(reach)))


def BitTable(name, all_bits, bits):
    if isinstance(bits, str):
        bits = bits.split()
    BITS[name] = (all_bits, list(bits))
    return name


def check_name(name):
    assert re.match(r'^[A-Za-z_][A-Za-z0-9_]*$', name), name


# ---------------------------------------------------------------------------
# The GLX calls (ids from 339 on: the twenty of GLX 1.2, then those of GLX 1.3
# and 1.4 and the extension calls programs fetch).  Their parameters are
# shown in the manner of GLX 1.2: the display as "display", handles whole in
# 64 bits, attribute lists as a data buffer, pointers the call writes by
# their name.
#
#   GDisplay()            "display"
#   GHandle(ctype, shown) "%#lx" of the whole value; with shown, the call
#                         text has that word instead (the trace the value)
#   GDrawable(ctype)      "%#lx", or "None" for 0
#   GReplayDrawable(ctype) "%#lx"; in the trace "GetDrawable(%#lx)" of the X
#                         drawable behind it, which the replay maps
#   GContext()            "%#lx", or "NULL" for a null context
#   GInt(ctype)           "%d"
#   GEnum(table, ctype, warn)  by name from an accepted-values table (else
#                         "%#x"); with warn, a value the table lacks is
#                         warned about and marks the call "Unrecognized enum"
#   GList(table)          an attribute list of (name, value) pairs ending with
#                         None: "buf" or "buf<n>" with its values as the data,
#                         or "NULL"; names from the table
#   GVisualList(flags, sizes, named)  glXChooseVisual's attribute list, of
#                         the attributes of table flags (without a value), of
#                         table sizes (with a number) and of named, {attribute:
#                         table}, whose values are shown by name; ending with
#                         None: its buffer in the call text, "attribList" in
#                         the trace
#   GValue(ctype, elem, count, when)  a value the call writes, described as
#                         an empty data buffer while the C condition when
#                         holds, else "NULL"
#   GOut(ctype)           a pointer the call writes: "&<parameter name>"
#   GName()               a call name: "\"%s\"" (at most 80 characters)
#   GText(ctype, text)    the fixed word text
#
# Trace forms: 'comment' ("/* call */", for calls the replay need not or
# cannot repeat), 'create_context' (the replay's CreateContext, written after
# the real call), 'make_current' (the replay's MakeCurrent, or
# MakeContextCurrent for separate drawables), 'replay' (the call itself, with
# its arguments' trace texts), 'replaces' (the replay's own function of that
# name, with the call text as a comment), 'forget_drawable' (the real call on
# the replay's drawable, which the replay then forgets, for a drawable the
# call destroys).  spaced: the parenthesis closes
# with a blank ("... );").  kept: the call text may be kept unformed while
# nothing reads it, as the scalar GL calls' (ogld_textring.h).
#
# Hooks name hand-written functions of lib/glx (declared in the generated
# glx_calls.h):
#   first   ogldGlxFirst_<name>(args)                 before everything, every call
#   before  ogldGlxBefore_<name>(block, args)         after the pre-call check
#   real    ogldGlxReal_<name>(real, args)            makes the gated call instead of real
#   post    ogldGlxPost_<name>(block, args[, result]) after the real call
#   after   ogldGlxAfter_<name>(block, args[, result]) after the post-call check
#   call    ogldGlxCall_<name>(real, args)            makes every call instead of real,
#                                                     passed through or gated


class GDisplay(Kind):
    def __init__(self):
        super().__init__('Display *')


class GHandle(Kind):
    def __init__(self, ctype, shown=None):
        super().__init__(ctype)
        self.shown = shown


class GDrawable(Kind):
    pass


class GReplayDrawable(Kind):
    pass


class GContext(Kind):
    def __init__(self):
        super().__init__('GLXContext')


class GInt(Kind):
    pass


class GEnum(Kind):
    def __init__(self, table, ctype='int', warn=False):
        super().__init__(ctype)
        self.table = table
        self.warn = warn


class GList(Kind):
    pointer = True

    def __init__(self, table):
        super().__init__('const int *')
        self.table = table


class GVisualList(Kind):
    pointer = True

    def __init__(self, flags, sizes, named):
        super().__init__('int *')
        self.flags = flags
        self.sizes = sizes
        self.named = dict(named)
        self.tables = (flags, sizes) + tuple(self.named.values())


class GValue(Kind):
    pointer = True

    def __init__(self, ctype, elem, count, when):
        super().__init__(ctype)
        self.elem = elem
        self.count = str(count)
        self.when = when


class GOut(Kind):
    pointer = True


class GText(Kind):
    """A parameter shown by a fixed word (the visual as "vi")."""

    def __init__(self, ctype, text):
        super().__init__(ctype)
        self.text = text


class GName(Kind):
    def __init__(self):
        super().__init__('const GLubyte *')


class GlxFunction:
    def __init__(self, name, ret, params, trace, hooks, replay, spaced, kept):
        self.name = name
        self.ret = ret
        self.params = params
        self.trace = trace
        self.hooks = tuple(hooks)
        self.replay = replay
        self.spaced = spaced
        self.kept = kept


GLX_FUNCTIONS = []


def GlxFn(name, ret, params, trace='comment', hooks=(), replay=None, spaced=False, kept=False):
    """Declare a GLX entry point."""
    assert trace in ('comment', 'create_context', 'make_current', 'replay', 'replaces', 'forget_drawable'), trace
    assert (trace == 'replaces') == (replay is not None), name
    for h in hooks:
        assert h in ('first', 'before', 'real', 'post', 'after', 'call'), h
    assert not ('real' in hooks and 'call' in hooks), name
    assert not (kept and trace == 'create_context'), name
    GLX_FUNCTIONS.append(GlxFunction(name, ret, params, trace, hooks, replay, spaced, kept))
