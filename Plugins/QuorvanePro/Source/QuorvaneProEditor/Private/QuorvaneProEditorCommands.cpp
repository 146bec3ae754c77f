/*
 * Defines the editor commands under one context, as buttons without a default key. The constructor
 * names the context and its style set, and RegisterCommands fills the shared pointers through
 * which the module maps actions and builds menu entries.
 */
#include "QuorvaneProEditorCommands.h"

#define LOCTEXT_NAMESPACE "FQuorvaneProEditor"

FQuorvaneProEditorCommands::FQuorvaneProEditorCommands()
	: TCommands<FQuorvaneProEditorCommands>(TEXT("QuorvaneProEdCommands"), LOCTEXT("QuorvaneProEdCommands_Desc", "QuorvaneProEdCommands Settings"),
		  NAME_None, FName(TEXT("EditorStyle")))
{
}

void FQuorvaneProEditorCommands::RegisterCommands()
{
	// The empty FInputChord leaves the command unbound until the user assigns a key.
	UI_COMMAND(QuorvaneCommand_OpenMenu, "Register User", "Open Quorvane Options", EUserInterfaceActionType::Button, FInputChord());
	UI_COMMAND(QuorvanePro_OpenProSettings, "Quorvane Pro Settings", "Open Quorvane Pro Settings panel", EUserInterfaceActionType::Button, FInputChord());
	UI_COMMAND(QuorvanePro_OpenProUISettings, "Quorvane Pro UI Settings", "Open Quorvane Pro UI Settings panel", EUserInterfaceActionType::Button,
		FInputChord());
	UI_COMMAND(QuorvaneSDK_OpenSDKSettings, "Quorvane SDK Settings", "Open Quorvane SDK Settings panel", EUserInterfaceActionType::Button, FInputChord());
}

#undef LOCTEXT_NAMESPACE
