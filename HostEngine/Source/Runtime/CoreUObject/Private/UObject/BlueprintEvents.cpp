/*
 * Routes a Blueprint event to whatever implements it for the object's class and keeps a log of the
 * calls. Overrides, listeners, the graph finder and the log live in one shared state.
 * DispatchBlueprintEvent picks the implementation, records the call, tells the listeners and then
 * runs one body: an override, a graph or the function itself. Overrides and listeners are
 * registered by class path and event name, and both searches climb from the object's class through
 * its super classes.
 */
#include "HostEngineBlueprintEvents.h"

#include "CoreUObjectPrivate.h"

#include <deque>
#include <mutex>

namespace
{
	struct FOverrideKey
	{
		// A path instead of a class pointer, so an override or listener can be registered before
		// its class exists.
		FString ClassPath;
		FName EventName;

		bool operator==(const FOverrideKey& Other) const { return ClassPath == Other.ClassPath && EventName == Other.EventName; }
		friend uint32 GetTypeHash(const FOverrideKey& Key) { return HashCombine(GetTypeHash(Key.ClassPath), GetTypeHash(Key.EventName)); }
	};

	struct FListenerEntry
	{
		int32 Id = 0;
		FOverrideKey Key;
		// Shared, so a dispatch in progress can keep the listener alive after this entry has been
		// removed.
		TSharedPtr<HostEngine::FBlueprintEventListener> Listener;
	};

	struct FBlueprintEventState
	{
		TMap<FOverrideKey, TSharedPtr<HostEngine::FBlueprintEventOverride>> Overrides;
		TArray<FListenerEntry> Listeners;
		// Starts at 1, which keeps issued ids apart from the default 0 of an entry.
		int32 NextListenerId = 1;
		HostEngine::FBlueprintEventImplementationFinder ImplementationFinder = nullptr;
		std::deque<HostEngine::FRecordedBlueprintEvent> Recorded;
	};

	FBlueprintEventState& State()
	{
		static FBlueprintEventState Instance;
		return Instance;
	}

	TSharedPtr<HostEngine::FBlueprintEventOverride> FindOwnOverride(const UClass& Class, FName EventName)
	{
		FBlueprintEventState& S = State();
		// Spares building a path name for each class in the chain when nothing is registered.
		if (S.Overrides.Num() == 0)
		{
			return nullptr;
		}
		const TSharedPtr<HostEngine::FBlueprintEventOverride>* Found = S.Overrides.Find(FOverrideKey{Class.GetPathName(), EventName});
		return Found ? *Found : nullptr;
	}

	/** What runs EventName on objects of Class: the most derived class's override or graph wins; none leaves the native body. */
	struct FEventImplementation
	{
		TSharedPtr<HostEngine::FBlueprintEventOverride> Override;
		TSharedPtr<const HostEngine::IBlueprintEventImplementation> Graph;
		bool IsSet() const { return Override.IsValid() || Graph.IsValid(); }
	};

	FEventImplementation FindImplementation(const UClass* Class, FName EventName)
	{
		FEventImplementation Result;
		const HostEngine::FBlueprintEventImplementationFinder Finder = State().ImplementationFinder;
		// Stops at the first class that has either kind, so a graph on a derived class beats an
		// override on its base. Within one class the override is tried first and the finder is not
		// asked if it is found.
		for (; Class && !Result.IsSet(); Class = Class->GetSuperClass())
		{
			Result.Override = FindOwnOverride(*Class, EventName);
			if (!Result.Override && Finder)
			{
				Result.Graph = Finder(*Class, EventName);
			}
		}
		return Result;
	}

	/** The listeners of the call's event on the object's class or a super class, held for the call. */
	TArray<TSharedPtr<HostEngine::FBlueprintEventListener>> FindListeners(const UClass* Class, FName EventName)
	{
		TArray<TSharedPtr<HostEngine::FBlueprintEventListener>> Result;
		const TArray<FListenerEntry>& Listeners = State().Listeners;
		if (Listeners.IsEmpty())
		{
			return Result;
		}
		// Listeners on the object's own class come first, then those of each super class. All
		// matches are collected, unlike the search for an implementation, which stops at one.
		for (; Class; Class = Class->GetSuperClass())
		{
			const FString Path = Class->GetPathName();
			for (const FListenerEntry& Entry : Listeners)
			{
				if (Entry.Key.EventName == EventName && Entry.Key.ClassPath == Path)
				{
					Result.Add(Entry.Listener);
				}
			}
		}
		return Result;
	}

	void Record(UObject* Object, UFunction* Function, void* Parms, bool bOverridden)
	{
		HostEngine::FRecordedBlueprintEvent Entry;
		Entry.ObjectPath = Object->GetPathName();
		Entry.ClassPath = Object->GetClass()->GetPathName();
		Entry.EventName = Function->GetFName();
		Entry.bOverridden = bOverridden;
		if (Parms)
		{
			for (FProperty* Param : Function->GetLinkedProperties())
			{
				// The return value is left out because no body has run yet to produce it. Other
				// parameters, output ones included, are logged as the caller passed them.
				if (Param->HasAnyPropertyFlags(CPF_ReturnParm))
				{
					continue;
				}
				FString Text;
				Param->ExportTextItem_Direct(Text, Param->ContainerPtrToValuePtr<void>(Parms), nullptr, nullptr, PPF_None);
				Entry.Arguments.Add(TPair<FName, FString>(Param->GetFName(), Text));
			}
		}
		std::deque<HostEngine::FRecordedBlueprintEvent>& Recorded = State().Recorded;
		// The oldest entry makes room before the new one is added, so the log stays within its
		// limit.
		if (static_cast<int32>(Recorded.size()) >= HostEngine::MaxRecordedBlueprintEvents)
		{
			Recorded.pop_front();
		}
		Recorded.push_back(MoveTemp(Entry));
	}
}

namespace HostEngine
{
	void* FBlueprintEventCall::ParamAddress(FName Name, SIZE_T ExpectedSize) const
	{
		FProperty* Param = Function ? Function->FindPropertyByName(Name) : nullptr;
		checkf(Param != nullptr, "Event %s has no parameter %s", Function ? *Function->GetName() : TEXT("(none)"), *Name.ToString());
		// Only the size is compared, so the caller must still ask for the right type among types
		// of equal size.
		checkf(static_cast<SIZE_T>(Param->ElementSize) == ExpectedSize, "Parameter %s of %s is %d bytes, not %d", *Name.ToString(), *Function->GetName(),
			Param->ElementSize, static_cast<int32>(ExpectedSize));
		return Param->ContainerPtrToValuePtr<void>(Parms);
	}

	FString FBlueprintEventCall::GetParamText(FName Name) const
	{
		// A missing parameter or parameter block gives empty text here, whereas ParamAddress
		// treats an unknown name as an error.
		FProperty* Param = Function && Parms ? Function->FindPropertyByName(Name) : nullptr;
		FString Text;
		if (Param)
		{
			Param->ExportTextItem_Direct(Text, Param->ContainerPtrToValuePtr<void>(Parms), nullptr, nullptr, PPF_None);
		}
		return Text;
	}

	void FBlueprintEventCall::CallParent() const
	{
		if (Function)
		{
			// Invokes the function directly instead of dispatching again, so an override can call
			// this without re-entering itself. The call is not recorded a second time, and
			// overrides on super classes are not consulted.
			Function->Invoke(Object, Parms);
		}
	}

	void RegisterBlueprintEventOverride(const FString& ClassPath, FName EventName, FBlueprintEventOverride Override)
	{
		// An override already registered for the same class and event is replaced.
		State().Overrides.Add(FOverrideKey{ClassPath, EventName}, MakeShared<FBlueprintEventOverride>(MoveTemp(Override)));
	}

	bool UnregisterBlueprintEventOverride(const FString& ClassPath, FName EventName)
	{
		return State().Overrides.Remove(FOverrideKey{ClassPath, EventName}) > 0;
	}

	bool HasBlueprintEventOverride(const UClass* Class, FName EventName)
	{
		// Also true when a graph implements the event, or when the implementation sits on a super
		// class.
		return FindImplementation(Class, EventName).IsSet();
	}

	void SetBlueprintEventImplementationFinder(FBlueprintEventImplementationFinder Finder)
	{
		State().ImplementationFinder = Finder;
	}

	FScopedBlueprintEventListener::FScopedBlueprintEventListener(const FString& ClassPath, FName EventName, FBlueprintEventListener Listener)
	{
		FBlueprintEventState& S = State();
		Id = S.NextListenerId++;
		S.Listeners.Add(FListenerEntry{Id, FOverrideKey{ClassPath, EventName}, MakeShared<FBlueprintEventListener>(MoveTemp(Listener))});
	}

	FScopedBlueprintEventListener::~FScopedBlueprintEventListener()
	{
		const int32 MyId = Id;
		// Removal goes by id because several listeners may watch the same class and event.
		State().Listeners.RemoveAll([MyId](const FListenerEntry& Entry) { return Entry.Id == MyId; });
	}

	FScopedBlueprintEventOverride::FScopedBlueprintEventOverride(const FString& InClassPath, FName InEventName, FBlueprintEventOverride Override)
		: ClassPath(InClassPath), EventName(InEventName)
	{
		RegisterBlueprintEventOverride(ClassPath, EventName, MoveTemp(Override));
	}

	FScopedBlueprintEventOverride::~FScopedBlueprintEventOverride()
	{
		UnregisterBlueprintEventOverride(ClassPath, EventName);
	}

	TArray<FRecordedBlueprintEvent> GetRecordedBlueprintEvents()
	{
		// A copy, oldest call first, which stays usable after the log is cleared or grows.
		TArray<FRecordedBlueprintEvent> Result;
		for (const FRecordedBlueprintEvent& Entry : State().Recorded)
		{
			Result.Add(Entry);
		}
		return Result;
	}

	void ClearRecordedBlueprintEvents()
	{
		State().Recorded.clear();
	}
}

namespace HostEngine::Private
{
	void DispatchBlueprintEvent(UObject* Object, UFunction* Function, void* Parms)
	{
		// Held for the call: an override may unregister itself, a listener may go with its scope.
		const FEventImplementation Implementation = FindImplementation(Object->GetClass(), Function->GetFName());
		// Recorded before any listener or body runs, so the log holds the arguments as they came
		// in and nested events appear after the one that caused them.
		Record(Object, Function, Parms, Implementation.IsSet());
		FBlueprintEventCall Call(Object, Function, Parms);
		// The list was gathered before the first call, so a listener added or removed meanwhile
		// changes only later dispatches. The implementation is fixed by now too, whatever the
		// listeners register.
		for (const TSharedPtr<FBlueprintEventListener>& Listener : FindListeners(Object->GetClass(), Function->GetFName()))
		{
			if (*Listener)
			{
				(*Listener)(Call);
			}
		}
		// An override registered with an unset function still ends the search, but is passed over
		// here; no graph was looked up for it, so the function itself runs.
		if (Implementation.Override.IsValid() && *Implementation.Override)
		{
			(*Implementation.Override)(Call);
			return;
		}
		if (Implementation.Graph.IsValid())
		{
			Implementation.Graph->Run(Call);
			return;
		}
		Function->Invoke(Object, Parms);
	}
}
