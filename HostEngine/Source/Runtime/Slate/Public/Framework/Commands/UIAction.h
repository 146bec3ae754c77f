#pragma once

#include "CoreMinimal.h"

DECLARE_DELEGATE(FExecuteAction);
DECLARE_DELEGATE_RetVal(bool, FCanExecuteAction);

namespace EUIActionRepeatMode
{
	enum Type
	{
		RepeatDisabled,
		RepeatEnabled,
	};
}

/** What a menu entry or a command does when chosen, and whether it can be chosen now. */
struct FUIAction
{
	FUIAction() = default;
	explicit FUIAction(FExecuteAction InExecuteAction, EUIActionRepeatMode::Type InRepeatMode = EUIActionRepeatMode::RepeatDisabled)
		: ExecuteAction(InExecuteAction), RepeatMode(InRepeatMode)
	{
	}
	FUIAction(FExecuteAction InExecuteAction, FCanExecuteAction InCanExecuteAction,
		EUIActionRepeatMode::Type InRepeatMode = EUIActionRepeatMode::RepeatDisabled)
		: ExecuteAction(InExecuteAction), CanExecuteAction(InCanExecuteAction), RepeatMode(InRepeatMode)
	{
	}

	/** True without a condition. */
	bool CanExecute() const { return !CanExecuteAction.IsBound() || CanExecuteAction.Execute(); }
	/** Runs the action when it can run; false when nothing ran. */
	bool Execute() const
	{
		if (!ExecuteAction.IsBound() || !CanExecute())
		{
			return false;
		}
		ExecuteAction.Execute();
		return true;
	}
	bool IsBound() const { return ExecuteAction.IsBound(); }

	FExecuteAction ExecuteAction;
	FCanExecuteAction CanExecuteAction;
	EUIActionRepeatMode::Type RepeatMode = EUIActionRepeatMode::RepeatDisabled;
};
