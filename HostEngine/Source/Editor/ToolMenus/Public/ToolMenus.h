#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/UIAction.h"
#include "Misc/Attribute.h"
#include "Framework/SlateDelegates.h"
#include "Textures/SlateIcon.h"

class SWidget;

/** Who added a menu entry, so that everything one owner added can be removed at once. */
struct FToolMenuOwner
{
	FToolMenuOwner() = default;
	FToolMenuOwner(const void* InPointer) : Value(reinterpret_cast<uintptr_t>(InPointer)) {}
	FToolMenuOwner(const FName InName) : Name(InName) {}

	bool operator==(const FToolMenuOwner& Other) const { return Value == Other.Value && Name == Other.Name; }
	bool IsSet() const { return Value != 0 || !Name.IsNone(); }

	uintptr_t Value = 0;
	FName Name;
};

namespace EMultiBlockType
{
	enum Type
	{
		None,
		ButtonRow,
		EditableText,
		Heading,
		MenuEntry,
		Separator,
		ToolBarButton,
		ToolBarComboButton,
		Widget,
	};
}

/** One entry of a tool menu: a button, or a combo button whose drop-down is made by its content delegate. */
struct TOOLMENUS_API FToolMenuEntry
{
	static FToolMenuEntry InitToolBarButton(const FName InName, const FUIAction& InAction, const TAttribute<FText>& InLabel,
		const TAttribute<FText>& InToolTip, const TAttribute<FSlateIcon>& InIcon);
	static FToolMenuEntry InitComboButton(const FName InName, const FUIAction& InAction, const FOnGetContent& InMenuContentGenerator,
		const TAttribute<FText>& InLabel = TAttribute<FText>(), const TAttribute<FText>& InToolTip = TAttribute<FText>(),
		const TAttribute<FSlateIcon>& InIcon = TAttribute<FSlateIcon>(), bool bInSimpleComboBox = false, FName InTutorialHighlightName = NAME_None);

	FText GetLabel() const { return Label.Get(FText::GetEmpty()); }
	FText GetToolTip() const { return ToolTip.Get(FText::GetEmpty()); }
	FSlateIcon GetIcon() const { return Icon.Get(FSlateIcon()); }
	/** Opens a combo button's drop-down: the widget its content delegate makes now; null for other entries. */
	TSharedPtr<SWidget> OpenComboContent() const;

	FName Name;
	EMultiBlockType::Type Type = EMultiBlockType::None;
	FToolMenuOwner Owner;
	TAttribute<FText> Label;
	TAttribute<FText> ToolTip;
	TAttribute<FSlateIcon> Icon;
	FUIAction Action;
	FOnGetContent MenuContentGenerator;
	FName StyleNameOverride;
	FName TutorialHighlightName;
	bool bSimpleComboBox = false;
};

/** A named section of a menu, its entries in the order added. */
struct TOOLMENUS_API FToolMenuSection
{
	FToolMenuEntry& AddEntry(const FToolMenuEntry& Args);
	const FToolMenuEntry* FindEntry(const FName EntryName) const;

	FName Name;
	TAttribute<FText> Label;
	TArray<FToolMenuEntry> Blocks;
};

/** A menu (or toolbar) registered or extended by name. */
class TOOLMENUS_API UToolMenu
{
public:
	explicit UToolMenu(const FName InMenuName) : MenuName(InMenuName) {}

	FToolMenuSection& FindOrAddSection(const FName SectionName, const TAttribute<FText>& InLabel = TAttribute<FText>());
	FToolMenuSection* FindSection(const FName SectionName);
	const TArray<FToolMenuSection>& GetSections() const { return Sections; }
	FName GetMenuName() const { return MenuName; }
	/** Removes the entries Owner added; sections left empty go too. */
	void RemoveEntriesOfOwner(const FToolMenuOwner& Owner);

private:
	FName MenuName;
	TArray<FToolMenuSection> Sections;
};

/**
 * The editor's menus. Start-up callbacks wait until the editor has started the menus (the editor engine does that
 * once its modules are loaded); one registered after that runs at once.
 */
class TOOLMENUS_API UToolMenus
{
public:
	/** The menus while the ToolMenus module is loaded, else null. */
	static UToolMenus* Get();
	static bool IsToolMenuUIEnabled() { return Get() != nullptr; }

	static FDelegateHandle RegisterStartupCallback(const FSimpleMulticastDelegate::FDelegate& InDelegate);
	static void UnRegisterStartupCallback(FDelegateHandle InHandle);
	static void UnRegisterStartupCallback(const void* UserPointer);
	/** Removes every entry the owner added, in every menu. */
	static void UnregisterOwner(FToolMenuOwner InOwner);

	/** The menu of that name, made when it does not exist yet. */
	UToolMenu* ExtendMenu(const FName InName);
	UToolMenu* FindMenu(const FName InName) const;
	TArray<UToolMenu*> GetMenus() const;

	/** Runs the start-up callbacks waiting so far; later ones run as they are registered. */
	void RunStartupCallbacks();
	/** Whether start-up callbacks wait to run (registered and not yet run or removed). */
	static bool HasPendingStartupCallbacks();
	/** The owner entries are added for now (FToolMenuOwnerScoped), if any. */
	FToolMenuOwner CurrentOwner() const;
	void PushOwner(const FToolMenuOwner& Owner) { OwnerStack.Add(Owner); }
	void PopOwner() { OwnerStack.Pop(); }

	/** Created and destroyed by the ToolMenus module. */
	static void Create();
	static void Destroy();

private:
	TArray<TUniquePtr<UToolMenu>> Menus;
	FSimpleMulticastDelegate StartupCallbacks;
	bool bStarted = false;
	TArray<FToolMenuOwner> OwnerStack;
};

/** Entries added while it lives belong to Owner. */
struct TOOLMENUS_API FToolMenuOwnerScoped
{
	explicit FToolMenuOwnerScoped(const FToolMenuOwner& InOwner);
	~FToolMenuOwnerScoped();
	FToolMenuOwner GetOwner() const { return Owner; }

private:
	FToolMenuOwner Owner;
};
