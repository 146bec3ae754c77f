/*
 * Replays saved console commands in list order, each as one line of console input, against the
 * context object's world or null without one.
 */
#include "ConsoleVariablesAsset.h"

#include "HAL/IConsoleManager.h"
#include "Misc/OutputDeviceRedirector.h"

void UConsoleVariablesAsset::ExecuteSavedCommands(UObject* WorldContextObject, bool bOnlyIncludeChecked) const
{
	UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	for (const FConsoleVariablesEditorAssetSaveData& Command : SavedCommands)
	{
		if (bOnlyIncludeChecked && Command.CheckedState != ECheckBoxState::Checked)
		{
			continue;
		}
		// Trimming drops the trailing space when the value is empty, and leaves nothing to run for
		// a blank entry.
		const FString Line = (Command.CommandName + TEXT(" ") + Command.CommandValueAsString).TrimStartAndEnd();
		if (!Line.IsEmpty())
		{
			IConsoleManager::Get().ProcessUserConsoleInput(*Line, *GLog, World);
		}
	}
}
