#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "SceneComponent.generated.h"

struct FHitResult;

/** Why a component's world transform was worked out again. */
enum class EUpdateTransformFlags : int32
{
	None = 0x0,
	SkipPhysicsUpdate = 0x1,
	/** The component moved because its parent did. */
	PropagateFromParent = 0x2,
	OnlyUpdateIfUsingSocket = 0x4,
};
ENUM_CLASS_FLAGS(EUpdateTransformFlags)

/**
 * A component with a place in the world: a transform relative to the component it is attached to (or to the
 * world when it has none), and the world transform worked out from it, kept up to date for the component and
 * everything attached below it.
 */
UCLASS(BlueprintType)
class ENGINE_API USceneComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	USceneComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// Relative transform

	FVector GetRelativeLocation() const { return RelativeLocation; }
	FRotator GetRelativeRotation() const { return RelativeRotation; }
	FVector GetRelativeScale3D() const { return RelativeScale3D; }
	FTransform GetRelativeTransform() const { return FTransform(RelativeRotation, RelativeLocation, RelativeScale3D); }

	void SetRelativeLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	UFUNCTION(BlueprintCallable, Category = "Utilities|Transformation")
	void SetRelativeScale3D(FVector NewScale3D);
	void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void AddRelativeLocation(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

	// World transform

	const FTransform& GetComponentTransform() const { return ComponentToWorld; }
	UFUNCTION(BlueprintCallable, Category = "Utilities|Transformation")
	FVector GetComponentLocation() const { return ComponentToWorld.GetLocation(); }
	UFUNCTION(BlueprintCallable, Category = "Utilities|Transformation")
	FRotator GetComponentRotation() const { return ComponentToWorld.Rotator(); }
	FQuat GetComponentQuat() const { return ComponentToWorld.GetRotation(); }
	UFUNCTION(BlueprintCallable, Category = "Utilities|Transformation")
	FVector GetComponentScale() const { return ComponentToWorld.GetScale3D(); }
	/** The world direction of the component's X axis. */
	UFUNCTION(BlueprintCallable, Category = "Utilities|Transformation")
	FVector GetForwardVector() const { return ComponentToWorld.GetUnitAxis(0); }
	/** The world direction of the component's Y axis. */
	UFUNCTION(BlueprintCallable, Category = "Utilities|Transformation")
	FVector GetRightVector() const { return ComponentToWorld.GetUnitAxis(1); }
	UFUNCTION(BlueprintCallable, Category = "Utilities|Transformation")
	FVector GetUpVector() const { return ComponentToWorld.GetUnitAxis(2); }

	void SetWorldLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void SetWorldLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	UFUNCTION(BlueprintCallable, Category = "Utilities|Transformation")
	void SetWorldScale3D(FVector NewScale);
	void SetWorldTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void AddWorldOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddWorldRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

	// Attachment

	/** From a constructor: attaches to Parent keeping the relative transform. */
	void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
	/**
	 * Attaches to Parent, taking location, rotation and scale by the rules. False (and a log line) for a null
	 * parent, the component itself or one of its own descendants, or a parent being destroyed.
	 */
	bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName = NAME_None);
	/** Detaches from the parent; the relative transform becomes the world one with KeepWorld. */
	void DetachFromComponent(const FDetachmentTransformRules& DetachmentRules);
	UFUNCTION(BlueprintCallable, Category = "Components")
	USceneComponent* GetAttachParent() const { return AttachParent; }
	AActor* GetAttachParentActor() const;
	FName GetAttachSocketName() const { return AttachSocketName; }
	const TArray<TObjectPtr<USceneComponent>>& GetAttachChildren() const { return AttachChildren; }
	/** The world transform of a socket children attach to; a component without sockets answers its own transform. */
	virtual FTransform GetSocketTransform(FName InSocketName) const { return ComponentToWorld; }
	/** Children, and with bIncludeAllDescendants their children too, depth first. */
	UFUNCTION(BlueprintCallable, Category = "Components")
	void GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const;
	bool IsAttachedTo(const USceneComponent* TestComp) const;

	// Visibility

	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren = false);

	/** Whether the component is drawn at all, in the editor and in play. */
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	bool IsVisible() const { return bVisible; }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	bool bVisible = true;

	/** Not drawn in play (the editor still shows it). */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	bool bHiddenInGame = false;

	/** Works the world transform out again from the parent's, and that of every child below. */
	void UpdateComponentToWorld(EUpdateTransformFlags UpdateTransformFlags = EUpdateTransformFlags::None, ETeleportType Teleport = ETeleportType::None);

	/** Brings the overlaps of the primitives at and below this component up to date with where they stand. */
	virtual void UpdateOverlaps();
	/** Works out again where the component reaches, after its transform or its shape changed. */
	virtual void UpdateBounds() {}

	/** With bPromoteChildren the children move to this component's parent (or the first becomes the owner's root). */
	virtual void DestroyComponent(bool bPromoteChildren = false) override;

protected:
	/** After the world transform was worked out again, for the component and each child below. */
	virtual void OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport) {}
	/** Joins its parent's children and works out its world transform (values set through reflection included). */
	virtual void OnRegister() override;
	virtual void OnComponentDestroyed(bool bDestroyingHierarchy) override;

private:
	/** The relative transform that gives NewWorld under the current parent. */
	FTransform WorldToRelative(const FTransform& NewWorld) const;
	void SetRelativeTransformInternal(const FVector& Location, const FRotator& Rotation, const FVector& Scale);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Transform", meta = (AllowPrivateAccess = "true"))
	FVector RelativeLocation = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Transform", meta = (AllowPrivateAccess = "true"))
	FRotator RelativeRotation = FRotator::ZeroRotator;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Transform", meta = (AllowPrivateAccess = "true"))
	FVector RelativeScale3D = FVector::OneVector;

	UPROPERTY()
	TObjectPtr<USceneComponent> AttachParent;

	UPROPERTY()
	FName AttachSocketName;

	UPROPERTY()
	TArray<TObjectPtr<USceneComponent>> AttachChildren;

	FTransform ComponentToWorld;
};
