// The Blueprint side of events: what a class's own event graph implements, overrides that tests register per class
// and event name, listeners that only watch, and the record of every event call. UObject::ProcessEvent consults them.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"
#include "UObject/Class.h"

namespace HostEngine
{
	/** One call of an event as an override sees it: its object and typed access to its parameter block. */
	class COREUOBJECT_API FBlueprintEventCall
	{
	public:
		FBlueprintEventCall(UObject* InObject, UFunction* InFunction, void* InParms) : Object(InObject), Function(InFunction), Parms(InParms) {}

		UObject* GetObject() const { return Object; }
		UFunction* GetFunction() const { return Function; }
		/** The parameter block the function's properties describe (null for a function without parameters). */
		void* GetParms() const { return Parms; }
		/** The named parameter (or "ReturnValue"); checks that it exists and is as large as T. */
		template <typename T>
		T& Param(FName Name) const
		{
			return *static_cast<T*>(ParamAddress(Name, sizeof(T)));
		}
		template <typename T>
		void SetReturnValue(const T& Value) const
		{
			Param<T>(FName(TEXT("ReturnValue"))) = Value;
		}
		/** The parameter's value in the engine's text form; empty for an unknown name. */
		FString GetParamText(FName Name) const;
		/** Runs the native implementation of the event, as a Blueprint's call to its parent does; nothing for implementable events. */
		void CallParent() const;

	private:
		void* ParamAddress(FName Name, SIZE_T ExpectedSize) const;

		UObject* Object;
		UFunction* Function;
		void* Parms;
	};

	using FBlueprintEventOverride = TFunction<void(FBlueprintEventCall& Call)>;

	/** An event as a class implements it itself, in the event graph of its Blueprint: run in place of the native body. */
	class IBlueprintEventImplementation
	{
	public:
		virtual ~IBlueprintEventImplementation() = default;
		virtual void Run(FBlueprintEventCall& Call) const = 0;
	};

	/** What Class itself (not one of its super classes) implements EventName with; null when it implements nothing. */
	using FBlueprintEventImplementationFinder = TSharedPtr<const IBlueprintEventImplementation> (*)(const UClass& Class, FName EventName);
	/** Installed by the engine's Blueprint classes, which hold the graphs. */
	COREUOBJECT_API void SetBlueprintEventImplementationFinder(FBlueprintEventImplementationFinder Finder);

	/**
	 * Makes EventName of the class at ClassPath ("/Game/Blueprints/BP_Door.BP_Door_C", "/Script/Module.Class") and
	 * of its subclasses run Override instead of its native implementation. Replaces an earlier registration.
	 */
	COREUOBJECT_API void RegisterBlueprintEventOverride(const FString& ClassPath, FName EventName, FBlueprintEventOverride Override);
	COREUOBJECT_API bool UnregisterBlueprintEventOverride(const FString& ClassPath, FName EventName);
	/** Whether EventName runs an override on objects of Class (registered for it or a super class). */
	COREUOBJECT_API bool HasBlueprintEventOverride(const UClass* Class, FName EventName);

	/** A registration for the length of a scope. */
	class COREUOBJECT_API FScopedBlueprintEventOverride
	{
	public:
		FScopedBlueprintEventOverride(const FString& InClassPath, FName InEventName, FBlueprintEventOverride Override);
		~FScopedBlueprintEventOverride();
		FScopedBlueprintEventOverride(const FScopedBlueprintEventOverride&) = delete;
		FScopedBlueprintEventOverride& operator=(const FScopedBlueprintEventOverride&) = delete;

	private:
		FString ClassPath;
		FName EventName;
	};

	/** Watches an event without changing it: told of each call, before the event runs. */
	using FBlueprintEventListener = TFunction<void(const FBlueprintEventCall& Call)>;

	/**
	 * Tells Listener of each call of EventName on objects of the class at ClassPath and its subclasses, for the length
	 * of a scope. Whatever implements the event (native body, graph or override) runs as before.
	 */
	class COREUOBJECT_API FScopedBlueprintEventListener
	{
	public:
		FScopedBlueprintEventListener(const FString& ClassPath, FName EventName, FBlueprintEventListener Listener);
		~FScopedBlueprintEventListener();
		FScopedBlueprintEventListener(const FScopedBlueprintEventListener&) = delete;
		FScopedBlueprintEventListener& operator=(const FScopedBlueprintEventListener&) = delete;

	private:
		int32 Id = 0;
	};

	/** One event call as it was made. */
	struct FRecordedBlueprintEvent
	{
		FString ObjectPath;
		FString ClassPath;
		FName EventName;
		/** Parameter names with their values as text at the call, in declaration order; no return value. */
		TArray<TPair<FName, FString>> Arguments;
		/** Whether a registered override or the class's own graph ran. */
		bool bOverridden = false;

		/** The argument's text; empty when there is none of that name. */
		FString GetArgument(FName Name) const
		{
			for (const TPair<FName, FString>& Argument : Arguments)
			{
				if (Argument.Key == Name)
				{
					return Argument.Value;
				}
			}
			return FString();
		}
	};

	/** The most recent event calls, oldest first (at most MaxRecordedBlueprintEvents). */
	COREUOBJECT_API TArray<FRecordedBlueprintEvent> GetRecordedBlueprintEvents();
	COREUOBJECT_API void ClearRecordedBlueprintEvents();
	inline constexpr int32 MaxRecordedBlueprintEvents = 4096;
}
