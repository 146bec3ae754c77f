// Collision: channels and profiles from the project's settings, traces against simple shapes, and the ray under
// the cursor through the camera's view.
#include "Camera/PlayerCameraManager.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Framework/Application/SlateApplication.h"
#include "GameplayTestTypes.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "HostEngineDebugDraw.h"
#include "Kismet/KismetSystemLibrary.h"
#include "OverlapTestTypes.h"
#include "PlaySessionFixture.h"
#include "Slate/SceneViewport.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

namespace
{
	class FCollisionTest : public FPlaySessionFixture
	{
	protected:
		// Sets up two project channels that the tests count on: ECC_GameTraceChannel1 is the
		// object channel Marker, overlapped by default, and ECC_GameTraceChannel2 is the trace
		// channel Interactive, ignored by default. The two profiles differ in how they state
		// responses: InteractiveOnly names two channels and Wall none, so the defaults fill in the
		// rest.
		void PrepareProject() override
		{
			// As the engine's project settings write them: spacing and field order vary.
			WriteConfigFile(TEXT("DefaultEngine.ini"),
				TEXT("[/Script/Engine.CollisionProfile]\n"
					 "+DefaultChannelResponses=(Channel=ECC_GameTraceChannel1,DefaultResponse=ECR_Overlap,bTraceType=False,bStaticObject=False,Name=\"Marker\")\n"
					 "+DefaultChannelResponses=(Channel=ECC_GameTraceChannel2, Name=\"Interactive\", DefaultResponse=ECR_Ignore, bTraceType=True, bStaticObject=True)\n"
					 "+Profiles=(Name=\"InteractiveOnly\",CollisionEnabled=QueryOnly,bCanModify=True,ObjectTypeName=\"Marker\",CustomResponses=((Channel=\"Interactive\",Response=ECR_Block),(Channel=\"Visibility\",Response=ECR_Ignore)),HelpMessage=\"test\")\n"
					 // The engine's own standard profiles leave CustomResponses empty.
					 "+Profiles=(Name=\"Wall\",CollisionEnabled=QueryAndPhysics,ObjectTypeName=\"WorldStatic\",CustomResponses=,HelpMessage=\"Blocks everything.\",bCanModify=False)\n"));
		}

		void SetUp() override
		{
			// What an earlier test may have drawn has to go before drawings are counted.
			HostEngine::ClearDebugDrawRecords();
			FPlaySessionFixture::SetUp();
			World = StartPlay();
			// A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
			// World without checking it.
			ASSERT_NE(World, nullptr);
		}

		/** An actor named Name whose root is a new shape at Location, blocking the given channels only. */
		template <class TShape>
		TShape* Place(const TCHAR* Name, const FVector& Location, TFunction<void(TShape&)> Setup, std::initializer_list<ECollisionChannel> Blocks,
			const FRotator& Rotation = FRotator::ZeroRotator)
		{
			FActorSpawnParameters SpawnParameters;
			// The actor's name is what NameOf reads back from a hit, so it has to equal the text
			// the test expects.
			SpawnParameters.Name = FName(Name);
			AActor* Actor = World->SpawnActor<AActor>(SpawnParameters);
			TShape* Shape = NewObject<TShape>(Actor, FName(TEXT("Shape")));
			Setup(*Shape);
			Actor->SetRootComponent(Shape);
			Actor->AddInstanceComponent(Shape);
			Shape->RegisterComponent();
			Shape->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
			// Everything is set to ignore first and the wanted channels to block after; the other
			// way round would wipe out the blocks.
			Shape->SetCollisionResponseToAllChannels(ECR_Ignore);
			for (const ECollisionChannel Channel : Blocks)
			{
				Shape->SetCollisionResponseToChannel(Channel, ECR_Block);
			}
			// A plain AActor has no root of its own, so the place is given to the shape once that
			// is the root.
			Shape->SetWorldLocationAndRotation(Location, Rotation);
			return Shape;
		}

		UWorld* World = nullptr;
	};

	// Gives "None" for a hit without an actor, so a table row can name a miss in the same field as
	// a hit.
	FString NameOf(const FHitResult& Hit) { return Hit.GetActor() ? Hit.GetActor()->GetName() : FString(TEXT("None")); }

	void ExpectNear(const FVector& Actual, const FVector& Expected, double Tolerance = 1e-3)
	{
		EXPECT_TRUE(Actual.Equals(Expected, Tolerance)) << *Actual.ToString() << " is not " << *Expected.ToString();
	}
}

TEST_F(FCollisionTest, ChannelsAndProfilesComeFromTheProjectsCollisionSettings)
{
	struct FTraceCase
	{
		ETraceTypeQuery Query;
		ECollisionChannel Channel;
	};
	// Trace types are numbered over the trace channels alone: the engine's Visibility and Camera
	// come first, then the project's Interactive as number 3. Number 4 has no channel behind it
	// and gives ECC_MAX.
	const FTraceCase TraceCases[] = {
		{TraceTypeQuery1, ECC_Visibility}, {TraceTypeQuery2, ECC_Camera}, {TraceTypeQuery3, ECC_GameTraceChannel2}, {TraceTypeQuery4, ECC_MAX}};
	for (const FTraceCase& Case : TraceCases)
	{
		SCOPED_TRACE(static_cast<int32>(Case.Query));
		EXPECT_EQ(UEngineTypes::ConvertToCollisionChannel(Case.Query), Case.Channel);
		if (Case.Channel != ECC_MAX)
		{
			EXPECT_EQ(UEngineTypes::ConvertToTraceType(Case.Channel), Case.Query);
		}
	}
	EXPECT_EQ(UEngineTypes::ConvertToCollisionChannel(ObjectTypeQuery3), ECC_Pawn);
	EXPECT_EQ(UEngineTypes::ConvertToCollisionChannel(ObjectTypeQuery7), ECC_GameTraceChannel1) << "the project's object channel after the engine's six";
	// The two numberings do not mix: a trace channel has no object type, and a channel the
	// settings do not define, such as ECC_GameTraceChannel3, has no trace type.
	EXPECT_EQ(UEngineTypes::ConvertToObjectType(ECC_Visibility), ObjectTypeQuery_MAX);
	EXPECT_EQ(UEngineTypes::ConvertToTraceType(ECC_GameTraceChannel3), TraceTypeQuery_MAX);

	const UCollisionProfile* Settings = UCollisionProfile::Get();
	EXPECT_EQ(Settings->ReturnChannelNameFromContainerIndex(ECC_GameTraceChannel2), FName(TEXT("Interactive")));
	EXPECT_EQ(Settings->ReturnChannelNameFromContainerIndex(ECC_Visibility), FName(TEXT("Visibility")));
	EXPECT_EQ(Settings->ReturnChannelFromName(FName(TEXT("Marker"))), ECC_GameTraceChannel1);
	EXPECT_EQ(Settings->ReturnChannelFromName(FName(TEXT("Nothing"))), ECC_MAX);
	// The project's two channels take the DefaultResponse of their settings lines; Visibility has
	// no line there and blocks.
	const FCollisionResponseContainer& Defaults = FCollisionResponseContainer::GetDefaultResponseContainer();
	EXPECT_EQ(Defaults.GetResponse(ECC_GameTraceChannel2), ECR_Ignore);
	EXPECT_EQ(Defaults.GetResponse(ECC_GameTraceChannel1), ECR_Overlap);
	EXPECT_EQ(Defaults.GetResponse(ECC_Visibility), ECR_Block);

	FCollisionResponseTemplate Profile;
	ASSERT_TRUE(Settings->GetProfileTemplate(FName(TEXT("InteractiveOnly")), Profile));
	EXPECT_EQ(Profile.CollisionEnabled, ECollisionEnabled::QueryOnly);
	EXPECT_EQ(Profile.ObjectType, ECC_GameTraceChannel1);
	EXPECT_EQ(Profile.HelpMessage, FString(TEXT("test")));
	EXPECT_EQ(Profile.ResponseToChannels.GetResponse(ECC_GameTraceChannel2), ECR_Block);
	EXPECT_EQ(Profile.ResponseToChannels.GetResponse(ECC_Visibility), ECR_Ignore);
	EXPECT_EQ(Profile.ResponseToChannels.GetResponse(ECC_Camera), ECR_Block) << "channels the profile does not name keep their defaults";
	// Profile is reused, so the fill has to replace what InteractiveOnly left: the response to
	// ECC_GameTraceChannel2 was Block above and has to read Ignore below.
	ASSERT_TRUE(Settings->GetProfileTemplate(FName(TEXT("Wall")), Profile)) << "an empty CustomResponses reads as no custom responses";
	EXPECT_EQ(Profile.ObjectType, ECC_WorldStatic);
	EXPECT_EQ(Profile.HelpMessage, FString(TEXT("Blocks everything.")));
	EXPECT_FALSE(Profile.bCanModify);
	EXPECT_EQ(Profile.ResponseToChannels.GetResponse(ECC_GameTraceChannel2), ECR_Ignore) << "the channels' defaults";
	EXPECT_TRUE(Settings->GetProfileTemplate(UCollisionProfile::BlockAll_ProfileName, Profile)) << "the engine's profiles are there too";
	EXPECT_FALSE(Settings->GetProfileTemplate(FName(TEXT("Nothing")), Profile));

	// Placed with no blocking channels, so the Block seen below must come from the profile.
	UBoxComponent* Box = Place<UBoxComponent>(TEXT("Profiled"), FVector::ZeroVector, [](UBoxComponent&) {}, {});
	Box->SetCollisionProfileName(FName(TEXT("InteractiveOnly")));
	EXPECT_EQ(Box->GetCollisionProfileName(), FName(TEXT("InteractiveOnly")));
	EXPECT_EQ(Box->GetCollisionObjectType(), ECC_GameTraceChannel1);
	EXPECT_EQ(Box->GetCollisionResponseToChannel(ECC_GameTraceChannel2), ECR_Block);
	Box->SetCollisionProfileName(FName(TEXT("Nothing")));
	EXPECT_EQ(Box->GetCollisionProfileName(), FName(TEXT("InteractiveOnly"))) << "an unknown profile changes nothing";
}

TEST_F(FCollisionTest, ATraceReportsTheNearestBlockingShapeOnItsChannel)
{
	// The box covers x from 450 to 550 and the sphere behind it 900 to 1100. The box blocks
	// Visibility alone, which lets a Camera trace pass through to the sphere.
	Place<UBoxComponent>(TEXT("NearBox"), FVector(500, 0, 0), [](UBoxComponent& B) { B.SetBoxExtent(FVector(50, 50, 50)); }, {ECC_Visibility});
	Place<USphereComponent>(TEXT("FarSphere"), FVector(1000, 0, 0), [](USphereComponent& S) { S.SetSphereRadius(100); }, {ECC_Visibility, ECC_Camera});
	Place<UBoxComponent>(TEXT("Floor"), FVector(0, 0, -200), [](UBoxComponent& B) { B.SetBoxExtent(FVector(100, 100, 0)); }, {ECC_Visibility});
	Place<UCapsuleComponent>(TEXT("Pillar"), FVector(0, -500, 0), [](UCapsuleComponent& C) { C.SetCapsuleSize(30, 100); }, {ECC_Visibility});
	// A yaw of 90 lays the long side along Y, so the box covers y from 700 to 900 and x from -10
	// to 10. Unturned it would end at y 810, and the trace at y 850 would miss it.
	Place<UBoxComponent>(TEXT("Turned"), FVector(0, 800, 0), [](UBoxComponent& B) { B.SetBoxExtent(FVector(100, 10, 10)); }, {ECC_Visibility}, FRotator(0, 90, 0));

	struct FCase
	{
		const TCHAR* Name;
		FVector Start;
		FVector End;
		ECollisionChannel Channel;
		// 0 asks for a line trace, a larger value for a sweep by a sphere of that radius.
		float Radius;
		const TCHAR* Expected;
		FVector ImpactPoint;
		FVector Normal;
	};
	// In the edge row the sphere's centre runs at z 60, 10 above the box's top edge at z 50. With
	// a radius of 20 the normal leans up by 10/20 = 0.5, which leaves -0.866 along X, and the
	// centre stops about 17.3 before the edge, at x 432.7.
	const FCase Cases[] = {
		{TEXT("the nearer of two"), FVector(0, 0, 0), FVector(2000, 0, 0), ECC_Visibility, 0.f, TEXT("NearBox"), FVector(450, 0, 0), FVector(-1, 0, 0)},
		{TEXT("from the other side"), FVector(2000, 0, 0), FVector(0, 0, 0), ECC_Visibility, 0.f, TEXT("FarSphere"), FVector(1100, 0, 0), FVector(1, 0, 0)},
		{TEXT("a channel the near box ignores"), FVector(0, 0, 0), FVector(2000, 0, 0), ECC_Camera, 0.f, TEXT("FarSphere"), FVector(900, 0, 0), FVector(-1, 0, 0)},
		{TEXT("a channel nothing blocks"), FVector(0, 0, 0), FVector(2000, 0, 0), ECC_Pawn, 0.f, TEXT("None"), FVector::ZeroVector, FVector::ZeroVector},
		{TEXT("beside everything"), FVector(0, 300, 0), FVector(2000, 300, 0), ECC_Visibility, 0.f, TEXT("None"), FVector::ZeroVector, FVector::ZeroVector},
		{TEXT("short of the box"), FVector(0, 0, 0), FVector(400, 0, 0), ECC_Visibility, 0.f, TEXT("None"), FVector::ZeroVector, FVector::ZeroVector},
		{TEXT("a flat box is a plane"), FVector(0, 0, 0), FVector(0, 0, -1000), ECC_Visibility, 0.f, TEXT("Floor"), FVector(0, 0, -200), FVector(0, 0, 1)},
		{TEXT("the side of a capsule"), FVector(0, 0, 50), FVector(0, -1000, 50), ECC_Visibility, 0.f, TEXT("Pillar"), FVector(0, -470, 50), FVector(0, 1, 0)},
		{TEXT("a box turned by its rotation"), FVector(-500, 850, 0), FVector(500, 850, 0), ECC_Visibility, 0.f, TEXT("Turned"), FVector(-10, 850, 0), FVector(-1, 0, 0)},
		{TEXT("a sphere sweep touches an edge a line misses"), FVector(0, 0, 60), FVector(2000, 0, 60), ECC_Visibility, 20.f, TEXT("NearBox"),
			FVector(450, 0, 50), FVector(-0.866025, 0, 0.5)},
		{TEXT("a sphere sweep on a face"), FVector(0, 0, 0), FVector(2000, 0, 0), ECC_Visibility, 20.f, TEXT("NearBox"), FVector(450, 0, 0), FVector(-1, 0, 0)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FHitResult Hit;
		const FCollisionShape Shape = Case.Radius > 0.f ? FCollisionShape::MakeSphere(Case.Radius) : FCollisionShape();
		const bool bHit = World->SweepSingleByChannel(Hit, Case.Start, Case.End, FQuat::Identity, Case.Channel, Shape);
		EXPECT_EQ(NameOf(Hit), FString(Case.Expected));
		EXPECT_EQ(bHit, FString(Case.Expected) != TEXT("None"));
		EXPECT_EQ(Hit.bBlockingHit, bHit);
		if (bHit)
		{
			ExpectNear(Hit.ImpactPoint, Case.ImpactPoint);
			ExpectNear(Hit.ImpactNormal, Case.Normal);
			EXPECT_FALSE(Hit.bStartPenetrating);
			// Location is where the swept centre stops, and ImpactPoint is where the surfaces
			// touch. For the sphere on the face they are x 430 and 450, so the distance is 430 and
			// Time is 430 / 2000 = 0.215. For a line the two points are the same.
			EXPECT_NEAR(Hit.Distance, (Hit.Location - Case.Start).Size(), 1e-3);
			EXPECT_NEAR(Hit.Time, Hit.Distance / (Case.End - Case.Start).Size(), 1e-5);
		}
		else
		{
			// Without a hit the whole way was travelled, so the fraction is 1.
			EXPECT_EQ(Hit.Time, 1.f);
		}
	}
}

TEST_F(FCollisionTest, IgnoredActorsDisabledCollisionAndAStartInsideTheShape)
{
	// The box hides the sphere from the start point, so a hit on FarSphere shows that the box was
	// left out of the query.
	UBoxComponent* Near = Place<UBoxComponent>(TEXT("NearBox"), FVector(500, 0, 0), [](UBoxComponent& B) { B.SetBoxExtent(FVector(50, 50, 50)); }, {ECC_Visibility});
	Place<USphereComponent>(TEXT("FarSphere"), FVector(1000, 0, 0), [](USphereComponent& S) { S.SetSphereRadius(100); }, {ECC_Visibility});
	const FVector Start(0, 0, 0);
	const FVector End(2000, 0, 0);
	FHitResult Hit;

	FCollisionQueryParams Params;
	Params.AddIgnoredActor(Near->GetOwner());
	EXPECT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility, Params));
	EXPECT_EQ(NameOf(Hit), FString(TEXT("FarSphere")));

	Near->SetCollisionEnabled(ECollisionEnabled::PhysicsOnly);
	EXPECT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility));
	EXPECT_EQ(NameOf(Hit), FString(TEXT("FarSphere"))) << "no query collision";
	// Query collision is turned on again before the actor's switch is tested, so that one cause at
	// a time takes the box out.
	Near->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	Near->GetOwner()->SetActorEnableCollision(false);
	EXPECT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility));
	EXPECT_EQ(NameOf(Hit), FString(TEXT("FarSphere"))) << "the actor's collision is off";
	Near->GetOwner()->SetActorEnableCollision(true);

	// Starts at the centre of the box: the trace reports a hit but no way was travelled, so Time
	// is 0 and IsValidBlockingHit rejects it.
	EXPECT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(500, 0, 0), End, ECC_Visibility));
	EXPECT_EQ(NameOf(Hit), FString(TEXT("NearBox")));
	EXPECT_TRUE(Hit.bStartPenetrating);
	EXPECT_EQ(Hit.Time, 0.f);
	EXPECT_FALSE(Hit.IsValidBlockingHit());
}

TEST_F(FCollisionTest, BlueprintTracesTakeTraceChannelsAndRecordTheirDebugDrawing)
{
	// Blocks the project's trace channel, which TraceTypeQuery3 stands for in the traces below.
	UBoxComponent* Near = Place<UBoxComponent>(TEXT("NearBox"), FVector(500, 0, 0), [](UBoxComponent& B) { B.SetBoxExtent(FVector(50, 50, 50)); },
		{ECC_GameTraceChannel2});
	Place<USphereComponent>(TEXT("FarSphere"), FVector(1000, 0, 0), [](USphereComponent& S) { S.SetSphereRadius(100); }, {ECC_GameTraceChannel2, ECC_Visibility});
	FHitResult Hit;
	const TArray<AActor*> NoActors;

	EXPECT_TRUE(UKismetSystemLibrary::LineTraceSingle(World, FVector::ZeroVector, FVector(2000, 0, 0), TraceTypeQuery3, false, NoActors,
		EDrawDebugTrace::ForDuration, Hit, true, FLinearColor::Red, FLinearColor::Green, 7.f));
	EXPECT_EQ(NameOf(Hit), FString(TEXT("NearBox")));
	const TArray<HostEngine::FDebugDrawRecord>& Drawn = HostEngine::GetDebugDrawRecords();
	// A hit draws three records: the trace colour up to the hit at x 450, the hit colour from
	// there to the end, and a point.
	ASSERT_EQ(Drawn.Num(), 3);
	EXPECT_EQ(Drawn[0].Shape, FString(TEXT("Line")));
	ExpectNear(Drawn[0].End, FVector(450, 0, 0));
	EXPECT_EQ(Drawn[0].Color, FColor::Red);
	EXPECT_EQ(Drawn[1].Color, FColor::Green);
	ExpectNear(Drawn[1].End, FVector(2000, 0, 0));
	EXPECT_EQ(Drawn[2].Shape, FString(TEXT("Point")));
	EXPECT_EQ(Drawn[0].LifeTime, 7.f);
	EXPECT_FALSE(Drawn[0].bPersistent);

	HostEngine::ClearDebugDrawRecords();
	// The context is now the box's actor, and the ignore-self flag takes it out, so the trace goes
	// on to the sphere, which blocks this channel too.
	EXPECT_TRUE(UKismetSystemLibrary::LineTraceSingle(Near->GetOwner(), FVector::ZeroVector, FVector(2000, 0, 0), TraceTypeQuery3, false, NoActors,
		EDrawDebugTrace::None, Hit, true));
	EXPECT_EQ(NameOf(Hit), FString(TEXT("FarSphere"))) << "the context's own actor is left out";
	EXPECT_EQ(HostEngine::GetDebugDrawRecords().Num(), 0);
	// TraceTypeQuery4 has no channel, so the trace finds nothing; the line is drawn all the same.
	EXPECT_FALSE(UKismetSystemLibrary::LineTraceSingle(World, FVector::ZeroVector, FVector(2000, 0, 0), TraceTypeQuery4, false, NoActors,
		EDrawDebugTrace::Persistent, Hit, true));
	ASSERT_EQ(HostEngine::GetDebugDrawRecords().Num(), 1) << "a miss draws the whole line";
	EXPECT_TRUE(HostEngine::GetDebugDrawRecords()[0].bPersistent);

	// At z 60 a line would pass 10 above the box; the radius of 20 makes the sweep touch it.
	EXPECT_TRUE(UKismetSystemLibrary::SphereTraceSingle(World, FVector(0, 0, 60), FVector(2000, 0, 60), 20.f, TraceTypeQuery3, false, NoActors,
		EDrawDebugTrace::None, Hit, true));
	EXPECT_EQ(NameOf(Hit), FString(TEXT("NearBox")));
	EXPECT_FALSE(UKismetSystemLibrary::LineTraceSingle(nullptr, FVector::ZeroVector, FVector(2000, 0, 0), TraceTypeQuery3, false, NoActors,
		EDrawDebugTrace::None, Hit, true)) << "no world, no trace";
}

TEST_F(FCollisionTest, TheRayThroughTheViewportComesFromThePinholeCameraOfTheView)
{
	APlayerController* Controller = GetPlayerController();
	ASSERT_NE(Controller, nullptr);
	FSceneViewport* Viewport = Controller->GetLocalPlayer()->ViewportClient->GetGameViewport();
	ASSERT_NE(Viewport, nullptr);
	// The size fixes the aspect: 800 by 600 makes the vertical reach 300/400 = 0.75 of the
	// horizontal one.
	Viewport->SetViewportSize(800, 600);
	FActorSpawnParameters SpawnParameters;
	SpawnParameters.Name = FName(TEXT("Eye"));
	AActor* Eye = World->SpawnActor<ATestActor>(FVector(0, 0, 100), FRotator(0, 90, 0), SpawnParameters);
	Controller->PlayerCameraManager->SetViewTarget(Eye);
	// The tick lets the camera manager take its view from the new target before the view is
	// checked and used.
	Engine.Tick(1.f / 60.f);
	ExpectNear(Controller->PlayerCameraManager->GetCameraLocation(), FVector(0, 0, 100));
	EXPECT_FLOAT_EQ(Controller->PlayerCameraManager->GetFOVAngle(), 90.f);

	// Looking along +Y, right is -X; a 90-degree horizontal view spans one unit each way at one unit ahead.
	struct FCase
	{
		const TCHAR* Name;
		FVector2D Screen;
		// Given per unit ahead and not normalised, so that the same vector yields the direction
		// and, scaled, the origin.
		FVector Ray;
	};
	// The top left corner is a full half width to the left, which is +X here, and 300 pixels up
	// against 400 across, hence (1, 1, 0.75).
	const FCase Cases[] = {
		{TEXT("centre"), FVector2D(400, 300), FVector(0, 1, 0)},
		{TEXT("top left"), FVector2D(0, 0), FVector(1, 1, 0.75)},
		{TEXT("top right"), FVector2D(800, 0), FVector(-1, 1, 0.75)},
		{TEXT("bottom left"), FVector2D(0, 600), FVector(1, 1, -0.75)},
		{TEXT("bottom right"), FVector2D(800, 600), FVector(-1, 1, -0.75)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FVector Origin;
		FVector Direction;
		ASSERT_TRUE(Controller->DeprojectScreenPositionToWorld(Case.Screen.X, Case.Screen.Y, Origin, Direction));
		ExpectNear(Direction, Case.Ray.GetSafeNormal(), 1e-5);
		// The ray starts 10 units ahead of the eye, measured along the view and not along the ray:
		// the top left corner gives (10, 10, 107.5).
		ExpectNear(Origin, FVector(0, 0, 100) + Case.Ray * 10.0, 1e-4);
	}

	Place<UBoxComponent>(TEXT("Target"), FVector(0, 1000, 100), [](UBoxComponent& B) { B.SetBoxExtent(FVector(50, 50, 50)); }, {ECC_Visibility});
	FHitResult Hit;
	EXPECT_FALSE(Controller->GetHitResultUnderCursor(ECC_Visibility, true, Hit)) << "the mouse has not been over the viewport";
	// A move has to reach Slate before the cursor counts as over the viewport; (400, 300) is the
	// centre, so the ray runs along +Y and meets the box face at y 950.
	FSlateApplication::Get().ProcessMouseMoveEvent(FPointerEvent(0, FVector2D(400, 300), FVector2D(0, 0), TSet<FKey>(), EKeys::Invalid, 0.f, FModifierKeysState()));
	EXPECT_TRUE(Controller->GetHitResultUnderCursor(ECC_Visibility, true, Hit));
	EXPECT_EQ(NameOf(Hit), FString(TEXT("Target")));
	ExpectNear(Hit.ImpactPoint, FVector(0, 950, 100));
	EXPECT_TRUE(Controller->GetHitResultUnderCursorByChannel(TraceTypeQuery1, true, Hit));
	EXPECT_FALSE(Controller->GetHitResultUnderCursor(ECC_Camera, true, Hit));
	float MouseX = 0.f;
	float MouseY = 0.f;
	EXPECT_TRUE(Controller->GetMousePosition(MouseX, MouseY));
	EXPECT_EQ(FVector2D(MouseX, MouseY), FVector2D(400, 300));

	// The new x of 900 lies beyond the viewport's width of 800.
	FSlateApplication::Get().ProcessMouseMoveEvent(FPointerEvent(0, FVector2D(900, 300), FVector2D(400, 300), TSet<FKey>(), EKeys::Invalid, 0.f, FModifierKeysState()));
	EXPECT_FALSE(Controller->GetHitResultUnderCursor(ECC_Visibility, true, Hit)) << "the mouse left the viewport";
	EXPECT_FALSE(Hit.bBlockingHit);
}

TEST_F(FCollisionTest, APressOfAClickKeyClicksWhatIsUnderTheCursorWhileClickEventsAreOn)
{
	APlayerController* Controller = GetPlayerController();
	ASSERT_NE(Controller, nullptr);
	Controller->GetLocalPlayer()->ViewportClient->GetGameViewport()->SetViewportSize(800, 600);
	AActor* Eye = World->SpawnActor<ATestActor>(FVector(0, 0, 100), FRotator(0, 90, 0));
	Controller->PlayerCameraManager->SetViewTarget(Eye);
	Engine.Tick(1.f / 60.f);
	UBoxComponent* Target = Place<UBoxComponent>(TEXT("Target"), FVector(0, 1000, 100), [](UBoxComponent& B) { B.SetBoxExtent(FVector(50, 50, 50)); }, {ECC_Visibility});
	UOverlapRecorder* Recorder = NewObject<UOverlapRecorder>();
	// Dynamic delegates hold their object weakly, so the recorder is rooted to keep garbage
	// collection from taking it while the test runs; the end of the test undoes this.
	Recorder->AddToRoot();
	Target->GetOwner()->OnClicked.AddDynamic(Recorder, &UOverlapRecorder::ActorClicked);
	Target->OnClicked.AddDynamic(Recorder, &UOverlapRecorder::ComponentClicked);
	// A click goes to what is under the cursor, so the move has to come before the presses; it
	// puts the cursor on the centre of the view, where the target is.
	FSlateApplication::Get().ProcessMouseMoveEvent(FPointerEvent(0, FVector2D(400, 300), FVector2D(0, 0), TSet<FKey>(), EKeys::Invalid, 0.f, FModifierKeysState()));

	struct FCase
	{
		const TCHAR* Name;
		bool bClickEvents;
		FKey Key;
		EInputEvent Event;
		bool bClicked;
	};
	// The first row uses the same press as the second, so the switch alone makes the difference;
	// the other two change one thing each from the row that clicks.
	const FCase Cases[] = {
		{TEXT("click events off"), false, EKeys::LeftMouseButton, IE_Pressed, false},
		{TEXT("press"), true, EKeys::LeftMouseButton, IE_Pressed, true},
		{TEXT("release"), true, EKeys::LeftMouseButton, IE_Released, false},
		{TEXT("not a click key"), true, EKeys::RightMouseButton, IE_Pressed, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Without this, a row that expects nothing would still hold the events of the click before
		// it.
		Recorder->Events.Reset();
		Controller->bEnableClickEvents = Case.bClickEvents;
		Controller->InputKey(FInputKeyParams(Case.Key, Case.Event, FVector(1, 0, 0)));
		// One press fires both delegates, and comparing whole arrays also fixes the order: the
		// actor's before the component's.
		const TArray<FString> Clicked = {TEXT("actor clicked Target LeftMouseButton"), TEXT("component clicked Shape")};
		EXPECT_EQ(Recorder->Events, Case.bClicked ? Clicked : TArray<FString>());
	}
	Recorder->RemoveFromRoot();
}
