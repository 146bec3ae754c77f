#pragma once

#include "CoreTypes.h"
#include "Delegates/IDelegateInstance.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

class UObject;
class FWeakObjectPtr;

// A binding is an owner (how the target's object is held: not at all, raw, weakly as a UObject or
// through a shared pointer) plus a callable (a member function or functor with its payload).
namespace HostEngine::Private::Delegates
{
	/**
	 * Names T only once a binding is instantiated, so Core compiles without CoreUObject: the translation
	 * unit that binds a UObject includes its class, and with it the weak object pointer.
	 */
	template <typename T, typename...>
	struct TDependent
	{
		using Type = T;
	};

	struct FNoOwner
	{
		std::true_type Pin() const { return {}; }
		bool IsAlive() const { return true; }
		bool HasSameObject(const void*) const { return false; }
		UObject* GetUObject() const { return nullptr; }
	};

	template <typename UserClass>
	struct TRawOwner
	{
		UserClass* Object;

		UserClass* Pin() const { return Object; }
		bool IsAlive() const { return Object != nullptr; }
		bool HasSameObject(const void* InUserObject) const { return Object == InUserObject; }
		UObject* GetUObject() const { return nullptr; }
	};

	template <typename UserClass>
	class TUObjectOwner
	{
		using FWeak = typename TDependent<FWeakObjectPtr, UserClass>::Type;

	public:
		explicit TUObjectOwner(UserClass* InObject) : Weak(InObject), Address(InObject) {}

		UserClass* Pin() const { return static_cast<UserClass*>(Weak.Get()); }
		bool IsAlive() const { return Weak.Get() != nullptr; }
		// A dead binding never matches, so a new object at a recycled address is not mistaken for it.
		bool HasSameObject(const void* InUserObject) const { return Address == InUserObject && IsAlive(); }
		UObject* GetUObject() const { return Weak.Get(); }

	private:
		FWeak Weak;
		const void* Address;
	};

	template <typename UserClass, ESPMode::Type Mode>
	class TSPOwner
	{
	public:
		explicit TSPOwner(const TSharedPtr<UserClass, Mode>& InObject) : Weak(InObject), Address(InObject.Get()) {}

		TSharedPtr<UserClass, Mode> Pin() const { return Weak.Pin(); }
		bool IsAlive() const { return Weak.IsValid(); }
		bool HasSameObject(const void* InUserObject) const { return Address == InUserObject; }
		UObject* GetUObject() const { return nullptr; }

	private:
		TWeakPtr<UserClass, Mode> Weak;
		const void* Address;
	};

	template <typename FuncType>
	struct TFuncTraits;

	template <typename RetType, typename... ArgTypes>
	struct TFuncTraits<RetType(ArgTypes...)>
	{
		using FRet = RetType;

		template <typename CallableType, typename... VarTypes>
		static constexpr bool bInvocable = std::is_invocable_r_v<RetType, CallableType, ArgTypes..., VarTypes&...>;

		template <typename MethodType, typename ObjectPtrType, typename... VarTypes>
		static constexpr bool bMethodInvocable = std::is_invocable_r_v<RetType, MethodType, ObjectPtrType, ArgTypes..., VarTypes&...>;
	};

	/** Calls a member function on the pinned object, the call's arguments first, then the payload. */
	template <typename RetType, typename MethodType, typename... VarTypes>
	struct TMethodCall
	{
		MethodType Method;
		std::tuple<VarTypes...> Payload;

		template <typename ObjectPtrType, typename... ArgTypes>
		RetType operator()(ObjectPtrType& Object, ArgTypes&&... Args)
		{
			return std::apply(
				[&](VarTypes&... Vars) -> RetType
				{
					if constexpr (std::is_void_v<RetType>)
					{
						((*Object).*Method)(std::forward<ArgTypes>(Args)..., Vars...);
					}
					else
					{
						return ((*Object).*Method)(std::forward<ArgTypes>(Args)..., Vars...);
					}
				},
				Payload);
		}
	};

	/** Calls a free function or functor; the owner, if any, only decides whether it may run. */
	template <typename RetType, typename FunctorType, typename... VarTypes>
	struct TFunctorCall
	{
		FunctorType Functor;
		std::tuple<VarTypes...> Payload;

		template <typename ObjectPtrType, typename... ArgTypes>
		RetType operator()(ObjectPtrType&, ArgTypes&&... Args)
		{
			return std::apply(
				[&](VarTypes&... Vars) -> RetType
				{
					if constexpr (std::is_void_v<RetType>)
					{
						std::invoke(Functor, std::forward<ArgTypes>(Args)..., Vars...);
					}
					else
					{
						return std::invoke(Functor, std::forward<ArgTypes>(Args)..., Vars...);
					}
				},
				Payload);
		}
	};

	/**
	 * Calls the reflected function of that name on Object with the given arguments (the call's, then the payload),
	 * each as its address and size; ReturnValue (may be null) receives the result. False, with a log line, when the
	 * function is missing or the arguments do not match its parameters. Set by the object system.
	 */
	using FUFunctionCaller = bool (*)(UObject* Object, FName FunctionName, void* const* Args, const int32* ArgSizes, int32 NumArgs, void* ReturnValue,
		int32 ReturnSize);
	CORE_API void SetUFunctionCaller(FUFunctionCaller Caller);
	CORE_API bool CallUFunction(UObject* Object, FName FunctionName, void* const* Args, const int32* ArgSizes, int32 NumArgs, void* ReturnValue,
		int32 ReturnSize);

	/** Calls a reflected function by name on the pinned object, the call's arguments first, then the payload. */
	template <typename RetType, typename... VarTypes>
	struct TUFunctionCall
	{
		FName FunctionName;
		std::tuple<VarTypes...> Payload;

		template <typename ObjectPtrType, typename... ArgTypes>
		RetType operator()(ObjectPtrType& Object, ArgTypes&&... Args)
		{
			return std::apply(
				[&](VarTypes&... Vars) -> RetType
				{
					constexpr int32 NumArgs = static_cast<int32>(sizeof...(ArgTypes) + sizeof...(VarTypes));
					void* Pointers[NumArgs + 1] = {const_cast<void*>(static_cast<const void*>(&Args))..., static_cast<void*>(&Vars)..., nullptr};
					const int32 Sizes[NumArgs + 1] = {static_cast<int32>(sizeof(std::remove_cvref_t<ArgTypes>))..., static_cast<int32>(sizeof(VarTypes))..., 0};
					UObject* Target = Object;
					if constexpr (std::is_void_v<RetType>)
					{
						CallUFunction(Target, FunctionName, Pointers, Sizes, NumArgs, nullptr, 0);
					}
					else
					{
						std::remove_cvref_t<RetType> Result{};
						CallUFunction(Target, FunctionName, Pointers, Sizes, NumArgs, &Result, static_cast<int32>(sizeof(Result)));
						return Result;
					}
				},
				Payload);
		}
	};

	template <typename FuncType, typename OwnerType, typename CallableType>
	class TDelegateInstance;

	template <typename RetType, typename... ArgTypes, typename OwnerType, typename CallableType>
	class TDelegateInstance<RetType(ArgTypes...), OwnerType, CallableType> : public IBaseDelegateInstance<RetType(ArgTypes...)>
	{
	public:
		TDelegateInstance(OwnerType InOwner, CallableType InCallable)
			: Owner(std::move(InOwner))
			, Callable(std::move(InCallable))
			, Handle(FDelegateHandle::GenerateNewHandle)
		{
		}

		FDelegateHandle GetHandle() const override { return Handle; }
		bool IsSafeToExecute() const override { return Owner.IsAlive(); }
		bool HasSameObject(const void* InUserObject) const override { return Owner.HasSameObject(InUserObject); }
		UObject* GetUObject() const override { return Owner.GetUObject(); }

		RetType Execute(ArgTypes... Args) const override
		{
			auto Pinned = Owner.Pin();
			checkf(Pinned, "Executing a delegate whose object is gone");
			return Callable(Pinned, std::forward<ArgTypes>(Args)...);
		}

		bool ExecuteIfSafe(ArgTypes... Args) const override
		{
			if (auto Pinned = Owner.Pin())
			{
				Callable(Pinned, std::forward<ArgTypes>(Args)...);
				return true;
			}
			return false;
		}

	private:
		OwnerType Owner;
		mutable CallableType Callable;   // payloads are handed on as non-const references, as the engine does
		FDelegateHandle Handle;
	};

	template <typename FuncType, typename OwnerType, typename CallableType>
	std::shared_ptr<const IBaseDelegateInstance<FuncType>> MakeInstance(OwnerType Owner, CallableType Callable)
	{
		return std::make_shared<TDelegateInstance<FuncType, OwnerType, CallableType>>(std::move(Owner), std::move(Callable));
	}

	template <typename FuncType, typename OwnerType, typename MethodType, typename... VarTypes>
	auto MakeMethodInstance(OwnerType Owner, MethodType Method, VarTypes&&... Vars)
	{
		using FCall = TMethodCall<typename TFuncTraits<FuncType>::FRet, MethodType, std::decay_t<VarTypes>...>;
		return MakeInstance<FuncType>(std::move(Owner), FCall{Method, std::tuple<std::decay_t<VarTypes>...>(std::forward<VarTypes>(Vars)...)});
	}

	template <typename FuncType, typename OwnerType, typename FunctorType, typename... VarTypes>
	auto MakeFunctorInstance(OwnerType Owner, FunctorType&& Functor, VarTypes&&... Vars)
	{
		static_assert(TFuncTraits<FuncType>::template bInvocable<std::decay_t<FunctorType>&, std::decay_t<VarTypes>...>,
			"The function cannot be called with the delegate's parameters followed by the payload");
		using FCall = TFunctorCall<typename TFuncTraits<FuncType>::FRet, std::decay_t<FunctorType>, std::decay_t<VarTypes>...>;
		return MakeInstance<FuncType>(std::move(Owner),
			FCall{std::forward<FunctorType>(Functor), std::tuple<std::decay_t<VarTypes>...>(std::forward<VarTypes>(Vars)...)});
	}

	template <typename FuncType, typename OwnerType, typename... VarTypes>
	auto MakeUFunctionInstance(OwnerType Owner, FName FunctionName, VarTypes&&... Vars)
	{
		using FCall = TUFunctionCall<typename TFuncTraits<FuncType>::FRet, std::decay_t<VarTypes>...>;
		return MakeInstance<FuncType>(std::move(Owner), FCall{FunctionName, std::tuple<std::decay_t<VarTypes>...>(std::forward<VarTypes>(Vars)...)});
	}

	template <typename FuncType, typename UserClass, typename MethodType, typename... VarTypes>
	constexpr void CheckMethod()
	{
		static_assert(std::is_member_function_pointer_v<MethodType>, "Expected a member function pointer");
		static_assert(TFuncTraits<FuncType>::template bMethodInvocable<MethodType, UserClass*, std::decay_t<VarTypes>...>,
			"The member function cannot be called with the delegate's parameters followed by the payload");
	}
}
