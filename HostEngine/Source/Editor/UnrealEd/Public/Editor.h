#pragma once

#include "CoreMinimal.h"
#include "Editor/EditorEngine.h"

/** The editor engine while the engine runs as the editor, else null. */
extern UNREALED_API UEditorEngine* GEditor;

/** Whether a map about to load may load; a listener of OnMapLoad can veto it. */
struct FCanLoadMap
{
	bool bCanLoadMap = true;
	void SetFalse() { bCanLoadMap = false; }
	bool Get() const { return bCanLoadMap; }
};

/** Events of the editor's life. */
struct UNREALED_API FEditorDelegates
{
	DECLARE_MULTICAST_DELEGATE_TwoParams(FOnMapLoad, const FString& /*Filename*/, FCanLoadMap& /*OutCanLoadMap*/);
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnEditorInitialized, double /*DurationSinceLaunch*/);
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnMapOpened, const FString& /*Filename*/);

	/** Raised before a map loads. */
	static FOnMapLoad OnMapLoad;
	static FOnMapOpened OnMapOpened;
	/** Raised once the editor has finished starting. */
	static FOnEditorInitialized OnEditorInitialized;
};
