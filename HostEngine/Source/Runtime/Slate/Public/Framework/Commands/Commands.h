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

/**
 * One instance per command set, created by Register and kept until Unregister. The instance lives in the binding
 * manager, so that every module that includes the set's header sees the same one.
 */
template <typename CommandContextType>
class TCommands : public FBindingContext
{
public:
	static void Register()
	{
		if (!IsRegistered())
		{
			const TSharedRef<CommandContextType> NewInstance = MakeShared<CommandContextType>();
			FInputBindingManager::Get().SetCommandSet(CommandSetKey(), NewInstance);
			FInputBindingManager::Get().AddContext(NewInstance);
			NewInstance->RegisterCommands();
		}
	}
	static void Unregister()
	{
		if (const TSharedPtr<FBindingContext> Instance = FInputBindingManager::Get().GetCommandSet(CommandSetKey()))
		{
			FInputBindingManager::Get().RemoveContext(Instance->GetContextName());
			FInputBindingManager::Get().SetCommandSet(CommandSetKey(), nullptr);
		}
	}
	static bool IsRegistered() { return FInputBindingManager::Get().GetCommandSet(CommandSetKey()).IsValid(); }
	static const CommandContextType& Get()
	{
		const TSharedPtr<FBindingContext> Instance = FInputBindingManager::Get().GetCommandSet(CommandSetKey());
		check(Instance.IsValid());
		return static_cast<const CommandContextType&>(*Instance);
	}

	virtual void RegisterCommands() = 0;

protected:
	/** The same text in every module for one command set (its type's name), without needing its type information. */
	static const char* CommandSetKey() { return __PRETTY_FUNCTION__; }

	TCommands(const FName InContextName, const FText& InContextDesc, const FName InContextParent, const FName InStyleSetName)
		: FBindingContext(InContextName, InContextDesc, InContextParent, InStyleSetName)
	{
	}
};

// Declared inside RegisterCommands with LOCTEXT_NAMESPACE defined; the key of the label is the command's name and the
// key of the description "<Command>_ToolTip".
#define UI_COMMAND(CommandId, FriendlyName, InDescription, CommandType, InDefaultChord, ...) \
	FBindingContext::MakeUICommand(CommandId, this, TEXT(#CommandId), LOCTEXT(#CommandId, FriendlyName), \
		LOCTEXT(#CommandId "_ToolTip", InDescription), CommandType, InDefaultChord, ##__VA_ARGS__)
