#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/UIAction.h"
#include "Misc/Attribute.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Textures/SlateIcon.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

class FExtender;
class FUICommandList;
class ISlateStyle;

/** One row of a built menu: a section heading, an entry (from an action or a command) or a widget. */
struct SLATE_API FMenuBlock
{
	enum class EKind
	{
		Section,
		Entry,
		Widget,
	};

	EKind Kind = EKind::Entry;
	FName ExtensionHook;
	FText Label;
	FText ToolTip;
	FSlateIcon Icon;
	FUIAction Action;
	/** For entries made from a command: the command and the list it runs through. */
	TSharedPtr<const FUICommandInfo> Command;
	TSharedPtr<const FUICommandList> CommandList;
	EUserInterfaceActionType::Type UserInterfaceType = EUserInterfaceActionType::Button;
	TSharedPtr<SWidget> Widget;
	bool bNoIndent = false;
	bool bSearchable = true;

	/** Chooses the entry: its action, or its command through its list; false when nothing ran. */
	bool Execute() const;
};

/** The widget a menu builder makes: its rows in order, as the menu shows them. */
class SLATE_API SMultiBoxWidget : public SPanel
{
public:
	SLATE_BEGIN_ARGS(SMultiBoxWidget) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs) {}

	const TArray<FMenuBlock>& GetBlocks() const { return Blocks; }
	bool IsSearchable() const { return bSearchable; }
	bool ShouldCloseWindowAfterMenuSelection() const { return bCloseWindowAfterMenuSelection; }
	FName GetStyleSetName() const { return StyleSetName; }
	/** Chooses the first entry whose label reads Label; false when there is none or it did nothing. */
	bool ExecuteEntry(const FString& Label) const;
	/**
	 * The menu as text, one line a row: "[Heading]" for a section, "  Label" for an entry (with " — tool-tip" when
	 * it has one) and "  | text | text" for a widget row, with the texts it shows.
	 */
	TArray<FString> Describe() const;

	void GetAllChildren(TArray<TSharedRef<SWidget>>& OutChildren) const override;

private:
	friend class FMenuBuilder;
	TArray<FMenuBlock> Blocks;
	bool bSearchable = true;
	bool bCloseWindowAfterMenuSelection = true;
	FName StyleSetName;
};

/** Builds a drop-down menu of sections, entries and widget rows. */
class SLATE_API FMenuBuilder
{
public:
	FMenuBuilder(const bool bInShouldCloseWindowAfterMenuSelection, TSharedPtr<const FUICommandList> InCommandList,
		TSharedPtr<FExtender> InExtender = nullptr, const bool bInCloseSelfOnly = false, const ISlateStyle* InStyleSet = nullptr,
		bool bInSearchable = true, FName InMenuName = NAME_None, bool bInRecursivelySearchable = true);

	void BeginSection(FName InExtensionHook, const TAttribute<FText>& InHeadingText = TAttribute<FText>());
	void EndSection();

	void AddMenuEntry(const TSharedPtr<const FUICommandInfo> InCommand, FName InExtensionHook = NAME_None,
		const TAttribute<FText>& InLabelOverride = TAttribute<FText>(), const TAttribute<FText>& InToolTipOverride = TAttribute<FText>(),
		const FSlateIcon& InIconOverride = FSlateIcon(), FName InTutorialHighlightName = NAME_None);
	void AddMenuEntry(const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip, const FSlateIcon& InIcon, const FUIAction& UIAction,
		FName InExtensionHook = NAME_None, const EUserInterfaceActionType::Type UserInterfaceActionType = EUserInterfaceActionType::Button,
		FName InTutorialHighlightName = NAME_None);
	void AddWidget(TSharedRef<SWidget> InWidget, const FText& Label, bool bNoIndent = false, bool bSearchable = true,
		const TAttribute<FText>& InToolTipText = FText());

	/** Entries made from commands after this run through InCommandList, until it is popped. */
	void PushCommandList(const TSharedRef<const FUICommandList> InCommandList);
	void PopCommandList();

	TSharedRef<SWidget> MakeWidget();

private:
	TSharedRef<SMultiBoxWidget> MultiBox;
	TArray<TSharedRef<const FUICommandList>> CommandListStack;
	TSharedPtr<const FUICommandList> BaseCommandList;
	bool bSectionOpen = false;
};
