#!/usr/bin/env python3
"""Reflection code generator.

Reads C++ headers carrying the engine's reflection markers (UCLASS, USTRUCT, UENUM, UINTERFACE,
UPROPERTY, UFUNCTION, GENERATED_BODY) and writes, for each such header, <Out>/Inc/<Header>.generated.h
(the per-class GENERATED_BODY macros) and <Out>/<Header>.gen.cpp (the registration code).

Only names and specifiers are parsed here: the C++ compiler works out property kinds, offsets and enum
values from the generated templates, so the tool stays small and fast.

Usage: HeaderTool.py --module M --api API_MACRO --out DIR --manifest FILE [--stamp FILE]
The manifest lists one header per line, prefixed with '+' when the build expects generated files for it
and '-' otherwise. A header whose markers appeared or vanished since the build was configured touches the
stamp file, which makes the next build reconfigure.
"""

import argparse
import os
import re
import sys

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

# Macros the parser knows (None: not defined). This engine always compiles editor code; CPP is undefined
# for the tool so that `#if !CPP` blocks (reflection-only declarations) are read.
KNOWN_MACROS = {'WITH_EDITOR': 1, 'WITH_EDITORONLY_DATA': 1, 'CPP': None, 'UE_BUILD_SHIPPING': 0,
                'UE_BUILD_DEBUG': 0, 'PLATFORM_LINUX': 1, 'PLATFORM_WINDOWS': 0, 'PLATFORM_MAC': 0}

CPP_BUILTIN_WORDS = {'const', 'volatile', 'unsigned', 'signed', 'int', 'char', 'short', 'long', 'float',
                     'double', 'bool', 'void', 'auto', 'struct', 'class', 'enum', 'typename'}

STORAGE_WORDS = {'virtual', 'static', 'inline', 'FORCEINLINE', 'FORCENOINLINE', 'explicit', 'constexpr',
                 'friend', 'extern', 'UE_NODISCARD', '[[nodiscard]]'}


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


# ---------------------------------------------------------------------------------------------------
# Lexing and the preprocessor subset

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


def tooltip_from_comment(comments):
    """The tool-tip the engine makes of a doc comment: its text without the comment marks, line by line."""
    lines = []
    for text in comments:
        if text.startswith('//'):
            lines.append(text.lstrip('/'))
        else:
            lines.extend(text[2:-2].split('\n'))
    lines = [line.strip().lstrip('*').strip() for line in lines]
    while lines and not lines[0]:
        lines.pop(0)
    while lines and not lines[-1]:
        lines.pop()
    return '\n'.join(lines) or None


def add_doc_tooltip(meta, specs_items, doc):
    """Gives the member its doc comment as ToolTip metadata, unless a ToolTip is written out."""
    tooltip = tooltip_from_comment(doc) if doc else None
    written = any(k.lower() == 'tooltip' for k, _ in meta) or any(k.lower() == 'tooltip' for k, _, _ in specs_items)
    if tooltip and not written:
        meta.append(('ToolTip', tooltip))


def join_tokens(tokens):
    out = []
    prev = None
    for t in tokens:
        if prev is not None:
            wordish = ('id', 'num', 'str', 'chr')
            if (prev.kind in wordish and t.kind in wordish) or prev.text == ',' or prev.text == '=' or t.text == '=':
                out.append(' ')
        out.append(t.text)
        prev = t
    return ''.join(out)


def unquote(text):
    if len(text) >= 2 and text[0] == '"' and text[-1] == '"':
        body = text[1:-1]
        return re.sub(r'\\(.)', lambda m: {'n': '\n', 't': '\t', 'r': '\r'}.get(m.group(1), m.group(1)), body)
    return text


def c_string(value):
    out = ['"']
    for ch in value:
        if ch == '\\':
            out.append('\\\\')
        elif ch == '"':
            out.append('\\"')
        elif ch == '\n':
            out.append('\\n')
        elif ch == '\t':
            out.append('\\t')
        elif ch == '\r':
            out.append('\\r')
        elif ch == '?':
            out.append('\\?')  # no trigraphs
        else:
            out.append(ch)
    out.append('"')
    return ''.join(out)


# ---------------------------------------------------------------------------------------------------
# Parsed model

class Specifiers:
    """Specifiers of a marker: ordered (key, value) pairs plus the meta=(...) pairs."""

    def __init__(self):
        self.items = []  # (key, value or None, line)
        self.meta = []   # (key, value)
        self.doc = None  # the comment lines above the marker

    def has(self, key):
        key = key.lower()
        return any(k.lower() == key for k, _, _ in self.items)

    def get(self, key):
        key = key.lower()
        for k, v, _ in self.items:
            if k.lower() == key:
                return v
        return None


class Property:
    def __init__(self):
        self.name = ''
        self.line = 0
        self.specs = None
        self.access = 'public'
        self.type_text = ''


class Param:
    def __init__(self, type_text, name, default):
        self.type_text = type_text
        self.name = name
        self.default = default


class Function:
    def __init__(self):
        self.name = ''
        self.line = 0
        self.specs = None
        self.access = 'public'
        self.return_type = 'void'
        self.params = []
        self.is_const = False
        self.is_static = False
        self.is_virtual = False
        self.has_body = False
        self.overloaded = False      # another member of the class has the name (an overload or a template)


class ClassInfo:
    def __init__(self):
        self.kind = 'class'          # class | struct | interface (UINTERFACE U-class) | native_interface (I-class)
        self.keyword = 'class'
        self.name = ''
        self.line = 0
        self.specs = None
        self.bases = []
        self.properties = []
        self.functions = []
        self.body_line = 0
        self.body_kind = None        # GENERATED_BODY / GENERATED_UCLASS_BODY / ...
        self.ctor_kind = None        # None (no constructor declared) | 'initializer' | 'default' | 'other'
        self.legacy_body = False
        self.implementations = set()
        self.has_destructor = False
        self.interface = None        # for UINTERFACE: the I-class ClassInfo
        self.noexport = False


class EnumInfo:
    def __init__(self):
        self.name = ''
        self.line = 0
        self.specs = None
        self.form = 'enum_class'     # enum_class | regular | namespaced
        self.underlying = None
        self.enumerators = []        # (name, meta pairs, line)


class HeaderInfo:
    def __init__(self, path):
        self.path = path
        self.base = os.path.splitext(os.path.basename(path))[0]
        self.classes = []
        self.structs = []
        self.enums = []
        self.interfaces = []
        self.includes_generated = False
        self.noexport_only = True


# ---------------------------------------------------------------------------------------------------
# Parser

CLASS_SPECIFIERS = {
    'abstract', 'config', 'defaultconfig', 'globaluserconfig', 'projectuserconfig', 'perobjectconfig',
    'configdonotcheckdefaults', 'transient', 'nontransient', 'within', 'blueprinttype', 'notblueprinttype',
    'blueprintable', 'notblueprintable', 'minimalapi', 'requiredapi', 'meta', 'editinlinenew',
    'noteditinlinenew', 'placeable', 'notplaceable', 'collapsecategories', 'dontcollapsecategories',
    'hidecategories', 'showcategories', 'autoexpandcategories', 'autocollapsecategories',
    'dontautocollapsecategories', 'prioritizecategories', 'classgroup', 'deprecated', 'const', 'hidden',
    'hidedropdown', 'defaulttoinstanced', 'hidefunctions', 'showfunctions', 'advancedclassdisplay',
    'conversionroot', 'customconstructor', 'intrinsic', 'noexport', 'experimental', 'earlyaccesspreview',
    'sparseclassdatatype', 'componentwrapperclass', 'optional', 'displayname', 'showcategory',
    'hidecategory', 'editorconfig', 'customfieldnotify', 'dependson', 'nativereplicationonly',
    'notplaceable', 'abstractclass', 'cantimport',
}

STRUCT_SPECIFIERS = {'blueprinttype', 'atomic', 'immutable', 'noexport', 'meta', 'hasnativemake',
                     'hasnativebreak', 'displayname', 'notblueprinttype', 'blueprintinternaluseonly',
                     'blueprintinternaluseonlyhierarchical'}

ENUM_SPECIFIERS = {'blueprinttype', 'flags', 'meta', 'displayname', 'notblueprinttype'}

PROPERTY_FLAGS = {
    'editanywhere': ['CPF_Edit'],
    'editdefaultsonly': ['CPF_Edit', 'CPF_DisableEditOnInstance'],
    'editinstanceonly': ['CPF_Edit', 'CPF_DisableEditOnTemplate'],
    'visibleanywhere': ['CPF_Edit', 'CPF_EditConst'],
    'visibledefaultsonly': ['CPF_Edit', 'CPF_EditConst', 'CPF_DisableEditOnInstance'],
    'visibleinstanceonly': ['CPF_Edit', 'CPF_EditConst', 'CPF_DisableEditOnTemplate'],
    'blueprintreadwrite': ['CPF_BlueprintVisible'],
    'blueprintreadonly': ['CPF_BlueprintVisible', 'CPF_BlueprintReadOnly'],
    'blueprintassignable': ['CPF_BlueprintAssignable'],
    'blueprintcallable': ['CPF_BlueprintCallable'],
    'blueprintauthorityonly': ['CPF_BlueprintAuthorityOnly'],
    'config': ['CPF_Config'],
    'globalconfig': ['CPF_GlobalConfig', 'CPF_Config'],
    'savegame': ['CPF_SaveGame'],
    'transient': ['CPF_Transient'],
    'duplicatetransient': ['CPF_DuplicateTransient'],
    'nonpieduplicatetransient': ['CPF_NonPIEDuplicateTransient'],
    'texttexporttransient': ['CPF_TextExportTransient'],
    'textexporttransient': ['CPF_TextExportTransient'],
    'skipserialization': ['CPF_SkipSerialization'],
    'instanced': ['CPF_PersistentInstance', 'CPF_ExportObject', 'CPF_InstancedReference'],
    'export': ['CPF_ExportObject'],
    'editfixedsize': ['CPF_EditFixedSize'],
    'noclear': ['CPF_NoClear'],
    'simpledisplay': ['CPF_SimpleDisplay'],
    'advanceddisplay': ['CPF_AdvancedDisplay'],
    'assetregistrysearchable': ['CPF_AssetRegistrySearchable'],
    'interp': ['CPF_Edit', 'CPF_BlueprintVisible', 'CPF_Interp'],
    'nontransactional': ['CPF_NonTransactional'],
    'replicated': ['CPF_Net'],
    'replicatedusing': ['CPF_Net', 'CPF_RepNotify'],
    'notreplicated': ['CPF_RepSkip'],
    'repretry': [],
    'exposeonspawn': ['CPF_ExposeOnSpawn'],
    'localized': [],
    'category': [],
    'meta': [],
    'blueprintgetter': [],
    'blueprintsetter': [],
    'getter': [],
    'setter': [],
    'fieldnotify': [],
    'edittemplate': [],
    'editinline': [],
    'noexport': [],
    'ref': [],
    'const': [],
    'deprecated': [],
    'displayname': [],
    'tooltip': [],
    'allowprivateaccess': [],
}

PROPERTY_META_SPECIFIERS = {'category': 'Category', 'blueprintgetter': 'BlueprintGetter',
                            'blueprintsetter': 'BlueprintSetter', 'replicatedusing': 'RepNotifyFunc',
                            'displayname': 'DisplayName', 'tooltip': 'ToolTip', 'getter': 'Getter',
                            'setter': 'Setter'}

FUNCTION_FLAGS = {
    'blueprintcallable': ['FUNC_BlueprintCallable'],
    'blueprintpure': ['FUNC_BlueprintCallable', 'FUNC_BlueprintPure'],
    'blueprintnativeevent': ['FUNC_Event', 'FUNC_BlueprintEvent'],
    'blueprintimplementableevent': ['FUNC_Event', 'FUNC_BlueprintEvent'],
    'exec': ['FUNC_Exec'],
    'blueprintauthorityonly': ['FUNC_BlueprintAuthorityOnly'],
    'blueprintcosmetic': ['FUNC_BlueprintCosmetic'],
    'server': ['FUNC_Net', 'FUNC_NetServer'],
    'client': ['FUNC_Net', 'FUNC_NetClient'],
    'netmulticast': ['FUNC_Net', 'FUNC_NetMulticast'],
    'reliable': ['FUNC_NetReliable'],
    'unreliable': [],
    'withvalidation': ['FUNC_NetValidate'],
    'sealedevent': [],
    'callineditor': [],
    'category': [],
    'meta': [],
    'blueprintinternaluseonly': [],
    'customthunk': [],
    'serviceequest': [],
    'servicerequest': [],
    'serviceresponse': [],
    'blueprintguarded': [],
    'fieldnotify': [],
    'displayname': [],
    'const': [],
    'blueprintgetter': [],
    'blueprintsetter': [],
    'developmentonly': [],
    'notblueprintcallable': [],
}


class Parser:
    def __init__(self, path, tokens, includes):
        self.path = path
        self.toks = tokens
        self.info = HeaderInfo(path)
        self.includes = includes

    # -- helpers -------------------------------------------------------------------------------------
    def error(self, index_or_line, message, is_line=False):
        if is_line:
            line = index_or_line
        elif index_or_line < len(self.toks):
            line = self.toks[index_or_line].line
        else:
            line = self.toks[-1].line if self.toks else 1
        raise HeaderError(line, message)

    def tok(self, i):
        if i >= len(self.toks):
            self.error(i, 'unexpected end of file')
        return self.toks[i]

    def expect(self, i, text, what=None):
        t = self.tok(i)
        if t.text != text:
            self.error(i, "expected '%s'%s but found '%s'" % (text, (' ' + what) if what else '', t.text))
        return i + 1

    def matching(self, i):
        """Index of the bracket closing the one at i; an error names the innermost bracket left open."""
        pairs = {'(': ')', '{': '}', '[': ']'}
        stack = []
        j = i
        while j < len(self.toks):
            t = self.toks[j].text
            if t in pairs:
                stack.append(j)
            elif t in (')', '}', ']'):
                if not stack:
                    break
                opener = stack.pop()
                if pairs[self.toks[opener].text] != t:
                    self.error(opener, "unbalanced '%s'" % self.toks[opener].text)
                if not stack:
                    return j
            j += 1
        self.error(stack[-1] if stack else i, "unbalanced '%s'" % self.toks[stack[-1] if stack else i].text)

    # -- specifier lists ---------------------------------------------------------------------------
    def parse_specifiers(self, i, marker):
        """i at '(' after the marker; returns (Specifiers, index after ')'), with the marker's doc comment as ToolTip."""
        if self.tok(i).text != '(':
            self.error(i, "expected '(' after %s" % marker)
        end = self.matching(i)
        specs = Specifiers()
        specs.doc = self.toks[i - 1].doc if i > 0 else None
        items = self.split_list(i + 1, end)
        for start, stop in items:
            key, value, meta = self.parse_item(start, stop, marker)
            if key is None:
                continue
            if key.lower() == 'meta':
                if meta is None:
                    self.error(start, "%s: meta must be a list: meta=(Key=Value, ...)" % marker)
                specs.meta.extend(meta)
                specs.items.append((key, None, self.toks[start].line))
            else:
                specs.items.append((key, value, self.toks[start].line))
        add_doc_tooltip(specs.meta, specs.items, specs.doc)
        return specs, end + 1

    def split_list(self, start, stop):
        items = []
        depth = 0
        item_start = start
        for j in range(start, stop):
            t = self.toks[j].text
            if t in ('(', '{', '['):
                depth += 1
            elif t in (')', '}', ']'):
                depth -= 1
            elif t == ',' and depth == 0:
                items.append((item_start, j))
                item_start = j + 1
        items.append((item_start, stop))
        return [(a, b) for a, b in items if a < b]

    def parse_item(self, start, stop, marker):
        key_tok = self.toks[start]
        # A quoted name stands for itself in a list value (HideCategories=(Object, "Components|Activation")).
        if key_tok.kind == 'str' and start + 1 == stop:
            return unquote(key_tok.text), None, None
        if key_tok.kind != 'id':
            self.error(start, "%s: unexpected '%s' in specifier list" % (marker, key_tok.text))
        key = key_tok.text
        j = start + 1
        if j >= stop:
            return key, None, None
        if self.toks[j].text != '=':
            self.error(j, "%s: expected '=' or ',' after '%s'" % (marker, key))
        j += 1
        if j >= stop:
            self.error(j - 1, "%s: missing value for '%s'" % (marker, key))
        if self.toks[j].text == '(':
            close = self.matching(j)
            if close != stop - 1:
                self.error(close + 1, "%s: unexpected '%s' after list value" % (marker, self.toks[close + 1].text))
            pairs = []
            for a, b in self.split_list(j + 1, close):
                k, v, nested = self.parse_item(a, b, marker)
                pairs.append((k, '' if v is None else v))
            value = ','.join(k if not v else '%s=%s' % (k, v) for k, v in pairs)
            return key, value, pairs
        value_toks = self.toks[j:stop]
        if len(value_toks) == 1 and value_toks[0].kind == 'str':
            return key, unquote(value_toks[0].text), None
        parts = []
        for t in value_toks:
            parts.append(unquote(t.text) if t.kind == 'str' else t.text)
        return key, ''.join(parts), None

    # -- top level ---------------------------------------------------------------------------------
    def parse(self):
        i = 0
        scope = []  # 'namespace' or 'other' per open brace
        pending_interfaces = {}
        while i < len(self.toks):
            t = self.toks[i]
            if t.kind == 'id':
                if t.text in ('UCLASS', 'UINTERFACE', 'USTRUCT', 'UENUM'):
                    if any(s == 'other' for s in scope):
                        self.error(i, '%s must be at namespace scope' % t.text)
                    if 'namespace' in scope:
                        self.error(i, 'reflected types must be declared in the global namespace')
                    if t.text == 'UENUM':
                        i = self.parse_enum(i)
                    elif t.text == 'USTRUCT':
                        i = self.parse_class(i, 'struct')
                    else:
                        kind = 'interface' if t.text == 'UINTERFACE' else 'class'
                        i = self.parse_class(i, kind)
                        if kind == 'interface':
                            cls = self.info.interfaces[-1]
                            pending_interfaces['I' + cls.name[1:]] = cls
                    continue
                if t.text in ('UPROPERTY', 'UFUNCTION', 'GENERATED_BODY', 'GENERATED_UCLASS_BODY',
                              'GENERATED_USTRUCT_BODY', 'GENERATED_UINTERFACE_BODY', 'GENERATED_IINTERFACE_BODY'):
                    self.error(i, '%s outside a UCLASS, USTRUCT or UINTERFACE' % t.text)
                if t.text in ('UDELEGATE', 'UMETA'):
                    if t.text == 'UMETA':
                        self.error(i, 'UMETA outside a UENUM')
                    if i + 1 < len(self.toks) and self.toks[i + 1].text == '(':
                        i = self.matching(i + 1) + 1
                        continue
                if t.text in ('class', 'struct') and pending_interfaces:
                    j = i + 1
                    while j < len(self.toks) and self.toks[j].kind == 'id' and self.toks[j].text.endswith('_API'):
                        j += 1
                    if j < len(self.toks) and self.toks[j].text in pending_interfaces:
                        nxt = self.toks[j + 1].text if j + 1 < len(self.toks) else ''
                        if nxt in ('{', ':', 'final'):
                            owner = pending_interfaces.pop(self.toks[j].text)
                            i = self.parse_native_interface(i, j, owner)
                            continue
                if t.text == 'namespace':
                    j = i + 1
                    while j < len(self.toks) and self.toks[j].text not in ('{', ';', '='):
                        j += 1
                    if j < len(self.toks) and self.toks[j].text == '{':
                        scope.append('namespace')
                        i = j + 1
                        continue
            elif t.text == '{':
                scope.append('other')
            elif t.text == '}':
                if scope:
                    scope.pop()
            i += 1
        for name, owner in pending_interfaces.items():
            self.error(owner.line, "UINTERFACE %s has no native interface class '%s' in this header" % (owner.name, name), True)
        gen_name = self.info.base + '.generated.h'
        for inc, line in self.includes:
            if os.path.basename(inc) == gen_name:
                self.info.includes_generated = True
        needs_include = bool(self.info.classes or self.info.interfaces or self.info.enums or
                             any(not s.noexport for s in self.info.structs))
        if needs_include and not self.info.includes_generated:
            first = (self.info.classes + self.info.interfaces + self.info.structs + self.info.enums)
            line = min(c.line for c in first) if first else 1
            raise HeaderError(line, 'missing #include "%s" (it must be the last include)' % gen_name)
        return self.info

    def check_specifiers(self, specs, allowed, marker):
        for key, value, line in specs.items:
            if key.lower() not in allowed:
                raise HeaderError(line, "unknown %s specifier '%s'" % (marker, key))

    # -- classes and structs ------------------------------------------------------------------------
    def parse_class(self, i, kind):
        marker = self.toks[i].text
        marker_index = i
        specs, i = self.parse_specifiers(i + 1, marker)
        cls = ClassInfo()
        cls.kind = kind
        cls.specs = specs
        cls.line = self.toks[marker_index].line
        if kind == 'struct':
            self.check_specifiers(specs, STRUCT_SPECIFIERS, 'USTRUCT')
            cls.noexport = specs.has('noexport')
        else:
            self.check_specifiers(specs, CLASS_SPECIFIERS, marker)
        kw = self.tok(i)
        if kw.text not in ('class', 'struct'):
            self.error(i, '%s must be followed by a class or struct declaration' % marker)
        cls.keyword = kw.text
        i += 1
        while self.tok(i).kind == 'id' and (self.tok(i).text.endswith('_API') or self.tok(i).text in ('alignas',)):
            if self.tok(i).text == 'alignas':
                i = self.matching(i + 1) + 1
            else:
                i += 1
        name_tok = self.tok(i)
        if name_tok.kind != 'id':
            self.error(i, '%s: expected a type name' % marker)
        cls.name = name_tok.text
        i += 1
        if self.tok(i).text == 'final':
            i += 1
        if self.tok(i).text == ':':
            i += 1
            start = i
            depth = 0
            while True:
                t = self.tok(i).text
                if t == '<':
                    depth += 1
                elif t == '>':
                    depth -= 1
                elif t == '{' and depth == 0:
                    break
                elif t == ';':
                    self.error(i, '%s %s: expected a class body' % (marker, cls.name))
                i += 1
            cls.bases = self.parse_bases(start, i)
        if self.tok(i).text != '{':
            self.error(i, '%s %s: expected a class body' % (marker, cls.name))
        self.check_prefix(cls, marker_index)
        if kind in ('class', 'interface') and not cls.bases:
            self.error(marker_index, '%s %s must derive from a UObject class' % (marker, cls.name))
        end = self.matching(i)
        self.parse_body(cls, i + 1, end)
        self.mark_overloads(cls, i + 1, end)
        if not cls.noexport and cls.body_kind is None:
            self.error(marker_index, '%s %s has no GENERATED_BODY()' % (marker, cls.name))
        if kind == 'struct':
            self.info.structs.append(cls)
        elif kind == 'interface':
            self.info.interfaces.append(cls)
        else:
            self.info.classes.append(cls)
        if not cls.noexport:
            self.info.noexport_only = False
        return end + 1

    def mark_overloads(self, cls, start, stop):
        """Flags the functions whose name the class declares more than once, so that their address is taken by type."""
        counts = {}
        depth = 0
        for j in range(start, stop - 1):
            t = self.toks[j]
            if t.text == '{':
                depth += 1
            elif t.text == '}':
                depth -= 1
            elif depth == 0 and t.kind == 'id' and self.toks[j + 1].text == '(':
                counts[t.text] = counts.get(t.text, 0) + 1
        for fn in cls.functions:
            fn.overloaded = counts.get(fn.name, 0) > 1

    def check_prefix(self, cls, index):
        name = cls.name
        if cls.kind == 'struct':
            ok = name.startswith('F') and len(name) > 1
            want = "'F'"
        elif cls.kind == 'interface':
            ok = name.startswith('U') and len(name) > 1
            want = "'U'"
        else:
            ok = name[:1] in ('U', 'A') and len(name) > 1
            want = "'U' or 'A'"
        if not ok:
            self.error(index, '%s must start with %s' % (name, want))

    def parse_bases(self, start, stop):
        bases = []
        for a, b in self.split_angle_list(start, stop):
            toks = [t for t in self.toks[a:b] if t.text not in ('public', 'protected', 'private', 'virtual')]
            if toks:
                bases.append(join_tokens(toks))
        return bases

    def split_angle_list(self, start, stop):
        items = []
        depth = 0
        item_start = start
        for j in range(start, stop):
            t = self.toks[j].text
            if t in ('(', '{', '[', '<'):
                depth += 1
            elif t in (')', '}', ']', '>'):
                depth -= 1
            elif t == ',' and depth == 0:
                items.append((item_start, j))
                item_start = j + 1
        items.append((item_start, stop))
        return [(a, b) for a, b in items if a < b]

    def parse_body(self, cls, start, stop):
        access = 'public' if cls.keyword == 'struct' else 'private'
        i = start
        depth = 0
        while i < stop:
            t = self.toks[i]
            text = t.text
            if text == '{':
                depth += 1
            elif text == '}':
                depth -= 1
            elif t.kind == 'id':
                if depth > 0:
                    if text in ('UPROPERTY', 'UFUNCTION', 'GENERATED_BODY'):
                        self.error(i, '%s is not supported in nested scopes' % text)
                    if text.endswith('_Implementation'):
                        cls.implementations.add(text[:-len('_Implementation')])
                    i += 1
                    continue
                if text in ('public', 'protected', 'private') and i + 1 < stop and self.toks[i + 1].text == ':':
                    access = text
                    i += 2
                    continue
                if text.startswith('GENERATED_') and text.endswith('_BODY'):
                    if cls.body_kind is not None:
                        self.error(i, '%s: second %s' % (cls.name, text))
                    if i + 1 >= stop or self.toks[i + 1].text != '(':
                        self.error(i, "expected '(' after %s" % text)
                    cls.body_kind = text
                    cls.body_line = t.line
                    if text in ('GENERATED_UCLASS_BODY', 'GENERATED_UINTERFACE_BODY', 'GENERATED_IINTERFACE_BODY'):
                        cls.ctor_kind = 'initializer' if cls.kind != 'native_interface' else None
                        cls.legacy_body = True
                    i = self.matching(i + 1) + 1
                    continue
                if text == 'UPROPERTY':
                    if cls.kind == 'native_interface':
                        self.error(i, 'interfaces cannot have UPROPERTY members')
                    i = self.parse_property(cls, i, stop, access)
                    continue
                if text == 'UFUNCTION':
                    i = self.parse_function(cls, i, stop, access)
                    continue
                if text == cls.name and i + 1 < stop and self.toks[i + 1].text == '(':
                    prev = self.toks[i - 1].text if i > start else ''
                    if prev == '~':
                        cls.has_destructor = True
                    elif prev != '::':
                        close = self.matching(i + 1)
                        params = [x.text for x in self.toks[i + 2:close]]
                        if 'FObjectInitializer' in params:
                            cls.ctor_kind = 'initializer'
                        elif cls.ctor_kind != 'initializer' and (not params or params == ['void']):
                            cls.ctor_kind = 'default'
                        elif cls.ctor_kind is None:
                            cls.ctor_kind = 'other'
                        i = close + 1
                        continue
                if text.endswith('_Implementation'):
                    cls.implementations.add(text[:-len('_Implementation')])
            i += 1

    def find_declaration_end(self, i, stop):
        """Index of the ';' ending a member declaration starting at i (skipping bracketed parts)."""
        depth = 0
        while i < stop:
            text = self.toks[i].text
            if text in ('(', '{', '['):
                depth += 1
            elif text in (')', '}', ']'):
                depth -= 1
            elif text == ';' and depth == 0:
                return i
            i += 1
        self.error(i - 1, "expected ';' after member declaration")

    def parse_property(self, cls, i, stop, access):
        marker_index = i
        specs, i = self.parse_specifiers(i + 1, 'UPROPERTY')
        for key, value, line in specs.items:
            if key.lower() not in PROPERTY_FLAGS:
                raise HeaderError(line, "unknown UPROPERTY specifier '%s'" % key)
        prop = Property()
        prop.specs = specs
        prop.line = self.toks[marker_index].line
        prop.access = access
        start = i
        angle = 0
        paren = 0
        j = i
        while True:
            if j >= stop:
                self.error(marker_index, "UPROPERTY: expected a member declaration")
            t = self.toks[j]
            text = t.text
            if text == '(':
                paren += 1
            elif text == ')':
                paren -= 1
            elif paren == 0 and text == '<':
                angle += 1
            elif paren == 0 and text == '>':
                angle -= 1
            elif paren == 0 and angle == 0:
                if text == ',':
                    self.error(j, 'UPROPERTY: declare one member per UPROPERTY')
                if text == ':':
                    self.error(j, 'UPROPERTY: bitfield members are not supported (use bool instead)')
                if text in ('=', '{', ';', '['):
                    break
            j += 1
        decl = self.toks[start:j]
        if len(decl) < 2 or decl[-1].kind != 'id':
            self.error(start if start < stop else marker_index, 'UPROPERTY: could not find the member name')
        words = [x.text for x in decl]
        if 'static' in words:
            self.error(start, 'UPROPERTY: static members cannot be reflected')
        if any(x.text == '(' for x in decl):
            self.error(start, 'UPROPERTY: expected a data member, found a function')
        prop.name = decl[-1].text
        prop.type_text = join_tokens(decl[:-1])
        end = self.find_declaration_end(j, stop)
        cls.properties.append(prop)
        return end + 1

    def parse_function(self, cls, i, stop, access):
        marker_index = i
        specs, i = self.parse_specifiers(i + 1, 'UFUNCTION')
        for key, value, line in specs.items:
            if key.lower() not in FUNCTION_FLAGS:
                raise HeaderError(line, "unknown UFUNCTION specifier '%s'" % key)
        fn = Function()
        fn.specs = specs
        fn.line = self.toks[marker_index].line
        fn.access = access
        start = i
        angle = 0
        j = i
        name_index = None
        while j < stop:
            text = self.toks[j].text
            if text == '<':
                angle += 1
            elif text == '>':
                angle -= 1
            elif text == '(' and angle == 0:
                if j > start and self.toks[j - 1].kind == 'id':
                    name_index = j - 1
                    break
                j = self.matching(j)
            elif text in (';', '{'):
                break
            j += 1
        if name_index is None:
            self.error(marker_index, 'UFUNCTION: expected a function declaration')
        fn.name = self.toks[name_index].text
        prefix = self.toks[start:name_index]
        words = [t.text for t in prefix]
        fn.is_static = 'static' in words
        fn.is_virtual = 'virtual' in words
        ret = [t for t in prefix if t.text not in STORAGE_WORDS and not (t.kind == 'id' and t.text.endswith('_API'))]
        if not ret:
            self.error(name_index, 'UFUNCTION %s: missing return type' % fn.name)
        fn.return_type = join_tokens(ret)
        open_p = name_index + 1
        close_p = self.matching(open_p)
        fn.params = self.parse_params(open_p + 1, close_p)
        k = close_p + 1
        while k < stop and self.toks[k].text not in (';', '{'):
            if self.toks[k].text == 'const':
                fn.is_const = True
            if self.toks[k].text == '(':
                k = self.matching(k)
            k += 1
        if k >= stop:
            self.error(close_p, "UFUNCTION %s: expected ';' or a body" % fn.name)
        if self.toks[k].text == '{':
            fn.has_body = True
            k = self.matching(k)
        is_event = specs.has('BlueprintNativeEvent') or specs.has('BlueprintImplementableEvent')
        if is_event and fn.has_body:
            self.error(marker_index, 'UFUNCTION %s: events get their body from the generated code' % fn.name)
        if is_event and fn.is_static:
            self.error(marker_index, 'UFUNCTION %s: events cannot be static' % fn.name)
        if specs.has('BlueprintNativeEvent') and specs.has('BlueprintImplementableEvent'):
            self.error(marker_index, 'UFUNCTION %s: an event is either native or implementable' % fn.name)
        cls.functions.append(fn)
        return k + 1

    def parse_params(self, start, stop):
        params = []
        if stop - start == 1 and self.toks[start].text == 'void':
            return params
        for a, b in self.split_angle_list(start, stop):
            toks = self.toks[a:b]
            default = None
            depth = 0
            for idx, t in enumerate(toks):
                if t.text in ('(', '<', '{', '['):
                    depth += 1
                elif t.text in (')', '>', '}', ']'):
                    depth -= 1
                elif t.text == '=' and depth == 0:
                    default = join_tokens(toks[idx + 1:])
                    toks = toks[:idx]
                    break
            name = None
            if len(toks) >= 2 and toks[-1].kind == 'id' and toks[-1].text not in CPP_BUILTIN_WORDS \
                    and toks[-2].text != '::':
                name = toks[-1].text
                toks = toks[:-1]
            params.append(Param(join_tokens(toks), name, default))
        return params

    def parse_native_interface(self, i, name_index, owner):
        cls = ClassInfo()
        cls.kind = 'native_interface'
        cls.keyword = self.toks[i].text
        cls.name = self.toks[name_index].text
        cls.line = self.toks[i].line
        j = name_index + 1
        while self.tok(j).text != '{':
            if self.tok(j).text == ';':
                self.error(j, 'interface %s: expected a class body' % cls.name)
            j += 1
        end = self.matching(j)
        self.parse_body(cls, j + 1, end)
        self.mark_overloads(cls, j + 1, end)
        if cls.body_kind is None:
            self.error(i, 'interface %s has no GENERATED_BODY()' % cls.name)
        owner.interface = cls
        return end + 1

    # -- enums -------------------------------------------------------------------------------------
    def parse_enum(self, i):
        marker_index = i
        specs, i = self.parse_specifiers(i + 1, 'UENUM')
        self.check_specifiers(specs, ENUM_SPECIFIERS, 'UENUM')
        en = EnumInfo()
        en.specs = specs
        en.line = self.toks[marker_index].line
        namespace_end = None
        if self.tok(i).text == 'namespace':
            en.form = 'namespaced'
            en.name = self.tok(i + 1).text
            i = self.expect(i + 2, '{', 'after namespace %s' % en.name)
            namespace_end = self.matching(i - 1)
            if self.tok(i).text != 'enum' or self.tok(i + 1).text != 'Type':
                self.error(i, "UENUM namespace %s must hold 'enum Type'" % en.name)
            i += 2
        elif self.tok(i).text == 'enum':
            i += 1
            if self.tok(i).text in ('class', 'struct'):
                en.form = 'enum_class'
                i += 1
            else:
                en.form = 'regular'
            if self.tok(i).kind != 'id':
                self.error(i, 'UENUM: expected the enum name')
            en.name = self.tok(i).text
            i += 1
        else:
            self.error(i, 'UENUM must be followed by an enum declaration')
        if not en.name.startswith('E'):
            self.error(marker_index, "enum %s must start with 'E'" % en.name)
        if self.tok(i).text == ':':
            j = i + 1
            while self.tok(j).text != '{':
                j += 1
            en.underlying = join_tokens(self.toks[i + 1:j])
            i = j
        if self.tok(i).text != '{':
            self.error(i, 'UENUM %s: expected the enumerator list' % en.name)
        end = self.matching(i)
        for a, b in self.split_list(i + 1, end):
            toks = self.toks[a:b]
            if toks[0].kind != 'id':
                self.error(a, "UENUM %s: unexpected '%s'" % (en.name, toks[0].text))
            meta = []
            for k, t in enumerate(toks):
                if t.text == 'UMETA':
                    if k + 1 >= len(toks) or toks[k + 1].text != '(':
                        self.error(a + k, "expected '(' after UMETA")
                    m_specs, _ = self.parse_specifiers(a + k + 1, 'UMETA')
                    meta = [(key, '' if v is None else v) for key, v, _ in m_specs.items] + m_specs.meta
                    break
            add_doc_tooltip(meta, [], toks[0].doc)
            en.enumerators.append((toks[0].text, meta, toks[0].line))
        i = end + 1
        if namespace_end is not None:
            i = namespace_end + 1
        self.info.enums.append(en)
        return i


# ---------------------------------------------------------------------------------------------------
# Code generation

def sanitize(text):
    return re.sub(r'[^A-Za-z0-9_]', '_', text)


def meta_array(var, pairs):
    if not pairs:
        return None
    rows = ', '.join('{%s, %s}' % (c_string(k), c_string(v)) for k, v in pairs)
    return '\tstatic constexpr HostEngine::Private::FMetaDataPairParam %s[] = {%s};' % (var, rows)


def meta_ref(var, pairs):
    return '%s, %d' % (var, len(pairs)) if pairs else 'nullptr, 0'


def join_flags(flags, zero):
    seen = []
    for f in flags:
        if f not in seen:
            seen.append(f)
    return ' | '.join(seen) if seen else zero


def param_decl(params, with_names=True):
    """Parameters for a generated declaration or definition: default arguments stay in the user's declaration."""
    out = []
    for idx, p in enumerate(params):
        text = p.type_text
        if with_names:
            text += ' ' + (p.name or 'HE_Param%d' % idx)
        out.append(text)
    return ', '.join(out)


def function_pointer(owner, fn, suffix=''):
    """The address of Owner's function, as a constant; cast to its declared type where the name is overloaded."""
    address = '&%s::%s%s' % (owner, fn.name, suffix)
    if not fn.overloaded:
        return address
    params = param_decl(fn.params, with_names=False)
    if fn.is_static:
        pointer = '%s (*)(%s)' % (fn.return_type, params)
    else:
        pointer = '%s (%s::*)(%s)%s' % (fn.return_type, owner, params, ' const' if fn.is_const else '')
    return 'static_cast<%s>(%s)' % (pointer, address)


def param_args(params):
    return ', '.join(p.name or 'HE_Param%d' % idx for idx, p in enumerate(params))


def class_meta(cls):
    pairs = []
    specs = cls.specs
    if specs.has('BlueprintType'):
        pairs.append(('BlueprintType', 'true'))
    if specs.has('Blueprintable'):
        pairs.append(('IsBlueprintBase', 'true'))
    if specs.has('NotBlueprintable'):
        pairs.append(('IsBlueprintBase', 'false'))
    for key in ('HideCategories', 'ShowCategories', 'ClassGroup', 'DisplayName', 'AutoExpandCategories',
                'AutoCollapseCategories', 'PrioritizeCategories'):
        v = specs.get(key)
        if v is not None:
            pairs.append((key, v.replace(',', ' ')))
    pairs.extend(specs.meta)
    return pairs


def class_flags(cls):
    specs = cls.specs
    flags = ['CLASS_Native']
    mapping = {'abstract': 'CLASS_Abstract', 'defaultconfig': 'CLASS_DefaultConfig',
               'globaluserconfig': 'CLASS_GlobalUserConfig', 'projectuserconfig': 'CLASS_ProjectUserConfig',
               'perobjectconfig': 'CLASS_PerObjectConfig', 'transient': 'CLASS_Transient',
               'notplaceable': 'CLASS_NotPlaceable', 'editinlinenew': 'CLASS_EditInlineNew',
               'collapsecategories': 'CLASS_CollapseCategories', 'minimalapi': 'CLASS_MinimalAPI',
               'requiredapi': 'CLASS_RequiredAPI', 'const': 'CLASS_Const', 'hidden': 'CLASS_Hidden',
               'deprecated': 'CLASS_Deprecated', 'hidedropdown': 'CLASS_HideDropDown',
               'defaulttoinstanced': 'CLASS_DefaultToInstanced', 'optional': 'CLASS_Optional',
               'configdonotcheckdefaults': 'CLASS_ConfigDoNotCheckDefaults'}
    for key, _, _ in specs.items:
        if key.lower() in mapping:
            flags.append(mapping[key.lower()])
    if specs.has('config'):
        flags.append('CLASS_Config')
    if cls.kind == 'interface':
        flags += ['CLASS_Interface', 'CLASS_Abstract']
    return join_flags(flags, 'CLASS_None')


def property_flags(prop):
    flags = []
    for key, _, _ in prop.specs.items:
        flags.extend(PROPERTY_FLAGS.get(key.lower(), []))
    flags.append({'public': 'CPF_NativeAccessSpecifierPublic', 'protected': 'CPF_NativeAccessSpecifierProtected',
                  'private': 'CPF_NativeAccessSpecifierPrivate'}[prop.access])
    return join_flags(flags, 'CPF_None')


def property_meta(prop):
    pairs = []
    for key, value, _ in prop.specs.items:
        lk = key.lower()
        if lk in PROPERTY_META_SPECIFIERS and value is not None:
            pairs.append((PROPERTY_META_SPECIFIERS[lk], value))
        if lk == 'instanced':
            pairs.append(('EditInline', 'true'))
    pairs.extend(prop.specs.meta)
    return pairs


def function_flags(fn):
    flags = ['FUNC_Native']
    for key, _, _ in fn.specs.items:
        flags.extend(FUNCTION_FLAGS.get(key.lower(), []))
    if fn.is_static:
        flags.append('FUNC_Static')
    if fn.is_const:
        flags.append('FUNC_Const')
    flags.append({'public': 'FUNC_Public', 'protected': 'FUNC_Protected', 'private': 'FUNC_Private'}[fn.access])
    return join_flags(flags, 'FUNC_None')


def function_meta(fn):
    pairs = []
    cat = fn.specs.get('Category')
    if cat is not None:
        pairs.append(('Category', cat))
    if fn.specs.has('CallInEditor'):
        pairs.append(('CallInEditor', 'true'))
    dn = fn.specs.get('DisplayName')
    if dn is not None:
        pairs.append(('DisplayName', dn))
    pairs.extend(fn.specs.meta)
    return pairs


def is_event(fn):
    return fn.specs.has('BlueprintNativeEvent') or fn.specs.has('BlueprintImplementableEvent')


def return_statement(ret, expr):
    if ret == 'void':
        return '%s;' % expr
    return 'return %s;' % expr


def default_return(ret):
    return '' if ret == 'void' else 'return {};'


class Generator:
    def __init__(self, header, module, api, package):
        self.h = header
        self.module = module
        self.api = api
        self.api_prefix = (api + ' ') if api else ''
        self.package = package
        self.file_id = 'FID_%s_%s_h' % (sanitize(module), sanitize(header.base))

    def body_macro(self, cls):
        kind = 'GENERATED_BODY'
        if cls.legacy_body:
            kind = 'GENERATED_BODY_LEGACY'
        return '%s_%d_%s' % (self.file_id, cls.body_line, kind)

    # -- generated.h --------------------------------------------------------------------------------
    def generated_header(self):
        h = self.h
        guard = '%s_%s_generated_h' % (sanitize(self.module).upper(), sanitize(h.base))
        out = ['// Generated by the header tool from %s. Do not edit.' % os.path.basename(h.path),
               '#include "UObject/ObjectMacros.h"',
               '',
               '#ifdef %s' % guard,
               '#error "%s.generated.h already included, missing \'#pragma once\' in %s.h"' % (h.base, h.base),
               '#endif',
               '#define %s' % guard,
               '']
        for cls in h.classes + h.interfaces:
            out.extend(self.class_body(cls))
            if cls.interface is not None:
                out.extend(self.native_interface_body(cls.interface, cls))
        for st in h.structs:
            if not st.noexport:
                out.extend(self.struct_body(st))
        for en in h.enums:
            out.extend(self.enum_decl(en))
        out.append('#undef CURRENT_FILE_ID')
        out.append('#define CURRENT_FILE_ID %s' % self.file_id)
        out.append('')
        return '\n'.join(out)

    def macro(self, name, lines):
        out = ['#define %s \\' % name]
        for line in lines:
            out.append('\t%s \\' % line)
        out.append('')
        out.append('')
        return out

    def class_body(self, cls):
        statics = 'Z_Construct_UClass_%s_Statics' % cls.name
        legacy = cls.legacy_body
        lines = ['public:',
                 'using Super = %s;' % cls.bases[0],
                 'using ThisClass = %s;' % cls.name,
                 '%sstatic UClass* StaticClass();' % self.api_prefix,
                 'static const TCHAR* StaticPackage() { return TEXT(%s); }' % c_string(self.package)]
        config = cls.specs.get('config')
        if config:
            lines.append('static const TCHAR* StaticConfigName() { return TEXT(%s); }' % c_string(config))
        if cls.ctor_kind == 'initializer':
            ctor = 'return new HE_T(ObjectInitializer);'
        elif cls.ctor_kind == 'default':
            ctor = '(void)ObjectInitializer; return new HE_T();'
        else:
            if cls.ctor_kind is None:
                lines.append('using Super::Super;')
            ctor = ('if constexpr (std::is_constructible_v<HE_T, const FObjectInitializer&>) { return new HE_T(ObjectInitializer); } '
                    'else { (void)ObjectInitializer; return new HE_T(); }')
        lines.append('template <typename HE_T = ThisClass> static UObject* HostEngineConstruct(const FObjectInitializer& ObjectInitializer) '
                     '{ if constexpr (std::is_abstract_v<HE_T>) { (void)ObjectInitializer; return nullptr; } else { %s } }' % ctor)
        lines.append('friend struct ::%s;' % statics)
        if legacy and cls.ctor_kind == 'initializer':
            lines.append('%s(const FObjectInitializer& ObjectInitializer);' % cls.name)
        for fn in cls.functions:
            if fn.specs.has('BlueprintNativeEvent') and fn.name not in cls.implementations:
                lines.append('virtual %s %s_Implementation(%s)%s;' % (fn.return_type, fn.name, param_decl(fn.params),
                                                                     ' const' if fn.is_const else ''))
        lines.append('public:' if legacy else ('private:' if cls.keyword == 'class' else 'public:'))
        out = ['struct %s;' % statics]
        out.extend(self.macro(self.body_macro(cls), lines))
        return out

    def native_interface_body(self, icls, owner):
        lines = []
        if not icls.has_destructor:
            lines += ['protected:', 'virtual ~%s() {}' % icls.name]
        lines += ['public:',
                  'using UClassType = %s;' % owner.name,
                  'using ThisClass = %s;' % icls.name,
                  'friend struct ::Z_Construct_UClass_%s_Statics;' % owner.name,
                  '/** The object implementing this interface. */',
                  'UObject* _getUObject() const { return const_cast<UObject*>(dynamic_cast<const UObject*>(this)); }']
        for fn in icls.functions:
            if not is_event(fn):
                continue
            obj = 'const UObject* O' if fn.is_const else 'UObject* O'
            params = param_decl(fn.params)
            lines.append('%sstatic %s Execute_%s(%s%s);' % (self.api_prefix, fn.return_type, fn.name, obj,
                                                           (', ' + params) if params else ''))
            if fn.specs.has('BlueprintNativeEvent') and fn.name not in icls.implementations:
                lines.append('virtual %s %s_Implementation(%s)%s { %s }' % (
                    fn.return_type, fn.name, param_decl(fn.params, with_names=False),
                    ' const' if fn.is_const else '', default_return(fn.return_type)))
        lines.append('public:' if icls.legacy_body else ('private:' if icls.keyword == 'class' else 'public:'))
        out = []
        out.extend(self.macro(self.body_macro(icls), lines))
        return out

    def struct_body(self, st):
        statics = 'Z_Construct_UScriptStruct_%s_Statics' % st.name
        lines = ['public:',
                 'friend struct ::%s;' % statics,
                 '%sstatic UScriptStruct* StaticStruct();' % self.api_prefix]
        if st.bases:
            lines.append('using Super = %s;' % st.bases[0])
        out = ['struct %s;' % statics]
        out.extend(self.macro(self.body_macro(st), lines))
        return out

    def enum_decl(self, en):
        out = []
        values = ' '.join('op(%s)' % self.enumerator_expr(en, name) for name, _, _ in en.enumerators)
        out.append('#define FOREACH_ENUM_%s(op) %s' % (en.name.upper(), values))
        if en.form == 'enum_class':
            out.append('enum class %s%s;' % (en.name, (' : ' + en.underlying) if en.underlying else ''))
            out.append('template <> %sUEnum* StaticEnum<%s>();' % (self.api_prefix, en.name))
        elif en.underlying:
            if en.form == 'namespaced':
                out.append('namespace %s { enum Type : %s; }' % (en.name, en.underlying))
                out.append('template <> %sUEnum* StaticEnum<%s::Type>();' % (self.api_prefix, en.name))
            else:
                out.append('enum %s : %s;' % (en.name, en.underlying))
                out.append('template <> %sUEnum* StaticEnum<%s>();' % (self.api_prefix, en.name))
        out.append('')
        return out

    def enumerator_expr(self, en, name):
        if en.form == 'regular':
            return name
        return '%s::%s' % (en.name, name)

    def enum_cpp_type(self, en):
        return en.name + '::Type' if en.form == 'namespaced' else en.name

    # -- gen.cpp ------------------------------------------------------------------------------------
    def gen_cpp(self):
        h = self.h
        out = ['// Generated by the header tool from %s. Do not edit.' % os.path.basename(h.path),
               '#include "UObject/GeneratedCppIncludes.h"',
               '#include %s' % c_string(h.path.replace('\\', '/')),
               '',
               'HOSTENGINE_GENERATED_CPP_BEGIN',
               '']
        registrations = []
        for en in h.enums:
            out.extend(self.enum_cpp(en))
            registrations.append('HostEngine::Private::FRegisterCompiledInInfo Z_Register_%s(&Z_Construct_UEnum_%s, %s);' % (en.name, en.name, c_string(en.name)))
        for st in h.structs:
            out.extend(self.struct_cpp(st))
            getter = '&TBaseStructure<%s>::Get' % st.name
            registrations.append('HostEngine::Private::FRegisterCompiledInInfo Z_Register_%s(%s, %s);' % (st.name, getter, c_string(st.name)))
        for cls in h.interfaces + h.classes:
            out.extend(self.class_cpp(cls))
            registrations.append('HostEngine::Private::FRegisterCompiledInInfo Z_Register_%s(&%s::StaticClass, %s);' % (cls.name, cls.name, c_string(cls.name)))
            if cls.interface is not None:
                out.extend(self.native_interface_cpp(cls.interface))
        out.append('namespace')
        out.append('{')
        for r in registrations:
            out.append('\t' + r)
        out.append('}')
        out.append('')
        out.append('HOSTENGINE_GENERATED_CPP_END')
        out.append('')
        return '\n'.join(out)

    def properties_cpp(self, owner, alias):
        lines = []
        metas = []
        for p in owner.properties:
            pairs = property_meta(p)
            var = 'Meta_%s' % p.name
            arr = meta_array(var, pairs)
            if arr:
                metas.append(arr)
            lines.append('\t\tBuilder.Add(HostEngine::Private::MakeProperty<decltype(%s::%s)>(%s, STRUCT_OFFSET(%s, %s), %s, %s));' % (
                alias, p.name, c_string(p.name), alias, p.name, property_flags(p), meta_ref(var, pairs)))
        body = ['\tstatic void AddProperties(HostEngine::Private::FPropertyListBuilder& Builder)', '\t{']
        if not lines:
            body.append('\t\t(void)Builder;')
        body.extend(lines)
        body.append('\t}')
        return metas, body

    def function_reflection(self, owner, fn):
        """The parameter names and the property builder of one function, inside its class's statics."""
        out = ['\tusing Fn_%s = HostEngine::Private::TNativeFunction<%s>;' % (fn.name, function_pointer(owner, fn))]
        names = [p.name or 'Param%d' % idx for idx, p in enumerate(fn.params)]
        if names:
            out.append('\tstatic constexpr const char* ParamNames_%s[] = {%s};' % (fn.name, ', '.join(c_string(n) for n in names)))
            names_ref = 'ParamNames_%s' % fn.name
        else:
            names_ref = 'nullptr'
        out.append('\tstatic void AddParams_%s(HostEngine::Private::FPropertyListBuilder& Builder) { Fn_%s::AddParams(Builder, %s); }' % (
            fn.name, fn.name, names_ref))
        return out

    def event_body(self, owner, fn, fallback):
        """An event's C++ body: a call through ProcessEvent, or Fallback where the signature is not reflected."""
        const = ' const' if fn.is_const else ''
        ret = fn.return_type
        args = param_args(fn.params)
        lam = '[&]() -> %s { %s }' % (ret, fallback)
        call = 'HostEngine::Private::TNativeFunction<%s>::CallEvent(const_cast<%s*>(this), %s, %s%s)' % (
            function_pointer(owner, fn), owner, c_string(fn.name), lam, (', ' + args) if args else '')
        return '%s %s::%s(%s)%s { %s }' % (ret, owner, fn.name, param_decl(fn.params), const, return_statement(ret, call))

    def class_cpp(self, cls):
        statics = 'Z_Construct_UClass_%s_Statics' % cls.name
        out = ['// %s' % cls.name, 'struct %s' % statics, '{', '\tusing ThisClass = %s;' % cls.name]
        metas, body = self.properties_cpp(cls, 'ThisClass')
        out.extend(metas)
        cmeta = class_meta(cls)
        arr = meta_array('ClassMeta', cmeta)
        if arr:
            out.append(arr)
        funcs = []
        owned = [(cls.name, fn) for fn in cls.functions]
        if cls.interface is not None:
            owned += [(cls.interface.name, fn) for fn in cls.interface.functions]
        for owner, fn in owned:
            pairs = function_meta(fn)
            var = 'Meta_Fn_%s' % fn.name
            a = meta_array(var, pairs)
            if a:
                out.append(a)
            out.extend(self.function_reflection(owner, fn))
            native = 'Fn_%s' % fn.name
            if fn.specs.has('BlueprintImplementableEvent'):
                thunk = 'nullptr'
            elif fn.specs.has('BlueprintNativeEvent'):
                thunk = '&HostEngine::Private::TNativeFunction<%s>::Thunk' % function_pointer(owner, fn, '_Implementation')
            else:
                thunk = '&%s::Thunk' % native
            if thunk != 'nullptr':
                thunk = '%s::bReflectable ? %s : nullptr' % (native, thunk)
            funcs.append('{%s, %s, %s, %s::bReflectable ? &AddParams_%s : nullptr, %s, %s::ParmsSize()}' % (
                c_string(fn.name), function_flags(fn), meta_ref(var, pairs), native, fn.name, thunk, native))
        if funcs:
            out.append('\tstatic constexpr HostEngine::Private::FFunctionParams Functions[] = {%s};' % ', '.join(funcs))
        interfaces = []
        for idx, base in enumerate(cls.bases[1:]):
            out.append('\tstatic void* CastTo_%d(UObject* Object) { return static_cast<%s*>(static_cast<ThisClass*>(Object)); }' % (idx, base))
            out.append('\tstatic UClass* InterfaceClass_%d() { return HostEngine::Private::TInterfaceUClass<%s>::Get(); }' % (idx, base))
            interfaces.append('{&InterfaceClass_%d, &CastTo_%d}' % (idx, idx))
        if interfaces:
            out.append('\tstatic constexpr HostEngine::Private::FImplementedInterfaceParams Interfaces[] = {%s};' % ', '.join(interfaces))
        out.extend(body)
        out.append('\tstatic UObject* Construct(const FObjectInitializer& ObjectInitializer) { return ThisClass::template HostEngineConstruct<ThisClass>(ObjectInitializer); }')
        out.append('\tstatic const HostEngine::Private::FClassParams Params;')
        out.append('};')
        within = cls.specs.get('Within')
        config = cls.specs.get('config')
        out.append('const HostEngine::Private::FClassParams %s::Params = {' % statics)
        out.append('\t%s, %s,' % (c_string(cls.name), c_string(self.package)))
        out.append('\t&%s::Super::StaticClass, %s, %s,' % (cls.name, c_string(within) if within else 'nullptr',
                                                         c_string(config) if config else 'nullptr'))
        out.append('\tEClassFlags(%s),' % class_flags(cls))
        out.append('\t&%s::Construct, &%s::AddReferencedObjects, &%s::AddProperties,' % (statics, cls.name, statics))
        out.append('\t%s,' % meta_ref('%s::ClassMeta' % statics, cmeta))
        out.append('\t%s,' % ('%s::Functions, %d' % (statics, len(funcs)) if funcs else 'nullptr, 0'))
        out.append('\t%s,' % ('%s::Interfaces, %d' % (statics, len(interfaces)) if interfaces else 'nullptr, 0'))
        out.append('\tsizeof(%s), alignof(%s)' % (cls.name, cls.name))
        out.append('};')
        out.append('UClass* %s::StaticClass()' % cls.name)
        out.append('{')
        out.append('\tstatic UClass* Singleton = nullptr;')
        out.append('\treturn Singleton ? Singleton : HostEngine::Private::ConstructUClass(Singleton, %s::Params);' % statics)
        out.append('}')
        for fn in cls.functions:
            if not is_event(fn):
                continue
            if fn.specs.has('BlueprintNativeEvent'):
                fallback = return_statement(fn.return_type, '%s_Implementation(%s)' % (fn.name, param_args(fn.params)))
            else:
                fallback = default_return(fn.return_type)
            out.append(self.event_body(cls.name, fn, fallback))
        out.append('')
        return out

    def native_interface_cpp(self, icls):
        out = ['// %s' % icls.name]
        for fn in icls.functions:
            if not is_event(fn):
                continue
            const = ' const' if fn.is_const else ''
            native = fn.specs.has('BlueprintNativeEvent')
            obj = 'const UObject* O' if fn.is_const else 'UObject* O'
            params = param_decl(fn.params)
            sig = '%s %s::Execute_%s(%s%s)' % (fn.return_type, icls.name, fn.name, obj, (', ' + params) if params else '')
            args = param_args(fn.params)
            if native:
                cast = 'const %s*' % icls.name if fn.is_const else '%s*' % icls.name
                call = 'Interface->%s_Implementation(%s)' % (fn.name, args)
                fallback = 'if (%s Interface = dynamic_cast<%s>(O)) { %s } %s' % (
                    cast, cast, return_statement(fn.return_type, call), default_return(fn.return_type))
            else:
                fallback = default_return(fn.return_type)
            # Through ProcessEvent, so that a Blueprint override of the implementing class runs.
            dispatch = 'HostEngine::Private::TNativeFunction<%s>::CallEvent(const_cast<UObject*>(O), %s, [&]() -> %s { %s }%s)' % (
                function_pointer(icls.name, fn), c_string(fn.name), fn.return_type, fallback, (', ' + args) if args else '')
            out.append('%s { %s }' % (sig, return_statement(fn.return_type, dispatch)))
            if native:
                body = return_statement(fn.return_type, '%s_Implementation(%s)' % (fn.name, args))
                out.append('%s %s::%s(%s)%s { %s }' % (fn.return_type, icls.name, fn.name, param_decl(fn.params), const, body))
            else:
                out.append('%s %s::%s(%s)%s { %s }' % (fn.return_type, icls.name, fn.name,
                                                      param_decl(fn.params, with_names=False), const, default_return(fn.return_type)))
        out.append('')
        return out

    def struct_cpp(self, st):
        statics = 'Z_Construct_UScriptStruct_%s_Statics' % st.name
        out = ['// %s' % st.name, 'struct %s' % statics, '{', '\tusing ThisStruct = %s;' % st.name]
        metas, body = self.properties_cpp(st, 'ThisStruct')
        out.extend(metas)
        smeta = []
        if st.specs.has('BlueprintType'):
            smeta.append(('BlueprintType', 'true'))
        dn = st.specs.get('DisplayName')
        if dn is not None:
            smeta.append(('DisplayName', dn))
        smeta.extend(st.specs.meta)
        arr = meta_array('StructMeta', smeta)
        if arr:
            out.append(arr)
        out.extend(body)
        out.append('\tstatic const HostEngine::Private::FStructParams Params;')
        out.append('};')
        out.append('const HostEngine::Private::FStructParams %s::Params = {' % statics)
        out.append('\t%s, %s,' % (c_string(st.name), c_string(self.package)))
        out.append('\t%s,' % ('&TBaseStructure<%s>::Get' % st.bases[0] if st.bases else 'nullptr'))
        out.append('\t&HostEngine::Private::TStructOps<%s>::Ops, &%s::AddProperties,' % (st.name, statics))
        out.append('\t%s' % meta_ref('%s::StructMeta' % statics, smeta))
        out.append('};')
        if st.noexport:
            out.append('UScriptStruct* TBaseStructure<%s>::Get()' % st.name)
        else:
            out.append('UScriptStruct* %s::StaticStruct()' % st.name)
        out.append('{')
        out.append('\tstatic UScriptStruct* Singleton = nullptr;')
        out.append('\treturn Singleton ? Singleton : HostEngine::Private::ConstructUScriptStruct(Singleton, %s::Params);' % statics)
        out.append('}')
        out.append('')
        return out

    def enum_cpp(self, en):
        cpp_type = self.enum_cpp_type(en)
        rows = []
        metas = []
        for name, meta, _ in en.enumerators:
            var = 'Z_Meta_%s_%s' % (en.name, name)
            if meta:
                metas.append('static constexpr HostEngine::Private::FMetaDataPairParam %s[] = {%s};' % (
                    var, ', '.join('{%s, %s}' % (c_string(k), c_string(v)) for k, v in meta)))
            full = name if en.form == 'regular' else '%s::%s' % (en.name, name)
            rows.append('\t{%s, (int64)%s, %s},' % (c_string(full), self.enumerator_expr(en, name), meta_ref(var, meta)))
        emeta = []
        if en.specs.has('BlueprintType'):
            emeta.append(('BlueprintType', 'true'))
        if en.specs.has('Flags'):
            emeta.append(('Bitflags', 'true'))
        emeta.extend(en.specs.meta)
        out = ['// %s' % en.name]
        out.extend(metas)
        out.append('static constexpr HostEngine::Private::FEnumeratorParam Z_Enumerators_%s[] = {' % en.name)
        out.extend(rows if rows else ['\t{nullptr, 0, nullptr, 0},'])
        out.append('};')
        var = 'Z_Meta_%s' % en.name
        arr = meta_array(var, emeta)
        if arr:
            out.append(arr.strip())
        form = {'enum_class': 'UEnum::ECppForm::EnumClass', 'regular': 'UEnum::ECppForm::Regular',
                'namespaced': 'UEnum::ECppForm::Namespaced'}[en.form]
        out.append('static const HostEngine::Private::FEnumParams Z_EnumParams_%s = {' % en.name)
        out.append('\t%s, %s, %s, %s,' % (c_string(en.name), c_string(cpp_type), c_string(self.package), form))
        out.append('\tZ_Enumerators_%s, %d, %s, %s' % (en.name, len(rows), 'true' if en.specs.has('Flags') else 'false', meta_ref(var, emeta)))
        out.append('};')
        out.append('template <> %sUEnum* StaticEnum<%s>()' % (self.api_prefix, cpp_type))
        out.append('{')
        out.append('\tstatic UEnum* Singleton = nullptr;')
        out.append('\treturn Singleton ? Singleton : HostEngine::Private::ConstructUEnum(Singleton, Z_EnumParams_%s);' % en.name)
        out.append('}')
        out.append('static UEnum* Z_Construct_UEnum_%s() { return StaticEnum<%s>(); }' % (en.name, cpp_type))
        out.append('')
        return out


# ---------------------------------------------------------------------------------------------------
# Driver

def package_for(path, module):
    """The engine's rule: a type belongs to the package of the module whose folder holds its header."""
    norm = path.replace('\\', '/')
    m = re.search(r'/Source/(?:Runtime|Editor|Developer|Programs)/([A-Za-z0-9_]+)/', norm)
    if m and '/HostEngine/' in norm:
        return '/Script/' + m.group(1)
    return '/Script/' + module


def write_if_changed(path, content):
    try:
        with open(path, 'r', encoding='utf-8') as f:
            if f.read() == content:
                return False
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + '.tmp'
    with open(tmp, 'w', encoding='utf-8', newline='\n') as f:
        f.write(content)
    os.replace(tmp, path)
    return True


def process_header(path, module, api):
    with open(path, 'r', encoding='utf-8', errors='replace') as f:
        text = f.read()
    if not MARKER_RE.search(text):
        return None
    tokens, includes = tokenize(text)
    info = Parser(path, tokens, includes).parse()
    if not (info.classes or info.structs or info.enums or info.interfaces):
        return None
    gen = Generator(info, module, api, package_for(path, module))
    return gen.generated_header(), gen.gen_cpp()


def stub_outputs(base):
    return ('// %s.h no longer has reflection markers.\n' % base, '// No reflection markers.\n')


def reflected_headers_of_other_modules(out_dir):
    """Base name -> (module, header) of the reflected headers the build lists for the other modules.

    Every module's generated folder sits beside this one, with the manifest the build wrote when it was configured;
    generated headers are included by their bare name, so two modules' headers of one name cannot be told apart.
    """
    found = {}
    own = os.path.abspath(out_dir)
    parent = os.path.dirname(own)
    try:
        siblings = sorted(os.listdir(parent))
    except OSError:
        return found
    for name in siblings:
        folder = os.path.join(parent, name)
        manifest = os.path.join(folder, 'Headers.txt')
        if folder == own or not os.path.isfile(manifest):
            continue
        with open(manifest, 'r', encoding='utf-8') as f:
            for raw in f:
                raw = raw.rstrip('\n')
                if len(raw) > 1 and raw[0] == '+':
                    base = os.path.splitext(os.path.basename(raw[1:]))[0]
                    found.setdefault(base, (name, raw[1:]))
    return found


def main(argv):
    ap = argparse.ArgumentParser(description='Generates reflection code from marked C++ headers.')
    ap.add_argument('--module', required=True)
    ap.add_argument('--api', default='')
    ap.add_argument('--out', required=True)
    ap.add_argument('--manifest')
    ap.add_argument('--stamp')
    ap.add_argument('headers', nargs='*')
    args = ap.parse_args(argv)

    entries = []  # (path, expected)
    if args.manifest:
        with open(args.manifest, 'r', encoding='utf-8') as f:
            for raw in f:
                raw = raw.rstrip('\n')
                if len(raw) > 1 and raw[0] in '+-':
                    entries.append((raw[1:], raw[0] == '+'))
    entries.extend((h, True) for h in args.headers)

    failed = False
    reconfigure = False
    seen_bases = {}
    other_modules = reflected_headers_of_other_modules(args.out)
    inc_dir = os.path.join(args.out, 'Inc')
    for path, expected in entries:
        base = os.path.splitext(os.path.basename(path))[0]
        try:
            result = process_header(path, args.module, args.api)
        except HeaderError as e:
            sys.stderr.write('%s:%d: error: %s\n' % (path, e.line, e.message))
            failed = True
            continue
        except OSError as e:
            sys.stderr.write('%s: error: cannot read: %s\n' % (path, e))
            failed = True
            continue
        if result is None:
            if not expected:
                continue
            # Markers only in comments, or removed: empty outputs compile, and the next configure drops them.
            result = stub_outputs(base)
        elif not expected:
            sys.stderr.write('%s:1: error: reflection markers appeared in this header; the build reconfigures '
                             'on its next run\n' % path)
            reconfigure = True
            failed = True
        if base in other_modules and result is not None:
            other_module, other_path = other_modules[base]
            sys.stderr.write('%s:1: error: reflected header %s.h of module %s has the name of %s of module %s: both would generate '
                             '%s.generated.h, and where both modules are used each would include the other\'s; rename one of '
                             'them\n' % (path, base, args.module, other_path, other_module, base))
            failed = True
            continue
        if base in seen_bases and seen_bases[base] != path:
            sys.stderr.write('%s:1: error: another reflected header of module %s is also named %s.h (%s)\n' % (
                path, args.module, base, seen_bases[base]))
            failed = True
            continue
        seen_bases[base] = path
        write_if_changed(os.path.join(inc_dir, base + '.generated.h'), result[0])
        write_if_changed(os.path.join(args.out, base + '.gen.cpp'), result[1])

    init = ['// Generated by the header tool. Do not edit.',
            '#include "UObject/GeneratedCppIncludes.h"',
            '',
            'namespace',
            '{',
            '\tHostEngine::Private::FRegisterCompiledInPackage Z_CompiledInPackage_%s(%s);' % (
                sanitize(args.module), c_string('/Script/' + args.module)),
            '}',
            '']
    write_if_changed(os.path.join(args.out, args.module + '.init.gen.cpp'), '\n'.join(init))
    if reconfigure and args.stamp:
        os.makedirs(os.path.dirname(args.stamp) or '.', exist_ok=True)
        with open(args.stamp, 'w') as f:
            f.write('reconfigure\n')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
