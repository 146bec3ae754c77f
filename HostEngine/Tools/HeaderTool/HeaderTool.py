#!/usr/bin/env python3
"""Reflection code generator.

Reads C++ headers carrying the engine's reflection markers (UCLASS, USTRUCT, UENUM, UINTERFACE,
UPROPERTY, UFUNCTION, GENERATED_BODY) and writes, for each such header, <Out>/Inc/<Header>.generated.h
(the per-class GENERATED_BODY macros) and <Out>/<Header>.gen.cpp (the registration code).

Only names and specifiers are parsed here: the C++ compiler works out property kinds, offsets and enum
values from the generated templates, so the tool stays small and fast.

Usage: HeaderTool.py --module M --api API_MACRO --out DIR --manifest FILE [--stamp FILE] [--without-editor]
The manifest lists one header per line, prefixed with '+' when the build expects generated files for it
and '-' otherwise. A header whose markers appeared or vanished since the build was configured touches the
stamp file, which makes the next build reconfigure.

This is the driver; the tokenizer, the parsed model, the parser and the generator are the modules beside it.
"""

import argparse
import os
import re
import sys

from Generator import Generator, c_string, sanitize
from Parser import Parser
from Tokenizer import KNOWN_MACROS, MARKER_RE, HeaderError, tokenize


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
    ap.add_argument('--without-editor', action='store_true', help='the build compiles no editor code (WITH_EDITOR 0)')
    ap.add_argument('headers', nargs='*')
    args = ap.parse_args(argv)
    if args.without_editor:
        KNOWN_MACROS['WITH_EDITOR'] = 0
        KNOWN_MACROS['WITH_EDITORONLY_DATA'] = 0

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
