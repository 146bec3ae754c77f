/*
 * Follows pawns as controllers take them, release them and are destroyed with them. Test pawns
 * record each possession step in a shared log, which is emptied before every step whose order is
 * compared. Pawns placed by the session's callback exist before play begins and those spawned
 * later join a running world, and their automatic possession setting treats the two differently.
 * The last test checks which class of input component a possession creates.
 */
#include "AIController.h"
#include "GameplayTestTypes.h"
#include "Logging/HostEngineLog.h"
#include "PlaySessionFixture.h"
#include "TestStrings.h"

#include <gtest/gtest.h>

namespace
{
	// Spawns in two stages, because the possession setting must be in place before the spawn
	// finishes and the pawn acts on it. With a plain spawn it would be set too late for a pawn
	// created during play.
	ATestPawn* SpawnPawn(UWorld& World, const TCHAR* Name, EAutoPossessAI AutoPossessAI, double Yaw = 0.0)
	{
		FActorSpawnParameters SpawnParameters;
		SpawnParameters.Name = FName(Name);
		FActorSpawnParameters Deferred = SpawnParameters;
		Deferred.bDeferConstruction = true;
		const FTransform Transform(FRotator(0.0, Yaw, 0.0));
		ATestPawn* Pawn = Cast<ATestPawn>(World.SpawnActor(ATestPawn::StaticClass(), &Transform, Deferred));
		if (Pawn)
		{
			Pawn->AutoPossessAI = AutoPossessAI;
			// The same transform is given again, so the finished pawn keeps the yaw it was asked
			// for.
			Pawn->FinishSpawning(Transform);
		}
		return Pawn;
	}

	class FPossessionTest : public FPlaySessionFixture
	{
	protected:
		void SetUp() override
		{
			// Empties the log before the base set-up, so a test doesn't start with the events of
			// the one before.
			GameplayEvents().Reset();
			FPlaySessionFixture::SetUp();
		}

		/** Play with the test controller; PlaceActors runs before play. */
		APlayerController* Play(TFunction<void(UWorld&)> PlaceActors)
		{
			HostEngine::FPlaySessionParams Session;
			Session.GameModeClass = ATestGameMode::StaticClass();
			Session.PlaceActors = MoveTemp(PlaceActors);
			StartPlay(Session);
			return GetPlayerController();
		}
	};
}

// Takes a free pawn, then one held by an AI controller, then the same one again, and finally lets
// go. Each step starts from the state the previous one left.
TEST_F(FPossessionTest, PossessionReleasesReattachesAndSetsUpInputInTheEngineOrder)
{
	ATestPawn* Walker = nullptr;
	ATestPawn* Orbiter = nullptr;
	APlayerController* Controller = Play(
		[&](UWorld& World)
		{
			// The two yaws differ, so the recorded set-up lines and the control rotation show
			// which pawn they come from.
			Walker = SpawnPawn(World, TEXT("Walker"), EAutoPossessAI::Disabled, 30.0);
			Orbiter = SpawnPawn(World, TEXT("Orbiter"), EAutoPossessAI::PlacedInWorld, 60.0);
		});
	ASSERT_NE(Controller, nullptr);
	// Read before the player takes the pawn, since afterwards the pawn no longer leads to its AI
	// controller.
	AController* OrbiterAI = Orbiter->GetController();
	ASSERT_NE(Cast<AAIController>(OrbiterAI), nullptr) << "a placed pawn that asks for one gets an AI controller";
	EXPECT_EQ(Walker->GetController(), nullptr);
	const FString PC = Controller->GetName();

	GameplayEvents().Reset();
	Controller->Possess(Walker);
	EXPECT_EQ(GameplayEvents(), Lines({TEXT("Walker:PossessedBy ") + PC, TEXT("Walker:SetupPlayerInputComponent yaw 30")}));
	EXPECT_EQ(Walker->GetOwner(), Controller);
	ASSERT_NE(Walker->InputComponent, nullptr);
	// The pawn's own pointer is cleared on release. The weak pointer tells in addition whether the
	// component itself was destroyed.
	const TWeakObjectPtr<UInputComponent> WalkerInput(Walker->InputComponent);

	GameplayEvents().Reset();
	Controller->Possess(Orbiter);
	EXPECT_EQ(GameplayEvents(), Lines({TEXT("Walker:UnPossessed"), TEXT("Orbiter:UnPossessed"), TEXT("Orbiter:PossessedBy ") + PC,
									TEXT("Orbiter:SetupPlayerInputComponent yaw 60")}))
		<< "the old pawn goes first, then the new pawn's AI controller lets it go";
	EXPECT_EQ(Walker->GetController(), nullptr);
	EXPECT_EQ(Walker->GetOwner(), nullptr);
	EXPECT_EQ(Walker->InputComponent, nullptr);
	EXPECT_FALSE(WalkerInput.IsValid()) << "a released pawn loses its player input component";
	EXPECT_EQ(OrbiterAI->GetPawn(), nullptr);
	EXPECT_FALSE(OrbiterAI->IsActorBeingDestroyed()) << "the AI controller stays, without a pawn";
	EXPECT_EQ(Controller->GetPawn(), Orbiter);
	// The control rotation takes the new pawn's yaw of 60 in place of the 30 from the walker.
	EXPECT_DOUBLE_EQ(Controller->GetControlRotation().Yaw, 60.0);

	GameplayEvents().Reset();
	Controller->Possess(Orbiter);
	EXPECT_EQ(GameplayEvents(), Lines({TEXT("Orbiter:UnPossessed"), TEXT("Orbiter:PossessedBy ") + PC, TEXT("Orbiter:SetupPlayerInputComponent yaw 60")}))
		<< "possessing the pawn held already runs the whole possession again";
	// One entry comes from taking the pawn over and one from possessing it again. The AI
	// controller's earlier possession added none, as it sets up no player input.
	EXPECT_EQ(Orbiter->SetupInputComponents.Num(), 2);

	GameplayEvents().Reset();
	Controller->UnPossess();
	EXPECT_EQ(GameplayEvents(), Lines({TEXT("Orbiter:UnPossessed")}));
	EXPECT_EQ(Controller->GetPawn(), nullptr);
}

// The setting names the ways of entering the world for which a pawn wants an AI controller. Each
// case pairs a setting with one way, and the pawn must get a controller only if the two agree.
TEST_F(FPossessionTest, PawnsGetAnAIControllerAsTheyAskWhenPlacedOrSpawned)
{
	struct FCase
	{
		const char* Name;
		EAutoPossessAI AutoPossessAI;
		bool bPlaced;
		bool bExpectAI;
	};
	const FCase Cases[] = {
		{"placed, disabled", EAutoPossessAI::Disabled, true, false},
		{"placed, placed in world", EAutoPossessAI::PlacedInWorld, true, true},
		{"placed, spawned", EAutoPossessAI::Spawned, true, false},
		{"placed, either", EAutoPossessAI::PlacedInWorldOrSpawned, true, true},
		{"spawned, placed in world", EAutoPossessAI::PlacedInWorld, false, false},
		{"spawned, spawned", EAutoPossessAI::Spawned, false, true},
		{"spawned, either", EAutoPossessAI::PlacedInWorldOrSpawned, false, true},
	};
	TArray<ATestPawn*> Placed;
	APlayerController* Controller = Play(
		[&](UWorld& World)
		{
			for (const FCase& Case : Cases)
			{
				// Case names become object names by replacing spaces and removing commas, so
				// "placed, either" turns into placed_either. Spawned cases add a null, which keeps
				// the indices of Placed and Cases in step.
				Placed.Add(Case.bPlaced ? SpawnPawn(World, *FString(Case.Name).Replace(TEXT(" "), TEXT("_")).Replace(TEXT(","), TEXT("")), Case.AutoPossessAI)
										: nullptr);
			}
		});
	ASSERT_NE(Controller, nullptr);
	for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(Cases)); ++Index)
	{
		const FCase& Case = Cases[Index];
		SCOPED_TRACE(Case.Name);
		// Cases that aren't placed are spawned only now, with play already running, and that is
		// what makes them count as spawned.
		ATestPawn* Pawn = Case.bPlaced ? Placed[Index] : SpawnPawn(*GetPlayWorld(), *FString::Printf(TEXT("Spawned_%d"), Index), Case.AutoPossessAI);
		ASSERT_NE(Pawn, nullptr);
		EXPECT_EQ(Cast<AAIController>(Pawn->GetController()) != nullptr, Case.bExpectAI);
	}
}

TEST_F(FPossessionTest, DestroyingAPawnTakesItsAIControllerButLeavesThePlayerController)
{
	ATestPawn* ByAI = nullptr;
	ATestPawn* ByPlayer = nullptr;
	APlayerController* Controller = Play(
		[&](UWorld& World)
		{
			ByAI = SpawnPawn(World, TEXT("ByAI"), EAutoPossessAI::PlacedInWorld);
			ByPlayer = SpawnPawn(World, TEXT("ByPlayer"), EAutoPossessAI::Disabled);
		});
	ASSERT_NE(Controller, nullptr);
	Controller->Possess(ByPlayer);
	// Fetched before the pawn is destroyed, because the link from pawn to controller is gone
	// afterwards.
	AController* AI = ByAI->GetController();
	ASSERT_NE(AI, nullptr);

	ByAI->Destroy();
	// The destroyed controller can still be asked, since destruction marks the actor and its
	// memory stays until a collection.
	EXPECT_TRUE(AI->IsActorBeingDestroyed());
	ByPlayer->Destroy();
	EXPECT_FALSE(Controller->IsActorBeingDestroyed());
	EXPECT_EQ(Controller->GetPawn(), nullptr);
	EXPECT_EQ(GetPlayerController(), Controller);
}

TEST_F(FPossessionTest, DestroyedPawnsCannotBePossessed)
{
	ATestPawn* Pawn = nullptr;
	APlayerController* Controller = Play([&](UWorld& World) { Pawn = SpawnPawn(World, TEXT("Gone"), EAutoPossessAI::Disabled); });
	ASSERT_NE(Controller, nullptr);
	// The pointer stays readable after this, because no collection runs before Possess is called.
	// Possess therefore meets an actor that exists but is on its way out.
	Pawn->Destroy();
	FLogCapture Log;
	Controller->Possess(Pawn);
	EXPECT_EQ(Controller->GetPawn(), nullptr);
	EXPECT_TRUE(Log.ContainsMessage(TEXT("which is being destroyed")));
}

// Checks the controller's own component and the pawn's, which both follow the setting. A class
// that can't be found must not leave them without input: they fall back to the standard class and
// a warning is logged.
TEST_F(FPossessionTest, InputComponentsAreOfTheClassTheInputSettingsName)
{
	struct FCase
	{
		const char* Name;
		const TCHAR* ConfiguredClass;
		UClass* Expected;
		bool bWarns;
	};
	const FCase Cases[] = {
		{"not configured", nullptr, UInputComponent::StaticClass(), false},
		{"an input component class", TEXT("/Script/HostEngineTests.TestInputComponent"), UTestInputComponent::StaticClass(), false},
		{"a class that does not exist", TEXT("/Script/NoSuchModule.NoSuchClass"), UInputComponent::StaticClass(), true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The file has to be written before the restart, so that the new engine reads this case's
		// setting and not the previous one's.
		WriteConfigFile(TEXT("DefaultInput.ini"),
			Case.ConfiguredClass ? FString(TEXT("[/Script/Engine.InputSettings]\nDefaultInputComponentClass=")) + Case.ConfiguredClass + TEXT("\n") : FString());
		ASSERT_TRUE(RestartEngine());
		ATestPawn* Pawn = nullptr;
		// Capturing starts before play, because the controller's own input component is created
		// while the session starts and the warning may come then.
		FLogCapture Log;
		APlayerController* Controller = Play([&](UWorld& World) { Pawn = SpawnPawn(World, TEXT("Walker"), EAutoPossessAI::Disabled); });
		ASSERT_NE(Controller, nullptr);
		Controller->Possess(Pawn);
		ASSERT_NE(Controller->InputComponent, nullptr);
		ASSERT_NE(Pawn->InputComponent, nullptr);
		EXPECT_EQ(Controller->InputComponent->GetClass(), Case.Expected);
		EXPECT_EQ(Pawn->InputComponent->GetClass(), Case.Expected);
		EXPECT_TRUE(Pawn->InputComponent->IsRegistered());
		EXPECT_EQ(Log.ContainsMessage(TEXT("is not a loaded input component class")), Case.bWarns);
		// Ends play inside the loop, so the next restart doesn't happen under a running session.
		HostEngine::EndPlaySession();
	}
}
