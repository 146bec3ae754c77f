#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Controller.generated.h"

class ACharacter;
class APawn;

/**
 * Possesses a pawn and holds the control rotation, the direction it looks in. Possession runs in a fixed order:
 * the pawn held so far is released (UnPossessed), the new pawn's previous controller releases it, the new pawn's
 * PossessedBy, the control rotation takes the pawn's rotation, then the pawn restarts.
 */
UCLASS(Abstract, NotBlueprintable)
class ENGINE_API AController : public AActor
{
	GENERATED_BODY()

public:
	AController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Takes InPawn (see the class comment). A pawn being destroyed or in another world is refused. */
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	void Possess(APawn* InPawn);
	/** Lets the possessed pawn go. */
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	void UnPossess();

	UFUNCTION(BlueprintCallable, Category = "Pawn")
	APawn* GetPawn() const { return Pawn; }
	template <class T>
	T* GetPawn() const
	{
		return Cast<T>(Pawn);
	}
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	ACharacter* GetCharacter() const;

	UFUNCTION(BlueprintCallable, Category = "Pawn")
	virtual FRotator GetControlRotation() const { return ControlRotation; }
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	virtual void SetControlRotation(const FRotator& NewRotation);

	/** Every controller is local without a network. */
	virtual bool IsLocalController() const { return true; }
	bool IsPlayerController() const;
	bool IsLocalPlayerController() const { return IsPlayerController() && IsLocalController(); }

	/** The possessed pawn is being destroyed: released, and a controller of no player goes with it. */
	virtual void PawnPendingDestroy(APawn* InPawn);

	virtual void PostInitializeComponents() override;
	virtual void Destroyed() override;

protected:
	virtual void OnPossess(APawn* InPawn);
	virtual void OnUnPossess();
	virtual void SetPawn(APawn* InPawn) { Pawn = InPawn; }

	UPROPERTY()
	FRotator ControlRotation = FRotator::ZeroRotator;

private:
	UPROPERTY()
	TObjectPtr<APawn> Pawn;
};
