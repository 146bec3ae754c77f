#include "Engine/World.h"

#include "Engine/Engine.h"
#include "EngineLog.h"
#include "UObject/Package.h"

namespace
{
	void UpdatePlayInEditorFlag()
	{
		GIsPlayInEditorWorld = false;
		if (GEngine)
		{
			for (const FWorldContext& Context : GEngine->GetWorldContexts())
			{
				GIsPlayInEditorWorld |= Context.WorldType == EWorldType::PIE && Context.World() != nullptr;
			}
		}
	}
}

UWorld::UWorld() : TimerManager(MakeUnique<FTimerManager>()) {}

UWorld::~UWorld() = default;

UWorld* UWorld::CreateWorld(EWorldType::Type InWorldType, bool bInformEngineOfWorld, FName WorldName)
{
	const FName Name = WorldName.IsNone() ? MakeUniqueObjectName(GetTransientPackage(), UWorld::StaticClass(), FName(TEXT("World"))) : WorldName;
	UWorld* World = NewObject<UWorld>(GetTransientPackage(), Name);
	if (World == nullptr)
	{
		return nullptr;
	}
	World->WorldType = InWorldType;
	// Held by its context, as the engine's world contexts hold their worlds.
	World->AddToRoot();
	if (bInformEngineOfWorld && GEngine)
	{
		FWorldContext& Context = GEngine->CreateNewWorldContext(InWorldType);
		Context.SetCurrentWorld(World);
		UpdatePlayInEditorFlag();
	}
	return World;
}

void UWorld::DestroyWorld(bool bInformEngineOfWorld)
{
	TimerManager->ClearAllTimers();
	if (bInformEngineOfWorld && GEngine)
	{
		GEngine->DestroyWorldContext(this);
		UpdatePlayInEditorFlag();
	}
	RemoveFromRoot();
	MarkAsGarbage();
}

void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	DeltaTimeSeconds = DeltaSeconds;
	RealTimeSeconds += DeltaSeconds;
	AudioTimeSeconds += DeltaSeconds;
	UnpausedTimeSeconds += DeltaSeconds;
	if (bPaused)
	{
		return;
	}
	TimeSeconds += DeltaSeconds;
	TimerManager->Tick(DeltaSeconds);
}

bool UWorld::IsGameWorld() const
{
	return WorldType == EWorldType::Game || WorldType == EWorldType::PIE || WorldType == EWorldType::GamePreview || WorldType == EWorldType::GameRPC;
}

bool UWorld::IsEditorWorld() const
{
	return WorldType == EWorldType::Editor || WorldType == EWorldType::EditorPreview || WorldType == EWorldType::PIE;
}
