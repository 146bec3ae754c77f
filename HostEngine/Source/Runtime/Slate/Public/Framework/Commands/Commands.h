#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/UICommandInfo.h"

/** A named group of commands with its description, parent context and the style set of its icons. */
class SLATE_API FBindingContext : public TSharedFromThis<FBindingContext>
{
public:
	FBindingContext(const FName InContextName, const FText& InContextDesc, const FName InContextParent, const FName InStyleSetName)
		: ContextName(InContextName), ContextParent(InContextParent), ContextDesc(InContextDesc), StyleSetName(InStyleSetName)
	{
	}
	virtual ~FBindingContext() = default;

	FName GetContextName() const { return ContextName; }
	FName GetContextParent() const { return ContextParent; }
	const FText& GetContextDesc() const { return ContextDesc; }
	FName GetStyleSetName() const { return StyleSetName; }

	/**
	 * Declares one command of this context (what UI_COMMAND expands to): its icon is the context's style set with the
	 * key "<Context>.<Command>", and it is listed with the context's commands.
	 */
	static void MakeUICommand(TSharedPtr<FUICommandInfo>& OutCommand, FBindingContext* Context, const TCHAR* CommandName, const FText& Label,
		const FText& Description, EUserInterfaceActionType::Type Type, const FInputChord& DefaultChord, const FInputChord& AlternateChord = FInputChord());

private:
	FName ContextName;
	FName ContextParent;
	FText ContextDesc;
	FName StyleSetName;
};

/** One instance per command set, created by Register and kept until Unregister. */
template <typename CommandContextType>
class TCommands : public FBindingContext
{
public:
	static void Register()
	{
		if (!Instance().IsValid())
		{
			const TSharedRef<CommandContextType> NewInstance = MakeShared<CommandContextType>();
			Instance() = NewInstance;
			FInputBindingManager::Get().AddContext(NewInstance);
			NewInstance->RegisterCommands();
		}
	}
	static void Unregister()
	{
		if (Instance().IsValid())
		{
			FInputBindingManager::Get().RemoveContext(Instance()->GetContextName());
			Instance().Reset();
		}
	}
	static bool IsRegistered() { return Instance().IsValid(); }
	static const CommandContextType& Get() { return *Instance(); }

	virtual void RegisterCommands() = 0;

protected:
	TCommands(const FName InContextName, const FText& InContextDesc, const FName InContextParent, const FName InStyleSetName)
		: FBindingContext(InContextName, InContextDesc, InContextParent, InStyleSetName)
	{
	}

private:
	static TSharedPtr<CommandContextType>& Instance()
	{
		static TSharedPtr<CommandContextType> TheInstance;
		return TheInstance;
	}
};

// Declared inside RegisterCommands with LOCTEXT_NAMESPACE defined; the key of the label is the command's name and the
// key of the description "<Command>_ToolTip".
#define UI_COMMAND(CommandId, FriendlyName, InDescription, CommandType, InDefaultChord, ...) \
	FBindingContext::MakeUICommand(CommandId, this, TEXT(#CommandId), LOCTEXT(#CommandId, FriendlyName), \
		LOCTEXT(#CommandId "_ToolTip", InDescription), CommandType, InDefaultChord, ##__VA_ARGS__)
