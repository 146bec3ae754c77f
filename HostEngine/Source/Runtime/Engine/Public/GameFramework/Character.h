#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "Character.generated.h"

class UCharacterMovementComponent;

/** A pawn that walks: a root component the character moves by, and a character movement component. */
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
	virtual UPawnMovementComponent* GetMovementComponent() const override;

private:
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Character", meta = (AllowPrivateAccess = "true"))
	TObjectPtr<UCharacterMovementComponent> CharacterMovement;
};
