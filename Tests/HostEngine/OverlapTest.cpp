// Overlaps between the simple shapes of playing actors: when they begin and end, at the component and at the actor,
// which pairs overlap by their responses, and what the overlapping actors are.
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/TriggerBox.h"
#include "OverlapTestTypes.h"
#include "PlaySessionFixture.h"

#include <gtest/gtest.h>

namespace
{
	// Runs each overlap test in a world started for play, with one recorder listening to the
	// actors that Place spawns. A test places shapes, moves or switches them, then drains the
	// recorder through TakeEvents and compares the strings, so the order of events is checked
	// along with their content. Place uses World and Recorder without checks, so SetUp must have
	// completed first.
	class FOverlapTest : public FPlaySessionFixture
	{
	protected:
		void SetUp() override
		{
			FPlaySessionFixture::SetUp();
			World = StartPlay();
			ASSERT_NE(World, nullptr);
			Recorder = NewObject<UOverlapRecorder>();
			// The fixture is not a UObject, so the garbage collector does not see its raw pointer.
			// Rooting keeps the recorder alive until TearDown.
			Recorder->AddToRoot();
		}

		void TearDown() override
		{
			// Still null when SetUp stopped at the World assertion, because gtest runs TearDown
			// even then.
			if (Recorder)
			{
				Recorder->RemoveFromRoot();
			}
			FPlaySessionFixture::TearDown();
		}

		/** An actor named Name with a shape of the class as its root at Location, its events recorded. */
		template <class TShape>
		TShape* Place(const TCHAR* Name, const FVector& Location, TFunction<void(TShape&)> Setup = nullptr, const FRotator& Rotation = FRotator::ZeroRotator)
		{
			FActorSpawnParameters SpawnParameters;
			SpawnParameters.Name = FName(Name);
			AActor* Actor = World->SpawnActor<AActor>(SpawnParameters);
			// The component is named after its actor, so Walker owns WalkerShape, the name that
			// component events show.
			TShape* Shape = NewObject<TShape>(Actor, FName(*(FString(Name) + TEXT("Shape"))));
			// Setup runs before registration, so the shape enters the world with its size and
			// responses already set.
			if (Setup)
			{
				Setup(*Shape);
			}
			Actor->SetRootComponent(Shape);
			Shape->RegisterComponent();
			// Bound before the move below, so overlaps that begin on arrival at Location are
			// recorded for this actor too.
			Actor->OnActorBeginOverlap.AddDynamic(Recorder, &UOverlapRecorder::ActorBegin);
			Actor->OnActorEndOverlap.AddDynamic(Recorder, &UOverlapRecorder::ActorEnd);
			Shape->SetWorldLocationAndRotation(Location, Rotation);
			return Shape;
		}

		// Copies the recorded events and empties the recorder, so each check sees only what
		// happened since the previous call.
		TArray<FString> TakeEvents()
		{
			TArray<FString> Events = Recorder->Events;
			Recorder->Events.Reset();
			return Events;
		}

		UWorld* World = nullptr;
		UOverlapRecorder* Recorder = nullptr;
	};

	FString Names(const TArray<AActor*>& Actors)
	{
		TArray<FString> Result;
		for (const AActor* Actor : Actors)
		{
			Result.Add(Actor->GetName());
		}
		return FString::Join(Result, TEXT(","));
	}
}

TEST_F(FOverlapTest, AMovingShapeBeginsAndEndsOverlapsOnBothSides)
{
	Place<UBoxComponent>(TEXT("Room"), FVector::ZeroVector, [](UBoxComponent& Box) { Box.SetBoxExtent(FVector(100, 100, 100)); });
	USphereComponent* Ball = Place<USphereComponent>(TEXT("Ball"), FVector(500, 0, 0), [](USphereComponent& S) { S.SetSphereRadius(20); });
	EXPECT_TRUE(TakeEvents().IsEmpty());

	struct FStep
	{
		FVector Where;
		TArray<FString> Events;
	};
	// The steps share one ball, so their order matters. The room ends at 100 and the radius is 20:
	// at 119 the ball reaches 99 and begins, at 121 it reaches only 101 and ends. At (116, 116)
	// the corner is 16 away on both axes, about 22.6 in all, so nothing begins.
	const FStep Steps[] = {
		{FVector(119, 0, 0), {TEXT("actor begin Ball Room"), TEXT("actor begin Room Ball")}},   // touching through its radius
		{FVector(0, 50, 50), {}},
		{FVector(121, 0, 0), {TEXT("actor end Ball Room"), TEXT("actor end Room Ball")}},
		{FVector(116, 116, 0), {}},   // past the corner, within the box's reach on each axis alone
	};
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(*Step.Where.ToString());
		Ball->SetWorldLocation(Step.Where);
		EXPECT_EQ(TakeEvents(), Step.Events);
	}
}

TEST_F(FOverlapTest, WhichPairsOverlapFollowsTheWeakerResponse)
{
	struct FCase
	{
		const TCHAR* Name;
		ECollisionResponse MineToTheirs;
		ECollisionResponse TheirsToMine;
		bool bGenerate;
		bool bOverlap;
	};
	const FCase Cases[] = {
		{TEXT("overlap both ways"), ECR_Overlap, ECR_Overlap, true, true},
		{TEXT("block and overlap"), ECR_Block, ECR_Overlap, true, true},
		{TEXT("block both ways"), ECR_Block, ECR_Block, true, false},
		{TEXT("one ignores"), ECR_Overlap, ECR_Ignore, true, false},
		{TEXT("events off"), ECR_Overlap, ECR_Overlap, false, false},
	};
	int32 Round = 0;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		++Round;
		// The round number keeps names unique, so a new pair never asks for the name of an actor
		// destroyed in an earlier round.
		UBoxComponent* Mine = Place<UBoxComponent>(*FString::Printf(TEXT("Mine%d"), Round), FVector(0, 0, 1000));
		// Starts 4000 units away, so the responses below are in place before the move brings the
		// pair together.
		UBoxComponent* Theirs = Place<UBoxComponent>(*FString::Printf(TEXT("Theirs%d"), Round), FVector(0, 0, 5000));
		Mine->SetCollisionObjectType(ECC_WorldStatic);
		Theirs->SetCollisionObjectType(ECC_Pawn);
		// Each box answers on the channel of the other's object type: Mine is WorldStatic and
		// Theirs is Pawn.
		Mine->SetCollisionResponseToChannel(ECC_Pawn, Case.MineToTheirs);
		Theirs->SetCollisionResponseToChannel(ECC_WorldStatic, Case.TheirsToMine);
		// Only one side is switched; the "events off" case shows that this is enough to stop the
		// pair.
		Theirs->SetGenerateOverlapEvents(Case.bGenerate);
		Theirs->SetWorldLocation(FVector(10, 0, 1000));
		EXPECT_EQ(Mine->IsOverlappingComponent(Theirs), Case.bOverlap);
		EXPECT_EQ(Theirs->GetOwner()->IsOverlappingActor(Mine->GetOwner()), Case.bOverlap);
		// Both go, so the next round's boxes, placed at the same spot, meet only each other.
		Mine->GetOwner()->Destroy();
		Theirs->GetOwner()->Destroy();
		TakeEvents();
	}
}

TEST_F(FOverlapTest, ActorsOverlapOnceWhileAnyOfTheirComponentsDo)
{
	UBoxComponent* Left = Place<UBoxComponent>(TEXT("House"), FVector(-100, 0, 0), [](UBoxComponent& B) { B.SetBoxExtent(FVector(110, 50, 50)); });
	UBoxComponent* Right = NewObject<UBoxComponent>(Left->GetOwner(), TEXT("RightWing"));
	Right->SetBoxExtent(FVector(110, 50, 50));
	Right->AttachToComponent(Left, FAttachmentTransformRules::KeepRelativeTransform);
	Right->RegisterComponent();
	Right->SetRelativeLocation(FVector(200, 0, 0));
	// Only the right wing reports component events, so the left wing's overlaps show up through
	// the actor events alone.
	Right->OnComponentBeginOverlap.AddDynamic(Recorder, &UOverlapRecorder::ComponentBegin);
	Right->OnComponentEndOverlap.AddDynamic(Recorder, &UOverlapRecorder::ComponentEnd);
	UCapsuleComponent* Walker = Place<UCapsuleComponent>(TEXT("Walker"), FVector(-100, 0, 0), [](UCapsuleComponent& C) { C.SetCapsuleSize(10, 40); });
	EXPECT_EQ(TakeEvents(), TArray<FString>({TEXT("actor begin Walker House"), TEXT("actor begin House Walker")}));

	Walker->SetWorldLocation(FVector(0, 0, 0));   // in both wings: -210 ... 10 and -10 ... 210
	// The actors already overlap through the left wing, so the second wing adds a component event
	// but no actor event.
	EXPECT_EQ(TakeEvents(), TArray<FString>({TEXT("component begin RightWing WalkerShape")}));
	Walker->SetWorldLocation(FVector(100, 0, 0));   // the right wing only
	// The left wing has let go, but the right one still holds the walker, so the actors' overlap
	// goes on.
	EXPECT_TRUE(TakeEvents().IsEmpty());
	TArray<AActor*> Overlapping;
	Walker->GetOwner()->GetOverlappingActors(Overlapping);
	EXPECT_EQ(Names(Overlapping), FString(TEXT("House")));
	Left->GetOwner()->GetOverlappingActors(Overlapping);
	EXPECT_EQ(Names(Overlapping), FString(TEXT("Walker")));
	// Walker is a plain actor, not a trigger box. The array still holds it from the call before,
	// so the call must also clear old results.
	Left->GetOwner()->GetOverlappingActors(Overlapping, ATriggerBox::StaticClass());
	EXPECT_TRUE(Overlapping.IsEmpty()) << "filtered by class";

	Walker->SetWorldLocation(FVector(500, 0, 0));
	EXPECT_EQ(TakeEvents(), TArray<FString>({TEXT("component end RightWing WalkerShape"), TEXT("actor end Walker House"), TEXT("actor end House Walker")}));
}

TEST_F(FOverlapTest, AShapeDestroyedOrSwitchedOffEndsItsOverlaps)
{
	UBoxComponent* Room = Place<UBoxComponent>(TEXT("Room"), FVector::ZeroVector, [](UBoxComponent& Box) { Box.SetBoxExtent(FVector(100, 100, 100)); });
	Place<USphereComponent>(TEXT("Ball"), FVector::ZeroVector);
	TakeEvents();
	// Ball stays put in the middle of the room; the change of collision alone must end the
	// overlap.
	Room->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	EXPECT_EQ(TakeEvents(), TArray<FString>({TEXT("actor end Room Ball"), TEXT("actor end Ball Room")}));
	Room->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	EXPECT_EQ(TakeEvents().Num(), 2);
	Room->GetOwner()->SetActorEnableCollision(false);
	EXPECT_EQ(TakeEvents().Num(), 2);
	Room->GetOwner()->SetActorEnableCollision(true);
	// Drains the begin events of switching back on, so the last check sees only what Destroy
	// causes.
	TakeEvents();
	Room->GetOwner()->Destroy();
	EXPECT_EQ(TakeEvents(), TArray<FString>({TEXT("actor end Room Ball"), TEXT("actor end Ball Room")}));
}

TEST_F(FOverlapTest, ATriggerBoxOverlapsPawnsButNotTheVisibilityChannel)
{
	ATriggerBox* Trigger = World->SpawnActor<ATriggerBox>(FVector(0, 0, 0), FRotator::ZeroRotator);
	EXPECT_TRUE(Trigger->IsHidden());
	EXPECT_EQ(Trigger->GetBoxComponent()->GetUnscaledBoxExtent(), FVector(40, 40, 40));
	EXPECT_EQ(Trigger->GetCollisionComponent()->GetCollisionResponseToChannel(ECC_Pawn), ECR_Overlap);
	EXPECT_EQ(Trigger->GetCollisionComponent()->GetCollisionResponseToChannel(ECC_Visibility), ECR_Ignore);
	// Body blocks every channel, yet the trigger's response to pawns is only overlap, and the
	// weaker one decides.
	UCapsuleComponent* Body = Place<UCapsuleComponent>(TEXT("Body"), FVector(0, 0, 0), [](UCapsuleComponent& C)
		{
			C.SetCollisionObjectType(ECC_Pawn);
			C.SetCollisionResponseToAllChannels(ECR_Block);
		});
	TArray<AActor*> Overlapping;
	Trigger->GetOverlappingActors(Overlapping);
	EXPECT_EQ(Names(Overlapping), FString(TEXT("Body")));
	Body->SetWorldLocation(FVector(0, 0, 500));
	Trigger->GetOverlappingActors(Overlapping);
	EXPECT_TRUE(Overlapping.IsEmpty());
}

TEST_F(FOverlapTest, TurnedBoxesOverlapByTheirOwnAxes)
{
	UBoxComponent* Plank = Place<UBoxComponent>(TEXT("Plank"), FVector::ZeroVector, [](UBoxComponent& B) { B.SetBoxExtent(FVector(200, 10, 10)); },
		FRotator(0, 45, 0));
	UBoxComponent* Cube = Place<UBoxComponent>(TEXT("Cube"), FVector(150, 0, 0), [](UBoxComponent& B) { B.SetBoxExtent(FVector(10, 10, 10)); });
	// The plank's bounds reach about 148 on X and the cube starts at 140, so a test of bounds
	// alone would report an overlap. The cube's centre lies about 106 from the plank's long axis.
	EXPECT_FALSE(Plank->IsOverlappingComponent(Cube)) << "off the plank's diagonal";
	// This point is on the plank's long axis, about 141 from its centre and within its half length
	// of 200.
	Cube->SetWorldLocation(FVector(100, 100, 0));
	EXPECT_TRUE(Plank->IsOverlappingComponent(Cube));
}
