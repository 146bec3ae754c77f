#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PawnSwitchInterface.h"
#include "GameplayTagContainer.h"
#include "QuorvaneSwitchPawn.generated.h"

/** A plain pawn that the switcher registers under the tag set on it: a fixed viewpoint of a level. */
UCLASS(Blueprintable, meta = (DisplayName = "Quorvane Switch Pawn"))
class QUORVANEPRO_API AQuorvaneSwitchPawn : public APawn, public IPawnSwitchInterface
{
	GENERATED_BODY()

public:
	AQuorvaneSwitchPawn(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The tag the switcher possesses this pawn by. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PawnSwitchInterface")
	FGameplayTag SwitchPawnTag;

	virtual FGameplayTag GetSwitchPawnTag_Implementation() const override { return SwitchPawnTag; }
};
