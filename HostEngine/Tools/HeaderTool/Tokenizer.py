"""Tokens of a header and the subset of the preprocessor the header tool needs: #if blocks with the
macros it knows, and the generated-header includes."""

import re

# Any marker word followed by '(' makes a header worth parsing (stray member markers are errors too).
MARKER_RE = re.compile(r'\b(UCLASS|USTRUCT|UENUM|UINTERFACE|UPROPERTY|UFUNCTION|GENERATED_BODY|GENERATED_UCLASS_BODY|'
                       r'GENERATED_USTRUCT_BODY)\s*\(')

TOKEN_RE = re.compile(r'''
    (?P<ws>[ \t\r\f\v]+|\\\r?\n)
  | (?P<nl>\n)
  | (?P<lcomment>//[^\n]*)
  | (?P<bcomment>/\*.*?\*/)
  | (?P<rawstr>(?:u8|u|U|L)?R"(?P<delim>[^(\s\\]{0,16})\(.*?\)(?P=delim)")
  | (?P<str>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<chr>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])*')
  | (?P<num>\.?[0-9](?:[eEpP][+-]|[0-9A-Za-z_.'])*)
  | (?P<id>[A-Za-z_][A-Za-z0-9_]*)
  | (?P<punct>::|->|\.\.\.|&&|\|\||==|!=|\+\+|--|[-+*/%=<>!&|^~?:;,.(){}\[\]#@$\\])
  | (?P<other>.)
''', re.X | re.S)

# Macros the parser knows (None: not defined). Editor code is read unless the driver is told the build has none; CPP
# is undefined for the tool so that `#if !CPP` blocks (reflection-only declarations) are read.
KNOWN_MACROS = {'WITH_EDITOR': 1, 'WITH_EDITORONLY_DATA': 1, 'CPP': None, 'UE_BUILD_SHIPPING': 0,
                'UE_BUILD_DEBUG': 0, 'PLATFORM_LINUX': 1, 'PLATFORM_WINDOWS': 0, 'PLATFORM_MAC': 0}


class HeaderError(Exception):
    def __init__(self, line, message):
        super().__init__(message)
        self.line = line
        self.message = message


class Token:
    __slots__ = ('kind', 'text', 'line', 'doc')

    def __init__(self, kind, text, line, doc=None):
        self.kind = kind
        self.text = text
        self.line = line
        self.doc = doc  # the comment lines written just above the token, as the engine reads a tool-tip from them

    def __repr__(self):
        return '%s(%r@%d)' % (self.kind, self.text, self.line)


def eval_condition(tokens, line):
    """Value of an #if expression; names it cannot know count as true."""
    parts = []
    i = 0
    unknown = False
    while i < len(tokens):
        t = tokens[i]
        if t.kind == 'id' and t.text == 'defined':
            j = i + 1
            if j < len(tokens) and tokens[j].text == '(':
                name = tokens[j + 1].text if j + 1 < len(tokens) else ''
                i = j + 3
            else:
                name = tokens[j].text if j < len(tokens) else ''
                i = j + 1
            if name in KNOWN_MACROS:
                parts.append('0' if KNOWN_MACROS[name] is None else '1')
            else:
                unknown = True
                parts.append('1')
            continue
        if t.kind == 'id':
            if t.text in KNOWN_MACROS:
                parts.append(str(KNOWN_MACROS[t.text] or 0))
            elif t.text in ('true', 'false'):
                parts.append('1' if t.text == 'true' else '0')
            else:
                unknown = True
                parts.append('1')
        elif t.kind == 'num':
            parts.append(str(int(t.text.rstrip('uUlL'), 0)) if re.match(r'^(0[xX][0-9a-fA-F]+|\d+)[uUlL]*$', t.text) else '1')
        elif t.text == '&&':
            parts.append(' and ')
        elif t.text == '||':
            parts.append(' or ')
        elif t.text == '!':
            parts.append(' not ')
        elif t.text in ('(', ')', '==', '!=', '<', '>', '<=', '+', '-', '*'):
            parts.append(t.text)
        else:
            unknown = True
        i += 1
    if unknown:
        return True
    try:
        return bool(eval(''.join(parts) or '0', {'__builtins__': {}}, {}))
    except Exception:
        return True


def tokenize(text):
    """Tokens outside inactive #if blocks, and the generated-header includes found (name, line)."""
    tokens = []
    includes = []
    pos = 0
    line = 1
    n = len(text)
    at_line_start = True
    directive = None  # tokens of the directive being read
    directive_line = 0
    # Stack of (parent_active, branch_taken, active)
    cond = []
    active = True
    # The comment lines above the next token: only comments on lines of their own, with no blank line between them
    # and the token, document it.
    doc = None
    line_has_content = False

    def finish_directive():
        nonlocal active
        if not directive:
            return
        name = directive[0].text if directive else ''
        args = directive[1:]
        if name in ('if', 'ifdef', 'ifndef'):
            if name == 'if':
                value = eval_condition(args, directive_line)
            else:
                macro = args[0].text if args else ''
                if macro in KNOWN_MACROS:
                    defined = KNOWN_MACROS[macro] is not None
                    value = defined if name == 'ifdef' else not defined
                else:
                    value = True  # include guards and unknown switches: read the block
            cond.append([active, value and active, active and value])
            active = active and value
        elif name == 'elif':
            if not cond:
                raise HeaderError(directive_line, '#elif without #if')
            parent, taken, _ = cond[-1]
            value = eval_condition(args, directive_line)
            now = parent and not taken and value
            cond[-1] = [parent, taken or now, now]
            active = now
        elif name == 'else':
            if not cond:
                raise HeaderError(directive_line, '#else without #if')
            parent, taken, _ = cond[-1]
            now = parent and not taken
            cond[-1] = [parent, True, now]
            active = now
        elif name == 'endif':
            if not cond:
                raise HeaderError(directive_line, '#endif without #if')
            active = cond.pop()[0]
        elif name == 'include' and active and args and args[0].kind == 'str':
            includes.append((args[0].text[1:-1], directive_line))

    while pos < n:
        m = TOKEN_RE.match(text, pos)
        if not m:
            raise HeaderError(line, 'unexpected character %r' % text[pos])
        kind = m.lastgroup
        value = m.group(kind)
        pos = m.end()
        if kind == 'ws':
            if value.startswith('\\'):
                line += 1
            continue
        if kind == 'lcomment' or kind == 'bcomment':
            # A comment after code on its line, or marked with '~', documents nothing.
            if directive is None and at_line_start and not value.startswith(('//~', '/*~')):
                doc = (doc or []) + [value]
            elif directive is None:
                doc = None
            line_has_content = True
            line += value.count('\n')
            continue
        if kind == 'nl':
            if directive is not None:
                finish_directive()
                directive = None
            if not line_has_content:
                doc = None
            line_has_content = False
            line += 1
            at_line_start = True
            continue
        line_has_content = True
        if kind == 'delim':
            kind = 'rawstr'
        if kind == 'other':
            kind = 'punct'  # stray characters (an apostrophe in an #error line) are not our business
        if kind == 'rawstr':
            kind = 'str'
        tok_line = line
        line += value.count('\n')
        if directive is not None:
            directive.append(Token(kind, value, tok_line))
            continue
        if at_line_start and value == '#':
            directive = []
            directive_line = tok_line
            at_line_start = False
            doc = None
            continue
        at_line_start = False
        if active:
            if kind == 'punct' and value == '>>':
                tokens.append(Token(kind, '>', tok_line, doc))
                tokens.append(Token(kind, '>', tok_line))
            else:
                tokens.append(Token(kind, value, tok_line, doc))
        doc = None
    if directive is not None:
        finish_directive()
    if cond:
        raise HeaderError(line, 'unterminated #if')
    return tokens, includes
