/*
 * Runs the single play session: starts it, moves it to another level and ends it, with its state
 * in GSession. Starting creates and fills a world, makes a rooted game instance, links the two
 * through the world context, then creates the local player and begins play. Travelling keeps the
 * instance and its players but swaps the world, and both paths finish in StartWorldPlay. Levels
 * are filled by an installed callback, which must be set before a named level can load.
 */
#include "HostEnginePlaySession.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineLog.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "PlaySessionPrivate.h"
#include "Slate/SceneViewport.h"
#include "UObject/Package.h"

namespace HostEngine::Private
{
	/** What only a play session sets on a game instance. */
	struct FPlaySessionAccess
	{
		static void Attach(UGameInstance& GameInstance, FWorldContext& Context)
		{
			GameInstance.WorldContext = &Context;
			GameInstance.ViewportClient = NewObject<UGameViewportClient>(&GameInstance);
			// The game's viewport is where the application's input ends up.
			const TSharedPtr<FSceneViewport> Viewport = MakeShared<FSceneViewport>(GameInstance.ViewportClient);
			// The client and Slate share one scene viewport, and Detach has to clear both
			// references.
			GameInstance.ViewportClient->SetGameViewport(Viewport);
			if (FSlateApplication::IsInitialized())
			{
				FSlateApplication::Get().SetGameViewport(Viewport);
			}
		}

		static void Detach(UGameInstance& GameInstance)
		{
			if (GameInstance.ViewportClient)
			{
				GameInstance.ViewportClient->SetGameViewport(nullptr);
			}
			if (FSlateApplication::IsInitialized())
			{
				FSlateApplication::Get().SetGameViewport(nullptr);
			}
		}
	};
}

namespace
{
	struct FPlaySession
	{
		UGameInstance* GameInstance = nullptr;
		TSubclassOf<AGameModeBase> GameModeClass;
	};

	// A non-null GameInstance means that play is running. The pointer is raw and does not itself
	// keep the instance alive.
	FPlaySession GSession;

	HostEngine::FLevelLoader& LevelLoader()
	{
		static HostEngine::FLevelLoader Loader;
		return Loader;
	}

	// Keeps the text after the last slash, so /Game/Maps/Arena gives UEDPIE_0_Arena for a PIE
	// world and Arena otherwise, then makes it unique within the transient package.
	FName MakePlayWorldName(EWorldType::Type WorldType, const FString& LevelPackage)
	{
		FString MapName = LevelPackage;
		int32 Slash = INDEX_NONE;
		if (MapName.FindLastChar('/', Slash))
		{
			MapName = MapName.RightChop(Slash + 1);
		}
		if (MapName.IsEmpty())
		{
			MapName = TEXT("Untitled");
		}
		const FString BaseName = WorldType == EWorldType::PIE ? FString(TEXT("UEDPIE_0_")) + MapName : MapName;
		return MakeUniqueObjectName(GetTransientPackage(), UWorld::StaticClass(), FName(*BaseName));
	}

	/** Fills a world that has not begun play with the level's actors; false after an error line. */
	bool LoadLevelInto(UWorld& World, const FString& LevelPackage)
	{
		// No package is a valid request for an empty world, so this succeeds even without a
		// loader.
		if (LevelPackage.IsEmpty())
		{
			return true;
		}
		if (!LevelLoader())
		{
			UE_LOG(LogPlayLevel, Error, TEXT("Failed to load map '%s': no level loader is installed"), *LevelPackage);
			return false;
		}
		if (!LevelLoader()(World, LevelPackage))
		{
			UE_LOG(LogPlayLevel, Error, TEXT("Failed to load map '%s'"), *LevelPackage);
			return false;
		}
		return true;
	}

	/** The part of starting play that every world of the session goes through, first or travelled to. */
	void StartWorldPlay(UWorld& World, UGameInstance& GameInstance)
	{
		// Order matters: the mode is in place before controllers are spawned, and they are spawned
		// before BeginPlay runs. A failed spawn is logged but does not stop play.
		World.SetGameMode(GSession.GameModeClass);
		World.InitializeActorsForPlay();
		for (ULocalPlayer* Player : GameInstance.GetLocalPlayers())
		{
			FString Error;
			if (Player && !Player->SpawnPlayActor(FString(), Error, &World))
			{
				UE_LOG(LogPlayLevel, Error, TEXT("No controller for local player %d: %s"), Player->GetControllerId(), *Error);
			}
		}
		World.BeginPlay();
	}

	EEndPlayReason::Type EndPlayReasonOf(const UWorld& World)
	{
		return World.WorldType == EWorldType::PIE ? EEndPlayReason::EndPlayInEditor : EEndPlayReason::Quit;
	}
}

void HostEngine::SetLevelLoader(FLevelLoader Loader)
{
	LevelLoader() = MoveTemp(Loader);
}

bool HostEngine::HasLevelLoader()
{
	return static_cast<bool>(LevelLoader());
}

bool HostEngine::LoadLevelIntoWorld(UWorld& World, const FString& LevelPackageName)
{
	// Unlike LoadLevelInto, this hands even an empty name to the loader, and logs only a missing
	// loader.
	if (!LevelLoader())
	{
		UE_LOG(LogPlayLevel, Error, TEXT("Cannot load %s: no level loader is installed"), *LevelPackageName);
		return false;
	}
	return LevelLoader()(World, LevelPackageName);
}

UGameInstance* HostEngine::GetPlaySession()
{
	return GSession.GameInstance;
}

UGameInstance* HostEngine::StartPlaySession(const FPlaySessionParams& Params)
{
	if (GEngine == nullptr)
	{
		UE_LOG(LogPlayLevel, Error, TEXT("Cannot start play: the engine is not running"));
		return nullptr;
	}
	if (GSession.GameInstance)
	{
		UE_LOG(LogPlayLevel, Error, TEXT("Cannot start play: a play session is running"));
		return nullptr;
	}
	const EWorldType::Type WorldType = GIsEditor ? EWorldType::PIE : EWorldType::Game;
	// Passing true has the engine set up a world context, which the next statement looks up.
	UWorld* World = UWorld::CreateWorld(WorldType, true, MakePlayWorldName(WorldType, Params.LevelPackage));
	FWorldContext* Context = World ? GEngine->GetWorldContextFromWorld(World) : nullptr;
	if (Context == nullptr)
	{
		UE_LOG(LogPlayLevel, Error, TEXT("Cannot start play: no world could be created"));
		return nullptr;
	}
	if (WorldType == EWorldType::PIE)
	{
		Context->PIEInstance = 0;
	}
	// Loaded before the game instance exists, so on failure only the world has to be destroyed.
	if (!LoadLevelInto(*World, Params.LevelPackage))
	{
		World->DestroyWorld(true);
		return nullptr;
	}
	// Runs before InitializeActorsForPlay, so actors placed here start play together with the
	// level's own.
	if (Params.PlaceActors)
	{
		Params.PlaceActors(*World);
	}

	UClass* GameInstanceClass = Params.GameInstanceClass ? Params.GameInstanceClass.Get() : UGameInstance::StaticClass();
	UGameInstance* GameInstance = NewObject<UGameInstance>(GEngine, GameInstanceClass);
	if (GameInstance == nullptr)
	{
		World->DestroyWorld(true);
		return nullptr;
	}
	// Rooting protects the instance from garbage collection for the whole session; EndPlaySession
	// removes it again.
	GameInstance->AddToRoot();
	HostEngine::Private::FPlaySessionAccess::Attach(*GameInstance, *Context);
	Context->OwningGameInstance = GameInstance;
	World->SetGameInstance(GameInstance);
	// Published before Init, so code that runs from there can already find the session through
	// GetPlaySession.
	GSession.GameInstance = GameInstance;
	GSession.GameModeClass = Params.GameModeClass;

	GameInstance->Init();
	FString Error;
	// The last argument holds back the player's controller, which StartWorldPlay spawns once the
	// world's actors are initialised.
	if (GameInstance->CreateLocalPlayer(0, Error, false) == nullptr)
	{
		UE_LOG(LogPlayLevel, Error, TEXT("No local player: %s"), *Error);
	}
	StartWorldPlay(*World, *GameInstance);
	UE_LOG(LogPlayLevel, Log, TEXT("Play started in %s"), *World->GetName());
	return GameInstance;
}

void HostEngine::EndPlaySession()
{
	UGameInstance* GameInstance = GSession.GameInstance;
	if (GameInstance == nullptr)
	{
		return;
	}
	// Cleared before any teardown, so a nested call from EndPlay or Shutdown returns at once and
	// GetPlaySession already answers null.
	GSession = FPlaySession();
	UWorld* World = GameInstance->GetWorld();
	if (World)
	{
		World->BeginTearingDown();
		World->EndPlay(EndPlayReasonOf(*World));
	}
	GameInstance->Shutdown();
	HostEngine::Private::FPlaySessionAccess::Detach(*GameInstance);
	if (World)
	{
		World->DestroyWorld(true);
		World->SetGameInstance(nullptr);
	}
	GameInstance->RemoveFromRoot();
	GameInstance->MarkAsGarbage();
	UE_LOG(LogPlayLevel, Log, TEXT("Play ended"));
}

void HostEngine::Private::TravelPlaySession(FWorldContext& Context)
{
	// Copied and then cleared, so a travel that fails does not stay pending, while the log can
	// still name it.
	const FString URL = Context.TravelURL;
	Context.TravelURL.Empty();
	FString LevelPackage = URL;
	int32 OptionsStart = INDEX_NONE;
	if (LevelPackage.FindChar('?', OptionsStart))
	{
		// Options are no part of the package name: /Game/Arena?listen loads /Game/Arena.
		LevelPackage = LevelPackage.Left(OptionsStart);
	}
	UWorld* OldWorld = Context.World();
	UGameInstance* GameInstance = Context.OwningGameInstance;
	if (OldWorld == nullptr || GameInstance == nullptr || GameInstance != GSession.GameInstance)
	{
		UE_LOG(LogPlayLevel, Warning, TEXT("Travel to '%s' ignored: the world is not being played"), *URL);
		return;
	}
	// Filled while the old world is still current, so a failed load leaves play running as it was.
	// Passing false skips making a new context, since the existing one takes this world over
	// below.
	UWorld* NewWorld = UWorld::CreateWorld(OldWorld->WorldType, false, MakePlayWorldName(OldWorld->WorldType, LevelPackage));
	if (NewWorld == nullptr || !LoadLevelInto(*NewWorld, LevelPackage))
	{
		if (NewWorld)
		{
			NewWorld->DestroyWorld(false);
		}
		return;
	}

	OldWorld->BeginTearingDown();
	OldWorld->EndPlay(EEndPlayReason::LevelTransition);
	for (ULocalPlayer* Player : GameInstance->GetLocalPlayers())
	{
		// The old controller goes with its world; the player hears of the new one only.
		if (Player && Player->PlayerController && Player->PlayerController->GetWorld() == OldWorld)
		{
			Player->PlayerController = nullptr;
		}
	}
	OldWorld->DestroyWorld(false);
	OldWorld->SetGameInstance(nullptr);

	// The context must point to the new world before play starts there, so that lookups through it
	// no longer find the old one.
	Context.SetCurrentWorld(NewWorld);
	NewWorld->SetGameInstance(GameInstance);
	StartWorldPlay(*NewWorld, *GameInstance);
	UE_LOG(LogPlayLevel, Log, TEXT("Travelled to %s"), *LevelPackage);
}
