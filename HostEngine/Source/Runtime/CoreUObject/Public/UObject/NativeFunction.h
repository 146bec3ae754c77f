// What the generated code needs to reflect a native function from its C++ signature: the parameter block its
// properties describe, the thunk that calls the function from such a block, and event calls routed through
// ProcessEvent. Included by generated .gen.cpp files only.
#pragma once

#include "Delegates/DynamicDelegates.h"
#include "UObject/PropertyFactory.h"
#include "UObject/StructOnScope.h"

#include <array>
#include <string_view>
#include <tuple>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace HostEngine::Private
{
	/** How a parameter of type T is held in a parameter block: without reference or const (also of a pointee). */
	template <typename T>
	struct TParmStorageOf
	{
		using Type = T;
	};
	// Matches once outer const and reference are gone: "const UObject* const&" becomes "const
	// UObject*" and then "UObject*", while "const FString&" is simply FString.
	template <typename T>
	struct TParmStorageOf<const T*>
	{
		using Type = T*;
	};
	// The reference must be removed before the const, because a const behind a reference is not at
	// the top level and remove_cv would leave it there.
	template <typename T>
	using TParmStorage = typename TParmStorageOf<std::remove_cv_t<std::remove_reference_t<T>>>::Type;

	// long and long long are both listed because they are distinct types even where their sizes
	// agree, and int64 can name only one of them. Other arithmetic types, such as wchar_t and long
	// double, are refused.
	template <typename U>
	constexpr bool IsReflectableNumber = std::is_same_v<U, int8> || std::is_same_v<U, int16> || std::is_same_v<U, int32> ||
		std::is_same_v<U, int64> || std::is_same_v<U, uint8> || std::is_same_v<U, uint16> || std::is_same_v<U, uint32> ||
		std::is_same_v<U, uint64> || std::is_same_v<U, float> || std::is_same_v<U, double> || std::is_same_v<U, long> ||
		std::is_same_v<U, long long> || std::is_same_v<U, unsigned long> || std::is_same_v<U, unsigned long long>;

	/** Whether a value of type U can be described by a property (the types MakeValueProperty accepts). */
	template <typename U>
	consteval bool IsReflectableValue()
	{
		// bool has to be tested before the arithmetic branch: it counts as arithmetic but is not
		// in IsReflectableNumber, so it would be refused there.
		if constexpr (std::is_same_v<U, bool>)
		{
			return true;
		}
		else if constexpr (std::is_arithmetic_v<U>)
		{
			return IsReflectableNumber<U>;
		}
		else if constexpr (std::is_enum_v<U> || TIsSpecialization<U, TEnumAsByte>::value)
		{
			return true;
		}
		else if constexpr (std::is_same_v<U, FString> || std::is_same_v<U, FName> || std::is_same_v<U, FText>)
		{
			return true;
		}
		else if constexpr (std::is_pointer_v<U>)
		{
			using Pointee = std::remove_cv_t<std::remove_pointer_t<U>>;
			// Pointers to non-class types, such as int32* or void*, have no property to describe
			// them.
			if constexpr (!std::is_class_v<Pointee>)
			{
				return false;
			}
			else if constexpr (TIsComplete<Pointee>)
			{
				// is_base_of needs a complete derived type, which is why completeness is tested
				// first.
				return std::is_base_of_v<UObject, Pointee>;
			}
			else
			{
				// The bases of a type that is only forward declared cannot be inspected, so the
				// pointer is accepted as an object pointer.
				return true;
			}
		}
		else if constexpr (TIsSpecialization<U, TObjectPtr>::value || TIsSpecialization<U, TSubclassOf>::value ||
			TIsSpecialization<U, TWeakObjectPtr>::value || TIsSpecialization<U, TSoftObjectPtr>::value ||
			TIsSpecialization<U, TSoftClassPtr>::value || TIsSpecialization<U, TScriptInterface>::value)
		{
			return true;
		}
		else if constexpr (TIsTArray<U>::value)
		{
			// Containers are judged by their contents, recursively: TArray<int32> passes and
			// TArray<void*> does not.
			return IsReflectableValue<typename TIsTArray<U>::Element>();
		}
		else if constexpr (TIsTSet<U>::value)
		{
			return IsReflectableValue<typename TIsTSet<U>::Element>();
		}
		else if constexpr (TIsTMap<U>::value)
		{
			return IsReflectableValue<typename U::KeyType>() && IsReflectableValue<typename U::ValueType>();
		}
		else if constexpr (std::is_base_of_v<FScriptDelegate, U> || std::is_base_of_v<FMulticastScriptDelegate, U>)
		{
			return true;
		}
		else if constexpr (TIsCoreStruct<U>::value)
		{
			return true;
		}
		else if constexpr (requires { U::StaticStruct(); })
		{
			// Parameter values are assigned into slots of an already built block, so a reflected
			// struct must be default constructible and copy assignable.
			return std::is_default_constructible_v<U> && std::is_copy_assignable_v<U>;
		}
		else
		{
			// One refused type makes the whole signature unreflectable: no properties are added,
			// the parameter size is 0, the thunk does nothing and CallEvent uses its fallback.
			return false;
		}
	}

	/** Enum parameters find their enum by name, so a native enum nobody reflected only reads as a number. */
	COREUOBJECT_API void DeferEnumByName(UEnum** Slot, std::string_view CppName);

	// Handles enums itself, because their UEnum is looked up by C++ name; other types go on to
	// MakeValueProperty.
	template <typename U>
	FProperty* MakeParamProperty(FName Name, int32 Offset, EPropertyFlags Flags)
	{
		if constexpr (std::is_enum_v<U>)
		{
			FEnumProperty* Result = NewProperty<FEnumProperty, U>(Name, Flags, Offset);
			// Offset 0 is relative to the enum property's value, not to the parameter block: the
			// number occupies the same bytes as the enum.
			FNumericProperty* Underlying = MakeNumericProperty<std::underlying_type_t<U>>(FName(TEXT("UnderlyingType")), 0, CPF_None);
			Underlying->SetOwner(nullptr, Result);
			Result->UnderlyingProp = Underlying;
			// Passes the address of the pointer rather than reading it, so the enum can be filled
			// in later. The property must therefore stay at its address, and Enum may still be
			// null when this returns.
			DeferEnumByName(&Result->Enum, CppTypeName<U>());
			return Result;
		}
		else if constexpr (TIsSpecialization<U, TEnumAsByte>::value)
		{
			FByteProperty* Result = NewProperty<FByteProperty, U>(Name, Flags, Offset);
			Result->NumericKind = FNumericProperty::ENumericKind::UInt8;
			// The name comes from the enum inside TEnumAsByte, not from the wrapper type.
			DeferEnumByName(&Result->Enum, CppTypeName<typename TTemplateArg<U>::Type>());
			return Result;
		}
		else
		{
			return MakeValueProperty<U>(Name, Offset, Flags);
		}
	}

	template <typename T>
	constexpr EPropertyFlags ParamFlagsOf()
	{
		// "const int32&" gives Parm, ConstParm and ReferenceParm; "int32&" gives Parm and OutParm;
		// "int32" and "int32&&" give Parm alone. T must be the declared parameter type, because
		// the storage type has already lost its reference and const.
		if constexpr (std::is_lvalue_reference_v<T>)
		{
			return std::is_const_v<std::remove_reference_t<T>> ? (EPropertyFlags)(CPF_Parm | CPF_ConstParm | CPF_ReferenceParm)
																: (EPropertyFlags)(CPF_Parm | CPF_OutParm);
		}
		else
		{
			return CPF_Parm;
		}
	}

	/** Offsets of the values of Ts laid out in order, each aligned, and the size of the whole block last. */
	template <typename... Ts>
	consteval std::array<int32, sizeof...(Ts) + 1> ComputeParmsLayout()
	{
		// For bool, double and int32 with the usual sizes 1, 8 and 4 and a double aligned to 8,
		// the result is 0, 8, 16 and a block size of 24. An empty list yields just a size of 0.
		std::array<int32, sizeof...(Ts) + 1> Offsets{};
		int32 Offset = 0;
		int32 MaxAlign = 1;
		size_t Index = 0;
		auto Place = [&](int32 Size, int32 Align)
		{
			// Rounds up to the next multiple of Align: offset 1 with alignment 8 becomes (1 + 7) /
			// 8 * 8 = 8.
			Offset = (Offset + Align - 1) / Align * Align;
			Offsets[Index++] = Offset;
			Offset += Size;
			MaxAlign = Align > MaxAlign ? Align : MaxAlign;
		};
		(Place(static_cast<int32>(sizeof(Ts)), static_cast<int32>(alignof(Ts))), ...);
		(void)Place;
		// The end is padded to the strictest alignment, as in a C++ struct: 20 bytes used with
		// alignment 8 become 24.
		Offsets[Index] = (Offset + MaxAlign - 1) / MaxAlign * MaxAlign;
		return Offsets;
	}

	/** Stores Value in a slot of type Storage; a pointer to const goes into the non-const slot. */
	template <typename Storage, typename ValueType>
	void StoreParm(Storage& Slot, ValueType&& Value)
	{
		// Needed because TParmStorage drops the pointee's const, so a plain assignment from "const
		// UObject*" to the slot would not compile.
		if constexpr (std::is_pointer_v<Storage> && std::is_pointer_v<std::remove_cvref_t<ValueType>>)
		{
			Slot = const_cast<Storage>(Value);
		}
		else
		{
			Slot = std::forward<ValueType>(Value);
		}
	}

	/** The reflected class declaring C's functions: C itself, or the U-class of a native interface. */
	template <typename C>
	UClass* DeclaringClassOf()
	{
		// A native I-class has no StaticClass of its own but names its U-class as UClassType, as
		// IInterface does.
		if constexpr (requires { C::StaticClass(); })
		{
			return C::StaticClass();
		}
		else
		{
			return C::UClassType::StaticClass();
		}
	}

	COREUOBJECT_API UFunction* FindDeclaredFunction(UClass* Class, const char* FunctionName);

	// C is the class of a member function, or void for a free or static one. Everything here
	// depends on one layout: the properties, the thunk and event calls all take their offsets from
	// Layout, so they agree on where each value lies.
	template <auto Fn, typename C, typename R, typename... A>
	struct TNativeFunctionImpl
	{
		static constexpr bool bHasReturn = !std::is_void_v<R>;
		// A function may return an lvalue reference, in which case the block receives a copy of
		// the referred value. Rvalue reference results are excluded.
		static constexpr bool bReflectable = (IsReflectableValue<TParmStorage<A>>() && ...) &&
			(!bHasReturn || (!std::is_rvalue_reference_v<R> && IsReflectableValue<TParmStorage<R>>()));
		static constexpr size_t NumArgs = sizeof...(A);

		static constexpr auto Layout()
		{
			if constexpr (bHasReturn)
			{
				// The result is placed after the arguments, so its offset is element NumArgs and
				// the block size is still the last element.
				return ComputeParmsLayout<TParmStorage<A>..., TParmStorage<R>>();
			}
			else
			{
				return ComputeParmsLayout<TParmStorage<A>...>();
			}
		}

		static constexpr int32 ParmsSize()
		{
			// The layout is computed only for reflectable signatures, so unsupported types are
			// never measured.
			if constexpr (bReflectable)
			{
				return Layout().back();
			}
			else
			{
				return 0;
			}
		}

		/** Adds one property per parameter (named by Names), then "ReturnValue". */
		static void AddParams(FPropertyListBuilder& Builder, const char* const* Names)
		{
			// Names must hold NumArgs entries in declaration order; the result needs none.
			if constexpr (bReflectable)
			{
				AddParamsAt(Builder, Names, std::index_sequence_for<A...>{});
			}
		}

		/** Calls Fn with the arguments of the block at Parms, and stores its result there. */
		static void Thunk(UObject* Context, void* Parms)
		{
			if constexpr (bReflectable)
			{
				InvokeAt(Context, static_cast<uint8*>(Parms), std::index_sequence_for<A...>{});
			}
		}

		/**
		 * An event call: the arguments go into a parameter block for Object->ProcessEvent (which runs a registered
		 * Blueprint override or the native body), out-parameters and the result come back. Without a reflected
		 * signature, or on an object that does not implement the event's interface, Fallback decides.
		 */
		template <typename FallbackType, typename... ArgTypes>
		static R CallEvent(UObject* Object, const char* FunctionName, FallbackType&& Fallback, ArgTypes&&... Args)
		{
			// A reference result cannot be served from the block, which is destroyed when this
			// call ends, so such events go to Fallback even though Thunk can handle them.
			if constexpr (!bReflectable || std::is_reference_v<R>)
			{
				return Fallback();
			}
			else
			{
				UClass* Declaring = DeclaringClassOf<C>();
				UFunction* Function = FindDeclaredFunction(Declaring, FunctionName);
				// The null tests come first because the rest dereferences Object. IsA covers
				// events declared by a class; ImplementsInterface covers an interface's U-class,
				// from which the object itself does not derive.
				if (!Object || !Function || (!Object->IsA(Declaring) && !Object->GetClass()->ImplementsInterface(Declaring)))
				{
					return Fallback();
				}
				// The block must outlive CallEventAt, which reads the out-parameters and the
				// result from it after the event has run.
				FStructOnScope Block(Function);
				uint8* Data = Block.GetStructMemory();
				return CallEventAt(Object, Function, Data, std::index_sequence_for<A...>{}, std::forward<ArgTypes>(Args)...);
			}
		}

	private:
		template <size_t I>
		using TArg = std::tuple_element_t<I, std::tuple<A...>>;

		template <size_t... I>
		static void AddParamsAt(FPropertyListBuilder& Builder, const char* const* Names, std::index_sequence<I...>)
		{
			constexpr auto Offsets = Layout();
			(Builder.Add(MakeParamProperty<TParmStorage<TArg<I>>>(FName(Names[I]), Offsets[I], ParamFlagsOf<TArg<I>>())), ...);
			if constexpr (bHasReturn)
			{
				Builder.Add(MakeParamProperty<TParmStorage<R>>(FName(TEXT("ReturnValue")), Offsets[NumArgs],
					(EPropertyFlags)(CPF_Parm | CPF_OutParm | CPF_ReturnParm)));
			}
		}

		template <size_t I>
		static TParmStorage<TArg<I>>& Slot(uint8* Data)
		{
			constexpr auto Offsets = Layout();
			// Data must be a block of this very signature whose values are already constructed,
			// since callers assign to the slot rather than construct in it.
			return *reinterpret_cast<TParmStorage<TArg<I>>*>(Data + Offsets[I]);
		}

		// RetType makes the return type depend on this template's own parameter. Without it, the
		// class could not be instantiated for void functions, because a reference to void is
		// ill-formed.
		template <typename RetType = R>
		static TParmStorage<RetType>& ReturnSlot(uint8* Data)
		{
			constexpr auto Offsets = Layout();
			return *reinterpret_cast<TParmStorage<RetType>*>(Data + Offsets[NumArgs]);
		}

		template <size_t... I>
		static void InvokeAt(UObject* Context, uint8* Data, std::index_sequence<I...>)
		{
			if constexpr (std::is_void_v<C>)
			{
				(void)Context;
				if constexpr (bHasReturn)
				{
					// Slots are passed as lvalues, so a parameter declared "int32&" binds directly
					// to the block and whatever the function writes is there for the caller to
					// read back.
					StoreParm(ReturnSlot(Data), Fn(Slot<I>(Data)...));
				}
				else
				{
					Fn(Slot<I>(Data)...);
				}
			}
			else
			{
				C* Self = nullptr;
				if constexpr (std::is_base_of_v<UObject, C>)
				{
					// No run-time check is made: Context must be null or an object of class C.
					Self = static_cast<C*>(Context);
				}
				else
				{
					// An I-class is not related to UObject by inheritance, so only a dynamic_cast
					// across the object's full type can reach it. It gives null when the object's
					// C++ class does not derive from C.
					Self = dynamic_cast<C*>(Context);
				}
				if (!Self)
				{
					// Without a native target nothing is called, and the return slot keeps the
					// value it had.
					return;
				}
				if constexpr (bHasReturn)
				{
					StoreParm(ReturnSlot(Data), (Self->*Fn)(Slot<I>(Data)...));
				}
				else
				{
					(Self->*Fn)(Slot<I>(Data)...);
				}
			}
		}

		template <size_t... I, typename... ArgTypes>
		static R CallEventAt(UObject* Object, UFunction* Function, uint8* Data, std::index_sequence<I...>, ArgTypes&&... Args)
		{
			(StoreParm(Slot<I>(Data), Args), ...);
			// The arguments are stored before this call and copied out after it. They are stored
			// as lvalues, not forwarded, because CopyOut still has to write to the same variables.
			Object->ProcessEvent(Function, Data);
			(CopyOut<I>(Data, Args), ...);
			if constexpr (bHasReturn)
			{
				// Takes the result out of the block by value before the caller's Block destroys
				// it.
				return static_cast<R>(ReturnSlot(Data));
			}
		}

		template <size_t I, typename ArgType>
		static void CopyOut(uint8* Data, ArgType&& Arg)
		{
			using Declared = TArg<I>;
			// The declared parameter type decides, because Arg itself arrives as an lvalue even
			// for by-value parameters. For (int32 A, int32& B, const FString& C) only B is written
			// back.
			if constexpr (std::is_lvalue_reference_v<Declared> && !std::is_const_v<std::remove_reference_t<Declared>>)
			{
				Arg = Slot<I>(Data);
			}
		}
	};

	// Left undefined, so a function whose type fits none of the specializations below fails to
	// compile.
	template <auto Fn, typename FnType = decltype(Fn)>
	struct TNativeFunction;

	template <auto Fn, typename C, typename R, typename... A>
	struct TNativeFunction<Fn, R (C::*)(A...)> : TNativeFunctionImpl<Fn, C, R, A...>
	{
	};
	// The const is dropped here; the implementation calls through a non-const pointer, which works
	// for const members too.
	template <auto Fn, typename C, typename R, typename... A>
	struct TNativeFunction<Fn, R (C::*)(A...) const> : TNativeFunctionImpl<Fn, C, R, A...>
	{
	};
	// Passing void as C selects the branch of InvokeAt that ignores Context, which covers static
	// member functions as well.
	template <auto Fn, typename R, typename... A>
	struct TNativeFunction<Fn, R (*)(A...)> : TNativeFunctionImpl<Fn, void, R, A...>
	{
	};

	/**
	 * Makes (once per name) the signature function of a dynamic delegate type: a delegate function named
	 * "<Type>__DelegateSignature" whose parameters AddParams adds, named from ParamNames ("A,B"; "ParamN" where missing).
	 */
	COREUOBJECT_API UFunction* ConstructDelegateSignature(std::string_view CppName, const TCHAR* ParamNames,
		void (*AddParams)(FPropertyListBuilder& Builder, const TArray<FName>& Names), int32 NumParams, int32 ParmsSize, bool bMulticast);

	/** The parameter block of a delegate signature R(A...), laid out as the native function machinery lays out a function's. */
	template <typename R, typename... A>
	struct TDelegateSignatureOf
	{
		static constexpr bool bHasReturn = !std::is_void_v<R>;
		// Stricter than for functions: a delegate returning any kind of reference is not
		// reflectable.
		static constexpr bool bReflectable = (IsReflectableValue<TParmStorage<A>>() && ...) &&
			(!bHasReturn || (!std::is_reference_v<R> && IsReflectableValue<TParmStorage<R>>()));
		static constexpr int32 NumArgs = static_cast<int32>(sizeof...(A));

		static constexpr auto Layout()
		{
			if constexpr (bHasReturn)
			{
				return ComputeParmsLayout<TParmStorage<A>..., TParmStorage<R>>();
			}
			else
			{
				return ComputeParmsLayout<TParmStorage<A>...>();
			}
		}

		static void AddParams(FPropertyListBuilder& Builder, const TArray<FName>& Names)
		{
			if constexpr (bReflectable)
			{
				AddParamsAt(Builder, Names, std::index_sequence_for<A...>{});
			}
		}

	private:
		template <size_t... I>
		static void AddParamsAt(FPropertyListBuilder& Builder, const TArray<FName>& Names, std::index_sequence<I...>)
		{
			// Names is indexed by parameter position, so it must have at least NumArgs entries.
			constexpr auto Offsets = Layout();
			(Builder.Add(MakeParamProperty<TParmStorage<std::tuple_element_t<I, std::tuple<A...>>>>(Names[static_cast<int32>(I)], Offsets[I],
				 ParamFlagsOf<std::tuple_element_t<I, std::tuple<A...>>>())),
				...);
			if constexpr (bHasReturn)
			{
				Builder.Add(MakeParamProperty<TParmStorage<R>>(FName(TEXT("ReturnValue")), Offsets[sizeof...(A)], (EPropertyFlags)(CPF_Parm | CPF_OutParm | CPF_ReturnParm)));
			}
		}
	};

	template <typename U>
	struct TDynamicDelegateReflection
	{
	private:
		// The Deduce functions are never defined, only named inside decltype. A pointer to U
		// converts to its dynamic delegate base, and overload resolution then yields R and A.
		template <typename R, typename... A>
		static TDelegateSignatureOf<R, A...> Deduce(const TBaseDynamicDelegate<R(A...)>*);
		template <typename... A>
		static TDelegateSignatureOf<void, A...> Deduce(const TBaseDynamicMulticastDelegate<void(A...)>*);
		// The ellipsis is the weakest match, so it is chosen only when U has neither base;
		// FSignature is then void and GetSignature returns null.
		static void Deduce(...);

		using FSignature = decltype(Deduce(static_cast<const U*>(nullptr)));
		static constexpr bool bMulticast = std::is_base_of_v<FMulticastScriptDelegate, U>;

		static UFunction* GetSignature()
		{
			if constexpr (std::is_void_v<FSignature>)
			{
				return nullptr;
			}
			else if constexpr (!FSignature::bReflectable)
			{
				return nullptr;
			}
			else
			{
				const TCHAR* Names = TEXT("");
				if constexpr (requires { U::GetParameterNames(); })
				{
					Names = U::GetParameterNames();
				}
				// The static belongs to this delegate type, so the signature is built on the first
				// call and the same pointer is returned afterwards. The size is the last layout
				// element: for (int32, bool) that is 5 bytes padded to 8.
				static UFunction* const Signature = ConstructDelegateSignature(CppTypeName<U>(), Names, &FSignature::AddParams, FSignature::NumArgs,
					FSignature::Layout().back(), bMulticast);
				return Signature;
			}
		}

		static void BindUFunction(void* Value, UObject* Object, FName FunctionName)
		{
			// A multicast type takes bindings through its single-cast FDelegate. AddUnique keeps a
			// repeated binding of the same object and function from being called twice. A type
			// without FDelegate is left unchanged.
			if constexpr (bMulticast && requires { typename U::FDelegate; })
			{
				typename U::FDelegate Delegate;
				Delegate.BindUFunction(Object, FunctionName);
				static_cast<U*>(Value)->AddUnique(Delegate);
			}
			else if constexpr (!bMulticast && requires(U& Delegate, UObject* Target, FName Name) { Delegate.BindUFunction(Target, Name); })
			{
				// Value carries no type information, so it must point to a live U.
				static_cast<U*>(Value)->BindUFunction(Object, FunctionName);
			}
		}

		// Lets code that holds only a void* work with the delegate: both functions have the same
		// signature for each U, and the cast back to U happens inside them.
		static constexpr FDynamicDelegateOps Ops{&GetSignature, &BindUFunction};

	public:
		static const FDynamicDelegateOps* GetOps() { return &Ops; }
	};
}
