// Builds the property of a member from its C++ type: the generated code calls MakeProperty<decltype(Member)>.
// Included by generated .gen.cpp files only.
#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "Delegates/ScriptDelegates.h"
#include "Misc/DateTime.h"
#include "Misc/Timespan.h"
#include "Templates/SubclassOf.h"
#include "UObject/Class.h"
#include "UObject/DirectoryPath.h"
#include "UObject/GCObject.h"
#include "UObject/ObjectPtr.h"
#include "UObject/ReflectionRegistration.h"
#include "UObject/ScriptInterface.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <cstring>
#include <new>
#include <type_traits>

namespace HostEngine::Private
{
	/** The C++ operations of a reflected struct type. Null entries fall back to property-by-property work. */
	struct FStructOps
	{
		// TStructOps::Ops fills this struct by position, so a member added or moved here needs the
		// same change in that initialiser.
		int32 Size = 0;
		int32 Alignment = 1;
		void (*Construct)(void* Dest) = nullptr;
		void (*Destruct)(void* Dest) = nullptr;
		void (*Copy)(void* Dest, const void* Src) = nullptr;
		// Null unless the struct's traits ask for Identical or for equality through operator==.
		bool (*Identical)(const void* A, const void* B, uint32 PortFlags) = nullptr;
		bool (*ExportTextItem)(FString& ValueStr, const void* Value, const void* Default, UObject* Parent, int32 PortFlags) = nullptr;
		bool (*ImportTextItem)(const TCHAR*& Buffer, void* Value, int32 PortFlags, UObject* Parent) = nullptr;
		void (*AddStructReferencedObjects)(void* Value, FReferenceCollector& Collector) = nullptr;
		// Set when T is trivially copyable and trivially destructible, meaning its bytes may be
		// copied directly and dropped without a destructor call.
		bool bIsPlainOldData = false;
	};

	/** Text form of Core structs that carry no reflected members. */
	template <typename T>
	struct TStructTextHooks
	{
		// A specialisation that sets this to true must also supply Export and Import, because
		// TStructOps then calls them in preference to the struct's own text methods.
		static constexpr bool bEnabled = false;
	};

	template <>
	struct TStructTextHooks<FDateTime>
	{
		static constexpr bool bEnabled = true;
		static void Export(FString& Out, const FDateTime& Value) { Out += Value.ToString(); }
		static bool Import(const TCHAR*& Buffer, FDateTime& Value)
		{
			FString Token;
			// Stops at a comma, closing parenthesis, space or end of text without consuming it, so
			// in "X,B=2)" the token is "X" and Buffer is left on the comma for the caller. Buffer
			// is the caller's own pointer and stays advanced even when parsing fails.
			while (*Buffer && *Buffer != ',' && *Buffer != ')' && *Buffer != ' ')
			{
				Token += *Buffer++;
			}
			// The ISO 8601 form is tried when the first format is rejected. The string returned by
			// TrimQuotes lives until the end of the full expression, which keeps the raw character
			// pointer valid during the call.
			return FDateTime::Parse(Token.TrimQuotes(), Value) || FDateTime::ParseIso8601(*Token.TrimQuotes(), Value);
		}
	};

	template <>
	struct TStructTextHooks<FTimespan>
	{
		static constexpr bool bEnabled = true;
		static void Export(FString& Out, const FTimespan& Value) { Out += Value.ToString(); }
		static bool Import(const TCHAR*& Buffer, FTimespan& Value)
		{
			FString Token;
			// Uses the same delimiters as the date reader, so both kinds of value can sit inside a
			// parenthesised, comma-separated struct text.
			while (*Buffer && *Buffer != ',' && *Buffer != ')' && *Buffer != ' ')
			{
				Token += *Buffer++;
			}
			return FTimespan::Parse(Token.TrimQuotes(), Value);
		}
	};

	// Wraps the operations of T in functions taking void pointers, so reflection code can handle a
	// struct knowing just its FStructOps table. Callers must pass memory that really holds a T, as
	// nothing here checks it.
	template <typename T>
	struct TStructOps
	{
		using Traits = TStructOpsTypeTraits<T>;

		// Dest must be raw, suitably aligned memory; a T already living there would be overwritten
		// without its destructor running. The parentheses value-initialise, so a plain struct
		// without a written constructor starts zeroed.
		static void Construct(void* Dest) { new (Dest) T(); }
		static void Destruct(void* Dest) { static_cast<T*>(Dest)->~T(); }
		// Assigns rather than constructs, so Dest must already hold a live T.
		static void Copy(void* Dest, const void* Src)
		{
			// Naming &Copy in the Ops table instantiates this body even for a type that cannot be
			// assigned. The compile-time test keeps such a type compiling, and its table entry is
			// null.
			if constexpr (std::is_copy_assignable_v<T>)
			{
				*static_cast<T*>(Dest) = *static_cast<const T*>(Src);
			}
		}
		static bool Identical(const void* A, const void* B, uint32 PortFlags)
		{
			const T& Lhs = *static_cast<const T*>(A);
			const T& Rhs = *static_cast<const T*>(B);
			// A struct that sets both traits is compared by its Identical method, which also
			// receives PortFlags; operator== has no way to see them.
			if constexpr ((bool)Traits::WithIdentical)
			{
				return Lhs.Identical(&Rhs, PortFlags);
			}
			else if constexpr ((bool)Traits::WithIdenticalViaEquality)
			{
				return Lhs == Rhs;
			}
			else
			{
				// Not reached through Ops, whose entry is null when neither trait is set.
				return false;
			}
		}
		static bool ExportTextItem(FString& ValueStr, const void* Value, const void* Default, UObject* Parent, int32 PortFlags)
		{
			const T& Typed = *static_cast<const T*>(Value);
			// Hooks take priority and write the value in full: Default, Parent and PortFlags have
			// no effect on them.
			if constexpr (TStructTextHooks<T>::bEnabled)
			{
				TStructTextHooks<T>::Export(ValueStr, Typed);
				return true;
			}
			else if constexpr (bHasExport)
			{
				// With no Default the value is compared against a freshly constructed T. Both arms
				// of the conditional yield a temporary T, so a supplied default is copied first
				// and T must be copy constructible.
				return Typed.ExportTextItem(ValueStr, Default ? *static_cast<const T*>(Default) : T(), Parent, PortFlags, nullptr);
			}
			else
			{
				return false;
			}
		}
		static bool ImportTextItem(const TCHAR*& Buffer, void* Value, int32 PortFlags, UObject* Parent)
		{
			T& Typed = *static_cast<T*>(Value);
			// Follows the same order as export, hook first and then the struct's own method, so
			// text written by one route is read back by its counterpart.
			if constexpr (TStructTextHooks<T>::bEnabled)
			{
				return TStructTextHooks<T>::Import(Buffer, Typed);
			}
			else if constexpr (bHasImport)
			{
				return Typed.ImportTextItem(Buffer, PortFlags, Parent, nullptr);
			}
			else
			{
				return false;
			}
		}
		static void AddStructReferencedObjects(void* Value, FReferenceCollector& Collector)
		{
			if constexpr ((bool)Traits::WithAddStructReferencedObjects)
			{
				static_cast<T*>(Value)->AddStructReferencedObjects(Collector);
			}
		}

		// Export is available through a hook, through the trait, or merely because T has a
		// callable ExportTextItem, so a struct that forgot the trait is still picked up. Setting
		// the trait without a matching method fails to compile. These flags must stay above Ops,
		// since a static member's initialiser sees just the members declared before it.
		static constexpr bool bHasExport = TStructTextHooks<T>::bEnabled || (bool)Traits::WithExportTextItem ||
			requires(const T& V, FString& S) { V.ExportTextItem(S, V, (UObject*)nullptr, 0, (UObject*)nullptr); };
		static constexpr bool bHasImport = TStructTextHooks<T>::bEnabled || (bool)Traits::WithImportTextItem ||
			requires(T& V, const TCHAR*& B) { V.ImportTextItem(B, 0, (UObject*)nullptr, (FOutputDevice*)nullptr); };
		static constexpr bool bHasIdentical = (bool)Traits::WithIdenticalViaEquality || (bool)Traits::WithIdentical;

		// Unsupported operations become null here, which lets callers test the entry instead of
		// calling a function that does nothing. FDateTime, for example, gets both text entries
		// through its hook.
		static constexpr FStructOps Ops = {
			static_cast<int32>(sizeof(T)),
			static_cast<int32>(alignof(T)),
			&Construct,
			&Destruct,
			std::is_copy_assignable_v<T> ? &Copy : nullptr,
			bHasIdentical ? &Identical : nullptr,
			bHasExport ? &ExportTextItem : nullptr,
			bHasImport ? &ImportTextItem : nullptr,
			(bool)Traits::WithAddStructReferencedObjects ? &AddStructReferencedObjects : nullptr,
			std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
		};
	};

	// The lifetime, copy and comparison functions for one property value of C++ type T.
	// NewProperty attaches this table to the property it creates, whatever its kind.
	template <typename T>
	struct TValueOps
	{
		static void Construct(void* Dest) { new (Dest) T(); }
		static void Destruct(void* Dest) { static_cast<T*>(Dest)->~T(); }
		static void Copy(void* Dest, const void* Src)
		{
			if constexpr (std::is_copy_assignable_v<T>)
			{
				*static_cast<T*>(Dest) = *static_cast<const T*>(Src);
			}
		}
		static bool Equals(const void* A, const void* B)
		{
			// As with Copy, the body has to compile for types lacking operator==, because the Ops
			// initialiser names the function even when it stores null.
			if constexpr (bLeafEquality)
			{
				return *static_cast<const T*>(A) == *static_cast<const T*>(B);
			}
			else
			{
				return false;
			}
		}

		// Types such as FString or a container are not leaves and get a null Equals.
		// Floating-point values use plain ==, so NaN differs from itself and 0.0 equals -0.0.
		static constexpr bool bLeafEquality = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T> ||
			std::is_base_of_v<FScriptDelegate, T>;

		static constexpr FPropertyValueOps Ops = {
			static_cast<int32>(sizeof(T)),
			static_cast<int32>(alignof(T)),
			&Construct,
			&Destruct,
			std::is_copy_assignable_v<T> ? &Copy : nullptr,
			bLeafEquality ? &Equals : nullptr,
			std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
		};
	};

	/**
	 * T*, TObjectPtr<T> and TSubclassOf<T> are one pointer holding the object's address; every UObject class
	 * has UObject as its first base, so that address is the UObject's.
	 */
	template <typename Pointer>
	struct TObjectSlotOps
	{
		// Get and Set copy exactly one pointer's worth of bytes, so a wrapper with an extra member
		// would be read or written in part.
		static_assert(sizeof(Pointer) == sizeof(void*), "object slots are one pointer wide");
		static UObject* Get(const void* Value)
		{
			void* Address = nullptr;
			// Copying the bytes reads the pointer out of any of the wrapper types without treating
			// one type as another. The cast from void* applies no base-class adjustment, hence the
			// need for UObject to be the first base.
			std::memcpy(&Address, Value, sizeof(void*));
			return static_cast<UObject*>(Address);
		}
		// Stores the address without looking at the object's class, so the caller must already
		// have matched it to the property's class. A null Object clears the slot.
		static void Set(void* Value, UObject* Object)
		{
			void* Address = Object;
			std::memcpy(Value, &Address, sizeof(void*));
		}
		static constexpr FObjectValueOps Ops = {&Get, &Set};
	};

	template <typename ArrayType>
	struct TArrayOps
	{
		static ArrayType& A(void* P) { return *static_cast<ArrayType*>(P); }
		static int32 Num(const void* P) { return static_cast<const ArrayType*>(P)->Num(); }
		// The address is good until an operation reallocates the array; fetch it again after
		// SetNum, InsertDefaulted, Empty or Shrink.
		static uint8* GetData(void* P) { return reinterpret_cast<uint8*>(A(P).GetData()); }
		static void SetNum(void* P, int32 NewNum) { A(P).SetNum(NewNum); }
		static void InsertDefaulted(void* P, int32 Index, int32 Count)
		{
			// Each new element goes in at the same Index and pushes the earlier ones up. Inserting
			// 2 at index 1 of [a, b] gives [a, new, b] and then [a, new, new, b]. A Count of zero
			// or less does nothing.
			for (int32 I = 0; I < Count; ++I)
			{
				A(P).EmplaceAt(Index);
			}
		}
		static void RemoveAt(void* P, int32 Index, int32 Count) { A(P).RemoveAt(Index, Count); }
		static void Empty(void* P, int32 Slack) { A(P).Empty(Slack); }
		static void Shrink(void* P) { A(P).Shrink(); }
		static constexpr FArrayOps Ops = {&Num, &GetData, &SetNum, &InsertDefaulted, &RemoveAt, &Empty, &Shrink};
	};

	// Indices in this table are slot numbers of the underlying hash table, not positions among the
	// entries, so there can be unused slots between valid ones.
	template <typename MapType>
	struct TMapOps
	{
		using K = typename MapType::KeyType;
		using V = typename MapType::ValueType;
		using PairType = typename MapType::ElementType;

		static MapType& M(void* P) { return *static_cast<MapType*>(P); }
		static const MapType& M(const void* P) { return *static_cast<const MapType*>(P); }
		static int32 Num(const void* P) { return M(P).Num(); }
		// The upper bound for a walk over the slots. Iterate from 0 to below this value and skip
		// those IsValidIndex rejects; stopping at Num could miss entries when there are gaps.
		static int32 GetMaxIndex(const void* P) { return M(P).GetTable().SlotCount(); }
		// The range tests come first so that IsSlotUsed is not asked about a slot outside the
		// table.
		static bool IsValidIndex(const void* P, int32 Index) { return Index >= 0 && Index < GetMaxIndex(P) && M(P).GetTable().IsSlotUsed(Index); }
		// Does no checking, so the index must have passed IsValidIndex. The result points at the
		// whole pair; the mapped value lies ValueOffset bytes further on.
		static uint8* GetPairPtr(void* P, int32 Index) { return reinterpret_cast<uint8*>(&M(P).GetTable().SlotValue(Index)); }
		static int32 AddPair(void* P, const void* Key, const void* Value)
		{
			M(P).Add(*static_cast<const K*>(Key), *static_cast<const V*>(Value));
			// The slot number comes from a second lookup by key, made after the Add so that it
			// reflects any rearrangement of the table.
			return M(P).GetTable().FindIndex(*static_cast<const K*>(Key));
		}
		static int32 FindIndex(const void* P, const void* Key) { return M(P).GetTable().FindIndex(*static_cast<const K*>(Key)); }
		static void RemoveAt(void* P, int32 Index) { M(P).GetTable().RemoveIndex(Index); }
		static void Empty(void* P, int32 Slack) { M(P).Empty(Slack); }
		static int32 ValueOffset()
		{
			// Properly aligned storage stands in for a pair so that the distance to Value can be
			// measured without constructing a key or value. If a 4-byte key is followed by a value
			// aligned to 8, the result is 8.
			alignas(PairType) unsigned char Storage[sizeof(PairType)];
			const PairType* Pair = reinterpret_cast<const PairType*>(Storage);
			return static_cast<int32>(reinterpret_cast<const uint8*>(&Pair->Value) - reinterpret_cast<const uint8*>(Pair));
		}
		static const FMapOps& Get()
		{
			// ValueOffset uses reinterpret_cast and cannot run at compile time, so this table is
			// built on the first call, unlike the constexpr ones. Being static, it outlives the
			// call, and properties can keep its address. The last entry is the offset itself, not
			// a function.
			static const FMapOps Ops = {&Num, &GetMaxIndex, &IsValidIndex, &GetPairPtr, &AddPair, &FindIndex, &RemoveAt, &Empty, ValueOffset()};
			return Ops;
		}
	};

	template <typename SetType>
	struct TSetOps
	{
		using E = typename SetType::ElementType;

		static SetType& S(void* P) { return *static_cast<SetType*>(P); }
		static const SetType& S(const void* P) { return *static_cast<const SetType*>(P); }
		static int32 Num(const void* P) { return S(P).Num(); }
		// As for maps, this counts slots including unused ones, so it can exceed Num.
		static int32 GetMaxIndex(const void* P) { return S(P).GetTable().SlotCount(); }
		static bool IsValidIndex(const void* P, int32 Index) { return Index >= 0 && Index < GetMaxIndex(P) && S(P).GetTable().IsSlotUsed(Index); }
		static uint8* GetElementPtr(void* P, int32 Index) { return reinterpret_cast<uint8*>(&S(P).GetTable().SlotValue(Index)); }
		// The slot number is taken straight from the result of Add, with no second lookup as in
		// the map version.
		static int32 Add(void* P, const void* Element) { return S(P).Add(*static_cast<const E*>(Element)).Index; }
		static int32 FindIndex(const void* P, const void* Element) { return S(P).GetTable().FindIndex(*static_cast<const E*>(Element)); }
		static void RemoveAt(void* P, int32 Index) { S(P).GetTable().RemoveIndex(Index); }
		static void Empty(void* P, int32 Slack) { S(P).Empty(Slack); }
		static constexpr FSetOps Ops = {&Num, &GetMaxIndex, &IsValidIndex, &GetElementPtr, &Add, &FindIndex, &RemoveAt, &Empty};
	};

	// Type recognition

	template <typename T> struct TIsTArray : std::false_type {};
	// Matches TArray itself, not classes derived from it; those fall through to the later branches
	// of MakeValueProperty.
	template <typename E> struct TIsTArray<TArray<E>> : std::true_type { using Element = E; };
	template <typename T> struct TIsTMap : std::false_type {};
	template <typename K, typename V> struct TIsTMap<TMap<K, V>> : std::true_type {};
	template <typename T> struct TIsTSet : std::false_type {};
	template <typename E> struct TIsTSet<TSet<E>> : std::true_type { using Element = E; };
	// The void default marks a type that is not an object pointer, which the assertion in
	// MakeValueProperty rejects.
	template <typename T> struct TObjectPointee { using Type = void; };
	template <typename T> struct TObjectPointee<T*> { using Type = T; };
	template <typename T> struct TObjectPointee<TObjectPtr<T>> { using Type = T; };
	template <typename T> struct TTemplateArg { using Type = void; };
	template <typename T> struct TTemplateArg<TSubclassOf<T>> { using Type = T; };
	template <typename T> struct TTemplateArg<TWeakObjectPtr<T>> { using Type = T; };
	template <typename T> struct TTemplateArg<TSoftObjectPtr<T>> { using Type = T; };
	template <typename T> struct TTemplateArg<TSoftClassPtr<T>> { using Type = T; };
	template <typename T> struct TTemplateArg<TScriptInterface<T>> { using Type = T; };
	template <typename T> struct TTemplateArg<TEnumAsByte<T>> { using Type = T; };
	// Works for templates whose parameters are all types; one with a numeric parameter cannot be
	// passed as Tmpl.
	template <typename T, template <typename...> class Tmpl> struct TIsSpecialization : std::false_type {};
	template <template <typename...> class Tmpl, typename... Args> struct TIsSpecialization<Tmpl<Args...>, Tmpl> : std::true_type {};

	/** Core structs reflected through NoExportTypes.h. */
	template <typename T> struct TIsCoreStruct : std::false_type {};
	// A type listed here is accepted as a struct property without having a StaticStruct of its
	// own. It still needs a usable TBaseStructure<T>::Get, which DeferStructOf refers to.
	template <> struct TIsCoreStruct<FVector> : std::true_type {};
	template <> struct TIsCoreStruct<FVector2D> : std::true_type {};
	template <> struct TIsCoreStruct<FVector4> : std::true_type {};
	template <> struct TIsCoreStruct<FRotator> : std::true_type {};
	template <> struct TIsCoreStruct<FQuat> : std::true_type {};
	template <> struct TIsCoreStruct<FLinearColor> : std::true_type {};
	template <> struct TIsCoreStruct<FColor> : std::true_type {};
	template <> struct TIsCoreStruct<FIntPoint> : std::true_type {};
	template <> struct TIsCoreStruct<FDateTime> : std::true_type {};
	template <> struct TIsCoreStruct<FTimespan> : std::true_type {};
	template <> struct TIsCoreStruct<FSoftObjectPath> : std::true_type {};
	template <> struct TIsCoreStruct<FSoftClassPath> : std::true_type {};
	template <> struct TIsCoreStruct<FDirectoryPath> : std::true_type {};
	template <> struct TIsCoreStruct<FFilePath> : std::true_type {};

	// A type must be either complete or incomplete throughout one translation unit: C++ does not
	// allow a concept's answer for the same type to change, and compilers may remember the first
	// one.
	template <typename T>
	concept TIsComplete = requires { sizeof(T); };

	/**
	 * The signature and by-name binding of a dynamic delegate type U, for its properties; defined beside the native
	 * function machinery that builds parameter blocks (UObject/NativeFunction.h, which generated code includes).
	 */
	template <typename U>
	struct TDynamicDelegateReflection;

	/** Fills a class slot now or, for a forward-declared class, by name once everything is registered. */
	template <typename T>
	void DeferClassOf(UClass** Slot)
	{
		using U = std::remove_cv_t<T>;
		// The slot is filled later, so the object containing it must stay at the same address
		// until then. Only the address of StaticClass is taken here, which avoids recursion
		// between classes that refer to each other. Removing const first makes a const UTexture2D
		// look up "UTexture2D".
		if constexpr (TIsComplete<U>)
		{
			DeferClass(Slot, &U::StaticClass);
		}
		else
		{
			DeferClassByName(Slot, CppTypeName<U>());
		}
	}

	template <typename I>
	void DeferInterfaceClassOf(UClass** Slot)
	{
		if constexpr (TIsComplete<I>)
		{
			// A complete interface type without a reflected U-class queues nothing, and the slot
			// keeps its initial value.
			if constexpr (requires { I::UClassType::StaticClass(); })
			{
				DeferClass(Slot, &I::UClassType::StaticClass);
			}
		}
		else
		{
			DeferClassByName(Slot, CppTypeName<I>());
		}
	}

	template <typename T>
	void DeferStructOf(UScriptStruct** Slot)
	{
		// Passes the getter without calling it, so a struct holding an array of its own type does
		// not recurse while its properties are being built.
		DeferStruct(Slot, &TBaseStructure<T>::Get);
	}

	template <typename PropertyType, typename CppType, typename... ArgTypes>
	PropertyType* NewProperty(FName Name, EPropertyFlags Flags, int32 Offset, ArgTypes... Args)
	{
		// PropertyType and CppType are separate because one property class can serve several C++
		// types: FByteProperty describes both uint8 and TEnumAsByte, each with its own value
		// operations. Extra arguments, such as container tables, go last to the constructor.
		return new PropertyType(PropertyType::StaticClass(), Name, Flags, Offset, &TValueOps<CppType>::Ops, Args...);
	}

	template <typename U>
	FNumericProperty* MakeNumericProperty(FName Name, int32 Offset, EPropertyFlags Flags)
	{
		using NK = FNumericProperty::ENumericKind;
		FNumericProperty* Result = nullptr;
		// A starting value that each supported branch below overwrites.
		NK Kind = NK::Int32;
		// The fixed-width names are tested first. long and long long are distinct types even when
		// equally wide, so the last two tests catch whichever of them int64 and uint64 do not
		// name.
		if constexpr (std::is_same_v<U, int8>) { Result = NewProperty<FInt8Property, U>(Name, Flags, Offset); Kind = NK::Int8; }
		else if constexpr (std::is_same_v<U, int16>) { Result = NewProperty<FInt16Property, U>(Name, Flags, Offset); Kind = NK::Int16; }
		else if constexpr (std::is_same_v<U, int32>) { Result = NewProperty<FIntProperty, U>(Name, Flags, Offset); Kind = NK::Int32; }
		else if constexpr (std::is_same_v<U, int64>) { Result = NewProperty<FInt64Property, U>(Name, Flags, Offset); Kind = NK::Int64; }
		else if constexpr (std::is_same_v<U, uint8>) { Result = NewProperty<FByteProperty, U>(Name, Flags, Offset); Kind = NK::UInt8; }
		else if constexpr (std::is_same_v<U, uint16>) { Result = NewProperty<FUInt16Property, U>(Name, Flags, Offset); Kind = NK::UInt16; }
		else if constexpr (std::is_same_v<U, uint32>) { Result = NewProperty<FUInt32Property, U>(Name, Flags, Offset); Kind = NK::UInt32; }
		else if constexpr (std::is_same_v<U, uint64>) { Result = NewProperty<FUInt64Property, U>(Name, Flags, Offset); Kind = NK::UInt64; }
		else if constexpr (std::is_same_v<U, float>) { Result = NewProperty<FFloatProperty, U>(Name, Flags, Offset); Kind = NK::Float; }
		else if constexpr (std::is_same_v<U, double>) { Result = NewProperty<FDoubleProperty, U>(Name, Flags, Offset); Kind = NK::Double; }
		else if constexpr (std::is_same_v<U, long> || std::is_same_v<U, long long>) { Result = NewProperty<FInt64Property, U>(Name, Flags, Offset); Kind = NK::Int64; }
		else if constexpr (std::is_same_v<U, unsigned long> || std::is_same_v<U, unsigned long long>) { Result = NewProperty<FUInt64Property, U>(Name, Flags, Offset); Kind = NK::UInt64; }
		else
		{
			// The condition depends on U, so it fires just when this branch is chosen, for example
			// for long double.
			static_assert(sizeof(U) == 0, "this integer type cannot be reflected");
		}
		Result->NumericKind = Kind;
		return Result;
	}

	/** The property describing a value of type T at Offset inside its container. */
	template <typename T>
	FProperty* MakeValueProperty(FName Name, int32 Offset, EPropertyFlags Flags)
	{
		using U = std::remove_cv_t<T>;
		// Must precede the arithmetic test, because bool counts as arithmetic and would end in the
		// numeric builder's assertion.
		if constexpr (std::is_same_v<U, bool>)
		{
			return NewProperty<FBoolProperty, U>(Name, Flags, Offset);
		}
		else if constexpr (std::is_arithmetic_v<U>)
		{
			return MakeNumericProperty<U>(Name, Offset, Flags);
		}
		else if constexpr (TIsSpecialization<U, TEnumAsByte>::value)
		{
			FByteProperty* Result = NewProperty<FByteProperty, U>(Name, Flags, Offset);
			// This property does not go through MakeNumericProperty, so its kind has to be set by
			// hand.
			Result->NumericKind = FNumericProperty::ENumericKind::UInt8;
			DeferEnum(&Result->Enum, &StaticEnum<typename TTemplateArg<U>::Type>);
			return Result;
		}
		else if constexpr (std::is_enum_v<U>)
		{
			FEnumProperty* Result = NewProperty<FEnumProperty, U>(Name, Flags, Offset);
			// Describes the same bytes as the enum, hence offset 0. An enum declared with uint8
			// gets an FByteProperty here, owned by the enum property and not listed as a member of
			// its own.
			FNumericProperty* Underlying = MakeNumericProperty<std::underlying_type_t<U>>(FName(TEXT("UnderlyingType")), 0, CPF_None);
			Underlying->SetOwner(nullptr, Result);
			Result->UnderlyingProp = Underlying;
			DeferEnum(&Result->Enum, &StaticEnum<U>);
			return Result;
		}
		else if constexpr (std::is_same_v<U, FString>)
		{
			return NewProperty<FStrProperty, U>(Name, Flags, Offset);
		}
		else if constexpr (std::is_same_v<U, FName>)
		{
			return NewProperty<FNameProperty, U>(Name, Flags, Offset);
		}
		else if constexpr (std::is_same_v<U, FText>)
		{
			return NewProperty<FTextProperty, U>(Name, Flags, Offset);
		}
		else if constexpr (std::is_pointer_v<U> || TIsSpecialization<U, TObjectPtr>::value)
		{
			using Pointee = std::remove_cv_t<typename TObjectPointee<U>::Type>;
			// Works with forward-declared classes too, since is_class does not need a complete
			// type. A void* or int32* stops here with a readable message.
			static_assert(!std::is_void_v<Pointee> && std::is_class_v<Pointee>, "only pointers to UObject classes can be reflected");
			// A UClass pointer is a class reference without a declared base, so it becomes a class
			// property whose MetaClass is UObject.
			if constexpr (std::is_same_v<Pointee, UClass>)
			{
				FClassProperty* Result = NewProperty<FClassProperty, U>(Name, Flags, Offset, &TObjectSlotOps<U>::Ops);
				DeferClass(&Result->PropertyClass, &UClass::StaticClass);
				DeferClass(&Result->MetaClass, &UObject::StaticClass);
				return Result;
			}
			else
			{
				FObjectProperty* Result = NewProperty<FObjectProperty, U>(Name, Flags, Offset, &TObjectSlotOps<U>::Ops);
				DeferClassOf<Pointee>(&Result->PropertyClass);
				return Result;
			}
		}
		else if constexpr (TIsSpecialization<U, TSubclassOf>::value)
		{
			// PropertyClass says what the slot holds, a UClass, while MetaClass carries the
			// template argument that limits which classes fit. For TSubclassOf<AActor> these are
			// UClass and AActor.
			FClassProperty* Result = NewProperty<FClassProperty, U>(Name, Flags | CPF_UObjectWrapper, Offset, &TObjectSlotOps<U>::Ops);
			DeferClass(&Result->PropertyClass, &UClass::StaticClass);
			DeferClassOf<typename TTemplateArg<U>::Type>(&Result->MetaClass);
			return Result;
		}
		else if constexpr (TIsSpecialization<U, TWeakObjectPtr>::value)
		{
			// Null takes the place of the slot operations, which suit just those types that store
			// a plain object address.
			FWeakObjectProperty* Result = NewProperty<FWeakObjectProperty, U>(Name, Flags | CPF_UObjectWrapper, Offset, nullptr);
			DeferClassOf<typename TTemplateArg<U>::Type>(&Result->PropertyClass);
			return Result;
		}
		else if constexpr (TIsSpecialization<U, TSoftClassPtr>::value)
		{
			// Guards against a data member being added to the typed wrapper, which would make the
			// untyped view the wrong size.
			static_assert(sizeof(U) == sizeof(FSoftObjectPtr), "reflection reads TSoftClassPtr as FSoftObjectPtr");
			FSoftClassProperty* Result = NewProperty<FSoftClassProperty, U>(Name, Flags | CPF_UObjectWrapper, Offset, nullptr);
			DeferClass(&Result->PropertyClass, &UClass::StaticClass);
			DeferClassOf<typename TTemplateArg<U>::Type>(&Result->MetaClass);
			return Result;
		}
		else if constexpr (TIsSpecialization<U, TSoftObjectPtr>::value)
		{
			static_assert(sizeof(U) == sizeof(FSoftObjectPtr), "reflection reads TSoftObjectPtr as FSoftObjectPtr");
			FSoftObjectProperty* Result = NewProperty<FSoftObjectProperty, U>(Name, Flags | CPF_UObjectWrapper, Offset, nullptr);
			DeferClassOf<typename TTemplateArg<U>::Type>(&Result->PropertyClass);
			return Result;
		}
		else if constexpr (TIsSpecialization<U, TScriptInterface>::value)
		{
			static_assert(sizeof(U) == sizeof(FScriptInterface), "reflection reads TScriptInterface as FScriptInterface");
			FInterfaceProperty* Result = NewProperty<FInterfaceProperty, U>(Name, Flags | CPF_UObjectWrapper, Offset);
			DeferInterfaceClassOf<typename TTemplateArg<U>::Type>(&Result->InterfaceClass);
			return Result;
		}
		else if constexpr (TIsTArray<U>::value)
		{
			using E = typename TIsTArray<U>::Element;
			FArrayProperty* Result = NewProperty<FArrayProperty, U>(Name, Flags, Offset, &TArrayOps<U>::Ops);
			// The element property sits at offset 0 of each element and inherits the flags except
			// the access specifiers, which belong to the member. The recursion handles nesting:
			// for TArray<TSoftObjectPtr<T>>, the inner property gains CPF_UObjectWrapper and the
			// array does not.
			Result->Inner = MakeValueProperty<E>(Name, 0, (EPropertyFlags)(Flags & ~CPF_NativeAccessSpecifiers));
			Result->Inner->SetOwner(nullptr, Result);
			return Result;
		}
		else if constexpr (TIsTMap<U>::value)
		{
			const FMapOps& Ops = TMapOps<U>::Get();
			FMapProperty* Result = NewProperty<FMapProperty, U>(Name, Flags, Offset, &Ops);
			const EPropertyFlags InnerFlags = (EPropertyFlags)(Flags & ~CPF_NativeAccessSpecifiers);
			// Key and value offsets are relative to the pair, not the map. A member Scores yields
			// a key property "Scores_Key" at 0 and a value property "Scores" at the measured
			// ValueOffset.
			Result->KeyProp = MakeValueProperty<typename U::KeyType>(FName(*(Name.ToString() + TEXT("_Key"))), 0, InnerFlags);
			Result->ValueProp = MakeValueProperty<typename U::ValueType>(Name, Ops.ValueOffset, InnerFlags);
			Result->KeyProp->SetOwner(nullptr, Result);
			Result->ValueProp->SetOwner(nullptr, Result);
			return Result;
		}
		else if constexpr (TIsTSet<U>::value)
		{
			FSetProperty* Result = NewProperty<FSetProperty, U>(Name, Flags, Offset, &TSetOps<U>::Ops);
			// Element offsets are relative to the address GetElementPtr returns, so 0 is the
			// element itself.
			Result->ElementProp = MakeValueProperty<typename TIsTSet<U>::Element>(Name, 0, (EPropertyFlags)(Flags & ~CPF_NativeAccessSpecifiers));
			Result->ElementProp->SetOwner(nullptr, Result);
			return Result;
		}
		else if constexpr (std::is_base_of_v<FMulticastScriptDelegate, U>)
		{
			// Tested by base class because a declared dynamic delegate is a type of its own, not a
			// specialisation that could be matched.
			FMulticastInlineDelegateProperty* Result = NewProperty<FMulticastInlineDelegateProperty, U>(Name, Flags, Offset);
			Result->DelegateOps = TDynamicDelegateReflection<U>::GetOps();
			return Result;
		}
		else if constexpr (std::is_base_of_v<FScriptDelegate, U>)
		{
			FDelegateProperty* Result = NewProperty<FDelegateProperty, U>(Name, Flags, Offset);
			Result->DelegateOps = TDynamicDelegateReflection<U>::GetOps();
			return Result;
		}
		else if constexpr (TIsCoreStruct<U>::value || requires { U::StaticStruct(); })
		{
			FStructProperty* Result = NewProperty<FStructProperty, U>(Name, Flags, Offset);
			DeferStructOf<U>(&Result->Struct);
			return Result;
		}
		else
		{
			// The last resort for unsupported types, including classes derived from engine
			// containers. The failure happens while compiling the generated file, not at run time.
			static_assert(sizeof(U) == 0, "this type cannot be a UPROPERTY: use a reflected type (USTRUCT, UENUM, UObject pointer, engine container)");
			return nullptr;
		}
	}

	inline void ApplyMetaData(FField* Field, const FMetaDataPairParam* MetaData, int32 NumMetaData)
	{
		// A count of zero leaves the table untouched, so MetaData may then be null.
		for (int32 Index = 0; Index < NumMetaData; ++Index)
		{
			Field->SetMetaData(FName(MetaData[Index].Key), FString(MetaData[Index].Value));
		}
	}

	/** The property of a struct or class member; T is decltype(Member). */
	template <typename T>
	FProperty* MakeProperty(const char* Name, SIZE_T Offset, EPropertyFlags Flags, const FMetaDataPairParam* MetaData, int32 NumMetaData)
	{
		FProperty* Result = nullptr;
		if constexpr (std::is_array_v<T>)
		{
			static_assert(std::rank_v<T> == 1, "only one-dimensional C arrays can be reflected");
			// The property describes one element, placed where the array starts, and ArrayDim
			// gives the count. For int32 Slots[4] that is an FIntProperty at the member's offset
			// with ArrayDim 4; a reader has to step by the element size.
			Result = MakeValueProperty<std::remove_extent_t<T>>(FName(Name), static_cast<int32>(Offset), Flags);
			Result->ArrayDim = static_cast<int32>(std::extent_v<T>);
		}
		else
		{
			Result = MakeValueProperty<T>(FName(Name), static_cast<int32>(Offset), Flags);
		}
		// Applied to the outer property alone; the inner, key, value and element properties of a
		// container receive none of it here.
		ApplyMetaData(Result, MetaData, NumMetaData);
		return Result;
	}
}
