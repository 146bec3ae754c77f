// Reflection markers, the GENERATED_BODY machinery and the flag sets of objects, classes, properties and
// functions. Small on purpose: every generated header includes it.
#pragma once

#include "CoreTypes.h"

#include <type_traits>

#ifndef CPP
// An undefined name counts as 0 in `#if`, so without this default the compiler would enter the
// `#if !CPP` blocks and meet second definitions of the Core types. A header with such a block must
// therefore include this one before its test. The guard lets a build set another value first.
#define CPP 1
#endif

// Names are enough here, since this header uses these types only through pointers and references.
// Including their headers instead would pull them into every generated header.
class UObject;
class UField;
class UStruct;
class UClass;
class UScriptStruct;
class UEnum;
class UFunction;
class UPackage;
class UInterface;
class UWorld;
class FField;
class FProperty;
class FObjectInitializer;
class FReferenceCollector;

// Markers: read by the header tool, nothing for the compiler.
#define UCLASS(...)
// The markers are variadic and expand to nothing, so the compiler accepts whatever stands in the
// brackets. A misspelt specifier still compiles; only the header tool can notice it.
#define USTRUCT(...)
#define UENUM(...)
#define UINTERFACE(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define UMETA(...)
#define UPARAM(...)
#define UDELEGATE(...)

// GENERATED_BODY() names the per-class macro the header tool wrote for this file and line.
#define BODY_MACRO_COMBINE_INNER(A, B, C, D) A##B##C##D
#define BODY_MACRO_COMBINE(A, B, C, D) BODY_MACRO_COMBINE_INNER(A, B, C, D)
// CURRENT_FILE_ID has to be defined by the time the macro is used, and it must be the id of the
// header being compiled. Since the line number is part of the name, adding a line above the macro
// makes the old generated header stale, and the tool must run again before the code compiles.
#define GENERATED_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)
#define GENERATED_BODY_LEGACY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY_LEGACY)
// The aliases still give the right name, because __LINE__ yields the line where the outermost
// macro was written. The class and interface forms map to the _LEGACY body, whereas the struct
// form maps to the plain one.
#define GENERATED_UCLASS_BODY(...) GENERATED_BODY_LEGACY()
#define GENERATED_USTRUCT_BODY(...) GENERATED_BODY()
#define GENERATED_UINTERFACE_BODY(...) GENERATED_BODY_LEGACY()
#define GENERATED_IINTERFACE_BODY(...) GENERATED_BODY_LEGACY()

#ifndef STRUCT_OFFSET
// The guard keeps a definition made earlier. For types that are not standard layout, which
// includes those with virtual functions, offsetof is only conditionally supported, so this relies
// on the compiler.
#define STRUCT_OFFSET(Struct, Member) offsetof(Struct, Member)
#endif

#if __has_include("Misc/EnumClassFlags.h")
#include "Misc/EnumClassFlags.h"
#endif

#ifndef ENUM_CLASS_FLAGS
// Fallback for when the header above is absent or does not define the macro; the four helper
// templates below share the guard, so they come and go with it. The operators go through the
// underlying type and return the enum again. For a plain enum the built-in | would give an
// integer, which does not convert back without a cast.
#define ENUM_CLASS_FLAGS(Enum) \
	inline constexpr Enum& operator|=(Enum& Lhs, Enum Rhs) { return Lhs = (Enum)((std::underlying_type_t<Enum>)Lhs | (std::underlying_type_t<Enum>)Rhs); } \
	inline constexpr Enum& operator&=(Enum& Lhs, Enum Rhs) { return Lhs = (Enum)((std::underlying_type_t<Enum>)Lhs & (std::underlying_type_t<Enum>)Rhs); } \
	inline constexpr Enum& operator^=(Enum& Lhs, Enum Rhs) { return Lhs = (Enum)((std::underlying_type_t<Enum>)Lhs ^ (std::underlying_type_t<Enum>)Rhs); } \
	inline constexpr Enum operator|(Enum Lhs, Enum Rhs) { return (Enum)((std::underlying_type_t<Enum>)Lhs | (std::underlying_type_t<Enum>)Rhs); } \
	inline constexpr Enum operator&(Enum Lhs, Enum Rhs) { return (Enum)((std::underlying_type_t<Enum>)Lhs & (std::underlying_type_t<Enum>)Rhs); } \
	inline constexpr Enum operator^(Enum Lhs, Enum Rhs) { return (Enum)((std::underlying_type_t<Enum>)Lhs ^ (std::underlying_type_t<Enum>)Rhs); } \
	inline constexpr bool operator!(Enum E) { return !(std::underlying_type_t<Enum>)E; } \
	inline constexpr Enum operator~(Enum E) { return (Enum)~(std::underlying_type_t<Enum>)E; }

template <typename Enum>
constexpr bool EnumHasAllFlags(Enum Flags, Enum Contains)
{
	using U = std::underlying_type_t<Enum>;
	// Demands every bit of Contains: Flags 0x3 with Contains 0x6 leaves 0x2, which is not 0x6, so
	// the result is false. An empty Contains gives true.
	return ((U)Flags & (U)Contains) == (U)Contains;
}
template <typename Enum>
constexpr bool EnumHasAnyFlags(Enum Flags, Enum Contains)
{
	using U = std::underlying_type_t<Enum>;
	// One shared bit is enough: Flags 0x3 with Contains 0x6 leaves 0x2, so the result is true. An
	// empty Contains gives false, the opposite of EnumHasAllFlags. Comparing with != 0 also keeps
	// it right for a signed enum whose top bit is set.
	return ((U)Flags & (U)Contains) != 0;
}
template <typename Enum>
void EnumAddFlags(Enum& Flags, Enum FlagsToAdd)
{
	using U = std::underlying_type_t<Enum>;
	Flags = (Enum)((U)Flags | (U)FlagsToAdd);
}
template <typename Enum>
void EnumRemoveFlags(Enum& Flags, Enum FlagsToRemove)
{
	using U = std::underlying_type_t<Enum>;
	// Clears only the named bits and ignores those already clear: 0x7 without 0x2 becomes 0x5. The
	// read and write are not atomic, so flags shared between threads need their own protection.
	Flags = (Enum)((U)Flags & ~(U)FlagsToRemove);
}
#endif

/** Flags of an object instance. */
enum EObjectFlags : uint32
{
	// Each flag is one bit, so values combine with |. Only 0x04000000 and 0x20000000 are
	// unassigned here. The uint32 base is what lets 0x80000000 stay positive.
	RF_NoFlags = 0x00000000,
	RF_Public = 0x00000001,
	RF_Standalone = 0x00000002,
	RF_MarkAsNative = 0x00000004,
	RF_Transactional = 0x00000008,
	// Together with RF_ArchetypeObject this is the default mask of UObject::IsTemplate().
	RF_ClassDefaultObject = 0x00000010,
	RF_ArchetypeObject = 0x00000020,
	RF_Transient = 0x00000040,
	RF_MarkAsRootSet = 0x00000080,
	RF_TagGarbageTemp = 0x00000100,
	RF_NeedInitialization = 0x00000200,
	RF_NeedLoad = 0x00000400,
	RF_KeepForCooker = 0x00000800,
	RF_NeedPostLoad = 0x00001000,
	RF_NeedPostLoadSubobjects = 0x00002000,
	RF_NewerVersionExists = 0x00004000,
	// UObject::HasAnyFlagsBeginDestroyed() tests this bit.
	RF_BeginDestroyed = 0x00008000,
	RF_FinishDestroyed = 0x00010000,
	RF_BeingRegenerated = 0x00020000,
	RF_DefaultSubObject = 0x00040000,
	RF_WasLoaded = 0x00080000,
	RF_TextExportTransient = 0x00100000,
	RF_LoadCompleted = 0x00200000,
	RF_InheritableComponentTemplate = 0x00400000,
	RF_DuplicateTransient = 0x00800000,
	RF_StrongRefOnFrame = 0x01000000,
	RF_NonPIEDuplicateTransient = 0x02000000,
	RF_WillBeLoaded = 0x08000000,
	RF_HasExternalPackage = 0x10000000,
	RF_MirroredGarbage = 0x40000000,
	RF_AllocatedInSharedPage = 0x80000000,
};
// Has to follow the enum, because the operators need its underlying type. The combined masks below
// keep their outer cast, so they have the enum type in any case.
ENUM_CLASS_FLAGS(EObjectFlags)

#define RF_AllFlags ((EObjectFlags)0xffffffff)
#define RF_Load ((EObjectFlags)(RF_Public | RF_Standalone | RF_Transactional | RF_ClassDefaultObject | RF_ArchetypeObject | RF_DefaultSubObject | RF_TextExportTransient | RF_InheritableComponentTemplate | RF_DuplicateTransient | RF_NonPIEDuplicateTransient))
#define RF_PropagateToSubObjects ((EObjectFlags)(RF_Public | RF_ArchetypeObject | RF_Transactional | RF_Transient))

/** Flags kept by the object registry rather than the object. */
enum class EInternalObjectFlags : int32
{
	// These bits are a separate numbering from EObjectFlags and overlap it: Garbage is 1 << 21, or
	// 0x00200000, the same number as RF_LoadCompleted. Never mix the two sets in one integer; the
	// scoped enum stops it from happening without a cast.
	None = 0,
	Garbage = 1 << 21,
	Native = 1 << 25,
	Async = 1 << 26,
	AsyncLoading = 1 << 27,
	Unreachable = 1 << 28,
	RootSet = 1 << 30,
	// Takes the sign bit of the int32, so a value holding it is negative. Test it with a mask and
	// != 0, not with > 0.
	PendingConstruction = 1 << 31,
};
ENUM_CLASS_FLAGS(EInternalObjectFlags)

/** Flags of a class. */
enum EClassFlags : uint32
{
	// Only 0x00000100 and 0x00008000 are unassigned in these 32 bits.
	CLASS_None = 0x00000000u,
	CLASS_Abstract = 0x00000001u,
	CLASS_DefaultConfig = 0x00000002u,
	CLASS_Config = 0x00000004u,
	CLASS_Transient = 0x00000008u,
	CLASS_Optional = 0x00000010u,
	CLASS_MatchedSerializers = 0x00000020u,
	CLASS_ProjectUserConfig = 0x00000040u,
	CLASS_Native = 0x00000080u,
	CLASS_NotPlaceable = 0x00000200u,
	CLASS_PerObjectConfig = 0x00000400u,
	CLASS_ReplicationDataIsSetUp = 0x00000800u,
	CLASS_EditInlineNew = 0x00001000u,
	CLASS_CollapseCategories = 0x00002000u,
	CLASS_Interface = 0x00004000u,
	CLASS_Const = 0x00010000u,
	CLASS_NeedsDeferredDependencyLoading = 0x00020000u,
	CLASS_CompiledFromBlueprint = 0x00040000u,
	CLASS_MinimalAPI = 0x00080000u,
	CLASS_RequiredAPI = 0x00100000u,
	CLASS_DefaultToInstanced = 0x00200000u,
	CLASS_TokenStreamAssembled = 0x00400000u,
	CLASS_HasInstancedReference = 0x00800000u,
	CLASS_Hidden = 0x01000000u,
	CLASS_Deprecated = 0x02000000u,
	CLASS_HideDropDown = 0x04000000u,
	CLASS_GlobalUserConfig = 0x08000000u,
	CLASS_Intrinsic = 0x10000000u,
	CLASS_Constructed = 0x20000000u,
	CLASS_ConfigDoNotCheckDefaults = 0x40000000u,
	CLASS_NewerVersionExists = 0x80000000u,
};
ENUM_CLASS_FLAGS(EClassFlags)

/** Flags of a property. */
enum EPropertyFlags : uint64
{
	// The set needs 64 bits, so masks must be held in a uint64 or in the enum itself.
	CPF_None = 0,
	CPF_Edit = 0x0000000000000001,
	CPF_ConstParm = 0x0000000000000002,
	CPF_BlueprintVisible = 0x0000000000000004,
	CPF_ExportObject = 0x0000000000000008,
	CPF_BlueprintReadOnly = 0x0000000000000010,
	CPF_Net = 0x0000000000000020,
	CPF_EditFixedSize = 0x0000000000000040,
	// The parameter bits are scattered among the others, so use the CPF_ParmFlags mask rather than
	// a range. It joins 0x2, 0x80, 0x100, 0x400, 0x8000 and 0x8000000 into 0x8008582.
	CPF_Parm = 0x0000000000000080,
	CPF_OutParm = 0x0000000000000100,
	CPF_ZeroConstructor = 0x0000000000000200,
	CPF_ReturnParm = 0x0000000000000400,
	CPF_DisableEditOnTemplate = 0x0000000000000800,
	CPF_NonNullable = 0x0000000000001000,
	CPF_Transient = 0x0000000000002000,
	// The default filter of UObject::SaveConfig().
	CPF_Config = 0x0000000000004000,
	CPF_RequiredParm = 0x0000000000008000,
	CPF_DisableEditOnInstance = 0x0000000000010000,
	CPF_EditConst = 0x0000000000020000,
	CPF_GlobalConfig = 0x0000000000040000,
	CPF_InstancedReference = 0x0000000000080000,
	CPF_DuplicateTransient = 0x0000000000200000,
	CPF_SaveGame = 0x0000000001000000,
	CPF_NoClear = 0x0000000002000000,
	CPF_ReferenceParm = 0x0000000008000000,
	CPF_BlueprintAssignable = 0x0000000010000000,
	CPF_Deprecated = 0x0000000020000000,
	CPF_IsPlainOldData = 0x0000000040000000,
	CPF_RepSkip = 0x0000000080000000,
	// The first flag above bit 31. A mask cut to 32 bits silently loses this one and every flag
	// after it.
	CPF_RepNotify = 0x0000000100000000,
	CPF_Interp = 0x0000000200000000,
	CPF_NonTransactional = 0x0000000400000000,
	CPF_EditorOnly = 0x0000000800000000,
	CPF_NoDestructor = 0x0000001000000000,
	CPF_AutoWeak = 0x0000004000000000,
	CPF_ContainsInstancedReference = 0x0000008000000000,
	CPF_AssetRegistrySearchable = 0x0000010000000000,
	CPF_SimpleDisplay = 0x0000020000000000,
	CPF_AdvancedDisplay = 0x0000040000000000,
	CPF_Protected = 0x0000080000000000,
	CPF_BlueprintCallable = 0x0000100000000000,
	CPF_BlueprintAuthorityOnly = 0x0000200000000000,
	CPF_TextExportTransient = 0x0000400000000000,
	CPF_NonPIEDuplicateTransient = 0x0000800000000000,
	CPF_ExposeOnSpawn = 0x0001000000000000,
	CPF_PersistentInstance = 0x0002000000000000,
	CPF_UObjectWrapper = 0x0004000000000000,
	CPF_HasGetValueTypeHash = 0x0008000000000000,
	// The three access bits are gathered in CPF_NativeAccessSpecifiers, 0x0070000000000000, so
	// clear that whole mask before setting another one.
	CPF_NativeAccessSpecifierPublic = 0x0010000000000000,
	CPF_NativeAccessSpecifierProtected = 0x0020000000000000,
	CPF_NativeAccessSpecifierPrivate = 0x0040000000000000,
	CPF_SkipSerialization = 0x0080000000000000,
};
ENUM_CLASS_FLAGS(EPropertyFlags)

#define CPF_NativeAccessSpecifiers ((EPropertyFlags)(CPF_NativeAccessSpecifierPublic | CPF_NativeAccessSpecifierProtected | CPF_NativeAccessSpecifierPrivate))
#define CPF_ParmFlags ((EPropertyFlags)(CPF_Parm | CPF_OutParm | CPF_ReturnParm | CPF_RequiredParm | CPF_ReferenceParm | CPF_ConstParm))
#define CPF_AllFlags ((EPropertyFlags)0xFFFFFFFFFFFFFFFF)

/** Flags of a reflected function. */
enum EFunctionFlags : uint32
{
	// Only 0x00000010 and 0x00000020 are unassigned in these 32 bits.
	FUNC_None = 0x00000000,
	FUNC_Final = 0x00000001,
	FUNC_RequiredAPI = 0x00000002,
	FUNC_BlueprintAuthorityOnly = 0x00000004,
	FUNC_BlueprintCosmetic = 0x00000008,
	FUNC_Net = 0x00000040,
	FUNC_NetReliable = 0x00000080,
	FUNC_NetRequest = 0x00000100,
	// UObject::CallFunctionByNameWithArguments() asks for this flag unless the caller forces the
	// call.
	FUNC_Exec = 0x00000200,
	FUNC_Native = 0x00000400,
	FUNC_Event = 0x00000800,
	FUNC_NetResponse = 0x00001000,
	FUNC_Static = 0x00002000,
	FUNC_NetMulticast = 0x00004000,
	FUNC_UbergraphFunction = 0x00008000,
	FUNC_MulticastDelegate = 0x00010000,
	FUNC_Public = 0x00020000,
	FUNC_Private = 0x00040000,
	FUNC_Protected = 0x00080000,
	FUNC_Delegate = 0x00100000,
	FUNC_NetServer = 0x00200000,
	FUNC_HasOutParms = 0x00400000,
	FUNC_HasDefaults = 0x00800000,
	FUNC_NetClient = 0x01000000,
	FUNC_DLLImport = 0x02000000,
	FUNC_BlueprintCallable = 0x04000000,
	FUNC_BlueprintEvent = 0x08000000,
	FUNC_BlueprintPure = 0x10000000,
	FUNC_EditorOnly = 0x20000000,
	FUNC_Const = 0x40000000,
	FUNC_NetValidate = 0x80000000,
};
ENUM_CLASS_FLAGS(EFunctionFlags)

/** Flags of a reflected struct. */
enum EStructFlags : int32
{
	// The base is a signed int32, but the highest flag is 0x00020000, so no value here reaches the
	// sign bit.
	STRUCT_NoFlags = 0x00000000,
	STRUCT_Native = 0x00000001,
	STRUCT_IdenticalNative = 0x00000002,
	STRUCT_HasInstancedReference = 0x00000004,
	STRUCT_NoExport = 0x00000008,
	STRUCT_Atomic = 0x00000010,
	STRUCT_Immutable = 0x00000020,
	STRUCT_AddStructReferencedObjects = 0x00000040,
	STRUCT_RequiredAPI = 0x00000200,
	STRUCT_NetSerializeNative = 0x00000400,
	STRUCT_SerializeNative = 0x00000800,
	STRUCT_CopyNative = 0x00001000,
	STRUCT_IsPlainOldData = 0x00002000,
	STRUCT_NoDestructor = 0x00004000,
	STRUCT_ZeroConstructor = 0x00008000,
	STRUCT_ExportTextItemNative = 0x00010000,
	STRUCT_ImportTextItemNative = 0x00020000,
};
ENUM_CLASS_FLAGS(EStructFlags)

/** Accessors the generated code specialises: StaticEnum<EMyEnum>(), StaticStruct<FMyStruct>(). */
template <typename ClassType>
UClass* StaticClass()
{
	// Resolved by ordinary member lookup, so a class that declares no StaticClass() of its own
	// yields that of its base.
	return ClassType::StaticClass();
}
// Deliberately has no body: an enum without a generated specialisation compiles here but fails at
// link time.
template <typename EnumType>
UEnum* StaticEnum();

/** The reflected struct of T: its own StaticStruct(), or for Core types declared without markers, a specialisation. */
template <typename T>
struct TBaseStructure
{
	// Compiles only for a T that has a static StaticStruct() member; the specialisations below
	// replace it for types that have none.
	static UScriptStruct* Get() { return T::StaticStruct(); }
};

template <typename StructType>
UScriptStruct* StaticStruct()
{
	// Going through the struct template lets callers write the same thing for both kinds of type:
	// StaticStruct<FVector>() reaches the specialisation, and a struct with a generated body
	// reaches its own StaticStruct().
	return TBaseStructure<StructType>::Get();
}

// A forward declaration is enough to specialise a template on a type, so none of the real headers
// is needed here. The keyword and the global scope must match the real definitions.
struct FVector;
struct FVector2D;
struct FVector4;
struct FRotator;
struct FQuat;
struct FLinearColor;
struct FColor;
struct FIntPoint;
struct FDateTime;
struct FTimespan;
struct FSoftObjectPath;
struct FSoftClassPath;
struct FDirectoryPath;
struct FFilePath;

// Get() is only declared here, and each type needs one definition in CoreUObject, which exports it
// to other modules. The specialisation must be visible before TBaseStructure is first used with
// that type, since specialising after an implicit instantiation is an error.
#define HOSTENGINE_DECLARE_BASE_STRUCTURE(Type) \
	template <> \
	struct TBaseStructure<Type> \
	{ \
		COREUOBJECT_API static UScriptStruct* Get(); \
	};
// This list names the same 14 types as NoExportTypes.h. A new one takes a forward declaration
// above, a line here, a definition of its Get() and a reflected declaration there. The helper
// macro is undefined after the list so that it does not leak into including files.
HOSTENGINE_DECLARE_BASE_STRUCTURE(FVector)
HOSTENGINE_DECLARE_BASE_STRUCTURE(FVector2D)
HOSTENGINE_DECLARE_BASE_STRUCTURE(FVector4)
HOSTENGINE_DECLARE_BASE_STRUCTURE(FRotator)
HOSTENGINE_DECLARE_BASE_STRUCTURE(FQuat)
HOSTENGINE_DECLARE_BASE_STRUCTURE(FLinearColor)
HOSTENGINE_DECLARE_BASE_STRUCTURE(FColor)
HOSTENGINE_DECLARE_BASE_STRUCTURE(FIntPoint)
HOSTENGINE_DECLARE_BASE_STRUCTURE(FDateTime)
HOSTENGINE_DECLARE_BASE_STRUCTURE(FTimespan)
HOSTENGINE_DECLARE_BASE_STRUCTURE(FSoftObjectPath)
HOSTENGINE_DECLARE_BASE_STRUCTURE(FSoftClassPath)
HOSTENGINE_DECLARE_BASE_STRUCTURE(FDirectoryPath)
HOSTENGINE_DECLARE_BASE_STRUCTURE(FFilePath)
#undef HOSTENGINE_DECLARE_BASE_STRUCTURE

/**
 * Declares the class plumbing the header tool would generate, for the few classes of CoreUObject that
 * reflection itself is built from (UObject, UClass, UPackage...).
 */
#define DECLARE_HOSTENGINE_INTRINSIC_CLASS(TClass, TSuperClass, TStaticPackage) \
public: \
	using Super = TSuperClass; \
	using ThisClass = TClass; \
	COREUOBJECT_API static UClass* StaticClass(); \
	static const TCHAR* StaticPackage() { return TEXT(TStaticPackage); } \
	template <typename HE_T = ThisClass> \
	static UObject* HostEngineConstruct(const FObjectInitializer& ObjectInitializer) \
	{ \
		(void)ObjectInitializer; \
		return new HE_T(); \
	} \
	friend struct HostEngine_IntrinsicClass_##TClass;
