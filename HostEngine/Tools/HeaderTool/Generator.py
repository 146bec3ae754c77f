"""Writes the generated header and the registration code of one parsed header."""

import os
import re

from Model import FUNCTION_FLAGS, PROPERTY_FLAGS, PROPERTY_META_SPECIFIERS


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
