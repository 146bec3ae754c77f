// User widgets that the widget-model tests build from content.
#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/Image.h"
#include "Components/TextBlock.h"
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
