#pragma once

#include "CoreMinimal.h"
#include "Textures/SlateIcon.h"

/** How a command shows in a menu. */
namespace EUserInterfaceActionType
{
	enum Type
	{
		None,
		Button,
		ToggleButton,
		RadioButton,
		Check,
		CollapsedButton,
	};
}

/** A key with its modifiers; the headless editor binds no keys, so a chord only says whether it is set. */
struct FInputChord
{
	FInputChord() = default;
	bool IsValidChord() const { return false; }
};

/** A command of a binding context: its name, label, description and icon. */
class SLATE_API FUICommandInfo
{
public:
	FUICommandInfo(const FName InBindingContext, const FName InCommandName, const FText& InLabel, const FText& InDescription, const FSlateIcon& InIcon,
		EUserInterfaceActionType::Type InUserInterfaceType)
		: BindingContext(InBindingContext), CommandName(InCommandName), Label(InLabel), Description(InDescription), Icon(InIcon),
		  UserInterfaceType(InUserInterfaceType)
	{
	}

	const FName GetBindingContext() const { return BindingContext; }
	const FName GetCommandName() const { return CommandName; }
	const FText& GetLabel() const { return Label; }
	const FText& GetDescription() const { return Description; }
	const FSlateIcon& GetIcon() const { return Icon; }
	EUserInterfaceActionType::Type GetUserInterfaceType() const { return UserInterfaceType; }
	const FInputChord& GetDefaultChord() const { return DefaultChord; }

private:
	FName BindingContext;
	FName CommandName;
	FText Label;
	FText Description;
	FSlateIcon Icon;
	EUserInterfaceActionType::Type UserInterfaceType;
	FInputChord DefaultChord;
};
