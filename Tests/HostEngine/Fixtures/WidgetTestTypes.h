// User widgets that the widget-model tests build from content.
#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserObjectListEntry.h"
#include "Blueprint/UserWidget.h"
#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "Widgets/Layout/SBox.h"
#include "WidgetTestTypes.generated.h"

/** A panel with one required and one optional bound widget that records its life cycle. */
UCLASS()
class UWidgetTestPanel : public UUserWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(meta = (BindWidget))
	TObjectPtr<UTextBlock> Title;

	UPROPERTY(meta = (BindWidgetOptional))
	TObjectPtr<UImage> Icon;

	UPROPERTY(EditAnywhere)
	int32 Rows = 1;

	/** The life-cycle calls, in order, of every panel. */
	static TArray<FString>& Calls()
	{
		static TArray<FString> List;
		return List;
	}

protected:
	void NativeOnInitialized() override { Record(TEXT("Initialized")); Super::NativeOnInitialized(); }
	void NativePreConstruct() override { Record(TEXT("PreConstruct")); Super::NativePreConstruct(); }
	void NativeConstruct() override { Record(TEXT("Construct")); Super::NativeConstruct(); }
	void NativeDestruct() override { Record(TEXT("Destruct")); Super::NativeDestruct(); }
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override { Record(TEXT("Tick")); }
	FReply NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override
	{
		Record(TEXT("MouseDown"));
		return FReply::Handled();
	}

private:
	void Record(const TCHAR* Call) { Calls().Add(GetName() + TEXT(":") + Call); }
};

/** A list entry that keeps the item it was given. */
UCLASS()
class UWidgetTestEntry : public UUserWidget, public IUserObjectListEntry
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TObjectPtr<UObject> Shown;

protected:
	void NativeOnListItemObjectSet(UObject* ListItemObject) override
	{
		Shown = ListItemObject;
		IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	}
};

/** A list entry 20 units tall, as a row of a designer tree would be, that counts how many were made. */
UCLASS()
class UWidgetTestRowEntry : public UWidgetTestEntry
{
	GENERATED_BODY()

public:
	static int32& Made()
	{
		static int32 Count = 0;
		return Count;
	}

protected:
	void NativeOnInitialized() override
	{
		++Made();
		Super::NativeOnInitialized();
	}
	TSharedRef<SWidget> RebuildWidget() override
	{
		Super::RebuildWidget();
		return SNew(SBox).WidthOverride(100.f).HeightOverride(20.f);
	}
};

/** Records what the widgets' events announce. */
UCLASS()
class UWidgetTestListener : public UObject
{
	GENERATED_BODY()

public:
	TArray<FString> Heard;

	UFUNCTION()
	void OnTextChanged(const FText& Text) { Heard.Add(TEXT("changed ") + Text.ToString()); }
	UFUNCTION()
	void OnTextCommitted(const FText& Text, ETextCommit::Type CommitMethod)
	{
		Heard.Add(FString::Printf(TEXT("committed %s %d"), *Text.ToString(), static_cast<int32>(CommitMethod)));
	}
	UFUNCTION()
	void OnCheckStateChanged(bool bIsChecked) { Heard.Add(bIsChecked ? TEXT("checked") : TEXT("unchecked")); }
	UFUNCTION()
	void OnSelectionChanged(FString SelectedItem, ESelectInfo::Type SelectionType)
	{
		Heard.Add(FString::Printf(TEXT("selected %s %d"), *SelectedItem, static_cast<int32>(SelectionType)));
	}
	UFUNCTION()
	void OnItemSelectionChanged(UObject* Item, bool bIsSelected)
	{
		Heard.Add((bIsSelected ? TEXT("selected ") : TEXT("deselected ")) + (Item ? Item->GetName() : FString(TEXT("None"))));
	}
	UFUNCTION()
	void OnClicked() { Heard.Add(TEXT("clicked")); }
};
