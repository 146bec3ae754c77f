#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateTypes.h"
#include "UObject/Object.h"
#include "ConsoleVariablesAsset.generated.h"

/** One saved console variable or command with the value it is given. */
USTRUCT(BlueprintType)
struct CONSOLEVARIABLESEDITORRUNTIME_API FConsoleVariablesEditorAssetSaveData
{
	GENERATED_BODY()

	/** A console variable ("r.ScreenPercentage") or command. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Console Variables")
	FString CommandName;

	/** The value, or the command's arguments. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Console Variables")
	FString CommandValueAsString;

	/** Whether the entry is ticked in the preset; unticked entries run only when asked for. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Console Variables")
	ECheckBoxState CheckedState = ECheckBoxState::Checked;
};

/** A preset of console variables and commands, applied in one go. */
UCLASS(BlueprintType)
class CONSOLEVARIABLESEDITORRUNTIME_API UConsoleVariablesAsset : public UObject
{
	GENERATED_BODY()

public:
	/**
	 * Runs each saved entry ("Name Value") through the console manager, in the world of WorldContextObject, in
	 * the order saved; with bOnlyIncludeChecked, only the ticked ones.
	 */
	UFUNCTION(BlueprintCallable, Category = "Console Variables", meta = (WorldContext = "WorldContextObject"))
	void ExecuteSavedCommands(UObject* WorldContextObject, bool bOnlyIncludeChecked = false) const;

	const FString& GetVariableCollectionDescription() const { return VariableCollectionDescription; }
	void SetVariableCollectionDescription(const FString& InDescription) { VariableCollectionDescription = InDescription; }
	const TArray<FConsoleVariablesEditorAssetSaveData>& GetSavedCommands() const { return SavedCommands; }
	void SetSavedCommands(const TArray<FConsoleVariablesEditorAssetSaveData>& InSavedCommands) { SavedCommands = InSavedCommands; }

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Console Variables", AssetRegistrySearchable)
	FString VariableCollectionDescription;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Console Variables")
	TArray<FConsoleVariablesEditorAssetSaveData> SavedCommands;
};
