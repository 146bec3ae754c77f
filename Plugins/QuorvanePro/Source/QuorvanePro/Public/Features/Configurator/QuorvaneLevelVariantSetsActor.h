#pragma once

#include "CoreMinimal.h"
#include "LevelVariantSetsActor.h"
#include "UObject/SoftObjectPath.h"
#include "QuorvaneLevelVariantSetsActor.generated.h"

class UBillboardComponent;
class UQuorvaneConfiguratorDataAsset;
class UQuorvaneVariantHandler;

namespace QuorvaneVariantNames
{
	/** The pawn-view set and its variants: what differs between the orbital and the walking view. */
	QUORVANEPRO_API extern const FString SwitchPawnViewSet;
	QUORVANEPRO_API extern const FString OrbitalViewVariant;
	QUORVANEPRO_API extern const FString WalkViewVariant;
}

/** The level's variant sets with the configurator they serve and its display overrides; made once per level. */
UCLASS(BlueprintType, HideCategories = (Rendering, Physics, LOD, Activation, Input, Actor, Cooking, HLOD))
class QUORVANEPRO_API AQuorvaneLevelVariantSetsActor : public ALevelVariantSetsActor
{
	GENERATED_BODY()

public:
	AQuorvaneLevelVariantSetsActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "QuorvaneLevelVariantSets")
	TObjectPtr<UQuorvaneConfiguratorDataAsset> ConfiguratorData;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "QuorvaneLevelVariantSets", meta = (AllowedClasses = "/Script/QuorvanePro.QuorvaneConfiguratorItemOverride"))
	FSoftObjectPath ItemOverride;

	/** Switches on "_OrbitalView" or "_WalkView" of the set "_SwitchPawnView"; nothing when either is missing. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneLevelVariantSets")
	void SwitchOnViewPawnVariant(bool bOrbital);

	/** The handler made at begin play; null before. */
	UFUNCTION(BlueprintPure, Category = "QuorvaneLevelVariantSets")
	UQuorvaneVariantHandler* GetVariantWrapper() const { return VariantWrapper; }

	/**
	 * The first actor of this class in the context's world; null, with a red message on screen and in the log for
	 * 10 seconds, when the level has none. bValid says whether one was found.
	 */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneLevelVariantSets", meta = (WorldContext = "WorldContext"))
	static AQuorvaneLevelVariantSetsActor* GetQrvLevelVariantSetsActor(const UObject* WorldContext, bool& bValid);

	/** Adds the pawn-view set with its two variants, unbound, when the level variant sets have none yet. */
	UFUNCTION(CallInEditor, Category = "QuorvaneLevelVariantSets")
	void CreateSwitchPawnViewVariantSet();

	virtual void PostInitProperties() override;
	virtual void PostLoad() override;
	virtual void BeginDestroy() override;
#if WITH_EDITOR
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
#endif

protected:
	virtual void BeginPlay() override;

	void LoadAssetsForConfigurator();

private:
	UPROPERTY(VisibleAnywhere, Category = "QuorvaneLevelVariantSets")
	TObjectPtr<UBillboardComponent> IconVisualization;

	UPROPERTY()
	TObjectPtr<UQuorvaneVariantHandler> VariantWrapper;
};
