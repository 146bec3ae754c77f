/*
 * Builds a menu as a flat list of blocks (section headings, entries and embedded widgets) that can
 * be run by label or described as text. FMenuBuilder appends the blocks to one SMultiBoxWidget,
 * which MakeWidget hands out. Label and tooltip attributes are read once, when the block is added,
 * so later changes to them don't show. An entry runs either a command, through the command list in
 * force when it was added, or its own action.
 */
#include "Framework/MultiBox/MultiBoxBuilder.h"

#include "Framework/Commands/UICommandList.h"
#include "Styling/AppStyle.h"
#include "Styling/ISlateStyle.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	// Walks the tree depth first, a widget before its children, so texts come out in child order.
	void CollectTexts(const TSharedRef<SWidget>& Widget, TArray<FString>& OutTexts)
	{
		// The type name guards the static cast below; a widget that reports another name adds no
		// text of its own, but its children are still searched.
		if (Widget->GetType() == FName(TEXT("STextBlock")))
		{
			OutTexts.Add(StaticCastSharedRef<STextBlock>(Widget)->GetText().ToString());
		}
		TArray<TSharedRef<SWidget>> Children;
		Widget->GetAllChildren(Children);
		for (const TSharedRef<SWidget>& Child : Children)
		{
			CollectTexts(Child, OutTexts);
		}
	}
}

bool FMenuBlock::Execute() const
{
	if (Kind != EKind::Entry)
	{
		return false;
	}
	// A command takes precedence over Action. Without a command list it can't run, and the result
	// is false.
	if (Command.IsValid())
	{
		return CommandList.IsValid() && CommandList->ExecuteAction(Command.ToSharedRef());
	}
	return Action.Execute();
}

// Runs the first entry with this label. If that one fails, the result is false and later entries
// of the same label aren't tried.
bool SMultiBoxWidget::ExecuteEntry(const FString& Label) const
{
	for (const FMenuBlock& Block : Blocks)
	{
		if (Block.Kind == FMenuBlock::EKind::Entry && Block.Label.ToString() == Label)
		{
			return Block.Execute();
		}
	}
	return false;
}

// Gives one line per block. A section "File" becomes "[File]", and an entry "Save" with the
// tooltip "Save the map" becomes "  Save — Save the map"; without a tooltip the dash is left out.
TArray<FString> SMultiBoxWidget::Describe() const
{
	TArray<FString> Lines;
	for (const FMenuBlock& Block : Blocks)
	{
		switch (Block.Kind)
		{
		case FMenuBlock::EKind::Section:
			Lines.Add(FString(TEXT("[")) + Block.Label.ToString() + TEXT("]"));
			break;
		case FMenuBlock::EKind::Entry:
			Lines.Add(FString(TEXT("  ")) + Block.Label.ToString() + (Block.ToolTip.IsEmpty() ? FString() : FString(TEXT(" — ")) + Block.ToolTip.ToString()));
			break;
		case FMenuBlock::EKind::Widget:
		{
			TArray<FString> Texts;
			if (Block.Widget.IsValid())
			{
				CollectTexts(Block.Widget.ToSharedRef(), Texts);
			}
			// Texts "Speed" and "10" inside the widget give "  | Speed | 10 |"; a widget without
			// text, or a missing one, gives just "  |".
			FString Line = TEXT("  |");
			for (const FString& Text : Texts)
			{
				Line += FString(TEXT(" ")) + Text + TEXT(" |");
			}
			Lines.Add(Line);
			break;
		}
		}
	}
	return Lines;
}

// Headings and entries are plain data and not child widgets, so a walk over the children meets
// only the embedded widgets.
void SMultiBoxWidget::GetAllChildren(TArray<TSharedRef<SWidget>>& OutChildren) const
{
	for (const FMenuBlock& Block : Blocks)
	{
		if (Block.Widget.IsValid())
		{
			OutChildren.Add(Block.Widget.ToSharedRef());
		}
	}
}

FMenuBuilder::FMenuBuilder(const bool bInShouldCloseWindowAfterMenuSelection, TSharedPtr<const FUICommandList> InCommandList,
	TSharedPtr<FExtender> InExtender, const bool bInCloseSelfOnly, const ISlateStyle* InStyleSet, bool bInSearchable, FName InMenuName,
	bool bInRecursivelySearchable)
	: MultiBox(SNew(SMultiBoxWidget)), BaseCommandList(InCommandList)
{
	MultiBox->bCloseWindowAfterMenuSelection = bInShouldCloseWindowAfterMenuSelection;
	MultiBox->bSearchable = bInSearchable;
	// Only the style set's name is kept, not the pointer; null falls back to the application's
	// style.
	MultiBox->StyleSetName = (InStyleSet ? *InStyleSet : FAppStyle::Get()).GetStyleSetName();
}

void FMenuBuilder::BeginSection(FName InExtensionHook, const TAttribute<FText>& InHeadingText)
{
	// Sections don't nest. The check reports a missing EndSection but carries on, and the new
	// heading is still added.
	ensureMsgf(!bSectionOpen, "BeginSection while a section is open");
	bSectionOpen = true;
	FMenuBlock Block;
	Block.Kind = FMenuBlock::EKind::Section;
	Block.ExtensionHook = InExtensionHook;
	Block.Label = InHeadingText.IsSet() ? InHeadingText.Get() : FText::GetEmpty();
	MultiBox->Blocks.Add(Block);
}

// Adds no block: a section visually runs on until the next heading in the list.
void FMenuBuilder::EndSection()
{
	bSectionOpen = false;
}

void FMenuBuilder::AddMenuEntry(const TSharedPtr<const FUICommandInfo> InCommand, FName InExtensionHook, const TAttribute<FText>& InLabelOverride,
	const TAttribute<FText>& InToolTipOverride, const FSlateIcon& InIconOverride, FName InTutorialHighlightName)
{
	if (!ensureMsgf(InCommand.IsValid(), "AddMenuEntry needs a command"))
	{
		return;
	}
	FMenuBlock Block;
	Block.Kind = FMenuBlock::EKind::Entry;
	Block.ExtensionHook = InExtensionHook;
	Block.Command = InCommand;
	// The list pushed last wins, and the base list serves when none is pushed. It is stored in the
	// block, so a later PopCommandList doesn't change what this entry runs.
	Block.CommandList = CommandListStack.Num() > 0 ? TSharedPtr<const FUICommandList>(CommandListStack.Last()) : BaseCommandList;
	// Each override falls back to the command's own value separately, so a caller can replace the
	// label alone and keep the tooltip and icon.
	Block.Label = InLabelOverride.IsSet() ? InLabelOverride.Get() : InCommand->GetLabel();
	Block.ToolTip = InToolTipOverride.IsSet() ? InToolTipOverride.Get() : InCommand->GetDescription();
	Block.Icon = InIconOverride.IsSet() ? InIconOverride : InCommand->GetIcon();
	Block.UserInterfaceType = InCommand->GetUserInterfaceType();
	MultiBox->Blocks.Add(Block);
}

// Leaves Command unset, which makes FMenuBlock::Execute use the action given here.
void FMenuBuilder::AddMenuEntry(const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip, const FSlateIcon& InIcon, const FUIAction& UIAction,
	FName InExtensionHook, const EUserInterfaceActionType::Type UserInterfaceActionType, FName InTutorialHighlightName)
{
	FMenuBlock Block;
	Block.Kind = FMenuBlock::EKind::Entry;
	Block.ExtensionHook = InExtensionHook;
	Block.Label = InLabel.IsSet() ? InLabel.Get() : FText::GetEmpty();
	Block.ToolTip = InToolTip.IsSet() ? InToolTip.Get() : FText::GetEmpty();
	Block.Icon = InIcon;
	Block.Action = UIAction;
	Block.UserInterfaceType = UserInterfaceActionType;
	MultiBox->Blocks.Add(Block);
}

// Label is stored in the block, but Describe prints the texts found inside the widget instead.
void FMenuBuilder::AddWidget(TSharedRef<SWidget> InWidget, const FText& Label, bool bNoIndent, bool bSearchable, const TAttribute<FText>& InToolTipText)
{
	FMenuBlock Block;
	Block.Kind = FMenuBlock::EKind::Widget;
	Block.Label = Label;
	Block.ToolTip = InToolTipText.IsSet() ? InToolTipText.Get() : FText::GetEmpty();
	Block.Widget = InWidget;
	Block.bNoIndent = bNoIndent;
	Block.bSearchable = bSearchable;
	MultiBox->Blocks.Add(Block);
}

// Affects only command entries added from now until the matching PopCommandList.
void FMenuBuilder::PushCommandList(const TSharedRef<const FUICommandList> InCommandList)
{
	CommandListStack.Add(InCommandList);
}

void FMenuBuilder::PopCommandList()
{
	// An extra pop does nothing; entries then go on using the base list.
	if (CommandListStack.Num() > 0)
	{
		CommandListStack.Pop();
	}
}

// Returns the builder's own widget and not a copy, so each call gives the same one, and blocks
// added afterwards appear in it too.
TSharedRef<SWidget> FMenuBuilder::MakeWidget()
{
	return MultiBox;
}
