#include "HostEngineBlueprintEvents.h"

#include "CoreUObjectPrivate.h"

#include <deque>
#include <mutex>

namespace
{
	struct FOverrideKey
	{
		FString ClassPath;
		FName EventName;

		bool operator==(const FOverrideKey& Other) const { return ClassPath == Other.ClassPath && EventName == Other.EventName; }
		friend uint32 GetTypeHash(const FOverrideKey& Key) { return HashCombine(GetTypeHash(Key.ClassPath), GetTypeHash(Key.EventName)); }
	};

	struct FBlueprintEventState
	{
		TMap<FOverrideKey, TSharedPtr<HostEngine::FBlueprintEventOverride>> Overrides;
		std::deque<HostEngine::FRecordedBlueprintEvent> Recorded;
	};

	FBlueprintEventState& State()
	{
		static FBlueprintEventState Instance;
		return Instance;
	}

	TSharedPtr<HostEngine::FBlueprintEventOverride> FindOverride(const UClass* Class, FName EventName)
	{
		FBlueprintEventState& S = State();
		if (S.Overrides.Num() == 0)
		{
			return nullptr;
		}
		for (; Class; Class = Class->GetSuperClass())
		{
			if (const TSharedPtr<HostEngine::FBlueprintEventOverride>* Found = S.Overrides.Find(FOverrideKey{Class->GetPathName(), EventName}))
			{
				return *Found;
			}
		}
		return nullptr;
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
		checkf(static_cast<SIZE_T>(Param->ElementSize) == ExpectedSize, "Parameter %s of %s is %d bytes, not %d", *Name.ToString(), *Function->GetName(),
			Param->ElementSize, static_cast<int32>(ExpectedSize));
		return Param->ContainerPtrToValuePtr<void>(Parms);
	}

	FString FBlueprintEventCall::GetParamText(FName Name) const
	{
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
			Function->Invoke(Object, Parms);
		}
	}

	void RegisterBlueprintEventOverride(const FString& ClassPath, FName EventName, FBlueprintEventOverride Override)
	{
		State().Overrides.Add(FOverrideKey{ClassPath, EventName}, MakeShared<FBlueprintEventOverride>(MoveTemp(Override)));
	}

	bool UnregisterBlueprintEventOverride(const FString& ClassPath, FName EventName)
	{
		return State().Overrides.Remove(FOverrideKey{ClassPath, EventName}) > 0;
	}

	bool HasBlueprintEventOverride(const UClass* Class, FName EventName)
	{
		return FindOverride(Class, EventName).IsValid();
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
		// Held for the call: the override may unregister itself.
		const TSharedPtr<FBlueprintEventOverride> Override = FindOverride(Object->GetClass(), Function->GetFName());
		Record(Object, Function, Parms, Override.IsValid());
		if (Override.IsValid() && *Override)
		{
			FBlueprintEventCall Call(Object, Function, Parms);
			(*Override)(Call);
			return;
		}
		Function->Invoke(Object, Parms);
	}
}
