#pragma once

#include "CoreMinimal.h"

class FBindingContext;
class FUICommandInfo;

/** Every binding context and its commands, as the editor's keyboard-shortcut settings list them. */
class SLATE_API FInputBindingManager
{
public:
	static FInputBindingManager& Get();

	void AddContext(const TSharedRef<FBindingContext>& Context);
	void RemoveContext(const FName ContextName);
	TSharedPtr<FBindingContext> GetContextByName(const FName ContextName) const;
	TArray<TSharedRef<FBindingContext>> GetContexts() const;

	void AddCommand(const TSharedRef<FUICommandInfo>& Command);
	/** The commands of a context, in the order they were declared. */
	void GetCommandInfosFromContext(const FName ContextName, TArray<TSharedPtr<FUICommandInfo>>& OutCommandInfos) const;
	/** A context's command by its name; null when the context has no such command. */
	TSharedPtr<FUICommandInfo> FindCommandInContext(const FName InBindingContext, const FName CommandName) const;

	/** The instance of a command set by its type's name; null clears it. */
	void SetCommandSet(const char* TypeName, const TSharedPtr<FBindingContext>& Instance);
	TSharedPtr<FBindingContext> GetCommandSet(const char* TypeName) const;

private:
	TArray<TSharedRef<FBindingContext>> Contexts;
	TMap<FString, TSharedPtr<FBindingContext>> CommandSets;
	TMap<FName, TArray<TSharedPtr<FUICommandInfo>>> CommandsByContext;
};
