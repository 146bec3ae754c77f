// Interactive spots: payload resolution, what the flags allow, selection by click, the visitor's presence in the
// spot's own volume and its trigger volumes, and the components the flags create.
#include "Components/BoxComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Components/WidgetComponent.h"
#include "Engine/TriggerBox.h"
#include "Features/InteractSpotPlacement/QrvISPFocusInteractComponent.h"
#include "Features/InteractSpotPlacement/QrvISPPayLoad.h"
#include "Features/InteractSpotPlacement/QrvISPPayLoadList.h"
#include "Features/InteractSpotPlacement/QrvISPWorldSubsystem.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "GameplayTagsManager.h"
#include "Logging/HostEngineLog.h"
#include "QuorvaneProTestFixture.h"
#include "SpotPropertyFlags.h"
#include "SpotTestTypes.h"
#include "UObject/Package.h"

namespace
{
	// Registers the name before asking for it, because requesting a tag the manager doesn't know
	// is an error.
	FGameplayTag Tag(const TCHAR* Name)
	{
		UGameplayTagsManager::Get().AddNativeGameplayTag(FName(Name));
		return FGameplayTag::RequestGameplayTag(FName(Name));
	}

	// Builds a payload owned by Outer. A null Id leaves PayloadID unset, which the list test needs
	// for an entry that has no identifier.
	UQrvISPPayLoad* MakePayload(UObject* Outer, const TCHAR* Id, const TCHAR* Name)
	{
		UISPPOI* Payload = NewObject<UISPPOI>(Outer);
		if (Id)
		{
			Payload->PayloadID = Tag(Id);
		}
		Payload->DisplayName = FText::FromString(Name);
		return Payload;
	}

	// Lets each test place its own spots and then walks a pawn through them. No subsystem recorder
	// is bound here; tests that check location events bind one after Play, since the subsystem
	// belongs to the played world.
	class FInteractiveSpotTest : public FQuorvaneProFixture
	{
	protected:
		void SetUp() override
		{
			FQuorvaneProFixture::SetUp();
			SpotEventLog().Reset();
		}

		/** Plays a level with the spots Place puts in it, then gives player 0 a pawn at Start. */
		UWorld* Play(TFunction<void(UWorld&)> Place, const FVector& Start = FVector(-1000.0, 0.0, 0.0))
		{
			HostEngine::FPlaySessionParams Session;
			Session.PlaceActors = MoveTemp(Place);
			UWorld* World = StartPlay(Session);
			// Without a world there is nothing to spawn in; the null goes back to the caller,
			// whose assertion then fails the test. The default start lies 1000 units from the
			// origin, where spots stand by default, so the pawn begins outside their volumes.
			if (World)
			{
				Pawn = World->SpawnActor<ACharacter>(Start, FRotator::ZeroRotator);
				GetPlayerController()->Possess(Pawn);
			}
			return World;
		}

		template <class T = ARecordingSpot>
		static T* Spawn(UWorld& World, const TCHAR* Name, int32 Properties, const FVector& Location = FVector::ZeroVector)
		{
			FActorSpawnParameters Parameters;
			Parameters.Name = Name;
			T* Spot = World.SpawnActor<T>(Location, FRotator::ZeroRotator, Parameters);
			Spot->ISPActorProperties = Properties;
			// The flags are written after the spawn, so the components have to be brought in line
			// by hand. A caller that changes the flags later must call this again, or the old
			// components stay.
			Spot->UpdateUseComponents();
			return Spot;
		}

		/** A box the spot overlaps the visitor with, as a Blueprint of the spot would add. */
		static UBoxComponent* AddOwnVolume(AActor& Spot, double HalfSize = 100.0)
		{
			UBoxComponent* Box = NewObject<UBoxComponent>(&Spot, TEXT("OwnVolume"));
			Box->SetBoxExtent(FVector(HalfSize, HalfSize, HalfSize));
			// Attached with its relative transform kept, the box is centred on the spot's root,
			// and a half size of 100 reaches from -100 to 100 on each axis.
			Box->AttachToComponent(Spot.GetRootComponent(), FAttachmentTransformRules::KeepRelativeTransform);
			Box->RegisterComponent();
			return Box;
		}

		static ATriggerBox* AddTrigger(UWorld& World, const FVector& Location, double HalfSize = 100.0)
		{
			// The half size counts from the centre: a trigger at x = 400 with the default 100
			// covers 300 to 500.
			ATriggerBox* Trigger = World.SpawnActor<ATriggerBox>(Location, FRotator::ZeroRotator);
			Trigger->GetBoxComponent()->SetBoxExtent(FVector(HalfSize, HalfSize, HalfSize));
			return Trigger;
		}

		UQrvISPWorldSubsystem* Spots() const { return UQrvISPWorldSubsystem::Get(GetPlayWorld()); }

		ACharacter* Pawn = nullptr;
	};
}

// Payload

TEST_F(FInteractiveSpotTest, PayloadComesFromTheInstanceOrTheFirstMatchingListEntry)
{
	// One row is one placed spot. Name is also the actor's name, which the two expected warnings
	// end with.
	struct FCase
	{
		const TCHAR* Name;
		EISPPayloadConstruct Mode;
		bool bInstance;
		bool bList;
		const TCHAR* WantedId;
		const TCHAR* ExpectedName;   // null: no payload
		const TCHAR* Warning;
	};
	const FCase Cases[] = {
		{TEXT("Instance"), EISPPayloadConstruct::EISPC_FromInstance, true, false, nullptr, TEXT("instance"), nullptr},
		{TEXT("NoInstance"), EISPPayloadConstruct::EISPC_FromInstance, false, false, nullptr, nullptr, TEXT("QrvInteractiveSpot: Not payload instance setup at NoInstance")},
		{TEXT("FirstOfTwo"), EISPPayloadConstruct::EISPC_FromList, true, true, TEXT("Test.Spot.Pool"), TEXT("first pool"), nullptr},
		{TEXT("NoMatch"), EISPPayloadConstruct::EISPC_FromList, true, true, TEXT("Test.Spot.Gym"), nullptr, nullptr},
		{TEXT("EmptyIdNeverMatches"), EISPPayloadConstruct::EISPC_FromList, true, true, nullptr, nullptr, nullptr},
		{TEXT("NoList"), EISPPayloadConstruct::EISPC_FromList, true, false, TEXT("Test.Spot.Pool"), nullptr, TEXT("QrvInteractiveSpot: Not PayloadList setup at NoList")},
	};
	UQrvISPPayLoadList* List = NewObject<UQrvISPPayLoadList>(GetTransientPackage());
	// The list is created before play and the test reads it until the end, so it is rooted against
	// garbage collection and unrooted in the last line.
	List->AddToRoot();
	// The order carries the test: the entry without an identifier comes first and would be found
	// if two empty tags counted as equal, and the two pool entries show that the earlier one wins.
	List->PayLoads = {MakePayload(List, nullptr, TEXT("no id")), MakePayload(List, TEXT("Test.Spot.Pool"), TEXT("first pool")),
		MakePayload(List, TEXT("Test.Spot.Pool"), TEXT("second pool"))};

	// Capturing starts before Play, so warnings raised while play begins are caught as well as
	// those raised by the later lookups.
	FLogCapture Log;
	ASSERT_NE(Play([&](UWorld& World)
		{
			for (const FCase& Case : Cases)
			{
				AQrvInteractiveSpot* Spot = Spawn(World, Case.Name, 0);
				// These fields are filled while the level is being placed, so they are in effect
				// when play begins.
				Spot->PayloadConstructMode = Case.Mode;
				Spot->InstancedPayload = Case.bInstance ? MakePayload(Spot, nullptr, TEXT("instance")) : nullptr;
				Spot->PayLoadList = Case.bList ? List : nullptr;
				Spot->PayloadIDInList = Case.WantedId ? Tag(Case.WantedId) : FGameplayTag();
			}
		}),
		nullptr);
	TArray<AQrvInteractiveSpot*> Registered = Spots()->GetISPActors();
	// Spots are paired with rows by index, so the count has to match before the loop; otherwise
	// Cases would be read past its end.
	ASSERT_EQ(Registered.Num(), static_cast<int32>(std::size(Cases)));
	for (int32 Index = 0; Index < Registered.Num(); ++Index)
	{
		const FCase& Case = Cases[Index];
		SCOPED_TRACE(Case.Name);
		const UQrvISPPayLoad* Payload = Registered[Index]->GetPayloadFromSpot();
		if (Case.ExpectedName)
		{
			ASSERT_NE(Payload, nullptr);
			EXPECT_EQ(Payload->DisplayName.ToString(), FString(Case.ExpectedName));
		}
		else
		{
			EXPECT_EQ(Payload, nullptr);
		}
		if (Case.Warning)
		{
			EXPECT_TRUE(Log.ContainsLine(FString(TEXT("LogQuorvanePro: Warning: ")) + Case.Warning));
		}
	}
	List->RemoveFromRoot();
}

TEST_F(FInteractiveSpotTest, SettingTheCurrentPayloadAgainOrNullChangesNothing)
{
	ASSERT_NE(Play([](UWorld& World) { Spawn(World, TEXT("Spot"), 0); }), nullptr);
	AQrvInteractiveSpot* Spot = Spots()->GetISPActors()[0];
	UQrvISPPayLoad* First = Spot->GetPayloadFromSpot();
	ASSERT_NE(First, nullptr) << "the instanced point-of-interest payload";
	EXPECT_EQ(First->GetOuter(), Spot) << "placing the spot took its payload out of the transient package";
	// Neither null nor the payload already in use may disturb the spot; only a different payload,
	// as below, replaces it.
	Spot->SetPayload(nullptr);
	Spot->SetPayload(First);
	EXPECT_EQ(Spot->GetPayloadFromSpot(), First);
	UQrvISPPayLoad* Second = MakePayload(Spot, nullptr, TEXT("second"));
	Spot->SetPayload(Second);
	EXPECT_EQ(Spot->GetPayloadFromSpot(), Second);
}

// Flags

TEST_F(FInteractiveSpotTest, ASpotStartsHiddenUnlessStartVisibleWhateverItsFlags)
{
	ASSERT_NE(Play([](UWorld& World)
		{
			// One spot has flags but no bStartVisible, the other bStartVisible but no flags, so
			// the expected visibility can only follow bStartVisible.
			Spawn(World, TEXT("Hidden"), 63);
			Spawn(World, TEXT("Shown"), 0)->bStartVisible = true;
		}),
		nullptr);
	const TArray<AQrvInteractiveSpot*> Registered = Spots()->GetISPActors();
	EXPECT_TRUE(Registered[0]->IsHidden());
	EXPECT_FALSE(Registered[1]->IsHidden());
}

TEST_F(FInteractiveSpotTest, OnlyASelectableSpotIsSelectedByCodeOrByAClickThatItCaptures)
{
	// The two expectations differ in one row: a spot that is selectable but takes no clicks can be
	// selected by code only. The click flag alone allows neither.
	struct FCase
	{
		const TCHAR* Name;
		int32 Properties;
		bool bSelectedByCode;
		bool bSelectedByClick;
	};
	const FCase Cases[] = {
		{TEXT("Nothing"), 0, false, false},
		{TEXT("ClickOnly"), ActorClick, false, false},
		{TEXT("SelectableOnly"), Selectable, true, false},
		{TEXT("Both"), Selectable | ActorClick, true, true},
	};
	ASSERT_NE(Play([&](UWorld& World)
		{
			for (const FCase& Case : Cases)
			{
				Spawn(World, Case.Name, Case.Properties);
			}
		}),
		nullptr);
	// Each spot is left selected at the end of its turn if it can be. With multiple selection on,
	// the next one doesn't replace it, so the rows stay independent.
	Spots()->SetMultiSelection(true);
	const TArray<AQrvInteractiveSpot*> Registered = Spots()->GetISPActors();
	for (int32 Index = 0; Index < Registered.Num(); ++Index)
	{
		SCOPED_TRACE(Cases[Index].Name);
		AQrvInteractiveSpot* Spot = Registered[Index];
		// The click comes first, while the spot is still unselected. The UnSelectISP after it
		// stops a successful click from passing as a selection by code.
		Spot->NotifyActorOnClicked();
		EXPECT_EQ(Spot->IsISPSelected(), Cases[Index].bSelectedByClick);
		Spot->UnSelectISP();
		Spot->SelectISP();
		EXPECT_EQ(Spot->IsISPSelected(), Cases[Index].bSelectedByCode);
	}
}

TEST_F(FInteractiveSpotTest, TheControllersClickOnTheVisualVolumeSelectsTheSpotAndASecondClickChangesNothing)
{
	ASSERT_NE(Play([](UWorld& World) { Spawn(World, TEXT("Box"), Selectable | ActorClick | VisualVolume); }, FVector(-1000.0, 0.0, 0.0)), nullptr);
	AQrvInteractiveSpot* Spot = Spots()->GetISPActors()[0];
	ASSERT_NE(Spot->GetMeshComponent(), nullptr);
	// The click flag has to make the mesh block the visibility channel, or a cursor trace on that
	// channel would pass through it.
	EXPECT_EQ(Spot->GetMeshComponent()->GetCollisionResponseToChannel(ECC_Visibility), ECR_Block);
	EXPECT_EQ(Spot->GetMeshComponent()->GetCollisionResponseToChannel(ECC_Pawn), ECR_Ignore) << "no pawn overlap asked";

	// Clicking the component instead of the actor covers the whole path, from the mesh through its
	// owner to the selection.
	Spot->GetMeshComponent()->DispatchOnClicked();
	EXPECT_TRUE(Spot->IsISPSelected());
	EXPECT_EQ(SpotEventLog(), TArray<FString>({TEXT("Box selected 1")}));
	Spot->GetMeshComponent()->DispatchOnClicked();
	// Still one line after the second click: it neither selects again nor toggles the spot off.
	EXPECT_EQ(SpotEventLog().Num(), 1);
}

TEST_F(FInteractiveSpotTest, TheMeshCollisionFollowsTheClickAndOverlapFlags)
{
	// Each row gives the flags and the collision they should produce. Collision is off altogether
	// unless the click or the overlap flag is set, and each of the two changes the response of its
	// own channel only.
	struct FCase
	{
		const TCHAR* Name;
		int32 Properties;
		ECollisionResponse Visibility;
		ECollisionResponse PawnChannel;
		ECollisionEnabled::Type Enabled;
		bool bVisible;
	};
	const FCase Cases[] = {
		{TEXT("VolumeOnly"), VisualVolume, ECR_Ignore, ECR_Ignore, ECollisionEnabled::NoCollision, true},
		{TEXT("Clicks"), VisualVolume | ActorClick, ECR_Block, ECR_Ignore, ECollisionEnabled::QueryAndPhysics, true},
		{TEXT("Overlaps"), VisualVolume | PawnOverlap, ECR_Ignore, ECR_Block, ECollisionEnabled::QueryAndPhysics, true},
	};
	ASSERT_NE(Play([&](UWorld& World)
		{
			for (const FCase& Case : Cases)
			{
				Spawn(World, Case.Name, Case.Properties);
			}
			// A mesh made while the bit was set stays, invisible, once the bit is cleared without the editor.
			Spawn(World, TEXT("BitCleared"), VisualVolume)->ISPActorProperties = ActorClick;
		}),
		nullptr);
	const TArray<AQrvInteractiveSpot*> Registered = Spots()->GetISPActors();
	// The loop runs over the rows and not over the registered spots, because a fourth spot without
	// a row was placed after them.
	for (int32 Index = 0; Index < static_cast<int32>(std::size(Cases)); ++Index)
	{
		const FCase& Case = Cases[Index];
		SCOPED_TRACE(Case.Name);
		const UStaticMeshComponent* Mesh = Registered[Index]->GetMeshComponent();
		ASSERT_NE(Mesh, nullptr);
		EXPECT_EQ(Mesh->GetCollisionResponseToChannel(ECC_Visibility), Case.Visibility);
		EXPECT_EQ(Mesh->GetCollisionResponseToChannel(ECC_Pawn), Case.PawnChannel);
		EXPECT_EQ(Mesh->GetCollisionEnabled(), Case.Enabled);
		EXPECT_EQ(Mesh->IsVisible(), Case.bVisible);
		EXPECT_EQ(Mesh->GetCollisionObjectType(), ECC_WorldStatic);
		// The same for each row: the mesh sits 50 above the spot's root, whatever the flags.
		EXPECT_EQ(Mesh->GetRelativeLocation(), FVector(0.0, 0.0, 50.0));
	}
	// Index 3 is the spot whose volume bit was cleared. Its mesh still exists, as
	// UpdateUseComponents did not run again, so only its visibility reflects the change.
	EXPECT_FALSE(Registered[3]->GetMeshComponent()->IsVisible());
}

// Components

TEST_F(FInteractiveSpotTest, TheFlagsAddAndRemoveTheirComponentsAndAFreshWidgetComponentComesBack)
{
	ASSERT_NE(Play([](UWorld& World) { Spawn(World, TEXT("Spot"), Focus | VisualVolume | Widget3D); }), nullptr);
	AQrvInteractiveSpot* Spot = Spots()->GetISPActors()[0];
	// Kept to compare with the component created later on.
	UWidgetComponent* FirstWidget = Spot->GetWidgetComponent();
	ASSERT_NE(FirstWidget, nullptr);
	ASSERT_NE(Spot->GetFocusInteractComponent(), nullptr);
	EXPECT_EQ(FirstWidget->GetAttachParent(), Spot->GetRootComponent());
	EXPECT_EQ(FirstWidget->GetRelativeLocation(), FVector(0.0, 0.0, 100.0));
	EXPECT_EQ(FirstWidget->GetWidgetSpace(), EWidgetSpace::Screen);
	EXPECT_TRUE(FirstWidget->GetDrawAtDesiredSize());
	EXPECT_TRUE(Spot->GetComponents().Contains(FirstWidget));

	// Changing the flags does nothing until UpdateUseComponents runs. Two bits go and one stays,
	// so the update has to remove the widget and the mesh without touching the focus component.
	Spot->ISPActorProperties = Focus;
	Spot->UpdateUseComponents();
	EXPECT_EQ(Spot->GetWidgetComponent(), nullptr);
	EXPECT_EQ(Spot->GetMeshComponent(), nullptr);
	EXPECT_NE(Spot->GetFocusInteractComponent(), nullptr);
	// A null getter is not enough: the removed component must have left the actor's own set too.
	// The old pointer serves only for comparison from here on.
	EXPECT_FALSE(Spot->GetComponents().Contains(FirstWidget));

	Spot->ISPActorProperties = Widget3D;
	Spot->UpdateUseComponents();
	ASSERT_NE(Spot->GetWidgetComponent(), nullptr);
	// The returning flag has to build a new component and not bring back the removed one.
	EXPECT_NE(Spot->GetWidgetComponent(), FirstWidget);
	EXPECT_EQ(Spot->GetFocusInteractComponent(), nullptr);
}

TEST_F(FInteractiveSpotTest, APayloadWidgetClassThatCannotLoadIsReportedAndLeavesTheComponentsClass)
{
	FLogCapture Log;
	ASSERT_NE(Play([](UWorld& World)
		{
			AQrvInteractiveSpot* Spot = Spawn(World, TEXT("Spot"), Widget3D);
			// Spawn has already created the widget component; the class is given as a path to a
			// package that doesn't exist, so the failure shows when the class is loaded.
			Spot->InstancedPayload->Widget3DClass = FSoftClassPath(TEXT("/QuorvanePro/Nowhere/W_Missing.W_Missing_C"));
		}),
		nullptr);
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogQuorvanePro: Warning: Error to load widget class")));
	// The component survives the failed load and simply has no widget class.
	EXPECT_EQ(Spots()->GetISPActors()[0]->GetWidgetComponent()->GetWidgetClass(), nullptr);
}

TEST_F(FInteractiveSpotTest, DistanceToTheVisitorIsMinusOneWithoutAPawn)
{
	// Starts the session directly, since Play would give the player a pawn and this test needs the
	// state before there is one.
	HostEngine::FPlaySessionParams Session;
	Session.PlaceActors = [](UWorld& World) { Spawn(World, TEXT("Spot"), 0, FVector(300.0, 400.0, 0.0)); };
	ASSERT_NE(StartPlay(Session), nullptr);
	AQrvInteractiveSpot* Spot = Spots()->GetISPActors()[0];
	// Minus one can't be confused with a real distance, which is zero or more. The sight check has
	// no pawn to trace to either and answers false.
	EXPECT_EQ(Spot->GetDistanceToCamera(Spot->GetRootComponent()), -1.f);
	EXPECT_FALSE(Spot->CheckVisionLineWithPawn(Spot->GetRootComponent(), TraceTypeQuery1));

	ACharacter* Visitor = GetPlayWorld()->SpawnActor<ACharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
	GetPlayerController()->Possess(Visitor);
	// The spot stands at (300, 400, 0) and the visitor at the origin: the square root of 90000 +
	// 160000 is 500.
	EXPECT_FLOAT_EQ(Spot->GetDistanceToCamera(Spot->GetRootComponent()), 500.f);
}

// Presence of the visitor

TEST_F(FInteractiveSpotTest, TheVisitorStaysAtTheSpotWhileAnyTriggerVolumeOrTheOwnVolumeHoldsIt)
{
	ASSERT_NE(Play([](UWorld& World)
		{
			AQrvInteractiveSpot* Spot = Spawn(World, TEXT("Pool"), PawnOverlap);
			// The recorder class stands in as the spot's actions and writes the "actions" lines
			// expected below.
			Spot->ISPActions = TSoftClassPtr<UQrvISPActionsBase>(USpotActionsRecorder::StaticClass());
			AddOwnVolume(*Spot);
			// Two volumes side by side that share a strip around x = 500.
			Spot->ISPTriggerVolumes = {AddTrigger(World, FVector(400.0, 0.0, 0.0)), AddTrigger(World, FVector(600.0, 0.0, 0.0))};
		}),
		nullptr);
	USpotSubsystemRecorder* Recorder = NewObject<USpotSubsystemRecorder>();
	Recorder->AddToRoot();
	Spots()->OnISPPlayerLocationChanged.AddDynamic(Recorder, &USpotSubsystemRecorder::PlayerLocationChanged);

	struct FStep
	{
		double X;
		TArray<FString> Expected;
	};
	// The triggers cover x from 300 to 500 and from 500 to 700, the own volume from -100 to 100.
	// At 500 the pawn's width reaches into both triggers; at 700 it touches only the second. The
	// pawn was spawned without a name, so its generated one is read at run time.
	const FStep Steps[] = {
		{350.0, {TEXT("location Pool"), TEXT("actions Pool enter ") + Pawn->GetName()}},
		// Into the second volume while still in the first: the location stands, the actions hear of it again.
		{500.0, {TEXT("actions Pool enter ") + Pawn->GetName()}},
		{700.0, {}},   // out of the first, still in the second
		{1000.0, {TEXT("location none"), TEXT("actions Pool exit ") + Pawn->GetName()}},
		{0.0, {TEXT("location Pool"), TEXT("actions Pool enter ") + Pawn->GetName()}},   // the spot's own volume
		{-1000.0, {TEXT("location none"), TEXT("actions Pool exit ") + Pawn->GetName()}},
	};
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(Step.X);
		SpotEventLog().Reset();
		// SetActorLocation doesn't sweep by default: the pawn jumps, and going from 1000 to 0
		// enters neither trigger on the way.
		Pawn->SetActorLocation(FVector(Step.X, 0.0, 0.0));
		EXPECT_EQ(SpotEventLog(), Step.Expected);
	}
	Recorder->RemoveFromRoot();
}

TEST_F(FInteractiveSpotTest, LeavingTheOwnVolumeReportsALeaveEvenWhileATriggerVolumeHoldsTheVisitor)
{
	ASSERT_NE(Play([](UWorld& World)
		{
			AQrvInteractiveSpot* Spot = Spawn(World, TEXT("Gym"), PawnOverlap);
			// The own volume reaches from -50 to 50 and the trigger from -100 to 300, so the
			// smaller one lies wholly inside the larger.
			AddOwnVolume(*Spot, 50.0);
			Spot->ISPTriggerVolumes = {AddTrigger(World, FVector(100.0, 0.0, 0.0), 200.0)};
		}),
		nullptr);
	USpotSubsystemRecorder* Recorder = NewObject<USpotSubsystemRecorder>();
	Recorder->AddToRoot();
	Spots()->OnISPPlayerLocationChanged.AddDynamic(Recorder, &USpotSubsystemRecorder::PlayerLocationChanged);
	Pawn->SetActorLocation(FVector::ZeroVector);
	// x = 250 is outside the own volume but inside the trigger. Entering both at the origin gave
	// one location line, and leaving the own volume alone already gives "location none".
	Pawn->SetActorLocation(FVector(250.0, 0.0, 0.0));
	EXPECT_EQ(SpotEventLog(), TArray<FString>({TEXT("location Gym"), TEXT("location none")}));
	Recorder->RemoveFromRoot();
}

TEST_F(FInteractiveSpotTest, WithoutPawnOverlapNeitherVolumeReportsThePresence)
{
	ASSERT_NE(Play([](UWorld& World)
		{
			AQrvInteractiveSpot* Spot = Spawn(World, TEXT("Quiet"), Selectable);
			AddOwnVolume(*Spot);
			Spot->ISPTriggerVolumes = {AddTrigger(World, FVector(400.0, 0.0, 0.0))};
		}),
		nullptr);
	// Three jumps: into the own volume (-100 to 100), into the trigger (300 to 500) and out of
	// both.
	Pawn->SetActorLocation(FVector::ZeroVector);
	Pawn->SetActorLocation(FVector(400.0, 0.0, 0.0));
	Pawn->SetActorLocation(FVector(-1000.0, 0.0, 0.0));
	EXPECT_TRUE(SpotEventLog().IsEmpty());
	EXPECT_FALSE(Spots()->GetISPActors()[0]->CheckForPawnInTriggerVolume());
}
