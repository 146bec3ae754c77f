#include "GameFramework/CharacterMovementComponent.h"
#include "GameplayTestTypes.h"
#include "PlaySessionFixture.h"

#include <gtest/gtest.h>

using FCharacterMovementTest = FPlaySessionFixture;

TEST_F(FCharacterMovementTest, PendingInputWalksTheCharacterAtMaxWalkSpeedWhenTheComponentConsumesIt)
{
	ATestCharacter* Character = nullptr;
	HostEngine::FPlaySessionParams Session;
	Session.PlaceActors = [&Character](UWorld& World) { Character = World.SpawnActor<ATestCharacter>(); };
	ASSERT_NE(StartPlay(Session), nullptr);
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	ASSERT_NE(Movement, nullptr);
	EXPECT_EQ(Character->GetMovementComponent(), Movement);
	EXPECT_EQ(Movement->UpdatedComponent, Character->GetRootComponent());
	EXPECT_FLOAT_EQ(Movement->GravityScale, 1.f);
	EXPECT_FLOAT_EQ(Movement->MaxWalkSpeed, 600.f);
	Movement->MaxWalkSpeed = 300.f;

	struct FCase
	{
		const char* Name;
		TArray<FVector> Inputs;
		FVector ExpectedStep;
	};
	const FCase Cases[] = {
		{"two half inputs add up", {FVector(0.5, 0.0, 0.0), FVector(0.0, 0.5, 0.0)}, FVector(15.0, 15.0, 0.0)},
		{"more than full input is held to full speed", {FVector(2.0, 0.0, 0.0)}, FVector(30.0, 0.0, 0.0)},
		{"walking stays on the ground plane", {FVector(0.0, 0.0, 1.0)}, FVector::ZeroVector},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FVector Sum = FVector::ZeroVector;
		for (const FVector& Input : Case.Inputs)
		{
			Character->AddMovementInput(Input);
			Sum += Input;
		}
		EXPECT_TRUE(Character->GetPendingMovementInputVector().Equals(Sum));
		EXPECT_TRUE(Movement->GetPendingInputVector().Equals(Sum));
		const FVector Start = Character->GetActorLocation();
		Engine.Tick(0.1f);
		EXPECT_TRUE(Character->GetPendingMovementInputVector().IsNearlyZero()) << "consumed by the tick";
		EXPECT_TRUE(Movement->GetLastInputVector().Equals(Sum));
		EXPECT_TRUE((Character->GetActorLocation() - Start).Equals(Case.ExpectedStep, 1e-3)) << *(Character->GetActorLocation() - Start).ToString();
	}

	Character->AddMovementInput(FVector(1.0, 0.0, 0.0));
	GetPlayerController()->Possess(Character);
	EXPECT_TRUE(Character->GetPendingMovementInputVector().IsNearlyZero()) << "a possession restarts the pawn without old input";
}
