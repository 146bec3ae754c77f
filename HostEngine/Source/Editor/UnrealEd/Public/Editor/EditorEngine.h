#pragma once

#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "EditorSubsystem.h"
#include "EditorEngine.generated.h"

/**
 * The engine when it runs as the editor: the editor world and its context, the editor subsystems, and the end of
 * the editor's start-up (menus, the start-up map, then OnEditorInitialized).
 */
UCLASS(Transient)
class UNREALED_API UEditorEngine : public UEngine
{
	GENERATED_BODY()

public:
	void Init() override;
	void Start() override;
	void PreExit() override;

	FWorldContext& GetEditorWorldContext(bool bEnsureIsGWorld = false);
	UWorld* GetEditorWorld() const { return EditorWorld; }

	template <typename TSubsystemClass>
	TSubsystemClass* GetEditorSubsystem() const
	{
		return EditorSubsystemCollection.GetSubsystem<TSubsystemClass>(TSubsystemClass::StaticClass());
	}

	/** Tells the editor's listeners that Filename is about to load; false when one of them vetoed it. */
	bool NotifyMapLoad(const FString& Filename);

private:
	UWorld* EditorWorld = nullptr;
	FSubsystemCollection<UEditorSubsystem> EditorSubsystemCollection;
};
