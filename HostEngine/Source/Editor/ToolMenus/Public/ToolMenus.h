#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/UIAction.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Misc/Attribute.h"
#include "Templates/Casts.h"
#include "UObject/WeakObjectPtr.h"
#include "Framework/SlateDelegates.h"
#include "Textures/SlateIcon.h"

class SWidget;
struct FToolMenuSection;

/** What a menu is opened for: the objects its dynamic sections and its entries' actions read, in the order added. */
struct TOOLMENUS_API FToolMenuContext
{
	FToolMenuContext() = default;
	explicit FToolMenuContext(UObject* InContext) { AddObject(InContext); }

	void AddObject(UObject* InObject)
	{
		if (InObject)
		{
			ContextObjects.Add(InObject);
		}
	}
	/** The first context object that is a T (or derives from it); null when there is none. */
	template <typename T>
	T* FindContext() const
	{
		for (const TWeakObjectPtr<UObject>& Object : ContextObjects)
		{
			if (T* Found = Cast<T>(Object.Get()))
			{
				return Found;
			}
		}
		return nullptr;
	}
	UObject* FindByClass(UClass* InClass) const;

	TArray<TWeakObjectPtr<UObject>> ContextObjects;
};

DECLARE_DELEGATE_OneParam(FToolMenuExecuteAction, const FToolMenuContext&);
DECLARE_DELEGATE_RetVal_OneParam(bool, FToolMenuCanExecuteAction, const FToolMenuContext&);
/** Fills a section each time its menu is generated. */
DECLARE_DELEGATE_OneParam(FNewToolMenuSectionDelegate, FToolMenuSection&);

/** An entry's action that reads the menu's context. */
struct FToolUIAction
{
	FToolUIAction() = default;
	explicit FToolUIAction(const FToolMenuExecuteAction& InExecuteAction) : ExecuteAction(InExecuteAction) {}

	FToolMenuExecuteAction ExecuteAction;
	FToolMenuCanExecuteAction CanExecuteAction;
};

/** Either kind of action an entry can take. */
struct FToolUIActionChoice
{
	FToolUIActionChoice() = default;
	FToolUIActionChoice(const FToolUIAction& InAction) : ToolAction(InAction), bIsToolAction(true) {}
	FToolUIActionChoice(const FToolMenuExecuteAction& InExecuteAction) : ToolAction(InExecuteAction), bIsToolAction(true) {}
	FToolUIActionChoice(const FUIAction& InAction) : Action(InAction) {}

	FUIAction Action;
	FToolUIAction ToolAction;
	bool bIsToolAction = false;
};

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
	/** A menu entry whose action reads the menu's context, or a plain one. */
	static FToolMenuEntry InitMenuEntry(const FName InName, const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip,
		const TAttribute<FSlateIcon>& InIcon, const FToolUIActionChoice& InAction,
		const EUserInterfaceActionType::Type UserInterfaceActionType = EUserInterfaceActionType::Button, const FName InTutorialHighlightName = NAME_None);
	/** Whether the entry's action may run for the context: true without a condition. */
	bool CanExecute(const FToolMenuContext& Context) const;
	/** Runs the entry's action for the context when it may run; false when nothing ran. */
	bool Execute(const FToolMenuContext& Context) const;

	FName Name;
	EMultiBlockType::Type Type = EMultiBlockType::None;
	FToolMenuOwner Owner;
	TAttribute<FText> Label;
	TAttribute<FText> ToolTip;
	TAttribute<FSlateIcon> Icon;
	FUIAction Action;
	FToolUIAction ToolAction;
	bool bHasToolAction = false;
	EUserInterfaceActionType::Type UserInterfaceActionType = EUserInterfaceActionType::Button;
	/** A dynamic entry: fills its section anew each time the menu is generated. */
	FNewToolMenuSectionDelegate DynamicSectionBuilder;
	FOnGetContent MenuContentGenerator;
	FName StyleNameOverride;
	FName TutorialHighlightName;
	bool bSimpleComboBox = false;
};

/** A named section of a menu, its entries in the order added. */
struct TOOLMENUS_API FToolMenuSection
{
	FToolMenuEntry& AddEntry(const FToolMenuEntry& Args);
	FToolMenuEntry& AddMenuEntry(const FName InName, const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip,
		const TAttribute<FSlateIcon>& InIcon, const FToolUIActionChoice& InAction,
		const EUserInterfaceActionType::Type UserInterfaceActionType = EUserInterfaceActionType::Button, const FName InTutorialHighlightName = NAME_None);
	/** An entry that runs Construct on the section each time the menu is generated; several may share the name None. */
	FToolMenuEntry& AddDynamicEntry(const FName InName, const FNewToolMenuSectionDelegate& InConstruct);
	const FToolMenuEntry* FindEntry(const FName EntryName) const;

	FName Name;
	/** The context of the menu being generated (empty in a registered menu). */
	FToolMenuContext Context;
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

	/** The context a generated menu was opened for. */
	FToolMenuContext Context;

private:
	friend class UToolMenus;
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
	/**
	 * The menu as it opens for Context: its sections and entries, each dynamic entry replaced by what it adds now.
	 * Null when no menu of that name is registered; the result lives until the same menu is generated again.
	 */
	UToolMenu* GenerateMenu(const FName InName, const FToolMenuContext& InMenuContext);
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
	TArray<TUniquePtr<UToolMenu>> GeneratedMenus;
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
