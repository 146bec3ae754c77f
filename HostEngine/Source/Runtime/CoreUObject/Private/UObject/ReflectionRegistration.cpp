// Turns the generated registration tables into UClass, UScriptStruct and UEnum objects.
#include "CoreUObjectPrivate.h"

#include "UObject/Interface.h"
#include "UObject/PropertyFactory.h"
#include "UObject/NativeFunction.h"
#include "UObject/ReflectionRegistration.h"

#include <string>
#include <unordered_map>
#include <vector>

using namespace HostEngine::Private;

namespace
{
	// A pointer to fill in once the types under construction exist. Class, Struct and Enum call
	// Getter and leave Name empty; the ByName and ByShortName kinds look Name up and have a null
	// Getter. Slot points into the object that needs the type, so that memory must not move or be
	// freed before Resolve writes to it.
	struct FDeferred
	{
		enum class EKind
		{
			Class,
			ClassByName,
			ClassByShortName,
			Struct,
			Enum,
			EnumByName
		};
		EKind Kind;
		void** Slot;
		void* (*Getter)();
		std::string Name;
		FString Context;
	};

	// The state behind all registration. The Pending lists of packages, enums, structs and classes
	// are filled by static initialisers and emptied by ProcessNewlyLoadedUObjects. Deferred and
	// PendingLink are filled while types are constructed and emptied by FinishConstruction. The
	// maps are never emptied: they answer lookups by name for as long as the process runs.
	struct FRegistry
	{
		int32 ConstructionDepth = 0;
		bool bFinishing = false;
		std::vector<FDeferred> Deferred;
		std::vector<UStruct*> PendingLink;
		std::unordered_map<std::string, UClass* (*)()> ClassesByCppName;
		std::unordered_map<std::string, UClass*> ConstructedClasses;
		std::vector<UClass* (*)()> PendingClasses;
		std::vector<UScriptStruct* (*)()> PendingStructs;
		std::vector<UEnum* (*)()> PendingEnums;
		std::unordered_map<std::string, UEnum* (*)()> EnumsByName;
		std::vector<std::string> PendingPackages;
		std::unordered_map<std::string, UPackage*> ScriptPackages;
	};

	// Never destroyed: registrations come from static initialisers of any library, in any order.
	FRegistry& Registry()
	{
		static FRegistry* Instance = new FRegistry();
		return *Instance;
	}

	void FinishConstruction();

	// Counts nested constructions so that the finishing work runs once, when the outermost one
	// ends. If building a class first builds its super, the depth goes 1, 2, 1, 0 and
	// FinishConstruction runs at 0 with both objects filled in. An early return also passes
	// through the destructor, so the count stays balanced.
	struct FConstructionScope
	{
		FConstructionScope() { ++Registry().ConstructionDepth; }
		~FConstructionScope()
		{
			if (--Registry().ConstructionDepth == 0)
			{
				FinishConstruction();
			}
		}
	};

	void Resolve(FDeferred& Item)
	{
		switch (Item.Kind)
		{
		// The getter may construct the type right here and so append to Deferred.
		// FinishConstruction iterates over a local copy for that reason.
		case FDeferred::EKind::Class:
		case FDeferred::EKind::Struct:
		case FDeferred::EKind::Enum:
			*Item.Slot = Item.Getter();
			break;
		case FDeferred::EKind::ClassByName:
		case FDeferred::EKind::ClassByShortName:
		{
			const FString Name(Item.Name.c_str());
			UClass* Class = Item.Kind == FDeferred::EKind::ClassByName ? FindClassByCppName(Name) : FindClassByShortName(Name);
			// Only full C++ names get this second try. Names from ClassByShortName carry no
			// prefix, and FindClassByShortName has already tried several.
			if (!Class && Item.Kind == FDeferred::EKind::ClassByName && Name.StartsWith(TEXT("I"), ESearchCase::CaseSensitive))
			{
				// A forward-declared native interface IFoo: its reflected side is UFoo.
				Class = FindClassByCppName(FString(TEXT("U")) + Name.RightChop(1));
			}
			if (!Class)
			{
				UE_LOG(LogClass, Error, TEXT("%s: class %s is not reflected"), *Item.Context, *Name);
			}
			*Item.Slot = Class;
			break;
		}
		case FDeferred::EKind::EnumByName:
		{
			FRegistry& R = Registry();
			// Unlike a missing class, a missing enum is expected: the slot becomes null and only a
			// Verbose line is logged.
			auto It = R.EnumsByName.find(Item.Name);
			*Item.Slot = It != R.EnumsByName.end() && It->second ? It->second() : nullptr;
			if (!*Item.Slot)
			{
				UE_LOG(LogClass, Verbose, TEXT("Parameter enum %s is not reflected; its values read as numbers"), Item.Name.c_str());
			}
			break;
		}
		}
	}

	// Alternates two steps until both lists are empty: fill every deferred slot, then link the
	// structs collected so far. Linking waits for the slots, so Link sees properties whose class,
	// struct and enum pointers have been resolved. Types constructed by a getter on the way are
	// picked up by the next round.
	void FinishConstruction()
	{
		FRegistry& R = Registry();
		if (R.bFinishing)
		{
			return;
		}
		// The raised depth keeps scopes opened during resolving from counting down to zero, and
		// bFinishing turns away a nested call all the same. Their work lands in the lists drained
		// below.
		R.bFinishing = true;
		// Resolving may construct more types; they add to the lists we are draining.
		++R.ConstructionDepth;
		while (!R.Deferred.empty() || !R.PendingLink.empty())
		{
			while (!R.Deferred.empty())
			{
				// Swapped out before iterating, because Resolve can push to R.Deferred and a
				// reallocation would invalidate the loop's iterators.
				std::vector<FDeferred> Items;
				Items.swap(R.Deferred);
				for (FDeferred& Item : Items)
				{
					Resolve(Item);
				}
			}
			// Links keep the order in which they were pushed. ConstructUClass pushes the functions
			// of a class before the class itself, and asks for the super class before pushing
			// either.
			std::vector<UStruct*> Links;
			Links.swap(R.PendingLink);
			for (UStruct* Struct : Links)
			{
				Struct->Link();
			}
		}
		--R.ConstructionDepth;
		R.bFinishing = false;
	}

	// Drops a leading U, A or F only when an upper-case letter follows: "UFoo" gives "Foo", while
	// "Fog" stays whole because its second letter is lower case.
	FString StripPrefix(const char* CppName)
	{
		FString Name(CppName);
		if (Name.Len() > 1 && (Name[0] == 'U' || Name[0] == 'A' || Name[0] == 'F') && Name[1] >= 'A' && Name[1] <= 'Z')
		{
			return Name.RightChop(1);
		}
		return Name;
	}

	// MetaData may be null when NumMetaData is zero, as it is for the intrinsic classes at the end
	// of the file.
	void ApplyUFieldMetaData(UField* Field, const FMetaDataPairParam* MetaData, int32 NumMetaData)
	{
		for (int32 Index = 0; Index < NumMetaData; ++Index)
		{
			Field->SetMetaData(FName(MetaData[Index].Key), FString(MetaData[Index].Value));
		}
	}

	const EObjectFlags NativeFlags = (EObjectFlags)(RF_Public | RF_Standalone | RF_Transient | RF_MarkAsNative);
}

namespace HostEngine::Private
{
	void FPropertyListBuilder::Add(FProperty* Property)
	{
		Owner->AddCppProperty(Property);
	}

	// The root set flag keeps the object alive through garbage collection although nothing may
	// refer to it yet. An object without an entry in GUObjectArray is left unmarked.
	void MarkNative(UObject* Object)
	{
		if (FUObjectItem* Item = GUObjectArray.ObjectToObjectItem(Object))
		{
			Item->SetFlags(EInternalObjectFlags::Native | EInternalObjectFlags::RootSet);
		}
	}

	// Returns the same package for the same name on each call. The first request for a name adopts
	// an existing package object if there is one and creates it otherwise.
	UPackage* FindOrCreateScriptPackage(const FString& PackageName)
	{
		FRegistry& R = Registry();
		const std::string Key = PackageName.ToStdString();
		auto It = R.ScriptPackages.find(Key);
		if (It != R.ScriptPackages.end())
		{
			return It->second;
		}
		UPackage* Package = Cast<UPackage>(FindObjectInOuter(nullptr, FName(*PackageName)));
		if (!Package)
		{
			// The class of the package is patched in after: UPackage's own class lives in a script package.
			Package = NewInternalObject<UPackage>(nullptr, nullptr, FName(*PackageName), NativeFlags);
		}
		// The map entry has to exist before UPackage::StaticClass() runs. Constructing that class
		// asks for /Script/CoreUObject again, and the entry lets that inner call return at once
		// instead of looking up a package whose class is still null.
		R.ScriptPackages[Key] = Package;
		MarkNative(Package);
		FObjectAccess::SetClass(Package, UPackage::StaticClass());
		return Package;
	}

	// Takes the name with its prefix. Classes already under construction are found first, so a
	// lookup made halfway through building one gets that object. Otherwise the registered getter
	// is called, which may construct the class now. The result is null for an unknown name.
	UClass* FindClassByCppName(const FString& CppName)
	{
		FRegistry& R = Registry();
		const std::string Key = CppName.ToStdString();
		auto Constructed = R.ConstructedClasses.find(Key);
		if (Constructed != R.ConstructedClasses.end())
		{
			return Constructed->second;
		}
		auto It = R.ClassesByCppName.find(Key);
		return It != R.ClassesByCppName.end() && It->second ? It->second() : nullptr;
	}

	// Tries the name with U, then with A, then as given: "Actor" misses as "UActor" and is found
	// as "AActor".
	UClass* FindClassByShortName(const FString& Name)
	{
		for (const char* Prefix : {"U", "A"})
		{
			if (UClass* Class = FindClassByCppName(FString(Prefix) + Name))
			{
				return Class;
			}
		}
		return FindClassByCppName(Name);
	}

	// Slot is written when the outermost construction scope closes, not by this call, so the
	// caller must not read it before then. Outside a scope the entry waits for the next one to
	// close. The same holds for the other Defer functions below.
	void DeferClass(UClass** Slot, UClass* (*StaticClassFn)())
	{
		Registry().Deferred.push_back(FDeferred{FDeferred::EKind::Class, reinterpret_cast<void**>(Slot), reinterpret_cast<void* (*)()>(StaticClassFn), {}, {}});
	}

	void DeferClassByName(UClass** Slot, std::string_view CppName)
	{
		Registry().Deferred.push_back(FDeferred{FDeferred::EKind::ClassByName, reinterpret_cast<void**>(Slot), nullptr, std::string(CppName), FString(TEXT("Property"))});
	}

	void DeferStruct(UScriptStruct** Slot, UScriptStruct* (*StaticStructFn)())
	{
		Registry().Deferred.push_back(FDeferred{FDeferred::EKind::Struct, reinterpret_cast<void**>(Slot), reinterpret_cast<void* (*)()>(StaticStructFn), {}, {}});
	}

	void DeferEnum(UEnum** Slot, UEnum* (*StaticEnumFn)())
	{
		Registry().Deferred.push_back(FDeferred{FDeferred::EKind::Enum, reinterpret_cast<void**>(Slot), reinterpret_cast<void* (*)()>(StaticEnumFn), {}, {}});
	}

	// Builds the class object in an order that tolerates re-entry: object, singleton, class
	// pointer and name first, then whatever may construct other types. References to further
	// classes are deferred, which lets two classes refer to each other. When called inside another
	// construction, the class is returned before it has been linked.
	UClass* ConstructUClass(UClass*& Singleton, const FClassParams& Params)
	{
		if (Singleton)
		{
			return Singleton;
		}
		FConstructionScope Scope;
		UPackage* Package = FindOrCreateScriptPackage(FString(Params.PackageName));
		// Creating the package can construct this very class (UObject's package is a UPackage...).
		if (Singleton)
		{
			return Singleton;
		}
		const FName Name(*StripPrefix(Params.CppName));
		if (FindObjectInOuter(Package, Name))
		{
			UE_LOG(LogClass, Error, TEXT("Class %s: %s already has a type named %s"), Params.CppName, Params.PackageName, *Name.ToString());
		}
		// Created without a class because UClass::StaticClass() may itself have to be constructed.
		// It is called only after Singleton is set, so for UClass itself the call returns this
		// very object.
		UClass* Class = NewInternalObject<UClass>(nullptr, Package, Name, NativeFlags);
		Singleton = Class;
		MarkNative(Class);
		FObjectAccess::SetClass(Class, UClass::StaticClass());
		// From here on FindClassByCppName returns this object rather than calling the getter.
		Registry().ConstructedClasses.emplace(Params.CppName, Class);

		Class->SetCppName(FString(Params.CppName));
		Class->ClassFlags = Params.ClassFlags | CLASS_Native;
		Class->ClassConstructor = Params.Constructor;
		Class->ClassAddReferencedObjects = Params.AddReferencedObjects;
		Class->SetPropertiesSize(static_cast<int32>(Params.Size), static_cast<int32>(Params.Alignment));
		if (Params.ConfigName)
		{
			Class->ClassConfigName = FName(Params.ConfigName);
		}
		if (Params.SuperClass)
		{
			UClass* Super = Params.SuperClass();
			// A class that names itself as its super gets none, since a chain that points back to
			// itself would never end for code walking up it.
			if (Super != Class)
			{
				Class->SetSuperStruct(Super);
			}
		}
		if (Params.WithinClassName)
		{
			Registry().Deferred.push_back(FDeferred{FDeferred::EKind::ClassByShortName, reinterpret_cast<void**>(&Class->ClassWithin), nullptr,
				std::string(Params.WithinClassName), FString::Printf(TEXT("Within of %s"), Params.CppName)});
		}
		ApplyUFieldMetaData(Class, Params.MetaData, Params.NumMetaData);
		FPropertyListBuilder Builder(Class);
		Params.AddProperties(Builder);
		for (int32 Index = 0; Index < Params.NumFunctions; ++Index)
		{
			const FFunctionParams& FunctionParams = Params.Functions[Index];
			UFunction* Function = NewInternalObject<UFunction>(UFunction::StaticClass(), Class, FName(FunctionParams.Name), NativeFlags);
			MarkNative(Function);
			Function->FunctionFlags = FunctionParams.Flags;
			ApplyUFieldMetaData(Function, FunctionParams.MetaData, FunctionParams.NumMetaData);
			// Only functions with AddParams are marked as reflected and given their native
			// function and a place in PendingLink. Calls by name and through delegates check
			// bParmsReflected and refuse the others.
			if (FunctionParams.AddParams)
			{
				FPropertyListBuilder ParamBuilder(Function);
				FunctionParams.AddParams(ParamBuilder);
				Function->bParmsReflected = true;
				Function->ParmsSize = FunctionParams.ParmsSize;
				Function->SetPropertiesSize(FunctionParams.ParmsSize, 1);
				Function->Func = FunctionParams.NativeFunc;
				for (FField* Field = Function->ChildProperties; Field; Field = Field->Next)
				{
					FProperty* Param = static_cast<FProperty*>(Field);
					++Function->NumParms;
					if (Param->HasAnyPropertyFlags(CPF_ReturnParm))
					{
						Function->ReturnValueOffset = Param->GetOffset_ForUFunction();
					}
					// A return value can carry CPF_OutParm as well, and it alone must not make the
					// function count as having out parameters.
					if (Param->HasAnyPropertyFlags(CPF_OutParm) && !Param->HasAnyPropertyFlags(CPF_ReturnParm))
					{
						Function->FunctionFlags |= FUNC_HasOutParms;
					}
				}
				Registry().PendingLink.push_back(Function);
			}
			Class->AddFunction(Function);
		}
		// All entries are added before any address is taken. DeferClass stores a pointer to an
		// array element, and growing the array afterwards could move the elements and leave that
		// pointer dangling.
		Class->Interfaces.Reserve(Params.NumInterfaces);
		for (int32 Index = 0; Index < Params.NumInterfaces; ++Index)
		{
			FImplementedInterface& Interface = Class->Interfaces.AddDefaulted_GetRef();
			Interface.CastToInterface = Params.Interfaces[Index].CastToInterface;
		}
		for (int32 Index = 0; Index < Params.NumInterfaces; ++Index)
		{
			DeferClass(&Class->Interfaces[Index].Class, Params.Interfaces[Index].InterfaceClass);
		}
		Registry().PendingLink.push_back(Class);
		return Class;
	}

	// Follows the same steps as ConstructUClass, including the second look at Singleton after the
	// package exists. The super struct is constructed first, so it is queued for linking ahead of
	// this one.
	UScriptStruct* ConstructUScriptStruct(UScriptStruct*& Singleton, const FStructParams& Params)
	{
		if (Singleton)
		{
			return Singleton;
		}
		FConstructionScope Scope;
		UPackage* Package = FindOrCreateScriptPackage(FString(Params.PackageName));
		if (Singleton)
		{
			return Singleton;
		}
		// UScriptStruct's class can be passed directly, unlike in ConstructUClass, because
		// constructing it does not depend on this struct.
		UScriptStruct* Struct = NewInternalObject<UScriptStruct>(UScriptStruct::StaticClass(), Package, FName(*StripPrefix(Params.CppName)), NativeFlags);
		Singleton = Struct;
		MarkNative(Struct);
		Struct->StructFlags |= STRUCT_Native;
		Struct->SetCppStructOps(Params.Ops);
		if (Params.SuperStruct)
		{
			Struct->SetSuperStruct(Params.SuperStruct());
		}
		ApplyUFieldMetaData(Struct, Params.MetaData, Params.NumMetaData);
		FPropertyListBuilder Builder(Struct);
		Params.AddProperties(Builder);
		Registry().PendingLink.push_back(Struct);
		return Struct;
	}

	// An enum has no properties to link, so it is complete on return and never enters PendingLink.
	UEnum* ConstructUEnum(UEnum*& Singleton, const FEnumParams& Params)
	{
		if (Singleton)
		{
			return Singleton;
		}
		FConstructionScope Scope;
		UPackage* Package = FindOrCreateScriptPackage(FString(Params.PackageName));
		if (Singleton)
		{
			return Singleton;
		}
		UEnum* Enum = NewInternalObject<UEnum>(UEnum::StaticClass(), Package, FName(Params.Name), NativeFlags);
		Singleton = Enum;
		MarkNative(Enum);
		Enum->SetCppType(FString(Params.CppType));
		Enum->SetBitflags(Params.bFlags);
		TArray<TPair<FName, int64>> Names;
		for (int32 Index = 0; Index < Params.NumEnumerators; ++Index)
		{
			// Entries without a name are left out of the enum's list.
			if (Params.Enumerators[Index].Name)
			{
				Names.Add(TPair<FName, int64>(FName(Params.Enumerators[Index].Name), Params.Enumerators[Index].Value));
			}
		}
		Enum->SetEnums(Names, Params.CppForm);
		for (int32 Index = 0; Index < Params.NumEnumerators; ++Index)
		{
			const FEnumeratorParam& Entry = Params.Enumerators[Index];
			for (int32 Meta = 0; Meta < Entry.NumMetaData; ++Meta)
			{
				Enum->SetMetaData(ANSI_TO_TCHAR(Entry.MetaData[Meta].Key), ANSI_TO_TCHAR(Entry.MetaData[Meta].Value), Index);
			}
		}
		for (int32 Meta = 0; Meta < Params.NumMetaData; ++Meta)
		{
			Enum->SetMetaData(ANSI_TO_TCHAR(Params.MetaData[Meta].Key), ANSI_TO_TCHAR(Params.MetaData[Meta].Value));
		}
		return Enum;
	}

	// Runs during static initialisation, so it only stores the getter and calls nothing. The list
	// leads to construction in ProcessNewlyLoadedUObjects; the map lets FindClassByCppName
	// construct the class earlier on demand.
	FRegisterCompiledInInfo::FRegisterCompiledInInfo(UClass* (*StaticClassFn)(), const char* CppName)
	{
		FRegistry& R = Registry();
		R.PendingClasses.push_back(StaticClassFn);
		R.ClassesByCppName[CppName] = StaticClassFn;
	}

	FRegisterCompiledInInfo::FRegisterCompiledInInfo(UScriptStruct* (*StaticStructFn)(), const char* CppName)
	{
		Registry().PendingStructs.push_back(StaticStructFn);
	}

	FRegisterCompiledInInfo::FRegisterCompiledInInfo(UEnum* (*StaticEnumFn)(), const char* CppName)
	{
		Registry().PendingEnums.push_back(StaticEnumFn);
		Registry().EnumsByName[CppName] = StaticEnumFn;
	}

	void DeferEnumByName(UEnum** Slot, std::string_view CppName)
	{
		// "ENamespaced::Type" is registered under its namespace's name.
		constexpr std::string_view NestedType = "::Type";
		// "EFoo::Type" becomes "EFoo". A name that consists of the suffix alone is kept, since
		// cutting it would leave nothing to look up.
		if (CppName.size() > NestedType.size() && CppName.substr(CppName.size() - NestedType.size()) == NestedType)
		{
			CppName.remove_suffix(NestedType.size());
		}
		Registry().Deferred.push_back(FDeferred{FDeferred::EKind::EnumByName, reinterpret_cast<void**>(Slot), nullptr, std::string(CppName), FString(TEXT("Parameter"))});
	}

	// Super classes are not searched, so an inherited function gives null, as does a null Class.
	UFunction* FindDeclaredFunction(UClass* Class, const char* FunctionName)
	{
		return Class ? Class->FindFunctionByName(FName(FunctionName), EIncludeSuperFlag::ExcludeSuper) : nullptr;
	}

	// The signature is an ordinary UFunction in /Script/CoreUObject, found again by its name. A
	// later call with the same CppName returns the first object and ignores its other arguments.
	UFunction* ConstructDelegateSignature(std::string_view CppName, const TCHAR* ParamNames,
		void (*AddParams)(FPropertyListBuilder& Builder, const TArray<FName>& Names), int32 NumParams, int32 ParmsSize, bool bMulticast)
	{
		// "UFoo::FOnBar" names the signature "UFoo_FOnBar__DelegateSignature"; every module reflecting the type finds this one.
		FString Name = FString(std::string(CppName).c_str()).Replace(TEXT("::"), TEXT("_")) + TEXT("__DelegateSignature");
		UPackage* Package = FindOrCreateScriptPackage(TEXT("/Script/CoreUObject"));
		if (UFunction* Existing = Cast<UFunction>(FindObjectInOuter(Package, FName(*Name))))
		{
			return Existing;
		}
		TArray<FName> Names;
		TArray<FString> Given;
		// Empty entries are kept so that names stay at their positions. With three parameters,
		// "A,,B" gives A, Param2 and B; a null ParamNames gives Param1, Param2 and Param3.
		FString(ParamNames ? ParamNames : TEXT("")).ParseIntoArray(Given, TEXT(","), false);
		for (int32 Index = 0; Index < NumParams; ++Index)
		{
			const FString Each = Given.IsValidIndex(Index) ? Given[Index].TrimStartAndEnd() : FString();
			Names.Add(FName(Each.IsEmpty() ? *FString::Printf(TEXT("Param%d"), Index + 1) : *Each));
		}
		// Any type deferred by AddParams is resolved, and the function linked, when this scope
		// closes, or when an enclosing construction ends.
		FConstructionScope Scope;
		UFunction* Function = NewInternalObject<UFunction>(UFunction::StaticClass(), Package, FName(*Name), NativeFlags);
		MarkNative(Function);
		Function->FunctionFlags = (EFunctionFlags)(FUNC_Public | FUNC_Delegate | (bMulticast ? FUNC_MulticastDelegate : FUNC_None));
		FPropertyListBuilder Builder(Function);
		AddParams(Builder, Names);
		Function->bParmsReflected = true;
		Function->ParmsSize = ParmsSize;
		Function->SetPropertiesSize(ParmsSize, 1);
		for (FField* Field = Function->ChildProperties; Field; Field = Field->Next)
		{
			FProperty* Param = static_cast<FProperty*>(Field);
			++Function->NumParms;
			if (Param->HasAnyPropertyFlags(CPF_ReturnParm))
			{
				Function->ReturnValueOffset = Param->GetOffset_ForUFunction();
			}
		}
		Registry().PendingLink.push_back(Function);
		return Function;
	}

	FRegisterCompiledInPackage::FRegisterCompiledInPackage(const char* PackageName)
	{
		Registry().PendingPackages.emplace_back(PackageName);
	}
}

// Constructs everything registered since the last call. Packages come first, then enums, structs
// and classes, though a getter may already have been run by an earlier lookup and then just
// returns its singleton.
void ProcessNewlyLoadedUObjects(FName Package, bool bCanProcessNewlyLoadedObjects)
{
	FRegistry& R = Registry();
	std::vector<std::string> Packages;
	std::vector<UEnum* (*)()> Enums;
	std::vector<UScriptStruct* (*)()> Structs;
	std::vector<UClass* (*)()> ClassFns;
	// The lists are taken over before any getter runs, so registrations arriving meanwhile cannot
	// disturb the loops and wait for the next call.
	Packages.swap(R.PendingPackages);
	Enums.swap(R.PendingEnums);
	Structs.swap(R.PendingStructs);
	ClassFns.swap(R.PendingClasses);
	for (const std::string& Name : Packages)
	{
		FindOrCreateScriptPackage(FString(Name.c_str()));
	}
	for (auto* Fn : Enums)
	{
		Fn();
	}
	for (auto* Fn : Structs)
	{
		Fn();
	}
	std::vector<UClass*> Classes;
	for (auto* Fn : ClassFns)
	{
		Classes.push_back(Fn());
	}
	// Default objects are created in a second pass because this runs class constructors, which may
	// need other classes of the same batch. Intrinsic classes get no default object here.
	for (UClass* Class : Classes)
	{
		if (Class && !Class->HasAnyClassFlags(CLASS_Intrinsic))
		{
			Class->GetDefaultObject();
		}
	}
}

// The classes reflection is made of, declared by hand.

#define IMPLEMENT_HOSTENGINE_INTRINSIC_CLASS(TClass, TSuperFn, TFlags, TConfigName) \
	struct HostEngine_IntrinsicClass_##TClass \
	{ \
		static void AddProperties(FPropertyListBuilder&) {} \
		static UObject* Construct(const FObjectInitializer& ObjectInitializer) { return TClass::HostEngineConstruct<TClass>(ObjectInitializer); } \
		static const FClassParams Params; \
	}; \
	const FClassParams HostEngine_IntrinsicClass_##TClass::Params = {#TClass, "/Script/CoreUObject", TSuperFn, nullptr, TConfigName, (EClassFlags)(TFlags), \
		&HostEngine_IntrinsicClass_##TClass::Construct, &TClass::AddReferencedObjects, &HostEngine_IntrinsicClass_##TClass::AddProperties, nullptr, 0, \
		nullptr, 0, nullptr, 0, sizeof(TClass), alignof(TClass)}; \
	UClass* TClass::StaticClass() \
	{ \
		static UClass* Singleton = nullptr; \
		return Singleton ? Singleton : ConstructUClass(Singleton, HostEngine_IntrinsicClass_##TClass::Params); \
	} \
	static FRegisterCompiledInInfo Z_Register_##TClass(&TClass::StaticClass, #TClass);

// UObject is the root and has no super getter. It and UInterface lack CLASS_Intrinsic, so of the
// classes declared here these two get a default object in ProcessNewlyLoadedUObjects.
IMPLEMENT_HOSTENGINE_INTRINSIC_CLASS(UObject, nullptr, CLASS_Native, "Engine")
IMPLEMENT_HOSTENGINE_INTRINSIC_CLASS(UField, &UObject::StaticClass, CLASS_Native | CLASS_Abstract | CLASS_Intrinsic, nullptr)
IMPLEMENT_HOSTENGINE_INTRINSIC_CLASS(UStruct, &UField::StaticClass, CLASS_Native | CLASS_Intrinsic, nullptr)
IMPLEMENT_HOSTENGINE_INTRINSIC_CLASS(UClass, &UStruct::StaticClass, CLASS_Native | CLASS_Intrinsic, nullptr)
IMPLEMENT_HOSTENGINE_INTRINSIC_CLASS(UScriptStruct, &UStruct::StaticClass, CLASS_Native | CLASS_Intrinsic, nullptr)
IMPLEMENT_HOSTENGINE_INTRINSIC_CLASS(UFunction, &UStruct::StaticClass, CLASS_Native | CLASS_Intrinsic, nullptr)
IMPLEMENT_HOSTENGINE_INTRINSIC_CLASS(UEnum, &UField::StaticClass, CLASS_Native | CLASS_Intrinsic, nullptr)
IMPLEMENT_HOSTENGINE_INTRINSIC_CLASS(UPackage, &UObject::StaticClass, CLASS_Native | CLASS_Intrinsic, nullptr)
IMPLEMENT_HOSTENGINE_INTRINSIC_CLASS(UInterface, &UObject::StaticClass, CLASS_Native | CLASS_Interface | CLASS_Abstract, nullptr)

#undef IMPLEMENT_HOSTENGINE_INTRINSIC_CLASS
