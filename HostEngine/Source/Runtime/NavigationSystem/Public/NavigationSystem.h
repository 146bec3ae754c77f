#pragma once

#include "CoreMinimal.h"
#include "AI/Navigation/NavigationTypes.h"
#include "AI/NavigationSystemBase.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "NavigationSystem.generated.h"

class ANavigationData;
class ANavMeshBoundsVolume;
class UWorld;

/**
 * A world's navigation: the navigation bounds volumes of its levels and the default navigation data over them,
 * made when the first bounds volume is added.
 */
UCLASS(Config = Engine)
class NAVIGATIONSYSTEM_API UNavigationSystemV1 : public UNavigationSystemBase
{
	GENERATED_BODY()

public:
	UNavigationSystemV1(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	template <typename T = UNavigationSystemV1>
	static T* GetCurrent(const UWorld* World)
	{
		return FNavigationSystem::GetCurrent<T>(World);
	}

	/** The navigation data queries use when they name none; with Create, made when missing. */
	ANavigationData* GetDefaultNavDataInstance(FNavigationSystem::ECreateIfMissing CreateNewIfNoneFound = FNavigationSystem::DontCreate);
	ANavigationData* GetDefaultNavDataInstance() const { return MainNavData; }

	/**
	 * The walkable point nearest Point within Extent (a half box around it; INVALID_NAVEXTENT for the data's own) on
	 * NavData, or on the default navigation data. False when there is none, or no navigation data.
	 */
	bool ProjectPointToNavigation(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent = INVALID_NAVEXTENT,
		const ANavigationData* NavData = nullptr, FSharedConstNavQueryFilter QueryFilter = nullptr) const;

	/** Blueprint form: the projected point in ProjectedLocation; false when there is none. */
	UFUNCTION(BlueprintPure, Category = "AI|Navigation", meta = (WorldContext = "WorldContextObject", DisplayName = "ProjectPointToNavigation"))
	static bool K2_ProjectPointToNavigation(UObject* WorldContextObject, const FVector& Point, FVector& ProjectedLocation, FVector QueryExtent);

	void OnNavigationBoundsAdded(ANavMeshBoundsVolume* NavVolume);
	void OnNavigationBoundsRemoved(ANavMeshBoundsVolume* NavVolume);
	/** The bounds volumes still in the world, in the order they were added. */
	TArray<ANavMeshBoundsVolume*> GetNavigationBoundsVolumes() const;

	virtual void CleanUp() override;

private:
	UPROPERTY(Transient)
	TObjectPtr<ANavigationData> MainNavData;

	TArray<TWeakObjectPtr<ANavMeshBoundsVolume>> NavigationBounds;
};
