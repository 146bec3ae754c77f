/*
 * Keeps the registry of editor menus and builds the menus that are shown from it. Code extends a
 * registered menu by name, adding sections and entries that are stamped with the owner on top of
 * the owner stack, so that one owner's entries can be removed together. GenerateMenu then copies a
 * registered menu and runs its dynamic entries to fill in the copy. One instance lives from module
 * start to shutdown; start-up callbacks wait in a static list before it exists, then in the
 * instance until RunStartupCallbacks runs them.
 */
#include "ToolMenus.h"

#include "Modules/ModuleManager.h"
#include "Widgets/SWidget.h"

namespace
{
	// Returns a reference to the pointer so that Create and Destroy can assign it; it stays null
	// outside that span.
	UToolMenus*& GetInstance()
	{
		static UToolMenus* Instance = nullptr;
		return Instance;
	}

	// Start-up callbacks may be registered before the module is loaded (a plug-in module of an earlier phase).
	TArray<TPair<FDelegateHandle, FSimpleMulticastDelegate::FDelegate>>& GetPendingCallbacks()
	{
		static TArray<TPair<FDelegateHandle, FSimpleMulticastDelegate::FDelegate>> Pending;
		return Pending;
	}
}

FToolMenuEntry FToolMenuEntry::InitToolBarButton(const FName InName, const FUIAction& InAction, const TAttribute<FText>& InLabel,
	const TAttribute<FText>& InToolTip, const TAttribute<FSlateIcon>& InIcon)
{
	FToolMenuEntry Entry;
	Entry.Name = InName;
	Entry.Type = EMultiBlockType::ToolBarButton;
	Entry.Action = InAction;
	Entry.Label = InLabel;
	Entry.ToolTip = InToolTip;
	Entry.Icon = InIcon;
	return Entry;
}

FToolMenuEntry FToolMenuEntry::InitComboButton(const FName InName, const FUIAction& InAction, const FOnGetContent& InMenuContentGenerator,
	const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip, const TAttribute<FSlateIcon>& InIcon, bool bInSimpleComboBox,
	FName InTutorialHighlightName)
{
	FToolMenuEntry Entry;
	Entry.Name = InName;
	Entry.Type = EMultiBlockType::ToolBarComboButton;
	Entry.Action = InAction;
	Entry.MenuContentGenerator = InMenuContentGenerator;
	Entry.Label = InLabel;
	Entry.ToolTip = InToolTip;
	Entry.Icon = InIcon;
	Entry.bSimpleComboBox = bInSimpleComboBox;
	Entry.TutorialHighlightName = InTutorialHighlightName;
	return Entry;
}

TSharedPtr<SWidget> FToolMenuEntry::OpenComboContent() const
{
	// Other entry types, and combo buttons with no generator bound, have no content to open.
	// Content is generated anew on each call.
	if (Type != EMultiBlockType::ToolBarComboButton || !MenuContentGenerator.IsBound())
	{
		return nullptr;
	}
	return MenuContentGenerator.Execute();
}

// Returns the first live match in the order of the context's objects; objects destroyed since the
// context was made are skipped.
UObject* FToolMenuContext::FindByClass(UClass* InClass) const
{
	for (const TWeakObjectPtr<UObject>& Object : ContextObjects)
	{
		if (Object.IsValid() && Object->IsA(InClass))
		{
			return Object.Get();
		}
	}
	return nullptr;
}

FToolMenuEntry FToolMenuEntry::InitMenuEntry(const FName InName, const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip,
	const TAttribute<FSlateIcon>& InIcon, const FToolUIActionChoice& InAction, const EUserInterfaceActionType::Type UserInterfaceActionType,
	const FName InTutorialHighlightName)
{
	FToolMenuEntry Entry;
	Entry.Name = InName;
	Entry.Type = EMultiBlockType::MenuEntry;
	Entry.Label = InLabel;
	Entry.ToolTip = InToolTip;
	Entry.Icon = InIcon;
	// Both forms of the action are copied, and bHasToolAction decides which one CanExecute and
	// Execute use.
	Entry.Action = InAction.Action;
	Entry.ToolAction = InAction.ToolAction;
	Entry.bHasToolAction = InAction.bIsToolAction;
	Entry.UserInterfaceActionType = UserInterfaceActionType;
	Entry.TutorialHighlightName = InTutorialHighlightName;
	return Entry;
}

bool FToolMenuEntry::CanExecute(const FToolMenuContext& Context) const
{
	if (bHasToolAction)
	{
		// An unbound check counts as permission, so a tool action needs only its execute delegate.
		return !ToolAction.CanExecuteAction.IsBound() || ToolAction.CanExecuteAction.Execute(Context);
	}
	return Action.CanExecute();
}

bool FToolMenuEntry::Execute(const FToolMenuContext& Context) const
{
	if (!bHasToolAction)
	{
		return Action.Execute();
	}
	// The permission is checked again here, so a caller that skipped CanExecute still cannot run a
	// disabled entry. False tells the caller that nothing ran.
	if (!ToolAction.ExecuteAction.IsBound() || !CanExecute(Context))
	{
		return false;
	}
	ToolAction.ExecuteAction.Execute(Context);
	return true;
}

FToolMenuEntry& FToolMenuSection::AddMenuEntry(const FName InName, const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip,
	const TAttribute<FSlateIcon>& InIcon, const FToolUIActionChoice& InAction, const EUserInterfaceActionType::Type UserInterfaceActionType,
	const FName InTutorialHighlightName)
{
	return AddEntry(FToolMenuEntry::InitMenuEntry(InName, InLabel, InToolTip, InIcon, InAction, UserInterfaceActionType, InTutorialHighlightName));
}

// Registers a placeholder rather than something to show: GenerateMenu calls the delegate in its
// place and leaves the placeholder out of the result.
FToolMenuEntry& FToolMenuSection::AddDynamicEntry(const FName InName, const FNewToolMenuSectionDelegate& InConstruct)
{
	FToolMenuEntry Entry;
	Entry.Name = InName;
	Entry.Type = EMultiBlockType::None;
	Entry.DynamicSectionBuilder = InConstruct;
	return AddEntry(Entry);
}

// The returned reference points into the section's array, so a later addition to the section may
// invalidate it.
FToolMenuEntry& FToolMenuSection::AddEntry(const FToolMenuEntry& Args)
{
	FToolMenuEntry Entry = Args;
	if (UToolMenus* Menus = UToolMenus::Get())
	{
		// Overwrites any owner already set in Args with the current one, which is an empty owner
		// when no scope is open.
		Entry.Owner = Menus->CurrentOwner();
	}
	// An entry of the same name replaces the earlier one, as a menu holds one entry per name.
	for (FToolMenuEntry& Existing : Blocks)
	{
		// Unnamed entries never replace each other. A replacement keeps its place: adding B again
		// to A, B, C leaves the order A, B, C with the new B in the middle.
		if (!Entry.Name.IsNone() && Existing.Name == Entry.Name)
		{
			Existing = Entry;
			return Existing;
		}
	}
	Blocks.Add(Entry);
	return Blocks.Last();
}

const FToolMenuEntry* FToolMenuSection::FindEntry(const FName EntryName) const
{
	for (const FToolMenuEntry& Entry : Blocks)
	{
		if (Entry.Name == EntryName)
		{
			return &Entry;
		}
	}
	return nullptr;
}

// The label only counts when the section is created; a later call with another label gets the
// existing section unchanged. Adding a further section may move the array and invalidate the
// returned reference.
FToolMenuSection& UToolMenu::FindOrAddSection(const FName SectionName, const TAttribute<FText>& InLabel)
{
	if (FToolMenuSection* Existing = FindSection(SectionName))
	{
		return *Existing;
	}
	FToolMenuSection& Section = Sections.AddDefaulted_GetRef();
	Section.Name = SectionName;
	Section.Label = InLabel;
	return Section;
}

FToolMenuSection* UToolMenu::FindSection(const FName SectionName)
{
	for (FToolMenuSection& Section : Sections)
	{
		if (Section.Name == SectionName)
		{
			return &Section;
		}
	}
	return nullptr;
}

void UToolMenu::RemoveEntriesOfOwner(const FToolMenuOwner& Owner)
{
	for (FToolMenuSection& Section : Sections)
	{
		Section.Blocks.RemoveAll([&](const FToolMenuEntry& Entry) { return Entry.Owner == Owner; });
	}
	// Also drops sections that were already empty before the call. Section pointers obtained
	// earlier must not be used afterwards.
	Sections.RemoveAll([](const FToolMenuSection& Section) { return Section.Blocks.Num() == 0; });
}

UToolMenus* UToolMenus::Get()
{
	return GetInstance();
}

void UToolMenus::Create()
{
	if (!GetInstance())
	{
		GetInstance() = new UToolMenus();
		// Callbacks that came early are handed over in the order they were registered. They are
		// not run here but wait for RunStartupCallbacks.
		for (const TPair<FDelegateHandle, FSimpleMulticastDelegate::FDelegate>& Pending : GetPendingCallbacks())
		{
			GetInstance()->StartupCallbacks.Add(Pending.Value);
		}
		GetPendingCallbacks().Empty();
	}
}

void UToolMenus::Destroy()
{
	delete GetInstance();
	GetInstance() = nullptr;
	// Clears callbacks that were registered while there was no instance, so a later Create does
	// not pick them up.
	GetPendingCallbacks().Empty();
}

FDelegateHandle UToolMenus::RegisterStartupCallback(const FSimpleMulticastDelegate::FDelegate& InDelegate)
{
	UToolMenus* Menus = Get();
	if (!Menus)
	{
		// The delegate's own handle is kept as the key, so the caller can withdraw the callback
		// while it is still waiting.
		const FDelegateHandle Handle = InDelegate.GetHandle();
		GetPendingCallbacks().Add(TPair<FDelegateHandle, FSimpleMulticastDelegate::FDelegate>(Handle, InDelegate));
		return Handle;
	}
	// Start-up has already happened, so the callback runs at once. The empty handle says there is
	// nothing left to unregister.
	if (Menus->bStarted)
	{
		InDelegate.ExecuteIfBound();
		return FDelegateHandle();
	}
	return Menus->StartupCallbacks.Add(InDelegate);
}

void UToolMenus::UnRegisterStartupCallback(FDelegateHandle InHandle)
{
	if (UToolMenus* Menus = Get())
	{
		Menus->StartupCallbacks.Remove(InHandle);
	}
	// The static list is searched as well, since the callback may have been registered before the
	// instance existed.
	GetPendingCallbacks().RemoveAll([&](const TPair<FDelegateHandle, FSimpleMulticastDelegate::FDelegate>& Pending) { return Pending.Key == InHandle; });
}

void UToolMenus::UnRegisterStartupCallback(const void* UserPointer)
{
	if (UToolMenus* Menus = Get())
	{
		Menus->StartupCallbacks.RemoveAll(UserPointer);
	}
	GetPendingCallbacks().RemoveAll([&](const TPair<FDelegateHandle, FSimpleMulticastDelegate::FDelegate>& Pending) {
		// Matches by bound object, so one call withdraws everything that object registered.
		return Pending.Value.IsBoundToObject(UserPointer);
	});
}

void UToolMenus::UnregisterOwner(FToolMenuOwner InOwner)
{
	if (UToolMenus* Menus = Get())
	{
		// Goes through the registered menus only; a menu generated earlier keeps its copied
		// entries until it is generated again.
		for (const TUniquePtr<UToolMenu>& Menu : Menus->Menus)
		{
			Menu->RemoveEntriesOfOwner(InOwner);
		}
	}
}

UToolMenu* UToolMenus::ExtendMenu(const FName InName)
{
	if (UToolMenu* Existing = FindMenu(InName))
	{
		return Existing;
	}
	// Menus are held by pointer, so the returned address stays valid when the array grows.
	Menus.Add(TUniquePtr<UToolMenu>(new UToolMenu(InName)));
	return Menus.Last().get();
}

UToolMenu* UToolMenus::FindMenu(const FName InName) const
{
	for (const TUniquePtr<UToolMenu>& Menu : Menus)
	{
		if (Menu->GetMenuName() == InName)
		{
			return Menu.get();
		}
	}
	return nullptr;
}

// Returns null for an unregistered name. The registry keeps ownership of the result, and the
// pointer lasts until the same name is generated again or the registry is destroyed.
UToolMenu* UToolMenus::GenerateMenu(const FName InName, const FToolMenuContext& InMenuContext)
{
	const UToolMenu* Registered = FindMenu(InName);
	if (!Registered)
	{
		return nullptr;
	}
	TUniquePtr<UToolMenu> Generated = MakeUnique<UToolMenu>(InName);
	Generated->Context = InMenuContext;
	for (const FToolMenuSection& Section : Registered->GetSections())
	{
		FToolMenuSection& Built = Generated->FindOrAddSection(Section.Name, Section.Label);
		// Set before any builder runs, so a dynamic entry can look up the context's objects
		// through the section it is given.
		Built.Context = InMenuContext;
		for (const FToolMenuEntry& Entry : Section.Blocks)
		{
			if (Entry.DynamicSectionBuilder.IsBound())
			{
				// What it adds belongs to whoever added the dynamic entry.
				PushOwner(Entry.Owner);
				Entry.DynamicSectionBuilder.Execute(Built);
				PopOwner();
			}
			else
			{
				// Added directly rather than through AddEntry, which would replace the entry's
				// registered owner with the current one.
				Built.Blocks.Add(Entry);
			}
		}
	}
	// Keeps one generated menu per name. The old one is removed only after the builders have run,
	// so it is still there while they do.
	GeneratedMenus.RemoveAll([InName](const TUniquePtr<UToolMenu>& Menu) { return Menu->GetMenuName() == InName; });
	GeneratedMenus.Add(MoveTemp(Generated));
	return GeneratedMenus.Last().Get();
}

TArray<UToolMenu*> UToolMenus::GetMenus() const
{
	TArray<UToolMenu*> Result;
	for (const TUniquePtr<UToolMenu>& Menu : Menus)
	{
		Result.Add(Menu.get());
	}
	return Result;
}

void UToolMenus::RunStartupCallbacks()
{
	// Set before the broadcast, so a callback that registers another callback has it run at once
	// instead of queued in a list that was already taken.
	bStarted = true;
	// Broadcasting a copy lets the stored list be emptied first, so nothing is reported as pending
	// or run again by a second call.
	FSimpleMulticastDelegate Callbacks = StartupCallbacks;
	StartupCallbacks.Clear();
	Callbacks.Broadcast();
}

bool UToolMenus::HasPendingStartupCallbacks()
{
	// Looks at both waiting places and works without an instance.
	return GetPendingCallbacks().Num() > 0 || (Get() && Get()->StartupCallbacks.IsBound());
}

FToolMenuOwner UToolMenus::CurrentOwner() const
{
	// The innermost open scope wins; with none open, entries get a default owner.
	return OwnerStack.Num() > 0 ? OwnerStack.Last() : FToolMenuOwner();
}

// Makes InOwner the owner of entries added during this object's lifetime. Without an instance
// there is no stack to push to.
FToolMenuOwnerScoped::FToolMenuOwnerScoped(const FToolMenuOwner& InOwner) : Owner(InOwner)
{
	if (UToolMenus* Menus = UToolMenus::Get())
	{
		Menus->PushOwner(Owner);
	}
}

FToolMenuOwnerScoped::~FToolMenuOwnerScoped()
{
	// Looks the instance up again, as it may have been destroyed within the scope. Scopes must
	// close in reverse order of opening, because this pops whatever is on top.
	if (UToolMenus* Menus = UToolMenus::Get())
	{
		Menus->PopOwner();
	}
}

class FToolMenusModule : public IModuleInterface
{
public:
	// Loading the module creates the registry and unloading deletes it with its menus, so menu
	// pointers must not outlive the module.
	void StartupModule() override { UToolMenus::Create(); }
	void ShutdownModule() override { UToolMenus::Destroy(); }
};

IMPLEMENT_MODULE(FToolMenusModule, ToolMenus)
