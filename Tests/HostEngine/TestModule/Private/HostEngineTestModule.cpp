/*
 * Logs one line as the module starts and shuts down and one as its engine subsystem is initialized
 * and deinitialized, so the order of the two lives can be read from the log.
 */
#include "CoreMinimal.h"
#include "Modules/ModuleManager.h"
#include "NativeGameplayTags.h"
#include "TestModuleSubsystem.h"

// The tag is a static object, constructed before StartupModule runs.
UE_DEFINE_GAMEPLAY_TAG_COMMENT(TAG_TestModule_Loaded, "HostEngineTest.Module.Loaded", "Defined by the test module");

class FHostEngineTestModule : public IModuleInterface
{
public:
	virtual void StartupModule() override
	{
		UE_LOG(LogTemp, Log, TEXT("HostEngineTestModule: StartupModule"));
	}

	virtual void ShutdownModule() override
	{
		UE_LOG(LogTemp, Log, TEXT("HostEngineTestModule: ShutdownModule"));
	}
};

IMPLEMENT_MODULE(FHostEngineTestModule, HostEngineTestModule)

void UTestModuleSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	UE_LOG(LogTemp, Log, TEXT("HostEngineTestModule: Initialize subsystem"));
}

void UTestModuleSubsystem::Deinitialize()
{
	UE_LOG(LogTemp, Log, TEXT("HostEngineTestModule: Deinitialize subsystem"));
}
