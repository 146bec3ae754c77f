#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "Character.generated.h"

class UCapsuleComponent;
class UCharacterMovementComponent;

/** A pawn that walks: a capsule at its root that the character moves by, and a character movement component. */
UCLASS(Config = Game, BlueprintType, Blueprintable)
class ENGINE_API ACharacter : public APawn
{
	GENERATED_BODY()

public:
	ACharacter(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Subobject names, for SetDefaultSubobjectClass and DoNotCreateDefaultSubobject. */
	static FName CharacterMovementComponentName;
	static FName CapsuleComponentName;

	UCharacterMovementComponent* GetCharacterMovement() const { return CharacterMovement; }
	UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }
	virtual UPawnMovementComponent* GetMovementComponent() const override;

private:
	/** The root: the upright capsule the character collides as. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Character", meta = (AllowPrivateAccess = "true"))
	TObjectPtr<UCapsuleComponent> CapsuleComponent;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Character", meta = (AllowPrivateAccess = "true"))
	TObjectPtr<UCharacterMovementComponent> CharacterMovement;
};
