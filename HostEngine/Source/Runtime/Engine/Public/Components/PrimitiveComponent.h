#pragma once

#include "CoreMinimal.h"
#include "CollisionShape.h"
#include "Components/SceneComponent.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "InputCoreTypes.h"
#include "Templates/SubclassOf.h"
#include "PrimitiveComponent.generated.h"

class UPrimitiveComponent;
struct FCollisionQueryParams;

DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_SixParams(FComponentBeginOverlapSignature, UPrimitiveComponent, OnComponentBeginOverlap,
	UPrimitiveComponent*, OverlappedComponent, AActor*, OtherActor, UPrimitiveComponent*, OtherComp, int32, OtherBodyIndex, bool, bFromSweep,
	const FHitResult&, SweepResult);
DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_FourParams(FComponentEndOverlapSignature, UPrimitiveComponent, OnComponentEndOverlap,
	UPrimitiveComponent*, OverlappedComponent, AActor*, OtherActor, UPrimitiveComponent*, OtherComp, int32, OtherBodyIndex);
DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_TwoParams(FComponentOnClickedSignature, UPrimitiveComponent, OnClicked, UPrimitiveComponent*, TouchedComponent,
	FKey, ButtonPressed);

/**
 * A component with a shape in the world, and its collision: whether it takes part in queries, its object type
 * and its response to each channel, set one by one or from a named profile of the collision settings.
 *
 * Overlaps are kept while actors play: whenever a component moves (or begins play, or changes its collision), the
 * components of other actors it now shares space with begin overlapping it, and those it left end. A pair overlaps
 * when both generate overlap events, both take part in queries and the weaker of their responses to each other's
 * object type is Overlap (two that block each other do not overlap).
 */
UCLASS(Abstract, BlueprintType)
class ENGINE_API UPrimitiveComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPrimitiveComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(BlueprintAssignable, Category = "Collision")
	FComponentBeginOverlapSignature OnComponentBeginOverlap;

	UPROPERTY(BlueprintAssignable, Category = "Collision")
	FComponentEndOverlapSignature OnComponentEndOverlap;

	/** A click of the player's controller on this component (the controller's click events must be on). */
	UPROPERTY(BlueprintAssignable, Category = "Input|Mouse Input")
	FComponentOnClickedSignature OnClicked;

	// Rendering flags: recorded for what is drawn, which is not done here.

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Lighting")
	bool CastShadow = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	bool bReceivesDecals = true;

	UPROPERTY(EditAnywhere, AdvancedDisplay, BlueprintReadOnly, Category = "Rendering")
	bool bVisibleInReflectionCaptures = true;

	UPROPERTY(EditAnywhere, AdvancedDisplay, BlueprintReadOnly, Category = "Rendering")
	bool bVisibleInRealTimeSkyCaptures = true;

	UPROPERTY(EditAnywhere, AdvancedDisplay, BlueprintReadOnly, Category = "Rendering")
	bool bVisibleInRayTracing = true;

	/** Left out of scene captures (the minimap's among them). */
	UPROPERTY(EditAnywhere, AdvancedDisplay, BlueprintReadOnly, Category = "Rendering")
	bool bHiddenInSceneCapture = false;

	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetCastShadow(bool NewCastShadow) { CastShadow = NewCastShadow; }

	UFUNCTION(BlueprintCallable, Category = "Collision")
	void SetCollisionEnabled(ECollisionEnabled::Type NewType);
	ECollisionEnabled::Type GetCollisionEnabled() const { return CollisionEnabled; }
	bool IsQueryCollisionEnabled() const { return CollisionEnabledHasQuery(CollisionEnabled); }

	UFUNCTION(BlueprintCallable, Category = "Collision")
	void SetCollisionObjectType(ECollisionChannel Channel) { ObjectType = Channel; }
	ECollisionChannel GetCollisionObjectType() const { return ObjectType; }

	UFUNCTION(BlueprintCallable, Category = "Collision")
	void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
	UFUNCTION(BlueprintCallable, Category = "Collision")
	void SetCollisionResponseToAllChannels(ECollisionResponse NewResponse);
	ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const { return ResponseToChannels.GetResponse(Channel); }
	const FCollisionResponseContainer& GetCollisionResponseToChannels() const { return ResponseToChannels; }

	/** Takes the profile's enabled state, object type and responses; an unknown name changes nothing but the log. */
	UFUNCTION(BlueprintCallable, Category = "Collision")
	virtual void SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps = true);
	FName GetCollisionProfileName() const { return CollisionProfileName; }

	/** A component loaded from content, or copied from a template, takes the collision profile that content named. */
	virtual void PostLoad() override;
	virtual void PostDuplicate(bool bDuplicateForPIE) override;

	/** The shape the component collides as, in its own space with its scale applied; a line (nothing) by default. */
	virtual FCollisionShape GetCollisionShape(float Inflation = 0.f) const { return FCollisionShape(); }

	/** A line from Start to End against this component alone, whatever its responses; true on a hit. */
	bool LineTraceComponent(FHitResult& OutHit, const FVector Start, const FVector End, const FCollisionQueryParams& Params);
	/** A sweep of the shape (a sphere, or a line) from Start to End against this component alone; true on a hit. */
	bool SweepComponent(FHitResult& OutHit, const FVector Start, const FVector End, const FQuat& ShapeWorldRotation, const FCollisionShape& CollisionShape,
		bool bTraceComplex = false);

	// Overlaps

	UFUNCTION(BlueprintCallable, Category = "Collision")
	void SetGenerateOverlapEvents(bool bInGenerateOverlapEvents);
	bool GetGenerateOverlapEvents() const { return bGenerateOverlapEvents; }

	/** The actors whose components overlap this one, each once, optionally of a class only. */
	void GetOverlappingActors(TArray<AActor*>& OverlappingActors, TSubclassOf<AActor> ClassFilter = nullptr) const;
	UFUNCTION(BlueprintPure, Category = "Collision", meta = (DisplayName = "Get Overlapping Components"))
	void GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const;
	UFUNCTION(BlueprintPure, Category = "Collision")
	bool IsOverlappingComponent(const UPrimitiveComponent* OtherComp) const;
	UFUNCTION(BlueprintPure, Category = "Collision")
	bool IsOverlappingActor(const AActor* Other) const;
	/** Whether the two would overlap where they stand, by their shapes and collision settings. */
	bool CanOverlapWith(const UPrimitiveComponent* Other) const;

	/** Ends the overlaps this component left and begins those it entered, then does the same below it. */
	virtual void UpdateOverlaps() override;
	/** Moves the component in its world's overlap index to where its shape now lies. */
	virtual void UpdateBounds() override;
	/** The same for this component alone. */
	void UpdateOwnOverlaps();
	/** Ends every overlap of this component (telling both sides when bDoNotifies). */
	void ClearComponentOverlaps(bool bDoNotifies);

	/** A click on this component: its actor's NotifyActorOnClicked and OnClicked, then the component's OnClicked. */
	void DispatchOnClicked(FKey ButtonClicked = EKeys::LeftMouseButton);

	virtual void BeginDestroy() override;

protected:
	// Registering, unregistering and destruction change what the world's scene captures draw.
	virtual void OnRegister() override;
	virtual void OnUnregister() override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Collision")
	bool bGenerateOverlapEvents = true;

private:
	void BeginComponentOverlap(UPrimitiveComponent* Other);
	void EndComponentOverlap(UPrimitiveComponent* Other, bool bDoNotifies);

	TArray<TWeakObjectPtr<UPrimitiveComponent>> OverlappingComponents;

	/** The profile named in place of the class's own is applied; the collision state is not reflected, the name is. */
	void ApplyNamedCollisionProfile();

protected:
	UPROPERTY(EditAnywhere, Category = "Collision")
	FName CollisionProfileName;

	TEnumAsByte<ECollisionEnabled::Type> CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
	TEnumAsByte<ECollisionChannel> ObjectType = ECC_WorldStatic;
	FCollisionResponseContainer ResponseToChannels;
};
