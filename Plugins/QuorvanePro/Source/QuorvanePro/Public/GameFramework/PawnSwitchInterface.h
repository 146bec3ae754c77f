#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/Interface.h"
#include "PawnSwitchInterface.generated.h"

class APawn;

UINTERFACE(MinimalAPI)
class UPawnSwitchInterface : public UInterface
{
	GENERATED_BODY()
};

/** A pawn that the switcher of player 0's controller registers under its tag and possesses by that tag. */
class QUORVANEPRO_API IPawnSwitchInterface
{
	GENERATED_BODY()

public:
	/** Called on the pawn that is about to be released. */
	UFUNCTION(BlueprintNativeEvent, Category = "PawnSwitchInterface")
	void OnPreUnPossessSwitchPawn();

	/** Called on the pawn that is about to be possessed. */
	UFUNCTION(BlueprintNativeEvent, Category = "PawnSwitchInterface")
	void OnPrePossessSwitchPawn();

	/** Get a GameplayTag or Id from pawn to be register and be able possessed it by SwitcherComponent */
	UFUNCTION(BlueprintNativeEvent, Category = "PawnSwitchInterface")
	FGameplayTag GetSwitchPawnTag() const;

	/** Allows the auto-registration of the pawn class that is implementing this interface. DO NOT CALL THIS FUNCTION OUTSIDE THE CLASS */
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "PawnSwitchInterface", meta = (DefaultToSelf = "OwnPawn", HidePin = "OwnPawn"))
	bool AutoRegisterPawn(APawn* OwnPawn);

	virtual void OnPreUnPossessSwitchPawn_Implementation();
	virtual void OnPrePossessSwitchPawn_Implementation();
	virtual FGameplayTag GetSwitchPawnTag_Implementation() const;
	/** Registers OwnPawn under its tag with the switcher of player 0's controller. */
	virtual bool AutoRegisterPawn_Implementation(APawn* OwnPawn);
};
