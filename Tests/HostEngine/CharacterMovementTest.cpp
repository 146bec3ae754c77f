/*
 * Checks how a character moves in play: it walks on the input added to it, falls under its gravity
 * and lands, and is held to a top falling speed. The tests start play through PlayOverFloor,
 * advance the engine by ticks and compare the character's position, state and speed with values
 * worked out by hand. The capsule's half height of 88 ties the numbers together: a floor 89 below
 * the origin means standing, and one 500 below means a drop of 412.
 */
#include "GameFramework/CharacterMovementComponent.h"
#include "GameplayTestTypes.h"
#include "PlaySessionFixture.h"
#include "TestGround.h"

#include <gtest/gtest.h>

namespace
{
	class FCharacterMovementTest : public FPlaySessionFixture
	{
	protected:
		/** Play with a character at the origin, possessed by player 0, and a floor whose top is Floor below it. */
		ATestCharacter* PlayOverFloor(double Floor)
		{
			ATestCharacter* Character = nullptr;
			HostEngine::FPlaySessionParams Session;
			Session.PlaceActors = [&Character, Floor](UWorld& World)
			{
				Character = World.SpawnActor<ATestCharacter>();
				HostTest::SpawnGround(World, TEXT("Floor"), FVector(1000.0, 1000.0, 10.0), FVector(0.0, 0.0, -Floor));
			};
			// StartPlay has to be called first: it runs PlaceActors, which fills Character through
			// the captured reference. Both are checked before anything is possessed, and a null
			// result is left for the caller to assert.
			if (StartPlay(Session) == nullptr || Character == nullptr)
			{
				return nullptr;
			}
			GetPlayerController()->Possess(Character);
			return Character;
		}
	};
}

TEST_F(FCharacterMovementTest, PendingInputWalksTheCharacterAtMaxWalkSpeedWhenTheComponentConsumesIt)
{
	// Standing on the floor, just over it: the capsule's half height is 88.
	ATestCharacter* Character = PlayOverFloor(89.0);
	ASSERT_NE(Character, nullptr);
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	ASSERT_NE(Movement, nullptr);
	EXPECT_EQ(Character->GetMovementComponent(), Movement);
	EXPECT_EQ(Movement->UpdatedComponent, Character->GetRootComponent());
	EXPECT_FLOAT_EQ(Movement->MaxWalkSpeed, 600.f);
	Movement->MaxWalkSpeed = 300.f;

	struct FCase
	{
		const char* Name;
		TArray<FVector> Inputs;
		FVector ExpectedStep;
	};
	// At 300 units a second, a tick of 0.1 covers 30 at full input. Two halves add up to (0.5,
	// 0.5), of length 0.71 and so not cut, which gives 15 on each axis; an input of 2 is cut to 1
	// and gives 30.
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
		EXPECT_TRUE(Movement->IsMovingOnGround());
	}

	Character->AddMovementInput(FVector(1.0, 0.0, 0.0));
	GetPlayerController()->Possess(Character);
	EXPECT_TRUE(Character->GetPendingMovementInputVector().IsNearlyZero()) << "a possession restarts the pawn without old input";
}

TEST_F(FCharacterMovementTest, ACharacterOverNothingFallsUnderItsGravityAndLandsOnTheFloor)
{
	struct FCase
	{
		const char* Name;
		float GravityScale;
		bool bPossessed;
		/** Where the capsule's centre is after a quarter second and after three seconds. */
		double QuarterSecondZ;
		double FinalZ;
	};
	// The floor's top lies 500 below the start, so the capsule (half height 88) comes to rest at -412.
	const FCase Cases[] = {
		{"the engine's gravity", 1.f, true, -0.5 * 980.0 * 0.25 * 0.25, -412.0},
		{"half of it", 0.5f, true, -0.5 * 490.0 * 0.25 * 0.25, -412.0},
		{"no gravity", 0.f, true, 0.0, 0.0},
		{"nobody drives it", 1.f, false, 0.0, 0.0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ATestCharacter* Character = PlayOverFloor(500.0);
		ASSERT_NE(Character, nullptr);
		UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		Movement->GravityScale = Case.GravityScale;
		if (!Case.bPossessed)
		{
			GetPlayerController()->UnPossess();
		}
		// The exact curve gives -30.6 for full gravity and -15.3 for half; steps of 1/120 keep the
		// stepping error within the tolerance of 3.
		Engine.RunFor(0.25f, 1.f / 120.f);
		// Stepwise integration lands a little below the exact curve.
		EXPECT_NEAR(Character->GetActorLocation().Z, Case.QuarterSecondZ, 3.0);
		EXPECT_EQ(Movement->IsFalling(), Case.QuarterSecondZ != 0.0);
		// The drop of 412 takes about 0.92 seconds at 980 and 1.3 at 490, so three seconds in all
		// are enough to land.
		Engine.RunFor(2.75f);
		EXPECT_NEAR(Character->GetActorLocation().Z, Case.FinalZ, 1e-3);
		EXPECT_FALSE(Movement->IsFalling()) << "landed, or never fell";
		EXPECT_EQ(Movement->Velocity.Z, 0.0);
		// Ends play so that the next case can start a session of its own, with a new character at
		// the origin.
		HostEngine::EndPlaySession();
	}
}

TEST_F(FCharacterMovementTest, AFallIsHeldToTheTerminalVelocity)
{
	ATestCharacter* Character = PlayOverFloor(100000.0);
	ASSERT_NE(Character, nullptr);
	// At 980 a second squared, a speed of 4000 is reached after about 4.1 seconds, and 6 seconds
	// cover about 16000 units, far less than the drop, so the character is still in the air.
	Engine.RunFor(6.f);
	EXPECT_FLOAT_EQ(Character->GetCharacterMovement()->Velocity.Z, -4000.f);
	EXPECT_TRUE(Character->GetCharacterMovement()->IsFalling());
}
