#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/UIAction.h"

class FUICommandInfo;

/** Actions mapped to commands: a menu entry made from a command runs through the list pushed for it. */
class SLATE_API FUICommandList : public TSharedFromThis<FUICommandList>
{
public:
	void MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction,
		EUIActionRepeatMode::Type RepeatMode = EUIActionRepeatMode::RepeatDisabled);
	void MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction, FCanExecuteAction CanExecuteAction,
		EUIActionRepeatMode::Type RepeatMode = EUIActionRepeatMode::RepeatDisabled);
	void MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, const FUIAction& InUIAction);
	void UnmapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo);

	bool IsActionMapped(const TSharedPtr<const FUICommandInfo> InUICommandInfo) const;
	const FUIAction* GetActionForCommand(const TSharedPtr<const FUICommandInfo> InUICommandInfo) const;
	/** Runs the command's action when mapped and allowed; false when nothing ran. */
	bool ExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const;
	/** The mapped commands, in the order they were mapped. */
	TArray<TSharedPtr<const FUICommandInfo>> GetMappedCommands() const;

private:
	TArray<TPair<TSharedPtr<const FUICommandInfo>, FUIAction>> Actions;
};
