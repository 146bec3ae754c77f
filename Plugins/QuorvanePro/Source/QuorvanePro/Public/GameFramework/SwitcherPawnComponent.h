#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "SwitcherPawnComponent.generated.h"

class APawn;

/**
 * Keeps the camera pawns of the level by gameplay tag and possesses them for player 0, remembering the previous one
 * so that the visitor can switch back. Pawns are held weakly: a destroyed pawn reads as missing.
 */
UCLASS(config = Engine, DefaultToInstanced, ClassGroup = (Quorvane), meta = (BlueprintSpawnableComponent, DisplayName = "Switcher Pawn Controller"))
class QUORVANEPRO_API USwitcherPawnComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	USwitcherPawnComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Clear list and search again all pawns with PawnSwitcherInterface */
	UFUNCTION(BlueprintCallable, Category = "SwitcherPawnComponent")
	void RefreshPawnActors();

	/** Register a new pawn with tag in PawnList. If PawnTag is not valid or PawnReference is null return false */
	UFUNCTION(BlueprintCallable, Category = "SwitcherPawnComponent")
	bool RegisterPawnWithTag(const FGameplayTag& PawnTag, APawn* PawnReference);

	/** UnRegister a pawn with tag in PawnList. If PawnTag is not valid return false */
	UFUNCTION(BlueprintCallable, Category = "SwitcherPawnComponent")
	bool RemovePawnByTag(const FGameplayTag& PawnTag);

	/** Possess pawn in the world with a specific GameplayTag and if there's already one possessed is Unpossess */
	UFUNCTION(BlueprintCallable, Category = "SwitcherPawnComponent")
	bool PossesPawnWithTag(FGameplayTag PawnTag);

	/** Possesses the pawn possessed through the switcher before the last one; false when there is none. */
	UFUNCTION(BlueprintCallable, Category = "SwitcherPawnComponent")
	bool SwitchWithPreviousPawn();

	/** Return all GameplayTags into PawnList */
	UFUNCTION(BlueprintPure, Category = "SwitcherPawnComponent")
	TArray<FGameplayTag> GetRegisterList() const;

	/** Return all GameplayTags into PawnList using Names */
	UFUNCTION(BlueprintPure, Category = "SwitcherPawnComponent")
	TArray<FName> GetRegisterListNames() const;

	FGameplayTag GetCurrentPawnTag() const { return CurrentPawnTag; }
	FGameplayTag GetPreviousPawnTag() const { return PreviousPawnTag; }

protected:
	virtual void BeginPlay() override;

private:
	UPROPERTY()
	TMap<FGameplayTag, TWeakObjectPtr<APawn>> PawnList;

	FGameplayTag PreviousPawnTag;
	FGameplayTag CurrentPawnTag;
};
