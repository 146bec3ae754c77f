#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "ExtraFeatures/Minimap/MinimapConfigAsset.h"
#include "ExtraFeatures/Minimap/MinimapIconInterface.h"
#include "MinimapIconWidget.generated.h"

class UImage;
class UMinimapElementComponent;

/** The icon of one minimap element; content derives the icon Blueprints from it. */
UCLASS(Abstract, EditInlineNew, DefaultToInstanced)
class QUORVANEPRO_API UMinimapIconWidget : public UUserWidget, public IMinimapIconInterface
{
	GENERATED_BODY()

public:
	/** Icon image */
	UPROPERTY(BlueprintReadOnly, Category = "Minimap Icon", meta = (BindWidgetOptional))
	TObjectPtr<UImage> IconImage;

	UPROPERTY(EditAnywhere, Category = "Minimap Icon", meta = (DisplayName = "Minimap Icon Size"))
	FVector2D MinimapIconSize = FVector2D(0.0, 0.0);

	UPROPERTY(EditInstanceOnly, BlueprintReadOnly, Category = "MinimapIconWidget")
	FMinimapIconSettings MinimapIconSettings;

	UPROPERTY(EditInstanceOnly, BlueprintReadOnly, Category = "MinimapIconWidget")
	TObjectPtr<UMinimapElementComponent> MinimapElement;

	virtual void SetUpMinimapIconComponents_Implementation(UUserWidget* W_Minimap, UMinimapElementComponent* IconElement) override;

	/** Triggers the interaction event for the associated minimap element. */
	UFUNCTION(BlueprintCallable, Category = "Minimap Icon")
	void InteractionElement();

	/** Handles the construction logic for the icon in the minimap widget. */
	UFUNCTION(BlueprintNativeEvent, Category = "Minimap Icon")
	void OnIconConstruct(FMinimapIconSettings IconSettings, UMinimapElementComponent* IconElement);
	virtual void OnIconConstruct_Implementation(FMinimapIconSettings IconSettings, UMinimapElementComponent* IconElement);
#if WITH_EDITOR
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
#endif
protected:
	UPROPERTY()
	TObjectPtr<UUserWidget> MinimapWidget;
};
