// What the header tool's generated code calls: parameter tables and the functions that turn them into
// reflection objects. Included by generated .gen.cpp files only.
#pragma once

#include "CoreTypes.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Class.h"

#include <string_view>
#include <type_traits>

namespace HostEngine::Private
{
	struct FMetaDataPairParam
	{
		const char* Key;
		const char* Value;
	};

	/** Collects the properties a struct declares, in order. */
	class COREUOBJECT_API FPropertyListBuilder
	{
	public:
		explicit FPropertyListBuilder(UStruct* InOwner) : Owner(InOwner) {}
		void Add(FProperty* Property);

	private:
		UStruct* Owner;
	};

	struct FFunctionParams
	{
		const char* Name;
		EFunctionFlags Flags;
		const FMetaDataPairParam* MetaData;
		int32 NumMetaData;
		/** Adds the parameter properties in order, the return value last; null when a parameter type is not reflected. */
		void (*AddParams)(FPropertyListBuilder& Builder);
		/** Null for implementable events and unreflected signatures. */
		FNativeFuncPtr NativeFunc;
		int32 ParmsSize;
	};

	struct FImplementedInterfaceParams
	{
		UClass* (*InterfaceClass)();
		void* (*CastToInterface)(UObject* Object);
	};

	struct FClassParams
	{
		const char* CppName;
		const char* PackageName;
		UClass* (*SuperClass)();
		const char* WithinClassName;
		const char* ConfigName;
		EClassFlags ClassFlags;
		UObject* (*Constructor)(const FObjectInitializer&);
		void (*AddReferencedObjects)(UObject*, FReferenceCollector&);
		void (*AddProperties)(FPropertyListBuilder&);
		const FMetaDataPairParam* MetaData;
		int32 NumMetaData;
		const FFunctionParams* Functions;
		int32 NumFunctions;
		const FImplementedInterfaceParams* Interfaces;
		int32 NumInterfaces;
		SIZE_T Size;
		SIZE_T Alignment;
	};

	struct FStructOps;

	struct FStructParams
	{
		const char* CppName;
		const char* PackageName;
		UScriptStruct* (*SuperStruct)();
		const FStructOps* Ops;
		void (*AddProperties)(FPropertyListBuilder&);
		const FMetaDataPairParam* MetaData;
		int32 NumMetaData;
	};

	struct FEnumeratorParam
	{
		const char* Name;
		int64 Value;
		const FMetaDataPairParam* MetaData;
		int32 NumMetaData;
	};

	struct FEnumParams
	{
		const char* Name;
		const char* CppType;
		const char* PackageName;
		UEnum::ECppForm CppForm;
		const FEnumeratorParam* Enumerators;
		int32 NumEnumerators;
		bool bFlags;
		const FMetaDataPairParam* MetaData;
		int32 NumMetaData;
	};

	/**
	 * Build the reflection object on first call and store it in Singleton before its properties are built, so
	 * types that refer to each other resolve. Class and struct references inside properties are resolved, and
	 * the types linked, when the outermost construction finishes.
	 */
	COREUOBJECT_API UClass* ConstructUClass(UClass*& Singleton, const FClassParams& Params);
	COREUOBJECT_API UScriptStruct* ConstructUScriptStruct(UScriptStruct*& Singleton, const FStructParams& Params);
	COREUOBJECT_API UEnum* ConstructUEnum(UEnum*& Singleton, const FEnumParams& Params);

	/** Static-init registrations: kept in a pending list until ProcessNewlyLoadedUObjects. */
	struct COREUOBJECT_API FRegisterCompiledInInfo
	{
		FRegisterCompiledInInfo(UClass* (*StaticClassFn)(), const char* CppName);
		FRegisterCompiledInInfo(UScriptStruct* (*StaticStructFn)(), const char* CppName);
		FRegisterCompiledInInfo(UEnum* (*StaticEnumFn)(), const char* CppName);
	};

	struct COREUOBJECT_API FRegisterCompiledInPackage
	{
		explicit FRegisterCompiledInPackage(const char* PackageName);
	};

	/** Deferred reference to a reflection type, filled in when the current construction finishes. */
	COREUOBJECT_API void DeferClass(UClass** Slot, UClass* (*StaticClassFn)());
	/** For forward-declared classes: found by C++ name ("UTexture2D") among the registered classes. */
	COREUOBJECT_API void DeferClassByName(UClass** Slot, std::string_view CppName);
	COREUOBJECT_API void DeferStruct(UScriptStruct** Slot, UScriptStruct* (*StaticStructFn)());
	COREUOBJECT_API void DeferEnum(UEnum** Slot, UEnum* (*StaticEnumFn)());

	/** The U-class of a native interface I, when I is a reflected interface. */
	template <class I>
	struct TInterfaceUClass
	{
		static UClass* Get()
		{
			if constexpr (requires { I::UClassType::StaticClass(); })
			{
				return I::UClassType::StaticClass();
			}
			else
			{
				return nullptr;
			}
		}
	};

	/** "UFoo" for T = UFoo; works on incomplete types. */
	template <typename T>
	constexpr std::string_view CppTypeName()
	{
		constexpr std::string_view Pretty = __PRETTY_FUNCTION__;
		constexpr std::string_view Marker = "T = ";
		constexpr size_t Start = Pretty.find(Marker) + Marker.size();
		constexpr size_t End = Pretty.find_first_of(";]", Start);
		return Pretty.substr(Start, End - Start);
	}
}

#define HOSTENGINE_GENERATED_CPP_BEGIN \
	_Pragma("GCC diagnostic push") \
	_Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")
#define HOSTENGINE_GENERATED_CPP_END _Pragma("GCC diagnostic pop")
