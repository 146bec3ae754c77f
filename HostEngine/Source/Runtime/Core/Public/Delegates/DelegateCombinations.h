/*
 * Turns one-line declarations into named delegate types. The public macros carry their parameter
 * count in their name, from none to nine, and pass the types on to one of the FUNC_DECLARE_
 * macros, whose variadic tail becomes the argument list of a signature such as void(int32, float).
 * Single, multicast and thread-safe multicast delegates become typedefs; events and dynamic
 * delegates become new classes derived from a template. The macros expand where they are used, so
 * the delegate templates must be visible there, not here.
 */
#pragma once

// The engine's declaration macros. Each one ends with its own semicolon, so a use may be followed by one or not.

#define FUNC_DECLARE_DELEGATE(DelegateName, ReturnType, ...) typedef TDelegate<ReturnType(__VA_ARGS__)> DelegateName;
// A typedef makes no new type: two multicast delegates declared with the same parameter types are
// one type under two names, so functions can't be overloaded on them.
#define FUNC_DECLARE_MULTICAST_DELEGATE(MulticastDelegateName, ReturnType, ...) typedef TMulticastDelegate<ReturnType(__VA_ARGS__)> MulticastDelegateName;
// The policy given as second template argument is the only difference from the plain form; its
// bThreadSafe value reaches the base class through the multicast's constructor.
#define FUNC_DECLARE_TS_MULTICAST_DELEGATE(MulticastDelegateName, ReturnType, ...) \
	typedef TMulticastDelegate<ReturnType(__VA_ARGS__), FDefaultTSDelegateUserPolicy> MulticastDelegateName;
// Makes a class and not a typedef, so events with equal parameters stay distinct types. Add,
// Remove and Broadcast are public in the base and stay public here: the friend line gives
// OwningType extra access but takes none from other callers.
#define FUNC_DECLARE_EVENT(OwningType, EventName, ReturnType, ...) \
	class EventName : public TMulticastDelegate<ReturnType(__VA_ARGS__)> \
	{ \
		friend class OwningType; \
	};
// Also a class of its own, so it can be forward declared by name, which a typedef can't. The body
// is empty, and the behaviour comes from the base template.
#define FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, ReturnType, ...) \
	class DelegateName : public TBaseDynamicDelegate<ReturnType(__VA_ARGS__)> \
	{ \
	};
// Takes no return type and writes void itself, so the parameter types follow the name directly.
// With none given, the signature becomes void().
#define FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName, ...) \
	class DelegateName : public TBaseDynamicMulticastDelegate<void(__VA_ARGS__)> \
	{ \
	};

// DECLARE_DELEGATE(FOnDone) becomes typedef TDelegate<void()> FOnDone; since the empty variadic
// part leaves empty parentheses.
#define DECLARE_DELEGATE(DelegateName) FUNC_DECLARE_DELEGATE(DelegateName, void)
// DECLARE_DELEGATE_OneParam(FOnValue, int32) becomes typedef TDelegate<void(int32)> FOnValue. The
// preprocessor splits at commas inside angle brackets, so a type such as TMap<int32, FString>
// counts as two arguments here; give it an alias first and pass the alias.
#define DECLARE_DELEGATE_OneParam(DelegateName, Param1Type) FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type)
// The number in the name must match the types given. One type too few or too many stops in the
// preprocessor, before a wrong signature can arise.
#define DECLARE_DELEGATE_TwoParams(DelegateName, Param1Type, Param2Type) FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type)
// Types go into the signature exactly as written, so const FString& passes a reference, while
// FString makes a parameter held by value.
#define DECLARE_DELEGATE_ThreeParams(DelegateName, Param1Type, Param2Type, Param3Type) FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type)
// Count only what the caller supplies to Execute. Payload values given to a Create or Bind
// function are extra and don't appear in the declaration.
#define DECLARE_DELEGATE_FourParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type) FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type)
// There is no place for parameter names, so when neighbouring parameters share a type, a comment
// at the declaration is what tells callers their order.
#define DECLARE_DELEGATE_FiveParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type) FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)
#define DECLARE_DELEGATE_SixParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type) FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)
#define DECLARE_DELEGATE_SevenParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type) FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type)
#define DECLARE_DELEGATE_EightParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type) FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type)
// Nine is the highest count here. For more values, pass a struct as one parameter or write
// TDelegate with the signature directly, as the template itself sets no such limit.
#define DECLARE_DELEGATE_NineParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type, Param9Type) FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type, Param9Type)

// The return type comes before the name here but after it in FUNC_DECLARE_DELEGATE, so the two
// swap places: (bool, FCanClose) becomes typedef TDelegate<bool()> FCanClose.
#define DECLARE_DELEGATE_RetVal(ReturnValueType, DelegateName) FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType)
// The ticker's delegate is made this way: (bool, FTickerDelegate, float) becomes typedef
// TDelegate<bool(float)> FTickerDelegate.
#define DECLARE_DELEGATE_RetVal_OneParam(ReturnValueType, DelegateName, Param1Type) FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type)
// With a return type other than void, ExecuteIfBound isn't available. Callers test IsBound, then
// call Execute, and decide themselves what result stands for an unbound delegate.
#define DECLARE_DELEGATE_RetVal_TwoParams(ReturnValueType, DelegateName, Param1Type, Param2Type) FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type)
// The multicast and event families have no RetVal forms, because TMulticastDelegate is defined
// only for signatures that return void.
#define DECLARE_DELEGATE_RetVal_ThreeParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type) FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type)
#define DECLARE_DELEGATE_RetVal_FourParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type, Param4Type) FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type, Param4Type)
#define DECLARE_DELEGATE_RetVal_FiveParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type) FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)
#define DECLARE_DELEGATE_RetVal_SixParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type) FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)
#define DECLARE_DELEGATE_RetVal_SevenParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type) FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type)
#define DECLARE_DELEGATE_RetVal_EightParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type) FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type)
// Takes eleven arguments: the return type, the name and nine types. Passing void as the return
// type gives the same type as DECLARE_DELEGATE_NineParams.
#define DECLARE_DELEGATE_RetVal_NineParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type, Param9Type) FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type, Param9Type)

// DECLARE_MULTICAST_DELEGATE(FOnSaved) becomes typedef TMulticastDelegate<void()> FOnSaved, with
// the default policy and so without a lock.
#define DECLARE_MULTICAST_DELEGATE(MulticastDelegateName) FUNC_DECLARE_MULTICAST_DELEGATE(MulticastDelegateName, void)
// A large value is best declared as a const reference: a by-value type is already copied or moved
// into Broadcast's own parameter before the first listener runs.
#define DECLARE_MULTICAST_DELEGATE_OneParam(MulticastDelegateName, Param1Type) FUNC_DECLARE_MULTICAST_DELEGATE(MulticastDelegateName, void, Param1Type)
// Its Add accepts a single delegate of the same signature, so one declared with
// DECLARE_DELEGATE_TwoParams and the same types can be passed to it unchanged.
#define DECLARE_MULTICAST_DELEGATE_TwoParams(MulticastDelegateName, Param1Type, Param2Type) FUNC_DECLARE_MULTICAST_DELEGATE(MulticastDelegateName, void, Param1Type, Param2Type)
// Listeners can't return anything, but a non-const reference can carry an answer: with (FOnQuery,
// int32, const FString&, bool&), a listener may set the bool, and those called after it see the
// change.
#define DECLARE_MULTICAST_DELEGATE_ThreeParams(MulticastDelegateName, Param1Type, Param2Type, Param3Type) FUNC_DECLARE_MULTICAST_DELEGATE(MulticastDelegateName, void, Param1Type, Param2Type, Param3Type)
#define DECLARE_MULTICAST_DELEGATE_FourParams(MulticastDelegateName, Param1Type, Param2Type, Param3Type, Param4Type) FUNC_DECLARE_MULTICAST_DELEGATE(MulticastDelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type)
#define DECLARE_MULTICAST_DELEGATE_FiveParams(MulticastDelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type) FUNC_DECLARE_MULTICAST_DELEGATE(MulticastDelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)
#define DECLARE_MULTICAST_DELEGATE_SixParams(MulticastDelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type) FUNC_DECLARE_MULTICAST_DELEGATE(MulticastDelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)
#define DECLARE_MULTICAST_DELEGATE_SevenParams(MulticastDelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type) FUNC_DECLARE_MULTICAST_DELEGATE(MulticastDelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type)
#define DECLARE_MULTICAST_DELEGATE_EightParams(MulticastDelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type) FUNC_DECLARE_MULTICAST_DELEGATE(MulticastDelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type)
// Nine types after the name, ten arguments in all. As in the smaller forms, equal type lists give
// one and the same multicast type.
#define DECLARE_MULTICAST_DELEGATE_NineParams(MulticastDelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type, Param9Type) FUNC_DECLARE_MULTICAST_DELEGATE(MulticastDelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type, Param9Type)

// Not interchangeable with DECLARE_MULTICAST_DELEGATE, even for the same parameters, because the
// policy is part of the type.
#define DECLARE_TS_MULTICAST_DELEGATE(MulticastDelegateName) FUNC_DECLARE_TS_MULTICAST_DELEGATE(MulticastDelegateName, void)
// Add takes a delegate with the thread-safe policy, so one declared with DECLARE_DELEGATE_OneParam
// doesn't fit. AddLambda, AddSP and the other Add forms build the right type themselves.
#define DECLARE_TS_MULTICAST_DELEGATE_OneParam(MulticastDelegateName, Param1Type) FUNC_DECLARE_TS_MULTICAST_DELEGATE(MulticastDelegateName, void, Param1Type)
// Broadcast calls the listeners directly, so they run on whichever thread broadcasts and have to
// be written for that.
#define DECLARE_TS_MULTICAST_DELEGATE_TwoParams(MulticastDelegateName, Param1Type, Param2Type) FUNC_DECLARE_TS_MULTICAST_DELEGATE(MulticastDelegateName, void, Param1Type, Param2Type)
#define DECLARE_TS_MULTICAST_DELEGATE_ThreeParams(MulticastDelegateName, Param1Type, Param2Type, Param3Type) FUNC_DECLARE_TS_MULTICAST_DELEGATE(MulticastDelegateName, void, Param1Type, Param2Type, Param3Type)
#define DECLARE_TS_MULTICAST_DELEGATE_FourParams(MulticastDelegateName, Param1Type, Param2Type, Param3Type, Param4Type) FUNC_DECLARE_TS_MULTICAST_DELEGATE(MulticastDelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type)
#define DECLARE_TS_MULTICAST_DELEGATE_FiveParams(MulticastDelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type) FUNC_DECLARE_TS_MULTICAST_DELEGATE(MulticastDelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)
#define DECLARE_TS_MULTICAST_DELEGATE_SixParams(MulticastDelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type) FUNC_DECLARE_TS_MULTICAST_DELEGATE(MulticastDelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)
#define DECLARE_TS_MULTICAST_DELEGATE_SevenParams(MulticastDelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type) FUNC_DECLARE_TS_MULTICAST_DELEGATE(MulticastDelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type)
#define DECLARE_TS_MULTICAST_DELEGATE_EightParams(MulticastDelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type) FUNC_DECLARE_TS_MULTICAST_DELEGATE(MulticastDelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type)
// Only multicast delegates have TS macros here; the single, event and dynamic families have none.
#define DECLARE_TS_MULTICAST_DELEGATE_NineParams(MulticastDelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type, Param9Type) FUNC_DECLARE_TS_MULTICAST_DELEGATE(MulticastDelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type, Param9Type)

// OwningType comes first and is used only in the friend line: (FDoor, FOpened) becomes a class
// FOpened derived from TMulticastDelegate<void()> with FDoor as friend. It can stand inside the
// body of FDoor, where that name is already known.
#define DECLARE_EVENT(OwningType, EventName) FUNC_DECLARE_EVENT(OwningType, EventName, void)
// Two events that both carry an int32 are separate classes, yet either can be passed where a
// reference to TMulticastDelegate<void(int32)> is expected, as the inheritance is public.
#define DECLARE_EVENT_OneParam(OwningType, EventName, Param1Type) FUNC_DECLARE_EVENT(OwningType, EventName, void, Param1Type)
// The base's nested FDelegate type is inherited, so EventName::FDelegate names the single delegate
// that Add accepts without spelling out the signature.
#define DECLARE_EVENT_TwoParams(OwningType, EventName, Param1Type, Param2Type) FUNC_DECLARE_EVENT(OwningType, EventName, void, Param1Type, Param2Type)
#define DECLARE_EVENT_ThreeParams(OwningType, EventName, Param1Type, Param2Type, Param3Type) FUNC_DECLARE_EVENT(OwningType, EventName, void, Param1Type, Param2Type, Param3Type)
#define DECLARE_EVENT_FourParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type) FUNC_DECLARE_EVENT(OwningType, EventName, void, Param1Type, Param2Type, Param3Type, Param4Type)
#define DECLARE_EVENT_FiveParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type) FUNC_DECLARE_EVENT(OwningType, EventName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)
#define DECLARE_EVENT_SixParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type) FUNC_DECLARE_EVENT(OwningType, EventName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)
#define DECLARE_EVENT_SevenParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type) FUNC_DECLARE_EVENT(OwningType, EventName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type)
#define DECLARE_EVENT_EightParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type) FUNC_DECLARE_EVENT(OwningType, EventName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type)
// Eleven arguments: owner, event name and nine types. The owner isn't part of the signature and
// isn't passed to listeners.
#define DECLARE_EVENT_NineParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type, Param9Type) FUNC_DECLARE_EVENT(OwningType, EventName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type, Param9Type)

// Dynamic delegates: the parameter names are for reflection in the engine and unused here.
#define DECLARE_DYNAMIC_DELEGATE(DelegateName) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, void)
// Types and names alternate: (FOnScore, int32, Score) becomes a class FOnScore derived from
// TBaseDynamicDelegate<void(int32)>. Score is dropped, but a name still has to be given to fill
// its place.
#define DECLARE_DYNAMIC_DELEGATE_OneParam(DelegateName, Param1Type, Param1Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, void, Param1Type)
// Takes five arguments, the delegate's name and two pairs. Forgetting one parameter name is
// reported as a wrong argument count.
#define DECLARE_DYNAMIC_DELEGATE_TwoParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, void, Param1Type, Param2Type)
// Keep type before name in each pair: the macro passes on the first of each and drops the second,
// so a swapped pair would put the parameter's name where a type is needed.
#define DECLARE_DYNAMIC_DELEGATE_ThreeParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type)
#define DECLARE_DYNAMIC_DELEGATE_FourParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type)
#define DECLARE_DYNAMIC_DELEGATE_FiveParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)
#define DECLARE_DYNAMIC_DELEGATE_SixParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type, Param6Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)
#define DECLARE_DYNAMIC_DELEGATE_SevenParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type, Param6Name, Param7Type, Param7Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type)
#define DECLARE_DYNAMIC_DELEGATE_EightParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type, Param6Name, Param7Type, Param7Name, Param8Type, Param8Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type)
// Nineteen arguments: the delegate's name and nine pairs, of which only the nine types reach the
// signature.
#define DECLARE_DYNAMIC_DELEGATE_NineParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type, Param6Name, Param7Type, Param7Name, Param8Type, Param8Name, Param9Type, Param9Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type, Param9Type)

// As in the non-dynamic RetVal forms, the return type leads: (bool, FCanOpen) becomes a class
// derived from TBaseDynamicDelegate<bool()>.
#define DECLARE_DYNAMIC_DELEGATE_RetVal(ReturnValueType, DelegateName) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, ReturnValueType)
// (bool, FFilter, int32, Item) gives the signature bool(int32): the return type moves behind the
// name, and Item is dropped.
#define DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(ReturnValueType, DelegateName, Param1Type, Param1Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, ReturnValueType, Param1Type)
#define DECLARE_DYNAMIC_DELEGATE_RetVal_TwoParams(ReturnValueType, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type)
#define DECLARE_DYNAMIC_DELEGATE_RetVal_ThreeParams(ReturnValueType, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type)
#define DECLARE_DYNAMIC_DELEGATE_RetVal_FourParams(ReturnValueType, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type, Param4Type)
#define DECLARE_DYNAMIC_DELEGATE_RetVal_FiveParams(ReturnValueType, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)
#define DECLARE_DYNAMIC_DELEGATE_RetVal_SixParams(ReturnValueType, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type, Param6Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)
#define DECLARE_DYNAMIC_DELEGATE_RetVal_SevenParams(ReturnValueType, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type, Param6Name, Param7Type, Param7Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type)
#define DECLARE_DYNAMIC_DELEGATE_RetVal_EightParams(ReturnValueType, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type, Param6Name, Param7Type, Param7Name, Param8Type, Param8Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type)
// Twenty arguments: return type, name and nine pairs of type and name.
#define DECLARE_DYNAMIC_DELEGATE_RetVal_NineParams(ReturnValueType, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type, Param6Name, Param7Type, Param7Name, Param8Type, Param8Name, Param9Type, Param9Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type, Param9Type)

// Passes the name alone, where DECLARE_DYNAMIC_DELEGATE also passes void, because the multicast
// helper fixes the return type itself.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName) FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName)
// (FOnHealth, float, Health) becomes a class FOnHealth derived from
// TBaseDynamicMulticastDelegate<void(float)>.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(DelegateName, Param1Type, Param1Name) FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName, Param1Type)
// Unlike its non-dynamic counterpart, this makes a new class for each declaration, so two
// delegates with the same two types can't be assigned to each other by type identity alone.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name) FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName, Param1Type, Param2Type)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name) FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName, Param1Type, Param2Type, Param3Type)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name) FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name) FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type, Param6Name) FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SevenParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type, Param6Name, Param7Type, Param7Name) FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_EightParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type, Param6Name, Param7Type, Param7Name, Param8Type, Param8Name) FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type)
// Passes ten arguments to the helper, the name and nine types, out of the nineteen it takes.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_NineParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type, Param6Name, Param7Type, Param7Name, Param8Type, Param8Name, Param9Type, Param9Name) FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type, Param9Type)

// Sparse delegates save memory in the engine; here they are plain dynamic multicast delegates.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE(SparseDelegateClass, OwningClass, DelegateName) \
	FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(SparseDelegateClass)
// The class is named by SparseDelegateClass. OwningClass and DelegateName are accepted and
// dropped, so the result is the same as
// DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(SparseDelegateClass, Param1Type, Param1Name).
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_OneParam(SparseDelegateClass, OwningClass, DelegateName, Param1Type, Param1Name) \
	FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(SparseDelegateClass, Param1Type)
// Three leading names come before the pairs, so two parameters take seven arguments. The first
// type is the fourth argument.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_TwoParams(SparseDelegateClass, OwningClass, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name) \
	FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(SparseDelegateClass, Param1Type, Param2Type)
// As OwningClass is never used in the expansion, it doesn't have to be declared before this line.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_ThreeParams(SparseDelegateClass, OwningClass, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name) \
	FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(SparseDelegateClass, Param1Type, Param2Type, Param3Type)
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_FourParams(SparseDelegateClass, OwningClass, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name) \
	FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(SparseDelegateClass, Param1Type, Param2Type, Param3Type, Param4Type)
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_FiveParams(SparseDelegateClass, OwningClass, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name) \
	FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(SparseDelegateClass, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_SixParams(SparseDelegateClass, OwningClass, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type, Param6Name) \
	FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(SparseDelegateClass, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_SevenParams(SparseDelegateClass, OwningClass, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type, Param6Name, Param7Type, Param7Name) \
	FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(SparseDelegateClass, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type)
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_EightParams(SparseDelegateClass, OwningClass, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type, Param6Name, Param7Type, Param7Name, Param8Type, Param8Name) \
	FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(SparseDelegateClass, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type)
// Twenty-one arguments: three leading names and nine pairs. Ten of them reach the helper: the
// class name and the nine types.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_NineParams(SparseDelegateClass, OwningClass, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name, Param6Type, Param6Name, Param7Type, Param7Name, Param8Type, Param8Name, Param9Type, Param9Name) \
	FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(SparseDelegateClass, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type, Param8Type, Param9Type)
