#pragma once

#include "CoreMinimal.h"
#include "Components/Button.h"
#include "QrvButton.generated.h"

class UQrvButton;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnButtonSelectionChange, UQrvButton*, ButtonChanged, bool, bSelected);

/** The button of the styled widget library; linked texts and icons follow its selection through OnButtonSelectionChange. */
UCLASS()
class QUORVANEPROUI_API UQrvButton : public UButton
{
	GENERATED_BODY()

public:
	/** The button's selection changed, with its new state. */
	UPROPERTY(BlueprintAssignable, Category = "QuorvaneButton")
	FOnButtonSelectionChange OnButtonSelectionChange;
};
