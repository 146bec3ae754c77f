"""Reads the marked declarations of one header's tokens into the model."""

import os
import re

from Model import (CLASS_SPECIFIERS, ENUM_SPECIFIERS, FUNCTION_FLAGS, PROPERTY_FLAGS, STRUCT_SPECIFIERS, ClassInfo,
                   EnumInfo, Function, HeaderInfo, Param, Property, Specifiers)
from Tokenizer import HeaderError

CPP_BUILTIN_WORDS = {'const', 'volatile', 'unsigned', 'signed', 'int', 'char', 'short', 'long', 'float',
                     'double', 'bool', 'void', 'auto', 'struct', 'class', 'enum', 'typename'}

STORAGE_WORDS = {'virtual', 'static', 'inline', 'FORCEINLINE', 'FORCENOINLINE', 'explicit', 'constexpr',
                 'friend', 'extern', 'UE_NODISCARD', '[[nodiscard]]'}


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


# Bracket kinds as (openers, closers), for the depth counts of the scans below.
ROUND = (('(',), (')',))
CURLY = (('{',), ('}',))
ANGLE = (('<',), ('>',))
BRACKETS = (('(', '{', '['), (')', '}', ']'))
BRACKETS_AND_ANGLES = (('(', '{', '[', '<'), (')', '}', ']', '>'))


def depth_step(text, kind):
    """How a token changes the nesting depth of one bracket kind: 1 for an opener, -1 for a closer, else 0."""
    openers, closers = kind
    return 1 if text in openers else -1 if text in closers else 0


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

    def split_list(self, start, stop, kind=BRACKETS):
        """The (start, stop) of each non-empty item of a comma list, skipping commas nested in brackets of kind."""
        items = []
        depth = 0
        item_start = start
        for j in range(start, stop):
            t = self.toks[j].text
            depth += depth_step(t, kind)
            if t == ',' and depth == 0:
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
                depth += depth_step(t, ANGLE)
                if t == '{' and depth == 0:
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
            depth += depth_step(t.text, CURLY)
            if depth == 0 and t.kind == 'id' and self.toks[j + 1].text == '(':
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
        for a, b in self.split_list(start, stop, BRACKETS_AND_ANGLES):
            toks = [t for t in self.toks[a:b] if t.text not in ('public', 'protected', 'private', 'virtual')]
            if toks:
                bases.append(join_tokens(toks))
        return bases

    def parse_body(self, cls, start, stop):
        access = 'public' if cls.keyword == 'struct' else 'private'
        i = start
        depth = 0
        while i < stop:
            t = self.toks[i]
            text = t.text
            depth += depth_step(text, CURLY)
            if t.kind == 'id':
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
            depth += depth_step(text, BRACKETS)
            if text == ';' and depth == 0:
                return i
            i += 1
        self.error(i - 1, "expected ';' after member declaration")

    def parse_member_marker(self, i, marker, flags, member, access):
        """Reads the specifiers of the marker at i onto member; returns the index where its declaration starts."""
        specs, start = self.parse_specifiers(i + 1, marker)
        self.check_specifiers(specs, flags, marker)
        member.specs = specs
        member.line = self.toks[i].line
        member.access = access
        return start

    def parse_property(self, cls, i, stop, access):
        marker_index = i
        prop = Property()
        start = self.parse_member_marker(i, 'UPROPERTY', PROPERTY_FLAGS, prop, access)
        angle = 0
        paren = 0
        j = start
        while True:
            if j >= stop:
                self.error(marker_index, "UPROPERTY: expected a member declaration")
            t = self.toks[j]
            text = t.text
            paren += depth_step(text, ROUND)
            if paren == 0:
                angle += depth_step(text, ANGLE)
            if paren == 0 and angle == 0:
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
        fn = Function()
        start = self.parse_member_marker(i, 'UFUNCTION', FUNCTION_FLAGS, fn, access)
        specs = fn.specs
        angle = 0
        j = start
        name_index = None
        while j < stop:
            text = self.toks[j].text
            angle += depth_step(text, ANGLE)
            if text == '(' and angle == 0:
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
        for a, b in self.split_list(start, stop, BRACKETS_AND_ANGLES):
            toks = self.toks[a:b]
            default = None
            depth = 0
            for idx, t in enumerate(toks):
                depth += depth_step(t.text, BRACKETS_AND_ANGLES)
                if t.text == '=' and depth == 0:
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
