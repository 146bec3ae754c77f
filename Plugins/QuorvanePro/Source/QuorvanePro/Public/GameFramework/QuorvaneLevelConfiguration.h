#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "GameFramework/QuorvaneMapsLinkerConfig.h"
#include "UObject/SoftObjectPtr.h"
#include "QuorvaneLevelConfiguration.generated.h"

class UBillboardComponent;

/** The configuration of one level of a twin: its unit group and the levels the visitor can travel to from it. */
UCLASS(config = Engine, meta = (DisplayName = "QuorvaneLevelConfiguration"), HideCategories = (Rendering, Collision, HLOD, Physics, Input, Networking))
class QUORVANEPRO_API AQuorvaneLevelConfiguration : public AActor
{
	GENERATED_BODY()

public:
	AQuorvaneLevelConfiguration(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The keycode of the level's unit group in the web service. */
	UPROPERTY(EditInstanceOnly, BlueprintReadWrite, Category = "Quorvane Level Configuration")
	FString UnitGroupKeycode;

	/** The levels reachable from this one. */
	UPROPERTY(EditInstanceOnly, BlueprintReadWrite, Category = "Quorvane Level Configuration| MapLinker")
	TSoftObjectPtr<UQuorvaneMapsLinkerConfig> MapLinkerConfig;

	/**
	 * The first level configuration actor of the context's world; null (with a message on screen and in the log)
	 * when the level has none. bValid says whether one was found.
	 */
	UFUNCTION(BlueprintCallable, Category = "Quorvane Level Configuration", meta = (WorldContext = "WorldContext"))
	static AQuorvaneLevelConfiguration* GetQrvLevelConfiguration(const UObject* WorldContext, bool& bValid);

	/** Return all MapLinker entries */
	UFUNCTION(BlueprintCallable, Category = "Quorvane Level Configuration| MapLinker")
	bool GetMapLinkerEntries(TArray<FMapLinkerEntry>& MapLinkerEntries);

	/** Change the map to the level given by a MapLinkerLevel. */
	UFUNCTION(BlueprintCallable, Category = "Quorvane Level Configuration| MapLinker")
	bool SwitchToMapLinkerbyEntry(const FMapLinkerEntry& MapLinkerEntry);

	/** Change the map to the level given by the Id of a map in the MapLinkerConfig */
	UFUNCTION(BlueprintCallable, Category = "Quorvane Level Configuration| MapLinker")
	bool SwitchToMapLinkerbyId(const FName& MapLinkerId);

protected:
	virtual void BeginPlay() override;

private:
	/** The maps linker config, loaded when it is not yet; null when none is set or it cannot be loaded. */
	UQuorvaneMapsLinkerConfig* ResolveMapLinkerConfig() const;

	UPROPERTY(VisibleAnywhere, Category = "Quorvane Level Configuration")
	TObjectPtr<UBillboardComponent> IconVisualization;
};
