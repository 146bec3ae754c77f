#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Features/InteractSpotPlacement/QrvISPWidgetInterface.h"
#include "QrvISPWidget.generated.h"

class AQrvInteractiveSpot;

/** The base of the widgets interactive spots show: the spot hands itself over, and the widget's buttons select or unselect it. */
UCLASS(Abstract, EditInlineNew, meta = (DisplayName = "ISP Widget"))
class QUORVANEPROUI_API UQrvISPWidget : public UUserWidget, public IQrvISPWidgetInterface
{
	GENERATED_BODY()

public:
	/** Stores the spot; a none spot keeps the one stored. A Blueprint override that wants it stored calls its parent. */
	virtual void OnISPConstruct_Implementation(AQrvInteractiveSpot* OwnSpot) override;

	/** Asks the spot to be selected; nothing before a spot was handed over. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneISPWidget")
	void SelectOwnISPSpot();

	/** Asks the spot to be unselected; nothing before a spot was handed over. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneISPWidget")
	void UnSelectOwnISPSpot();

protected:
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "QuorvaneISPWidget")
	TObjectPtr<AQrvInteractiveSpot> OwnISPSpot;
};
