#pragma once

#include "CoreMinimal.h"
#include "Subsystems/EngineSubsystem.h"
#include "TestModuleSubsystem.generated.h"

/** Exists only while its module is loaded; reports its life in the log. */
UCLASS()
class HOSTENGINETESTMODULE_API UTestModuleSubsystem : public UEngineSubsystem
{
	GENERATED_BODY()

public:
	virtual void Initialize(FSubsystemCollectionBase& Collection) override;
	virtual void Deinitialize() override;
};
