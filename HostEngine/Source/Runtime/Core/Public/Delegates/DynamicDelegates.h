/*
 * Turns an object and a member function pointer into a delegate binding that is identified by the
 * object and the function's name. The macros supply the name from the text of their argument, and
 * the `__Internal_` methods pass it to MakeDynamicInstance, which stores it beside the typed call.
 * A single delegate holds one such instance, while a multicast one appends it to the list in its
 * base class. The bases keep instances without their signature, so execution casts them back to
 * the delegate's own signature before calling.
 */
#pragma once

#include "CoreTypes.h"
#include "Delegates/DelegateInstancesImpl.h"
#include "Delegates/ScriptDelegates.h"
#include "UObject/NameTypes.h"

#include <memory>
#include <type_traits>
#include <utility>

// The engine binds dynamic delegates by function name through reflection; here the member function
// pointer is bound directly and the name, taken from the macro's text, is the binding's identity.

namespace HostEngine::Private::Delegates
{
	/** "&UFoo::OnHit" -> "OnHit". */
	CORE_API FName GetTrimmedMemberFunctionName(const TCHAR* InMacroFunctionName);

	// Adds a name to an ordinary delegate instance, so the untyped base classes can compare and
	// remove bindings without knowing the method's type.
	template <typename FuncType, typename OwnerType, typename CallableType>
	class TDynamicDelegateInstance final : public TDelegateInstance<FuncType, OwnerType, CallableType>
	{
	public:
		TDynamicDelegateInstance(OwnerType InOwner, CallableType InCallable, FName InFunctionName)
			: TDelegateInstance<FuncType, OwnerType, CallableType>(std::move(InOwner), std::move(InCallable))
			, FunctionName(InFunctionName)
		{
		}

		FName TryGetBoundFunctionName() const override { return FunctionName; }

	private:
		FName FunctionName;
	};

	// The result is const and shared: copies of a delegate, and lists it was added to, point at
	// this same instance.
	template <typename FuncType, typename UserClass, typename MethodType>
	std::shared_ptr<const IBaseDelegateInstance<FuncType>> MakeDynamicInstance(UserClass* InUserObject, MethodType InMethod, FName InFunctionName)
	{
		CheckMethod<FuncType, UserClass, MethodType>();
		checkf(InUserObject != nullptr, "Binding %s to a null object", *InFunctionName.ToString());
		using FOwner = TUObjectOwner<UserClass>;
		using FCall = TMethodCall<typename TFuncTraits<FuncType>::FRet, MethodType>;
		return std::make_shared<TDynamicDelegateInstance<FuncType, FOwner, FCall>>(FOwner(InUserObject), FCall{InMethod, {}}, InFunctionName);
	}
}

#define STATIC_FUNCTION_FNAME(str) ::HostEngine::Private::Delegates::GetTrimmedMemberFunctionName(str)

// The macro follows a delegate and a dot. D.BindDynamic(this, &UFoo::OnHit) becomes
// D.__Internal_BindDynamic(this, &UFoo::OnHit, name), where the name is trimmed from the text
// "&UFoo::OnHit" to OnHit. The function must therefore be written out literally; a variable
// holding the pointer would give the variable's name.
#define BindDynamic(UserObject, FuncName) __Internal_BindDynamic(UserObject, FuncName, STATIC_FUNCTION_FNAME(TEXT(#FuncName)))
#define AddDynamic(UserObject, FuncName) __Internal_AddDynamic(UserObject, FuncName, STATIC_FUNCTION_FNAME(TEXT(#FuncName)))
#define AddUniqueDynamic(UserObject, FuncName) __Internal_AddUniqueDynamic(UserObject, FuncName, STATIC_FUNCTION_FNAME(TEXT(#FuncName)))
#define RemoveDynamic(UserObject, FuncName) __Internal_RemoveDynamic(UserObject, FuncName, STATIC_FUNCTION_FNAME(TEXT(#FuncName)))
#define IsAlreadyBound(UserObject, FuncName) __Internal_IsAlreadyBound(UserObject, FuncName, STATIC_FUNCTION_FNAME(TEXT(#FuncName)))

template <typename FuncType>
class TBaseDynamicDelegate;

template <typename RetType, typename... ArgTypes>
class TBaseDynamicDelegate<RetType(ArgTypes...)> : public FScriptDelegate
{
	using FInstance = IBaseDelegateInstance<RetType(ArgTypes...)>;

public:
	template <typename UserClass, typename MethodType>
	void __Internal_BindDynamic(UserClass* InUserObject, MethodType InMethod, FName InFunctionName)
	{
		// Assigning replaces any earlier binding, as a single delegate holds one.
		Instance = HostEngine::Private::Delegates::MakeDynamicInstance<RetType(ArgTypes...)>(InUserObject, InMethod, InFunctionName);
	}

	/** Binds the reflected function of that name on the object, called by name through reflection. */
	template <typename UserClass>
	void BindUFunction(UserClass* InUserObject, const FName& InFunctionName)
	{
		checkf(InUserObject != nullptr, "Binding %s to a null object", *InFunctionName.ToString());
		using FOwner = HostEngine::Private::Delegates::TUObjectOwner<UserClass>;
		using FCall = HostEngine::Private::Delegates::TUFunctionCall<RetType>;
		// The name is used twice: in the call, to find the function, and as the binding's
		// identity. A binding made here for OnHit thus equals one made by BindDynamic for
		// &UFoo::OnHit on the same object.
		Instance = std::make_shared<HostEngine::Private::Delegates::TDynamicDelegateInstance<RetType(ArgTypes...), FOwner, FCall>>(
			FOwner(InUserObject), FCall{InFunctionName, {}}, InFunctionName);
	}

	RetType Execute(ArgTypes... Args) const
	{
		// The name in the message is None if nothing was bound, but is still the bound one if only
		// the object has gone.
		checkf(IsBound(), "Executing an unbound dynamic delegate (%s)", *GetFunctionName().ToString());
		// Held for the call: the target may rebind or unbind this delegate.
		const std::shared_ptr<const IDelegateInstance> Keep = Instance;
		// The unchecked cast relies on Instance having been made for this exact signature, as both
		// bind methods do.
		return static_cast<const FInstance&>(*Keep).Execute(std::forward<ArgTypes>(Args)...);
	}

	// Limited to void signatures because ExecuteIfSafe drops any result; the returned bool tells
	// only whether the target was called.
	bool ExecuteIfBound(ArgTypes... Args) const
		requires std::is_void_v<RetType>
	{
		const std::shared_ptr<const IDelegateInstance> Keep = Instance;
		return Keep && static_cast<const FInstance&>(*Keep).ExecuteIfSafe(std::forward<ArgTypes>(Args)...);
	}
};

template <typename FuncType>
class TBaseDynamicMulticastDelegate;

template <typename... ArgTypes>
class TBaseDynamicMulticastDelegate<void(ArgTypes...)> : public FMulticastScriptDelegate
{
public:
	using FDelegate = TBaseDynamicDelegate<void(ArgTypes...)>;

	/** Adds a binding even if the pair is already bound. */
	template <typename UserClass, typename MethodType>
	void __Internal_AddDynamic(UserClass* InUserObject, MethodType InMethod, FName InFunctionName)
	{
		// The handle from AddInstance is dropped, since removal goes by object and name.
		AddInstance(HostEngine::Private::Delegates::MakeDynamicInstance<void(ArgTypes...)>(InUserObject, InMethod, InFunctionName));
	}

	template <typename UserClass, typename MethodType>
	void __Internal_AddUniqueDynamic(UserClass* InUserObject, MethodType InMethod, FName InFunctionName)
	{
		// The method pointer plays no part in the comparison, so a second function with the same
		// trimmed name on this object counts as already bound.
		if (!Contains(InUserObject, InFunctionName))
		{
			__Internal_AddDynamic(InUserObject, InMethod, InFunctionName);
		}
	}

	// The unnamed method parameter lets the macro pass the same arguments as AddDynamic.
	template <typename UserClass, typename MethodType>
	void __Internal_RemoveDynamic(UserClass* InUserObject, MethodType, FName InFunctionName)
	{
		Remove(InUserObject, InFunctionName);
	}

	template <typename UserClass, typename MethodType>
	bool __Internal_IsAlreadyBound(UserClass* InUserObject, MethodType, FName InFunctionName) const
	{
		return Contains(InUserObject, InFunctionName);
	}

	// The list shares the delegate's current instance, so rebinding or unbinding InDelegate later
	// leaves the added entry unchanged.
	void Add(const FDelegate& InDelegate) { AddScript(InDelegate); }
	void AddUnique(const FDelegate& InDelegate) { AddUniqueScript(InDelegate); }

	void Broadcast(ArgTypes... Args) const
	{
		const FSnapshot Snapshot(*this);
		// Args are passed on without std::forward because every listener needs them; moving them
		// into the first would leave the next with emptied values. Reference parameters are
		// shared, so a listener sees what earlier ones wrote.
		Snapshot.ForEachListener([&Args...](const IDelegateInstance& Instance)
			{ static_cast<const IBaseDelegateInstance<void(ArgTypes...)>&>(Instance).ExecuteIfSafe(Args...); });
	}
};
