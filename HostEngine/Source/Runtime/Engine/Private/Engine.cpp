/*
 * Runs the engine's worlds, each held by a context in WorldList, from start-up to shut-down. Init
 * starts the engine subsystems and then follows module changes; PreExit ends the play session,
 * stops listening, shuts the subsystems down and destroys the worlds, in that order. A tick
 * handles pending travel, then the worlds, then their viewports, then the on-screen messages.
 * SetClientTravel only notes the request in the context, so a world that asks to travel during its
 * own tick finishes that tick first.
 */
#include "Engine/Engine.h"

#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"

#include "Engine/World.h"
#include "EngineLog.h"
#include "HostEnginePlaySession.h"
#include "PlaySessionPrivate.h"
#include "Modules/ModuleManager.h"
#include "UObject/Class.h"
#include "UObject/Package.h"

DEFINE_LOG_CATEGORY(LogEngine);
DEFINE_LOG_CATEGORY(LogSubsystemCollection);
DEFINE_LOG_CATEGORY(LogWorld);
DEFINE_LOG_CATEGORY(LogActor);
DEFINE_LOG_CATEGORY(LogActorComponent);
DEFINE_LOG_CATEGORY(LogSpawn);
DEFINE_LOG_CATEGORY(LogPlayLevel);
DEFINE_LOG_CATEGORY(LogLevel);

void FWorldContext::SetCurrentWorld(UWorld* World)
{
	ThisCurrentWorld = World;
}

void UEngine::Init()
{
	// Covers the modules loaded so far; the listener registered below handles later ones.
	EngineSubsystemCollection.Initialize(this);
	// Subsystem classes of modules loaded (or unloaded) later come and go with their module.
	ModulesChangedListener = FModuleManager::Get().AddModulesChangedListener([this](FName ModuleName, EModuleChangeReason Reason)
		{
			if (Reason == EModuleChangeReason::ModuleLoaded)
			{
				EngineSubsystemCollection.AddNewSubsystems();
			}
			else if (Reason == EModuleChangeReason::ModuleUnloaded)
			{
				// Native classes of a module live in the package named after it, so module
				// Inventory maps to /Script/Inventory.
				EngineSubsystemCollection.RemoveSubsystemsOfPackage(TEXT("/Script/") + ModuleName.ToString());
			}
		});
}

void UEngine::PreExit()
{
	HostEngine::EndPlaySession();
	// The listener captures this engine, so it must be gone before the engine is. Zero means none
	// is registered, which makes a second call harmless here.
	if (ModulesChangedListener != 0)
	{
		FModuleManager::Get().RemoveModulesChangedListener(ModulesChangedListener);
		ModulesChangedListener = 0;
	}
	EngineSubsystemCollection.Deinitialize();
	while (WorldList.Num() > 0)
	{
		UWorld* World = WorldList.Last().World();
		if (World)
		{
			// The loop relies on DestroyWorld taking the world's context out of WorldList;
			// otherwise the same entry would come up again without end. A context with no world is
			// removed directly.
			World->DestroyWorld(true);
		}
		else
		{
			WorldList.RemoveAt(WorldList.Num() - 1);
		}
	}
	ClearOnScreenDebugMessages();
}

void UEngine::Tick(float DeltaSeconds, bool bIdleMode)
{
	// The count is read again on each pass because travel can change the list.
	for (int32 Index = 0; Index < WorldList.Num(); ++Index)
	{
		TickWorldTravel(WorldList[Index], DeltaSeconds);
	}
	// A snapshot: timers may create or destroy worlds.
	TArray<UWorld*> Worlds;
	for (const FWorldContext& Context : WorldList)
	{
		if (Context.World())
		{
			Worlds.Add(Context.World());
		}
	}
	for (UWorld* World : Worlds)
	{
		// An earlier world's tick may have destroyed this one. The lookup only compares the
		// pointer, so it is made before World is dereferenced.
		if (GetWorldContextFromWorld(World) != nullptr)
		{
			World->Tick(LEVELTICK_All, DeltaSeconds);
		}
	}
	// The viewports after their worlds, as the frame is drawn after it is simulated.
	for (UWorld* World : Worlds)
	{
		// Looked up again, since the world ticks above may have removed contexts after the
		// snapshot was taken.
		if (GetWorldContextFromWorld(World) != nullptr && World->GetGameInstance() && World->GetGameInstance()->GetGameViewportClient())
		{
			World->GetGameInstance()->GetGameViewportClient()->Tick(DeltaSeconds);
		}
	}
	TickOnScreenMessages(DeltaSeconds);
}

void UEngine::SetClientTravel(UWorld* InWorld, const TCHAR* NextURL, ETravelType InTravelType)
{
	FWorldContext* Context = GetWorldContextFromWorld(InWorld);
	if (Context == nullptr)
	{
		UE_LOG(LogEngine, Warning, TEXT("SetClientTravel: %s has no world context; no travel to %s"), InWorld ? *InWorld->GetName() : TEXT("None"),
			NextURL ? NextURL : TEXT(""));
		return;
	}
	// A second request before the next tick replaces the first, and a null or empty URL cancels a
	// pending one, because TickWorldTravel acts only on a non-empty URL.
	Context->TravelURL = NextURL ? FString(NextURL) : FString();
	Context->TravelType = static_cast<uint8>(InTravelType);
}

void UEngine::TickWorldTravel(FWorldContext& WorldContext, float DeltaSeconds)
{
	if (!WorldContext.TravelURL.IsEmpty())
	{
		// The URL is not cleared here; the travel call has to do it, or the travel would start
		// again on the next tick.
		HostEngine::Private::TravelPlaySession(WorldContext);
	}
}

FWorldContext& UEngine::CreateNewWorldContext(EWorldType::Type WorldType)
{
	// Each context is its own allocation, so the reference returned here stays valid as WorldList
	// grows, until the context is removed.
	FWorldContext* Context = new FWorldContext();
	Context->WorldType = WorldType;
	// The counter only goes up, so a destroyed context's handle is not given to a new one.
	Context->ContextHandle = FName(*FString::Printf(TEXT("Context_%d"), NextWorldContextHandle++));
	WorldList.Add(Context);
	return *Context;
}

void UEngine::DestroyWorldContext(UWorld* InWorld)
{
	for (int32 Index = 0; Index < WorldList.Num(); ++Index)
	{
		if (WorldList[Index].World() == InWorld)
		{
			WorldList.RemoveAt(Index);
			return;
		}
	}
}

FWorldContext* UEngine::GetWorldContextFromWorld(const UWorld* InWorld)
{
	for (FWorldContext& Context : WorldList)
	{
		// A null world matches nothing, although a context may hold no world yet.
		if (InWorld && Context.World() == InWorld)
		{
			return &Context;
		}
	}
	return nullptr;
}

const FWorldContext* UEngine::GetWorldContextFromWorld(const UWorld* InWorld) const
{
	// The cast only lets both overloads share one search; nothing is modified.
	return const_cast<UEngine*>(this)->GetWorldContextFromWorld(InWorld);
}

FWorldContext& UEngine::GetWorldContextFromWorldChecked(const UWorld* InWorld)
{
	FWorldContext* Context = GetWorldContextFromWorld(InWorld);
	checkf(Context, "No world context for %s", InWorld ? *InWorld->GetName() : "None");
	return *Context;
}

FWorldContext* UEngine::GetWorldContextFromHandle(const FName WorldContextHandle)
{
	for (FWorldContext& Context : WorldList)
	{
		if (Context.ContextHandle == WorldContextHandle)
		{
			return &Context;
		}
	}
	return nullptr;
}

// With an ErrorMode that is neither Assert nor LogAndReturnNull, both a null object and an object
// without a world give null in silence.
UWorld* UEngine::GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const
{
	if (Object == nullptr)
	{
		if (ErrorMode == EGetWorldErrorMode::Assert)
		{
			checkf(Object, "A null object was passed as a world context object to UEngine::GetWorldFromContextObject().");
		}
		else if (ErrorMode == EGetWorldErrorMode::LogAndReturnNull)
		{
			UE_LOG(LogEngine, Warning, TEXT("A null object was passed as a world context object to UEngine::GetWorldFromContextObject()."));
		}
		return nullptr;
	}
	UWorld* World = Object->GetWorld();
	if (World == nullptr)
	{
		if (ErrorMode == EGetWorldErrorMode::Assert)
		{
			checkf(World, "No world was found for object (%s) passed in to UEngine::GetWorldFromContextObject().", *Object->GetPathName());
		}
		else if (ErrorMode == EGetWorldErrorMode::LogAndReturnNull)
		{
			UE_LOG(LogEngine, Warning, TEXT("No world was found for object (%s) passed in to UEngine::GetWorldFromContextObject()."), *Object->GetPathName());
		}
	}
	return World;
}

// Prefers the caller's world when it is a game world; otherwise takes the first Game or PIE
// context that has a world, in the order the contexts were created.
UWorld* UEngine::GetCurrentPlayWorld(UWorld* InWorld) const
{
	if (InWorld && InWorld->IsGameWorld())
	{
		return InWorld;
	}
	for (const FWorldContext& Context : WorldList)
	{
		if ((Context.WorldType == EWorldType::Game || Context.WorldType == EWorldType::PIE) && Context.World())
		{
			return Context.World();
		}
	}
	return nullptr;
}

void UEngine::AddOnScreenDebugMessage(uint64 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop, const FVector2D& TextScale)
{
	if (!bEnableOnScreenDebugMessages)
	{
		return;
	}
	FScreenMessageString Message;
	Message.Key = Key;
	Message.ScreenMessage = DebugMessage;
	Message.DisplayColor = DisplayColor;
	Message.TimeToDisplay = TimeToDisplay;
	Message.CurrentTimeDisplayed = 0.f;
	Message.TextScale = TextScale;
	// The key -1 means unkeyed: such messages pile up in their own list, and bNewerOnTop matters
	// only for them.
	if (Key == static_cast<uint64>(-1))
	{
		if (bNewerOnTop)
		{
			PriorityScreenMessages.Insert(Message, 0);
		}
		else
		{
			PriorityScreenMessages.Add(Message);
		}
	}
	else
	{
		// A message with the same key replaces the one on show and starts its time again from
		// zero.
		ScreenMessages.Add(static_cast<int32>(Key), Message);
	}
}

void UEngine::AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop, const FVector2D& TextScale)
{
	// INDEX_NONE must become the 64-bit -1 that marks an unkeyed message. Other negative keys pass
	// through uint32 to avoid sign extension: -2 becomes 4294967294, which narrows back to -2 as
	// the map key.
	AddOnScreenDebugMessage(Key == INDEX_NONE ? static_cast<uint64>(-1) : static_cast<uint64>(static_cast<uint32>(Key)), TimeToDisplay, DisplayColor, DebugMessage, bNewerOnTop, TextScale);
}

bool UEngine::OnScreenDebugMessageExists(uint64 Key)
{
	if (Key == static_cast<uint64>(-1))
	{
		// Unkeyed messages cannot be told apart, so this answers whether there is one at all.
		return PriorityScreenMessages.Num() > 0;
	}
	return ScreenMessages.Contains(static_cast<int32>(Key));
}

void UEngine::RemoveOnScreenDebugMessage(uint64 Key)
{
	ScreenMessages.Remove(static_cast<int32>(Key));
}

void UEngine::ClearOnScreenDebugMessages()
{
	ScreenMessages.Empty();
	PriorityScreenMessages.Empty();
}

void UEngine::TickOnScreenMessages(float DeltaSeconds)
{
	// Keys are gathered first because removing from the map while iterating over it would upset
	// the iteration.
	TArray<int32> Expired;
	for (TPair<int32, FScreenMessageString>& Pair : ScreenMessages)
	{
		Pair.Value.CurrentTimeDisplayed += DeltaSeconds;
		// A message of 2 seconds under ticks of 0.5 goes on the fourth tick, and one with a time
		// of zero on the first.
		if (Pair.Value.CurrentTimeDisplayed >= Pair.Value.TimeToDisplay)
		{
			Expired.Add(Pair.Key);
		}
	}
	for (const int32 Key : Expired)
	{
		ScreenMessages.Remove(Key);
	}
	for (FScreenMessageString& Message : PriorityScreenMessages)
	{
		Message.CurrentTimeDisplayed += DeltaSeconds;
	}
	PriorityScreenMessages.RemoveAll([](const FScreenMessageString& Message) { return Message.CurrentTimeDisplayed >= Message.TimeToDisplay; });
}
