/*
 * Implements single-target delegates and multicast lists on top of shared, const binding
 * instances. A Create function packs a function, functor or method, its payload and its owner into
 * an instance; the Bind form of the same name stores it in the delegate, and the Add form hands it
 * to the multicast's base class. Execute and ExecuteIfBound call the one instance, while Broadcast
 * goes through a snapshot of the list. Copies of a delegate share their instance and therefore its
 * handle. The macros are included after the templates, and the two simple delegate types at the
 * end need both.
 */
#pragma once

#include "CoreTypes.h"
#include "Delegates/DelegateInstancesImpl.h"
#include "Delegates/IDelegateInstance.h"
#include "Delegates/MulticastDelegateBase.h"
#include "Templates/SharedPointer.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

// Delegates hold object-bound targets weakly (UObjects and shared pointers) and skip them once the
// object is gone. Plain delegates belong to the game thread; the TS multicast variant takes a lock.

struct FDefaultDelegateUserPolicy
{
	// Read at compile time by TMulticastDelegate, which passes it to its base class. TDelegate
	// uses the policy only as part of its type.
	static constexpr bool bThreadSafe = false;
};

// A delegate with this policy is a different type from one with the default policy, and no
// conversion joins them. A thread-safe multicast therefore takes only single delegates that carry
// this policy.
struct FDefaultTSDelegateUserPolicy
{
	static constexpr bool bThreadSafe = true;
};

// Declared without a body: the specialization below takes function signatures, so TDelegate<int32>
// fails to compile while TDelegate<int32()> works. The default policy has to stand here, as a
// partial specialization can't have one.
template <typename FuncType, typename UserPolicy = FDefaultDelegateUserPolicy>
class TDelegate;

// Only the specialization for a void return is defined, so a multicast signature that returns a
// value doesn't compile.
template <typename FuncType, typename UserPolicy = FDefaultDelegateUserPolicy>
class TMulticastDelegate;

// Splits the signature into its return and argument types: for bool(float), RetType is bool and
// ArgTypes holds float.
template <typename RetType, typename... ArgTypes, typename UserPolicy>
class TDelegate<RetType(ArgTypes...), UserPolicy>
{
	using FuncType = RetType(ArgTypes...);
	using FInstance = IBaseDelegateInstance<FuncType>;

	// Lets a multicast's Add take the private Instance out of a delegate, so both share one
	// binding.
	template <typename, typename>
	friend class TMulticastDelegate;

public:
	TDelegate() = default;
	// Lets nullptr stand for an unbound delegate, for instance as a default argument.
	TDelegate(std::nullptr_t) {}

	// FNoOwner means there is no object to watch, so the binding stays until it is unbound or
	// replaced. Vars are payload, fixed now and not supplied by whoever executes the delegate.
	template <typename FunctionType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateStatic(FunctionType InFunc, VarTypes&&... Vars)
	{
		return TDelegate(HostEngine::Private::Delegates::MakeFunctorInstance<FuncType>(HostEngine::Private::Delegates::FNoOwner{}, InFunc, std::forward<VarTypes>(Vars)...));
	}

	// The delegate can't see what the lambda captures. Captured references and raw pointers must
	// stay valid as long as it may be called; the weak and SP forms tie the call to an object
	// instead.
	template <typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateLambda(FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		return TDelegate(HostEngine::Private::Delegates::MakeFunctorInstance<FuncType>(HostEngine::Private::Delegates::FNoOwner{}, std::forward<FunctorType>(InFunctor), std::forward<VarTypes>(Vars)...));
	}

	/** The lambda runs only while the UObject lives. */
	template <typename UserClass, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateWeakLambda(UserClass* InUserObject, FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		// The owner is given apart from the functor, since capturing the object in the lambda
		// would not let the binding track its life.
		return TDelegate(HostEngine::Private::Delegates::MakeFunctorInstance<FuncType>(
			HostEngine::Private::Delegates::TUObjectOwner<UserClass>(InUserObject), std::forward<FunctorType>(InFunctor), std::forward<VarTypes>(Vars)...));
	}

	/** The lambda runs only while the shared object lives. */
	template <typename UserClass, ESPMode::Type Mode, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSPLambda(const TSharedPtr<UserClass, Mode>& InUserObject, FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		return TDelegate(HostEngine::Private::Delegates::MakeFunctorInstance<FuncType>(
			HostEngine::Private::Delegates::TSPOwner<UserClass, Mode>(InUserObject), std::forward<FunctorType>(InFunctor), std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, ESPMode::Type Mode, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSPLambda(const TSharedRef<UserClass, Mode>& InUserObject, FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		return CreateSPLambda(InUserObject.ToSharedPtr(), std::forward<FunctorType>(InFunctor), std::forward<VarTypes>(Vars)...);
	}

	// For a raw pointer: SharedFromRaw first finds the shared pointer that already owns the
	// object, then the TSharedPtr overload does the rest.
	template <typename UserClass, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSPLambda(UserClass* InUserObject, FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		return CreateSPLambda(SharedFromRaw(InUserObject), std::forward<FunctorType>(InFunctor), std::forward<VarTypes>(Vars)...);
	}

	/** The caller guarantees the object outlives the binding. */
	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateRaw(UserClass* InUserObject, MethodType InMethod, VarTypes&&... Vars)
	{
		// CheckMethod gets types only, so it can judge the method's signature but not
		// InUserObject.
		HostEngine::Private::Delegates::CheckMethod<FuncType, UserClass, MethodType, VarTypes...>();
		return TDelegate(HostEngine::Private::Delegates::MakeMethodInstance<FuncType>(HostEngine::Private::Delegates::TRawOwner<UserClass>{InUserObject}, InMethod, std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, ESPMode::Type Mode, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(const TSharedPtr<UserClass, Mode>& InUserObject, MethodType InMethod, VarTypes&&... Vars)
	{
		HostEngine::Private::Delegates::CheckMethod<FuncType, UserClass, MethodType, VarTypes...>();
		return TDelegate(HostEngine::Private::Delegates::MakeMethodInstance<FuncType>(HostEngine::Private::Delegates::TSPOwner<UserClass, Mode>(InUserObject), InMethod, std::forward<VarTypes>(Vars)...));
	}

	// A TSharedRef is turned into a TSharedPtr, so one overload builds the binding for both kinds.
	template <typename UserClass, ESPMode::Type Mode, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(const TSharedRef<UserClass, Mode>& InUserObject, MethodType InMethod, VarTypes&&... Vars)
	{
		return CreateSP(InUserObject.ToSharedPtr(), InMethod, std::forward<VarTypes>(Vars)...);
	}

	/** For objects that derive from TSharedFromThis. */
	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(UserClass* InUserObject, MethodType InMethod, VarTypes&&... Vars)
	{
		return CreateSP(SharedFromRaw(InUserObject), InMethod, std::forward<VarTypes>(Vars)...);
	}

	// Same path as CreateSP: the threading mode comes from the pointer's own type, not from this
	// name. The argument may be a shared pointer, a shared reference or a raw pointer.
	template <typename UserClassOrPtr, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateThreadSafeSP(const UserClassOrPtr& InUserObject, MethodType InMethod, VarTypes&&... Vars)
	{
		return CreateSP(InUserObject, InMethod, std::forward<VarTypes>(Vars)...);
	}

	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateUObject(UserClass* InUserObject, MethodType InMethod, VarTypes&&... Vars)
	{
		HostEngine::Private::Delegates::CheckMethod<FuncType, UserClass, MethodType, VarTypes...>();
		return TDelegate(HostEngine::Private::Delegates::MakeMethodInstance<FuncType>(HostEngine::Private::Delegates::TUObjectOwner<UserClass>(InUserObject), InMethod, std::forward<VarTypes>(Vars)...));
	}

	/** Calls the reflected function FunctionName of the object (held weakly), by name, with the call's arguments, then the payload. */
	template <typename UserClass, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateUFunction(UserClass* InUserObject, const FName& InFunctionName, VarTypes&&... Vars)
	{
		// There is no method pointer to pass to CheckMethod: the function is given by name, so a
		// misspelt name compiles.
		return TDelegate(HostEngine::Private::Delegates::MakeUFunctionInstance<FuncType>(HostEngine::Private::Delegates::TUObjectOwner<UserClass>(InUserObject),
			InFunctionName, std::forward<VarTypes>(Vars)...));
	}

	// Each Bind form replaces the whole binding with a new instance. A handle taken before no
	// longer belongs to this delegate, while earlier copies of the delegate keep the old binding.
	template <typename... CreateArgTypes>
	void BindUFunction(CreateArgTypes&&... Args) { *this = CreateUFunction(std::forward<CreateArgTypes>(Args)...); }
	template <typename... CreateArgTypes>
	void BindStatic(CreateArgTypes&&... Args) { *this = CreateStatic(std::forward<CreateArgTypes>(Args)...); }
	template <typename... CreateArgTypes>
	void BindLambda(CreateArgTypes&&... Args) { *this = CreateLambda(std::forward<CreateArgTypes>(Args)...); }
	template <typename... CreateArgTypes>
	void BindWeakLambda(CreateArgTypes&&... Args) { *this = CreateWeakLambda(std::forward<CreateArgTypes>(Args)...); }
	template <typename... CreateArgTypes>
	void BindSPLambda(CreateArgTypes&&... Args) { *this = CreateSPLambda(std::forward<CreateArgTypes>(Args)...); }
	template <typename... CreateArgTypes>
	void BindRaw(CreateArgTypes&&... Args) { *this = CreateRaw(std::forward<CreateArgTypes>(Args)...); }
	template <typename... CreateArgTypes>
	void BindSP(CreateArgTypes&&... Args) { *this = CreateSP(std::forward<CreateArgTypes>(Args)...); }
	template <typename... CreateArgTypes>
	void BindThreadSafeSP(CreateArgTypes&&... Args) { *this = CreateThreadSafeSP(std::forward<CreateArgTypes>(Args)...); }
	template <typename... CreateArgTypes>
	void BindUObject(CreateArgTypes&&... Args) { *this = CreateUObject(std::forward<CreateArgTypes>(Args)...); }

	/** False when unbound and once the bound object is gone. */
	bool IsBound() const { return Instance && Instance->IsSafeToExecute(); }
	// Asks only whether the binding is on this object; unlike IsBound, it makes no separate test
	// that the binding can still run. Null never matches.
	bool IsBoundToObject(const void* InUserObject) const { return InUserObject && Instance && Instance->HasSameObject(InUserObject); }
	UObject* GetUObject() const { return Instance ? Instance->GetUObject() : nullptr; }
	/** Invalid when unbound. */
	FDelegateHandle GetHandle() const { return Instance ? Instance->GetHandle() : FDelegateHandle(); }
	// Drops this delegate's share only. Copies, and multicasts it was added to, keep the binding.
	void Unbind() { Instance.reset(); }

	RetType Execute(ArgTypes... Args) const
	{
		// Tests only that a binding exists, not that its object still lives. For weakly held
		// targets, call IsBound first, or use ExecuteIfBound where the return type is void.
		checkf(Instance, "Executing an unbound delegate");
		// Held for the call: the target may rebind or unbind this delegate.
		const std::shared_ptr<const FInstance> Keep = Instance;
		return Keep->Execute(std::forward<ArgTypes>(Args)...);
	}

	// Offered only for void signatures, because the returned bool already tells whether the target
	// ran and leaves no room for a result. An unbound delegate gives false.
	bool ExecuteIfBound(ArgTypes... Args) const
		requires std::is_void_v<RetType>
	{
		const std::shared_ptr<const FInstance> Keep = Instance;
		return Keep && Keep->ExecuteIfSafe(std::forward<ArgTypes>(Args)...);
	}

private:
	explicit TDelegate(std::shared_ptr<const FInstance> InInstance) : Instance(std::move(InInstance)) {}

	// The object must already be owned by a shared pointer, so this is no use in its own
	// constructor. Null is checked before AsShared is called on it. The cast is there because
	// AsShared may give a pointer to the base class that derives from TSharedFromThis.
	template <typename UserClass>
	static auto SharedFromRaw(UserClass* InUserObject)
	{
		checkf(InUserObject != nullptr, "Binding a null shared object");
		return StaticCastSharedRef<UserClass>(InUserObject->AsShared()).ToSharedPtr();
	}

	// Const and shared: copying a delegate copies only this pointer, and rebinding swaps the
	// pointer without touching the instance that copies still use.
	std::shared_ptr<const FInstance> Instance;
};

// Returns void because several listeners would give several results. The list lives in the
// non-template base class, and this layer adds the argument types.
template <typename... ArgTypes, typename UserPolicy>
class TMulticastDelegate<void(ArgTypes...), UserPolicy> : public FMulticastDelegateBase
{
public:
	using FDelegate = TDelegate<void(ArgTypes...), UserPolicy>;

	// The policy becomes a constructor argument because the base class isn't a template.
	TMulticastDelegate() : FMulticastDelegateBase(UserPolicy::bThreadSafe) {}

	using FMulticastDelegateBase::Clear;
	using FMulticastDelegateBase::IsBound;
	using FMulticastDelegateBase::IsBoundToObject;

	/** Adding an already bound function adds a second binding. */
	FDelegateHandle Add(const FDelegate& InNewDelegate) { return AddInstance(InNewDelegate.Instance); }

	// The Add forms build a temporary delegate and keep only its instance. Store the returned
	// handle if this one binding has to be removed later.
	template <typename... CreateArgTypes>
	FDelegateHandle AddStatic(CreateArgTypes&&... Args) { return Add(FDelegate::CreateStatic(std::forward<CreateArgTypes>(Args)...)); }
	// A lambda added this way has no owner object to name in RemoveAll, so keep the handle to take
	// it out on its own.
	template <typename... CreateArgTypes>
	FDelegateHandle AddLambda(CreateArgTypes&&... Args) { return Add(FDelegate::CreateLambda(std::forward<CreateArgTypes>(Args)...)); }
	template <typename... CreateArgTypes>
	FDelegateHandle AddWeakLambda(CreateArgTypes&&... Args) { return Add(FDelegate::CreateWeakLambda(std::forward<CreateArgTypes>(Args)...)); }
	template <typename... CreateArgTypes>
	FDelegateHandle AddSPLambda(CreateArgTypes&&... Args) { return Add(FDelegate::CreateSPLambda(std::forward<CreateArgTypes>(Args)...)); }
	template <typename... CreateArgTypes>
	FDelegateHandle AddRaw(CreateArgTypes&&... Args) { return Add(FDelegate::CreateRaw(std::forward<CreateArgTypes>(Args)...)); }
	template <typename... CreateArgTypes>
	FDelegateHandle AddSP(CreateArgTypes&&... Args) { return Add(FDelegate::CreateSP(std::forward<CreateArgTypes>(Args)...)); }
	template <typename... CreateArgTypes>
	FDelegateHandle AddThreadSafeSP(CreateArgTypes&&... Args) { return Add(FDelegate::CreateThreadSafeSP(std::forward<CreateArgTypes>(Args)...)); }
	template <typename... CreateArgTypes>
	FDelegateHandle AddUObject(CreateArgTypes&&... Args) { return Add(FDelegate::CreateUObject(std::forward<CreateArgTypes>(Args)...)); }
	template <typename... CreateArgTypes>
	FDelegateHandle AddUFunction(CreateArgTypes&&... Args) { return Add(FDelegate::CreateUFunction(std::forward<CreateArgTypes>(Args)...)); }

	bool Remove(FDelegateHandle Handle) { return RemoveHandle(Handle); }
	/** Removes every binding on the object; returns how many. */
	int32 RemoveAll(const void* InUserObject) { return RemoveAllObject(InUserObject); }

	// Arguments reach the listeners as lvalues and are not forwarded: forwarding a by-value string
	// could move it into the first listener and leave the next one an empty string.
	void Broadcast(ArgTypes... Args) const
	{
		// The calls go through this snapshot and not the list itself, so a listener that adds or
		// removes bindings doesn't disturb the walk.
		const FSnapshot Snapshot(*this);
		// The cast holds because Add accepts only FDelegate, whose instances have this very
		// signature. ExecuteIfSafe passes over listeners whose object is gone.
		Snapshot.ForEachListener([&Args...](const IDelegateInstance& Instance)
			{ static_cast<const IBaseDelegateInstance<void(ArgTypes...)>&>(Instance).ExecuteIfSafe(Args...); });
	}
};

// Takes the return type and arguments as a list instead of a signature: TBaseDelegate<bool, float>
// is TDelegate<bool(float)>.
template <typename RetType, typename... ArgTypes>
using TBaseDelegate = TDelegate<RetType(ArgTypes...)>;

// Has no policy parameter, so this is always the variant without a lock.
template <typename RetType, typename... ArgTypes>
using TBaseMulticastDelegate = TMulticastDelegate<RetType(ArgTypes...)>;

#include "Delegates/DynamicDelegates.h"
#include "Delegates/DelegateCombinations.h"

// Must come after both includes and templates: the macro is defined in DelegateCombinations.h and
// expands to a typedef of TDelegate<void()>.
DECLARE_DELEGATE(FSimpleDelegate);
DECLARE_MULTICAST_DELEGATE(FSimpleMulticastDelegate);
