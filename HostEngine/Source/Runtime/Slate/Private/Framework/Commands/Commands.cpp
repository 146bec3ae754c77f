/*
 * Registers UI commands and maps them to actions. MakeUICommand builds a command and files it in
 * the FInputBindingManager singleton under its context's name, where it can be looked up by
 * context and command name. What a command does is kept apart, in FUICommandList, so two lists can
 * run different actions for the same command. A context has to be added before its commands are
 * made, since AddContext drops the commands already filed under that name.
 */
#include "Framework/Commands/Commands.h"

#include "Framework/Commands/UICommandList.h"

FInputBindingManager& FInputBindingManager::Get()
{
	static FInputBindingManager Manager;
	return Manager;
}

void FInputBindingManager::AddContext(const TSharedRef<FBindingContext>& Context)
{
	// Keeps context names unique: an earlier context of this name goes, along with its commands.
	RemoveContext(Context->GetContextName());
	Contexts.Add(Context);
}

// Drops the manager's references only; a command someone else still holds a shared pointer to
// lives on.
void FInputBindingManager::RemoveContext(const FName ContextName)
{
	Contexts.RemoveAll([&](const TSharedRef<FBindingContext>& Context) { return Context->GetContextName() == ContextName; });
	CommandsByContext.Remove(ContextName);
}

TSharedPtr<FBindingContext> FInputBindingManager::GetContextByName(const FName ContextName) const
{
	for (const TSharedRef<FBindingContext>& Context : Contexts)
	{
		if (Context->GetContextName() == ContextName)
		{
			return Context;
		}
	}
	return nullptr;
}

TArray<TSharedRef<FBindingContext>> FInputBindingManager::GetContexts() const
{
	return Contexts;
}

// An invalid instance removes the entry. The key is the text of TypeName, not its address, so
// equal names from different pointers share one entry.
void FInputBindingManager::SetCommandSet(const char* TypeName, const TSharedPtr<FBindingContext>& Instance)
{
	if (Instance.IsValid())
	{
		CommandSets.Add(FString(TypeName), Instance);
	}
	else
	{
		CommandSets.Remove(FString(TypeName));
	}
}

TSharedPtr<FBindingContext> FInputBindingManager::GetCommandSet(const char* TypeName) const
{
	const TSharedPtr<FBindingContext>* Found = CommandSets.Find(FString(TypeName));
	return Found ? *Found : nullptr;
}

// Doesn't look for duplicates: a second command of the same name is appended, and
// FindCommandInContext keeps returning the first.
void FInputBindingManager::AddCommand(const TSharedRef<FUICommandInfo>& Command)
{
	CommandsByContext.FindOrAdd(Command->GetBindingContext()).Add(Command);
}

void FInputBindingManager::GetCommandInfosFromContext(const FName ContextName, TArray<TSharedPtr<FUICommandInfo>>& OutCommandInfos) const
{
	// Cleared first, so an unknown context yields an empty array and not the caller's old
	// contents.
	OutCommandInfos.Reset();
	if (const TArray<TSharedPtr<FUICommandInfo>>* Commands = CommandsByContext.Find(ContextName))
	{
		OutCommandInfos = *Commands;
	}
}

TSharedPtr<FUICommandInfo> FInputBindingManager::FindCommandInContext(const FName InBindingContext, const FName CommandName) const
{
	if (const TArray<TSharedPtr<FUICommandInfo>>* Commands = CommandsByContext.Find(InBindingContext))
	{
		for (const TSharedPtr<FUICommandInfo>& Command : *Commands)
		{
			if (Command->GetCommandName() == CommandName)
			{
				return Command;
			}
		}
	}
	return nullptr;
}

// Context must not be null, as its name and style set are read at once.
void FBindingContext::MakeUICommand(TSharedPtr<FUICommandInfo>& OutCommand, FBindingContext* Context, const TCHAR* CommandName, const FText& Label,
	const FText& Description, EUserInterfaceActionType::Type Type, const FInputChord& DefaultChord, const FInputChord& AlternateChord)
{
	const FName ContextName = Context->GetContextName();
	// The icon name joins context and command with a dot: context "Editor" and command "Save" give
	// "Editor.Save".
	const FSlateIcon Icon(Context->GetStyleSetName(), FName(*(ContextName.ToString() + TEXT(".") + CommandName)));
	const TSharedRef<FUICommandInfo> Command = MakeShared<FUICommandInfo>(ContextName, FName(CommandName), Label, Description, Icon, Type);
	// The caller and the manager share the same object, which matters because FUICommandList
	// matches commands by pointer.
	OutCommand = Command;
	FInputBindingManager::Get().AddCommand(Command);
}

// This and the next overload only pack their arguments into an FUIAction; the third does the
// mapping.
void FUICommandList::MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction, EUIActionRepeatMode::Type RepeatMode)
{
	MapAction(InUICommandInfo, FUIAction(ExecuteAction, RepeatMode));
}

void FUICommandList::MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction, FCanExecuteAction CanExecuteAction,
	EUIActionRepeatMode::Type RepeatMode)
{
	MapAction(InUICommandInfo, FUIAction(ExecuteAction, CanExecuteAction, RepeatMode));
}

void FUICommandList::MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, const FUIAction& InUIAction)
{
	if (!ensureMsgf(InUICommandInfo.IsValid(), "MapAction needs a command"))
	{
		return;
	}
	// Leaves one action per command. Mapping a command again replaces its action and moves it to
	// the end of GetMappedCommands.
	UnmapAction(InUICommandInfo);
	Actions.Add(TPair<TSharedPtr<const FUICommandInfo>, FUIAction>(InUICommandInfo, InUIAction));
}

void FUICommandList::UnmapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo)
{
	Actions.RemoveAll([&](const TPair<TSharedPtr<const FUICommandInfo>, FUIAction>& Entry) { return Entry.Key == InUICommandInfo; });
}

bool FUICommandList::IsActionMapped(const TSharedPtr<const FUICommandInfo> InUICommandInfo) const
{
	return GetActionForCommand(InUICommandInfo) != nullptr;
}

// Matches by pointer, so another command with the same name isn't found. The result points into
// Actions and is valid only until the next MapAction or UnmapAction.
const FUIAction* FUICommandList::GetActionForCommand(const TSharedPtr<const FUICommandInfo> InUICommandInfo) const
{
	for (const TPair<TSharedPtr<const FUICommandInfo>, FUIAction>& Entry : Actions)
	{
		if (Entry.Key == InUICommandInfo)
		{
			return &Entry.Value;
		}
	}
	return nullptr;
}

// False both when the command isn't mapped here and when its action reports that it didn't
// execute.
bool FUICommandList::ExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const
{
	const FUIAction* Action = GetActionForCommand(InUICommandInfo);
	return Action && Action->Execute();
}

// Commands come in the order they were mapped.
TArray<TSharedPtr<const FUICommandInfo>> FUICommandList::GetMappedCommands() const
{
	TArray<TSharedPtr<const FUICommandInfo>> Commands;
	for (const TPair<TSharedPtr<const FUICommandInfo>, FUIAction>& Entry : Actions)
	{
		Commands.Add(Entry.Key);
	}
	return Commands;
}
