#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "UObject/Object.h"
#include "ActorComponent.generated.h"

class AActor;

/**
 * A piece of behaviour an actor owns. Created with the actor as its outer, it counts among the actor's owned
 * components (which keep it alive) from then on. Registering it with the world makes it part of play: it begins
 * play with its owner (or at once when the owner already plays), ticks while its tick is enabled and ends
 * play with its owner or when destroyed.
 */
UCLASS(Abstract, BlueprintType)
class ENGINE_API UActorComponent : public UObject
{
	GENERATED_BODY()

public:
	UActorComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Registers this component's tick; set bCanEverTick in the constructor to tick at all. */
	FActorComponentTickFunction PrimaryComponentTick;

	/** Activated when its owner's components are initialised (or at registration once the owner is). */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Activation")
	bool bAutoActivate = false;

	/** Whether the component is taken into the navigation data when navigation is built. */
	UFUNCTION(BlueprintCallable, Category = "Components")
	void SetCanEverAffectNavigation(bool bRelevant) { bCanEverAffectNavigation = bRelevant; }
	bool CanEverAffectNavigation() const { return bCanEverAffectNavigation; }

	/** Tags for the owner's code to find this component by. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tags")
	TArray<FName> ComponentTags;

	/** Whether InitializeComponent is called when the owner's components are initialised. */
	bool bWantsInitializeComponent = false;

	UFUNCTION(BlueprintCallable, Category = "Components")
	AActor* GetOwner() const { return OwnerPrivate; }
	template <class T>
	T* GetOwner() const
	{
		return Cast<T>(GetOwner());
	}
	virtual UWorld* GetWorld() const override;

	/** Makes the component part of its owner's world (see the class comment); false without an owner in a world. */
	void RegisterComponent();
	void UnregisterComponent();
	bool IsRegistered() const { return bRegistered; }
	/** Unregisters the component, ends its play, takes it from its owner and lets it be collected. */
	UFUNCTION(BlueprintCallable, Category = "Components")
	virtual void DestroyComponent(bool bPromoteChildren = false);
	bool IsBeingDestroyed() const { return bIsBeingDestroyed; }

	virtual void InitializeComponent();
	virtual void UninitializeComponent();
	bool HasBeenInitialized() const { return bHasBeenInitialized; }
	virtual void BeginPlay();
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	bool HasBegunPlay() const { return bHasBegunPlay; }

	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction);
	UFUNCTION(BlueprintCallable, Category = "Components|Tick")
	void SetComponentTickEnabled(bool bEnabled);
	UFUNCTION(BlueprintCallable, Category = "Components|Tick")
	bool IsComponentTickEnabled() const;
	UFUNCTION(BlueprintCallable, Category = "Components|Tick")
	void SetComponentTickInterval(float TickInterval);
	UFUNCTION(BlueprintCallable, Category = "Components|Tick")
	float GetComponentTickInterval() const { return PrimaryComponentTick.TickInterval; }

	/** Turns the component on: its tick is enabled. With bReset it runs even when already active. */
	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	virtual void Activate(bool bReset = false);
	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	virtual void Deactivate();
	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	virtual void SetActive(bool bNewActive, bool bReset = false);
	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	virtual bool IsActive() const { return bIsActive; }

	UFUNCTION(BlueprintCallable, Category = "Components")
	bool ComponentHasTag(FName Tag) const;

	virtual void PostInitProperties() override;

protected:
	/** Called when the component becomes part of the world, before it begins play. */
	virtual void OnRegister();
	virtual void OnUnregister();
	virtual void OnComponentDestroyed(bool bDestroyingHierarchy);
	/** Whether Activate has something to do. */
	virtual bool ShouldActivate() const { return !bIsActive; }

private:
	friend class AActor;

	/** Begins play with the owner that is beginning play: registers the tick, then BeginPlay. */
	void BeginPlayWithOwner();

	AActor* OwnerPrivate = nullptr;
	bool bRegistered = false;
	bool bIsActive = false;

	UPROPERTY(EditAnywhere, Category = "Navigation")
	bool bCanEverAffectNavigation = true;
	bool bHasBeenInitialized = false;
	bool bHasBegunPlay = false;
	bool bIsBeingDestroyed = false;
};
