"""What the parser makes of a header (classes, structs, enums, their properties and functions) and the
specifiers each marker accepts, with the flags they stand for."""

import os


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
