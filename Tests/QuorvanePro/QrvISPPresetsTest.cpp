// The amenity and teleport points: what they are made with, the teleport point's marker (shown only when the
// visitor can see it, sized by distance), its teleport from code and from the minimap, and its minimap title.
#include "Components/ArrowComponent.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Components/WidgetComponent.h"
#include "Engine/BlockingVolume.h"
#include "ExtraFeatures/Minimap/MinimapElementComponent.h"
#include "Features/InteractSpotPlacement/QrvISPAmenityPoint.h"
#include "Features/InteractSpotPlacement/QrvISPFocusInteractComponent.h"
#include "Features/InteractSpotPlacement/QrvISPPayLoad.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Character/QuorvaneViewConfig.h"
#include "GameFramework/PlayerController.h"
#include "QuorvaneProTags.h"
#include "QuorvaneProTestFixture.h"
#include "SpotTestTypes.h"
#include "UObject/UnrealType.h"

namespace
{
	// Two tests read the class defaults without a level; the others call PlayWithPoint to get a
	// spawned point and, unless told otherwise, a visitor.
	class FISPPresetsTest : public FQuorvaneProFixture
	{
	protected:
		void SetUp() override
		{
			FQuorvaneProFixture::SetUp();
			SpotEventLog().Reset();
		}

		/** Plays with a teleport point at the origin (its marker 100 above it), and a visitor the line of sight can reach. */
		void PlayWithPoint(bool bWithPawn = true)
		{
			HostEngine::FPlaySessionParams Session;
			// The yaw of 90 differs from the visitor's 0, so a teleport can be seen to turn the
			// view as well.
			Session.PlaceActors = [this](UWorld& World) { Point = World.SpawnActor<ARecordingTeleportPoint>(FVector::ZeroVector, FRotator(0.0, 90.0, 0.0)); };
			ASSERT_NE(StartPlay(Session), nullptr);
			if (bWithPawn)
			{
				// At height 100, level with the marker, so the distance between them is simply the
				// visitor's distance along X.
				Pawn = GetPlayWorld()->SpawnActor<ACharacter>(FVector(-500.0, 0.0, 100.0), FRotator::ZeroRotator);
				// The capsule stands in for the visitor's body, which the visibility channel sees.
				Pawn->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Visibility, ECR_Block);
				// Hovering where it is put: there is no ground to stand on.
				Pawn->GetCharacterMovement()->GravityScale = 0.f;
				GetPlayerController()->Possess(Pawn);
			}
		}

		ARecordingTeleportPoint* Point = nullptr;
		ACharacter* Pawn = nullptr;
	};
}

TEST_F(FISPPresetsTest, TheAmenityPointIsAClickableFocusingBoxWithACard)
{
	// The class default object is enough here: the test reads what the constructor set up and
	// needs no actor in a level.
	const AQrvISPAmenityPoint* Amenity = GetDefault<AQrvISPAmenityPoint>();
	EXPECT_EQ(Amenity->ISPActorProperties, 47);
	EXPECT_EQ(Amenity->ISPGroup, TAG_QuorvaneISPAmenities);
	const UISPAmenities* Payload = Cast<UISPAmenities>(Amenity->InstancedPayload);
	ASSERT_NE(Payload, nullptr);
	EXPECT_EQ(Payload->Widget3DClass.ToString(), FString(TEXT("/QuorvanePro/Features/InteractSpotPlacement/Widget/W_ISP_Amenities.W_ISP_Amenities_C")));
	EXPECT_EQ(Payload->DisplayName.ToString(), FString(TEXT("Amenity Point")));
	ASSERT_NE(Amenity->GetFocusInteractComponent(), nullptr);
	EXPECT_EQ(Amenity->GetFocusInteractComponent()->GetAttachParent(), Amenity->GetRootComponent());
	ASSERT_NE(Amenity->GetViewConfig(), nullptr);
	EXPECT_EQ(Amenity->GetViewConfig()->InitialZoom, 1000.f);
	// The focus component doubles as the spring arm of the view configuration.
	EXPECT_EQ(Amenity->GetViewConfig()->GetSpringArm(), Amenity->GetFocusInteractComponent());
	EXPECT_EQ(Amenity->GetFocusInteractComponent()->ViewConfig, nullptr) << "until the details panel copies it";
	ASSERT_NE(Amenity->GetMeshComponent(), nullptr);
	EXPECT_NE(Amenity->GetMeshComponent()->GetStaticMesh(), nullptr);
	EXPECT_NE(Amenity->GetMeshComponent()->GetMaterial(0), nullptr);
	ASSERT_NE(Amenity->GetWidgetComponent(), nullptr);
	EXPECT_TRUE(Amenity->GetWidgetComponent()->GetDrawAtDesiredSize());
	EXPECT_EQ(Amenity->GetWidgetComponent()->GetWidgetSpace(), EWidgetSpace::Screen);
}

TEST_F(FISPPresetsTest, TheTeleportPointIsAMarkerOnTheMinimapOnly)
{
	const AQrvISPTeleportPoint* Teleport = GetDefault<AQrvISPTeleportPoint>();
	// Exactly this one property is set, in contrast to the amenity point, which combines several.
	EXPECT_EQ(Teleport->ISPActorProperties, static_cast<int32>(EISPActorProperties::EISPAP_3DWidget));
	EXPECT_EQ(Teleport->ISPGroup, TAG_QuorvaneMinimapTeleportPoint);
	EXPECT_TRUE(Cast<UISPPOI>(Teleport->InstancedPayload) != nullptr);
	const UMinimapElementComponent* Element = Teleport->GetMinimapElementComponent();
	ASSERT_NE(Element, nullptr);
	EXPECT_EQ(Element->MinimapIconType, TAG_QuorvaneMinimapTeleportPoint);
	// GetPtr gives null when the instanced struct holds another type, so the next check covers the
	// type as well as the presence of the data.
	const FMinimapElementData* Data = Element->IconElementData.GetPtr<FMinimapElementData>();
	ASSERT_NE(Data, nullptr);
	EXPECT_EQ(Data->Title.ToString(), FString(TEXT("Teleport Point")));
	EXPECT_TRUE(Data->Description.IsEmpty());
	const UArrowComponent* Arrow = Teleport->FindComponentByClass<UArrowComponent>();
	ASSERT_NE(Arrow, nullptr);
	EXPECT_EQ(Arrow->ArrowColor, FColor(0x00, 0x72, 0xB1, 0xFF));
	EXPECT_EQ(Arrow->ArrowSize, 0.7f);
	EXPECT_EQ(Arrow->ArrowLength, 50.f);
	EXPECT_EQ(Arrow->GetRelativeLocation(), FVector(0.0, 0.0, 100.0));
	ASSERT_NE(Teleport->GetWidgetComponent(), nullptr);
	EXPECT_FALSE(Teleport->GetWidgetComponent()->GetDrawAtDesiredSize());
	EXPECT_EQ(Teleport->GetMeshComponent(), nullptr);
	// The point has neither a mesh nor a focus component; those belong to the amenity point.
	EXPECT_EQ(Teleport->GetFocusInteractComponent(), nullptr);
}

TEST_F(FISPPresetsTest, TheMarkerIsSizedByTheVisitorsDistance)
{
	PlayWithPoint();
	const struct
	{
		double Distance;
		double Size;
	} Cases[] = {{10.0, 300.0}, {20.0, 300.0}, {160.0, 185.0}, {300.0, 70.0}, {900.0, 70.0}};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Distance);
		Pawn->SetActorLocation(FVector(-Case.Distance, 0.0, 100.0));
		// Tick is called directly with no time passing: size and visibility follow from where the
		// visitor stands now, not from elapsed time.
		Point->Tick(0.f);
		EXPECT_TRUE(Point->GetWidgetComponent()->IsVisible());
		EXPECT_EQ(Point->GetWidgetComponent()->GetDrawSize(), FVector2D(Case.Size, Case.Size));
	}
}

TEST_F(FISPPresetsTest, TheMarkerHidesBehindAWallThatBlocksAllFiveLinesOfSight)
{
	PlayWithPoint();
	Pawn->SetActorLocation(FVector(-400.0, 0.0, 100.0));
	// One clear line is enough to keep the marker visible; it hides when the wall covers every one
	// of them.
	const struct
	{
		const TCHAR* Name;
		double HalfWidth;   // across the line of sight, sideways and up
		bool bVisible;
	} Cases[] = {{TEXT("no wall"), 0.0, true}, {TEXT("narrow wall: the side lines pass"), 30.0, true}, {TEXT("wide wall"), 200.0, false}};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ABlockingVolume* Wall = nullptr;
		if (Case.HalfWidth > 0.0)
		{
			// Stands 20 units in front of the marker on the visitor's side, centred on the
			// straight line between the two.
			Wall = GetPlayWorld()->SpawnActor<ABlockingVolume>(FVector(-20.0, 0.0, 100.0), FRotator::ZeroRotator);
			Wall->GetBrushComponent()->SetBoxExtent(FVector(5.0, Case.HalfWidth, Case.HalfWidth));
		}
		Point->Tick(0.f);
		EXPECT_EQ(Point->GetWidgetComponent()->IsVisible(), Case.bVisible);
		if (Wall)
		{
			// Each case has its own wall; one left standing would also block the lines of the
			// next.
			Wall->Destroy();
		}
	}
}

TEST_F(FISPPresetsTest, WithoutAVisitorTheMarkerHidesAndNoTeleportStarts)
{
	// No pawn is possessed, so there is neither an eye to see the marker nor anyone to move.
	PlayWithPoint(false);
	Point->Tick(0.f);
	EXPECT_FALSE(Point->GetWidgetComponent()->IsVisible());
	Point->TriggerTeleport();
	// A full second of frames, so that a teleport wrongly started would have had time to leave its
	// events in the log.
	Engine.RunFor(1.f, 0.1f);
	EXPECT_TRUE(SpotEventLog().IsEmpty());
}

TEST_F(FISPPresetsTest, TheMinimapIconTeleportsTheVisitorUnderTheFade)
{
	PlayWithPoint();
	Point->FadeInTime = 0.25f;
	Point->DelayAfterTeleport = 0.375f;
	// Stands in for a click on the minimap icon: the point listens to this event and starts its
	// teleport.
	Point->GetMinimapElementComponent()->OnIconElementInteract.Broadcast();
	// Frames of an eighth of a second meet both times exactly, since 0.25 and 0.375 are multiples
	// of 0.125.
	Engine.RunFor(1.f, 0.125f);
	EXPECT_EQ(Pawn->GetActorLocation(), FVector::ZeroVector);
	EXPECT_NEAR(GetPlayerController()->GetControlRotation().Yaw, 90.0, 1e-3);
	// The visitor is moved when the fade-in ends at 0.25. The delay then runs to 0.25 + 0.375 =
	// 0.625, which appears as 0.62 with two decimals.
	EXPECT_EQ(SpotEventLog(), TArray<FString>({TEXT("pre@0.25"), TEXT("teleported@0.25"), TEXT("completed@0.62")}));
}

TEST_F(FISPPresetsTest, APointOfInterestPayloadEditedInNamesTheMinimapIcon)
{
	PlayWithPoint();
	// The property is declared on the base class, AQrvInteractiveSpot, and is needed to build the
	// events that an edit in the details panel would send.
	FProperty* PayloadProperty = AQrvInteractiveSpot::StaticClass()->FindPropertyByName(TEXT("InstancedPayload"));
	ASSERT_NE(PayloadProperty, nullptr);
	// Fetches the data afresh on each call, so it reads the title as it is now and keeps no
	// pointer across an edit.
	const auto Title = [this]() { return Point->GetMinimapElementComponent()->IconElementData.GetPtr<FMinimapElementData>()->Title.ToString(); };

	UISPAmenities* Amenity = NewObject<UISPAmenities>(Point);
	Point->InstancedPayload = Amenity;
	FPropertyChangedChainEvent First({PayloadProperty}, FPropertyChangedEvent(PayloadProperty));
	// Assigning the payload from code tells the actor nothing; its reaction to the edit is set off
	// by this call.
	Point->PostEditChangeChainProperty(First);
	EXPECT_EQ(Title(), FString(TEXT("Teleport Point"))) << "an amenity payload leaves the title";

	// A point of interest payload, unlike the amenity one before it, passes its display name on to
	// the minimap title.
	UISPPOI* Lobby = NewObject<UISPPOI>(Point);
	Lobby->DisplayName = FText::FromString(TEXT("Lobby"));
	Point->InstancedPayload = Lobby;
	FPropertyChangedChainEvent Second({PayloadProperty}, FPropertyChangedEvent(PayloadProperty));
	Point->PostEditChangeChainProperty(Second);
	EXPECT_EQ(Title(), FString(TEXT("Lobby")));
}
