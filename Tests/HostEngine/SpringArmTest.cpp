// Spring arm and camera: the view a possessed pawn gives its player, as the camera manager works it out each frame.
#include "Camera/CameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/BoxComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/SpringArmComponent.h"
#include "HostEngineCameraView.h"
#include "PlaySessionFixture.h"

#include <gtest/gtest.h>

namespace
{
	class FSpringArmTest : public FPlaySessionFixture
	{
	protected:
		void SetUp() override
		{
			FPlaySessionFixture::SetUp();
			World = StartPlay();
			ASSERT_NE(World, nullptr);
			Controller = GetPlayerController();
			ASSERT_NE(Controller, nullptr);
		}

		/** A character hovering at Location with an arm of ArmLength and a camera at its end, possessed by player 0. */
		ACharacter* SpawnViewPawn(const FVector& Location, float ArmLength)
		{
			ACharacter* Pawn = World->SpawnActor<ACharacter>(Location, FRotator::ZeroRotator);
			Pawn->GetCharacterMovement()->GravityScale = 0.f;
			Arm = NewObject<USpringArmComponent>(Pawn, TEXT("Arm"));
			Arm->TargetArmLength = ArmLength;
			Arm->SetupAttachment(Pawn->GetRootComponent());
			Pawn->AddInstanceComponent(Arm);
			Arm->RegisterComponent();
			Camera = NewObject<UCameraComponent>(Pawn, TEXT("Camera"));
			Camera->SetupAttachment(Arm, USpringArmComponent::SocketName);
			Pawn->AddInstanceComponent(Camera);
			Camera->RegisterComponent();
			Controller->Possess(Pawn);
			return Pawn;
		}

		UWorld* World = nullptr;
		APlayerController* Controller = nullptr;
		USpringArmComponent* Arm = nullptr;
		UCameraComponent* Camera = nullptr;
	};

	void ExpectCameraNear(const FVector& Actual, const FVector& Expected, double Tolerance = 1e-2)
	{
		EXPECT_TRUE(Actual.Equals(Expected, Tolerance)) << *Actual.ToString() << " is not " << *Expected.ToString();
	}
}

TEST_F(FSpringArmTest, TheCameraSitsArmLengthBehindTheAimAndTheViewComesFromIt)
{
	SpawnViewPawn(FVector(100.0, 0.0, 50.0), 200.f);
	Arm->bUsePawnControlRotation = true;

	struct FCase
	{
		const char* Name;
		FRotator Control;
		bool bInheritPitch;
		FVector ExpectedLocation;
		double ExpectedPitch;
	};
	const FCase Cases[] = {
		{"straight ahead", FRotator(0.0, 0.0, 0.0), true, FVector(-100.0, 0.0, 50.0), 0.0},
		{"turned to the left", FRotator(0.0, 90.0, 0.0), true, FVector(100.0, -200.0, 50.0), 0.0},
		{"looking down from above", FRotator(-60.0, 0.0, 0.0), true, FVector(0.0, 0.0, 50.0 + 200.0 * 0.8660254), -60.0},
		{"pitch not inherited keeps the arm level", FRotator(-60.0, 0.0, 0.0), false, FVector(-100.0, 0.0, 50.0), 0.0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Arm->bInheritPitch = Case.bInheritPitch;
		Controller->SetControlRotation(Case.Control);
		Engine.Tick(1.f / 60.f);
		const HostEngine::FCameraViewRecord View = HostEngine::ReadCameraView(Controller);
		ExpectCameraNear(View.Location, Case.ExpectedLocation);
		EXPECT_NEAR(FRotator::NormalizeAxis(View.Rotation.Pitch), Case.ExpectedPitch, 1e-2);
		EXPECT_FLOAT_EQ(View.ArmLength, 200.f);
		ExpectCameraNear(Arm->GetUnfixedCameraPosition(), Case.ExpectedLocation);
	}
}

TEST_F(FSpringArmTest, WithTickOffTheArmHoldsItsLastPlaceAndTheViewReportsTheLimits)
{
	ACharacter* Pawn = SpawnViewPawn(FVector::ZeroVector, 100.f);
	Pawn->bUseControllerRotationYaw = false;
	Arm->bUsePawnControlRotation = true;
	Engine.Tick(1.f / 60.f);
	Arm->SetComponentTickEnabled(false);
	Controller->SetControlRotation(FRotator(0.0, 90.0, 0.0));
	Controller->PlayerCameraManager->ViewPitchMin = -40.f;
	Controller->PlayerCameraManager->ViewPitchMax = 10.f;
	Engine.Tick(1.f / 60.f);

	const HostEngine::FCameraViewRecord View = HostEngine::ReadCameraView(Controller);
	ExpectCameraNear(View.Location, FVector(-100.0, 0.0, 0.0));
	EXPECT_FLOAT_EQ(View.ViewPitchMin, -40.f);
	EXPECT_FLOAT_EQ(View.ViewPitchMax, 10.f);
	EXPECT_TRUE(View.ToString().Contains(TEXT("pitch -40.0..10.0"))) << *View.ToString();
}

TEST_F(FSpringArmTest, RotationLagClosesPartOfTheGapEachTick)
{
	SpawnViewPawn(FVector::ZeroVector, 100.f);
	Arm->bUsePawnControlRotation = true;
	Engine.Tick(0.1f);
	Arm->bEnableCameraRotationLag = true;
	Arm->CameraRotationLagSpeed = 5.f;
	Controller->SetControlRotation(FRotator(0.0, 90.0, 0.0));

	Engine.Tick(0.1f);
	const double FirstYaw = HostEngine::ReadCameraView(Controller).Rotation.Yaw;
	EXPECT_GT(FirstYaw, 1.0);
	EXPECT_LT(FirstYaw, 89.0) << "half the way at speed 5 over 0.1 s, not the whole";
	Engine.RunFor(3.f, 0.1f);
	EXPECT_NEAR(HostEngine::ReadCameraView(Controller).Rotation.Yaw, 90.0, 0.1);
}

TEST_F(FSpringArmTest, TheCollisionTestPullsTheCameraInFrontOfWhatBlocksTheCameraChannel)
{
	FActorSpawnParameters WallParameters;
	WallParameters.Name = TEXT("Wall");
	AActor* Wall = World->SpawnActor<AActor>(WallParameters);
	UBoxComponent* Box = NewObject<UBoxComponent>(Wall, TEXT("Box"));
	Box->SetBoxExtent(FVector(10.0, 500.0, 500.0));
	Wall->SetRootComponent(Box);
	Wall->AddInstanceComponent(Box);
	Box->RegisterComponent();
	Box->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	Box->SetCollisionResponseToAllChannels(ECR_Ignore);
	Box->SetCollisionResponseToChannel(ECC_Camera, ECR_Block);
	Box->SetWorldLocation(FVector(-100.0, 0.0, 0.0));

	SpawnViewPawn(FVector::ZeroVector, 300.f);
	Arm->bUsePawnControlRotation = true;
	Arm->ProbeSize = 12.f;
	Engine.Tick(1.f / 60.f);
	EXPECT_TRUE(Arm->IsCollisionFixApplied());
	ExpectCameraNear(Arm->GetUnfixedCameraPosition(), FVector(-300.0, 0.0, 0.0));
	EXPECT_NEAR(Camera->GetComponentLocation().X, -100.0 + 10.0 + 12.0, 1e-2) << "the probe stops on the wall's face";

	Arm->bDoCollisionTest = false;
	Engine.Tick(1.f / 60.f);
	EXPECT_FALSE(Arm->IsCollisionFixApplied());
	EXPECT_NEAR(Camera->GetComponentLocation().X, -300.0, 1e-2);
}
