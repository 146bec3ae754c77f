#include "HostEngineLoop.h"

#include "Containers/Ticker.h"
#include "HostEngineConfigHooks.h"
#include "HostEngineContent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "GameplayTagsManager.h"
#include "HostEngineGameplayTags.h"
#include "HostEngineWorld.h"
#include "HttpModule.h"
#include "HostEngineImageWriteQueue.h"
#include "Interfaces/IPluginManager.h"
#include "Internationalization/Internationalization.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/DelayedAutoRegister.h"
#include "Misc/HostEnginePaths.h"
#include "Modules/ModuleManager.h"
#include "HostEnginePluginManager.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <chrono>
#include <thread>

namespace
{
	FHostEngineLoop* GRunningLoop = nullptr;
}

FHostEngineLoop* FHostEngineLoop::GetRunning()
{
	return GRunningLoop;
}

FHostEngineLoop::~FHostEngineLoop()
{
	if (bInitialized)
	{
		Exit();
	}
}

bool FHostEngineLoop::Init(const FHostEngineParams& Params)
{
	if (GRunningLoop != nullptr || GEngine != nullptr)
	{
		UE_LOG(LogInit, Error, TEXT("FHostEngineLoop::Init: an engine is already running; exit it first."));
		return false;
	}
	GRunningLoop = this;
	bInitialized = true;
	ElapsedSeconds = 0.0;
	SecondsSinceGC = 0.0;
	GCInterval = Params.GCInterval;
	GIsEditor = Params.bIsEditor;

	if (!Params.ProjectDir.IsEmpty())
	{
		HostEngine::SetProjectDir(Params.ProjectDir);
	}
	FConfigCacheIni::InitializeConfigSystem();
	// Before any class default object exists, so that config classes load their values when created, and
	// constructors find content: the loader and every content folder (the engine's, the project's, the enabled
	// plug-ins') are in place first.
	HostEngine::InstallConfigHooks();
	HostEngine::InstallContentLoader();
	HostEngine::ResetPluginManager();
	IPluginManager& PluginManager = IPluginManager::Get();
	for (const FString& Dir : Params.PluginSearchDirs)
	{
		PluginManager.AddPluginSearchPath(Dir, false);
	}
	PluginManager.RefreshPluginsList();
	ProcessNewlyLoadedUObjects();
	// The tag dictionary (with the project's tag list) exists before any module registers tags.
	UGameplayTagsManager::Get();
	// The application exists before any module, so that modules and subsystems can register with it.
	FSlateApplication::Create();

	bool bSuccess = true;
	// The engine starts these itself, so their classes (the AI controller placed pawns are given) exist whether or
	// not the program links against them.
	for (const TCHAR* EngineModule : {TEXT("MediaAssets"), TEXT("NavigationSystem"), TEXT("AIModule")})
	{
		if (FModuleManager::Get().LoadModule(EngineModule, ELoadModuleFlags::LogFailures) == nullptr)
		{
			UE_LOG(LogInit, Error, TEXT("Unable to load engine module '%s'."), EngineModule);
			bSuccess = false;
		}
	}
	// The editor's own modules start before any plug-in module, so that the plug-ins' editor modules find them.
	if (Params.bIsEditor && FModuleManager::Get().LoadModule(TEXT("UnrealEd"), ELoadModuleFlags::LogFailures) == nullptr)
	{
		UE_LOG(LogInit, Error, TEXT("Unable to load the editor module 'UnrealEd'."));
		bSuccess = false;
	}
	for (int32 Phase = ELoadingPhase::EarliestPossible; Phase <= ELoadingPhase::PostDefault; ++Phase)
	{
		bSuccess &= LoadModulesForPhase(Phase, Params);
	}
	// Requested modules that no plug-in lists (linked into the program) load after the plug-ins' early phases.
	for (const FName& ModuleName : Params.Modules)
	{
		if (!PluginManager.FindPluginFromModule(ModuleName) && FModuleManager::Get().LoadModule(ModuleName) == nullptr)
		{
			UE_LOG(LogInit, Error, TEXT("Unable to load module '%s'."), *ModuleName.ToString());
			bSuccess = false;
		}
	}

	UClass* EngineClass = UGameEngine::StaticClass();
	if (Params.bIsEditor)
	{
		if (UClass* EditorEngineClass = FindObject<UClass>(nullptr, TEXT("/Script/UnrealEd.EditorEngine")))
		{
			EngineClass = EditorEngineClass;
		}
	}
	GEngine = NewObject<UEngine>(GetTransientPackage(), EngineClass, FName(Params.bIsEditor ? TEXT("EditorEngine") : TEXT("GameEngine")));
	GEngine->AddToRoot();
	GEngine->Init();
	if (Params.bCreateGameWorld)
	{
		GameWorld = HostEngine::CreateWorldWithContext(EWorldType::Game, FName(TEXT("GameWorld")));
	}

	bSuccess &= LoadModulesForPhase(ELoadingPhase::PostEngineInit, Params);
	FDelayedAutoRegisterHelper::RunAndClearDelayedAutoRegisterDelegates(EDelayedRegisterRunPhase::EndOfEngineInit);
	GEngine->Start();
	return bSuccess;
}

bool FHostEngineLoop::LoadModulesForPhase(int32 Phase, const FHostEngineParams& Params)
{
	if (Params.Modules.Num() == 0)
	{
		return IPluginManager::Get().LoadModulesForEnabledPlugins(static_cast<ELoadingPhase::Type>(Phase));
	}
	bool bSuccess = true;
	for (const TSharedRef<IPlugin>& Plugin : IPluginManager::Get().GetEnabledPlugins())
	{
		for (const FModuleDescriptor& Module : Plugin->GetDescriptor().Modules)
		{
			if (Module.LoadingPhase != Phase || !Params.Modules.Contains(Module.Name))
			{
				continue;
			}
			if (FModuleManager::Get().LoadModule(Module.Name) == nullptr)
			{
				UE_LOG(LogInit, Error, TEXT("Unable to load module '%s' of plugin '%s'."), *Module.Name.ToString(), *Plugin->GetName());
				bSuccess = false;
			}
		}
	}
	return bSuccess;
}

void FHostEngineLoop::Tick(float DeltaSeconds)
{
	if (!bInitialized || GEngine == nullptr)
	{
		return;
	}
	// The frame's order: completions before the worlds tick (the engine delivers them first), collection last.
	FHttpModule::Get().GetHttpManager().Tick(DeltaSeconds);
	HostEngine::TickImageWriteQueue();
	GEngine->Tick(DeltaSeconds);
	FSlateApplication::Get().Tick(DeltaSeconds);
	FTSTicker::GetCoreTicker().Tick(DeltaSeconds);

	ElapsedSeconds += DeltaSeconds;
	SecondsSinceGC += DeltaSeconds;
	if (GCInterval > 0.f && SecondsSinceGC >= GCInterval)
	{
		SecondsSinceGC = 0.0;
		CollectGarbage();
	}
	++GFrameCounter;
}

void FHostEngineLoop::RunFor(float Seconds, float Step)
{
	if (Step <= 0.f)
	{
		return;
	}
	double Remaining = Seconds;
	while (Remaining > 1e-9)
	{
		const float Delta = static_cast<float>(Remaining < Step ? Remaining : Step);
		Tick(Delta);
		Remaining -= Delta;
	}
}

bool FHostEngineLoop::TickUntil(TFunction<bool()> Condition, float MaxSeconds, float Step, float RealSleepSeconds)
{
	if (Step <= 0.f)
	{
		return Condition && Condition();
	}
	double Elapsed = 0.0;
	while (!(Condition && Condition()))
	{
		if (Elapsed >= MaxSeconds)
		{
			return false;
		}
		if (RealSleepSeconds > 0.f && (FHttpModule::Get().GetHttpManager().GetNumRequestsInProgress() > 0 || HostEngine::GetNumPendingImageWrites() > 0))
		{
			std::this_thread::sleep_for(std::chrono::duration<float>(RealSleepSeconds));
		}
		Tick(Step);
		Elapsed += Step;
	}
	return true;
}

void FHostEngineLoop::Exit()
{
	if (!bInitialized)
	{
		return;
	}
	if (GEngine)
	{
		GEngine->PreExit();
	}
	GameWorld = nullptr;
	FModuleManager::Get().UnloadModulesAtShutdown();
	// Work left for a later frame belongs to this run of the engine.
	FTSTicker::GetCoreTicker().Reset();
	FHttpModule::Get().ShutdownModule();
	HostEngine::ResetGameplayTagsManager();
	HostEngine::ResetPluginManager();
	if (GEngine)
	{
		GEngine->RemoveFromRoot();
		GEngine = nullptr;
	}
	FDelayedAutoRegisterHelper::ResetPhases();
	StaticExit();
	FSlateApplication::Shutdown();
	HostEngine::UninstallContentLoader();
	HostEngine::UninstallConfigHooks();
	FModuleManager::Get().ReleaseLibraries();
	// Forget the project's files: the next start may use another project.
	FConfigCacheIni::InitializeConfigSystem();
	FInternationalization::Get().SetCurrentCulture(TEXT("en"));
	GIsEditor = false;
	GIsPlayInEditorWorld = false;
	bInitialized = false;
	GRunningLoop = nullptr;
}
