#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/Commands.h"

/** The editor module's commands: the three settings shortcuts, and one listed among the shortcuts only. */
class FQuorvaneProEditorCommands : public TCommands<FQuorvaneProEditorCommands>
{
public:
	FQuorvaneProEditorCommands();

	virtual void RegisterCommands() override;

	TSharedPtr<FUICommandInfo> QuorvaneCommand_OpenMenu;
	TSharedPtr<FUICommandInfo> QuorvanePro_OpenProSettings;
	TSharedPtr<FUICommandInfo> QuorvanePro_OpenProUISettings;
	TSharedPtr<FUICommandInfo> QuorvaneSDK_OpenSDKSettings;
};
