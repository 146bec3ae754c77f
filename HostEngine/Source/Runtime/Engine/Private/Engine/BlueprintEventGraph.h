// The event graph a Blueprint package declares: events made of call, set, local, branch, loop and return nodes over
// values read from literals, event parameters, properties, locals and calls. Read (and checked where the types are
// known) when the package loads, run through the reflected functions' thunks when the event is called.
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonValue.h"
#include "HostEngineBlueprintEvents.h"

class UBlueprintGeneratedClass;

namespace HostEngine::Private
{
	class FPackagePropertyReader;
	struct FGraphExpr;

	/** What a call or a property set acts on: the Blueprint's own object, a named part of it, a class (static functions) or a value. */
	struct FGraphTarget
	{
		enum class EKind : uint8
		{
			Self,
			Named,
			Class,
			Value
		};
		EKind Kind = EKind::Self;
		/** Named: a child widget, a component or an object property of the Blueprint's object. */
		FName Name;
		/** Class: the class whose default object a static function is called on. */
		FString ClassPath;
		TSharedPtr<FGraphExpr> Value;
	};

	struct FGraphArgument
	{
		FName Name;
		TSharedPtr<FGraphExpr> Value;
	};

	/** A value a node reads. */
	struct FGraphExpr
	{
		enum class EKind : uint8
		{
			Literal,
			Array,
			Param,
			Local,
			Get,
			Call,
			Format,
			Equal,
			Not,
			Event
		};
		EKind Kind = EKind::Literal;
		TSharedPtr<FJsonValue> Literal;
		/** Array: its elements; Equal: the two sides; Not: the operand. */
		TArray<TSharedPtr<FGraphExpr>> Operands;
		/** Param, Local, Get: the root name, then members; Call: members of its result. */
		TArray<FName> Path;
		/** Call: the function; Event: the graph event a delegate is bound to. */
		FName Name;
		FGraphTarget Target;
		/** Call: the function's arguments; Format: the pattern's named arguments. */
		TArray<FGraphArgument> Args;
		FString Pattern;
	};

	struct FGraphNode
	{
		enum class EKind : uint8
		{
			Call,
			Set,
			Let,
			Branch,
			ForEach,
			Return,
			CallParent
		};
		EKind Kind = EKind::Call;
		/** Where the node is in its event ("Do[2] (Call SetText)"), for error lines. */
		FString Label;
		/** Call: the function; Set: the property; Let: the local; ForEach: the local of each element (or key). */
		FName Name;
		/** ForEach over a map: the local of each value. */
		FName ValueName;
		FGraphTarget Target;
		TArray<FGraphArgument> Args;
		/** Call: parameter (or "ReturnValue") to the local it is kept in. */
		TArray<TPair<FName, FName>> Outs;
		/** Set and Let: the value; Branch: the condition; ForEach: the array or map; Return: the result (may be null). */
		TSharedPtr<FGraphExpr> Value;
		/** Branch: when true; ForEach: the body. */
		TArray<FGraphNode> Then;
		/** Branch: when false. */
		TArray<FGraphNode> Else;
	};

	/** One event of a graph: what runs when the function it implements is called on an object of the class. */
	class FGraphEvent final : public HostEngine::IBlueprintEventImplementation
	{
	public:
		/** The function ProcessEvent receives: the overridden event, a custom event, or the function a bound event adds. */
		FName FunctionName;
		/** A bound event: the child widget or component whose delegate (EventName) calls it. */
		FName BoundTo;
		FName EventName;
		/** The package and the event, for error lines: "/Game/UI/WBP_Login: event OnClicked of Btn_Login". */
		FString Where;
		TArray<FGraphNode> Nodes;

		void Run(HostEngine::FBlueprintEventCall& Call) const override;
	};

	class FBlueprintEventGraph
	{
	public:
		FString PackageName;
		TArray<TSharedRef<FGraphEvent>> Events;

		TSharedPtr<const FGraphEvent> FindEvent(FName FunctionName) const;
	};

	/**
	 * Reads the "EventGraph" of a Blueprint package into Class's graph. What cannot be resolved by the types known now
	 * is reported through Reader, naming the node, and left out (a whole event when its own name is at fault); the rest
	 * is resolved when it runs.
	 */
	void ReadBlueprintEventGraph(UBlueprintGeneratedClass& Class, const FJsonValue& Graph, FPackagePropertyReader& Reader);

	/** The part of Self a graph names: an object property, a subobject (a component) or a child widget. */
	UObject* FindGraphChild(UObject& Self, FName Name);

	/**
	 * The function of Class that a graph event bound to a delegate is called through: made on first use with the
	 * delegate's signature. Null when the signature is unknown or an existing function of that name has another one.
	 */
	UFunction* FindOrAddGraphEventFunction(UBlueprintGeneratedClass& Class, FName FunctionName, UFunction* Signature);

	/** The function name of an event bound to a child's or component's delegate. */
	FName BoundEventFunctionName(FName Child, FName Delegate);
}
