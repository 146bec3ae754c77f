// A panel that implements the panel interface natively, as a widget Blueprint would.
#pragma once

#include "CoreMinimal.h"
#include "QrvPanelInterface.h"
#include "Settings/QuorvaneSettingItem.h"
#include "UObject/Object.h"
#include "QuorvaneProUITestTypes.generated.h"

UCLASS()
class UQrvTestPanel : public UObject, public IQrvPanelInterface
{
	GENERATED_BODY()
};

class UQrvButton;
class UQrvButtonGroup;
class UQuorvaneButtonGroupSelectionUW;
class UQuorvaneButtonUW;

/** Writes the events of the buttons it listens to into one list, in the order they come. */
UCLASS()
class UQrvButtonTrace : public UObject
{
	GENERATED_BODY()

public:
	/** Listens to the button's click, selection, engine click and hover events. */
	void Listen(UQrvButton* Button);
	/** Listens to the group's selection change and clear events. */
	void Listen(UQrvButtonGroup* Group);
	/** Listens to the button widget's relay of its button's selection. */
	void Listen(UQuorvaneButtonUW* Member);
	/** Listens to the bar's selection change and clear events. */
	void Listen(UQuorvaneButtonGroupSelectionUW* Bar);
	/** The events without the hover ones. */
	TArray<FString> Clicks() const;

	UFUNCTION()
	void ReceivedClick(FName ButtonID) { Events.Add(TEXT("click ") + ButtonID.ToString()); }
	UFUNCTION()
	void ReceivedSelection(UQrvButton* Button, bool bSelected);
	UFUNCTION()
	void ReceivedEngineClick() { Events.Add(TEXT("engine click")); }
	UFUNCTION()
	void ReceivedHovered() { Events.Add(TEXT("hovered")); }
	UFUNCTION()
	void ReceivedUnhovered() { Events.Add(TEXT("unhovered")); }
	UFUNCTION()
	void ReceivedGroupChange(TArray<int32> SelectionIndex);
	UFUNCTION()
	void ReceivedGroupClear() { Events.Add(TEXT("group clear")); }
	UFUNCTION()
	void ReceivedMemberChange(UQuorvaneButtonUW* Member);
	UFUNCTION()
	void ReceivedBarChange(int32 SelectionIndex, const FName& ButtonSelected);
	UFUNCTION()
	void ReceivedBarClear() { Events.Add(TEXT("bar clear")); }

	TArray<FString> Events;
};

/** Lets a test start from a process in which no setting item has read the stored settings yet. */
UCLASS()
class UQuorvaneTestSettingItem : public UQuorvaneSettingItem
{
	GENERATED_BODY()

public:
	static void ForgetLoadedSettings() { bLoadedSettings = false; }
};
