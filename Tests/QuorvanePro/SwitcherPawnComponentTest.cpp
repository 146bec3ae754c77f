// The pawn switcher: registration in both begin-play orders, possession by tag with its events, switching back.
#include "Engine/Level.h"
#include "QuorvaneProTestFixture.h"
#include "QuorvaneProTestTypes.h"
#include "QuorvaneProTags.h"

namespace
{
	class FSwitcherPawnComponentTest : public FQuorvaneProFixture
	{
	protected:
		void SetUp() override
		{
			SwitchEvents().Reset();
			FQuorvaneProFixture::SetUp();
		}

		static ASwitchTestPawn* Place(UWorld& World, const TCHAR* Name, const FGameplayTag& Tag)
		{
			FActorSpawnParameters SpawnParameters;
			SpawnParameters.Name = FName(Name);
			// The tag is set before the pawn begins play, as a placed pawn has it.
			SpawnParameters.bDeferConstruction = true;
			ASwitchTestPawn* Pawn = World.SpawnActor<ASwitchTestPawn>(SpawnParameters);
			Pawn->SwitchPawnTag = Tag;
			Pawn->FinishSpawning(FTransform());
			return Pawn;
		}

		/** Play with the orbital and walk pawns placed in the level. */
		UWorld* StartWithPlacedPawns()
		{
			HostEngine::FPlaySessionParams Session;
			Session.GameModeClass = ASwitchTestGameMode::StaticClass();
			Session.PlaceActors = [](UWorld& World)
			{
				Place(World, TEXT("Orbital"), TAG_QuorvanePawnOrbital);
				Place(World, TEXT("Walk"), TAG_QuorvanePawnWalk);
			};
			return StartPlay(Session);
		}

		USwitcherPawnComponent* Switcher() const
		{
			ASwitchTestPlayerController* Controller = Cast<ASwitchTestPlayerController>(GetPlayerController());
			return Controller ? Controller->Switcher.Get() : nullptr;
		}
		static TArray<FName> Names(std::initializer_list<const TCHAR*> Tags)
		{
			TArray<FName> Result;
			for (const TCHAR* Tag : Tags)
			{
				Result.Add(FName(Tag));
			}
			return Result;
		}
	};
}

TEST_F(FSwitcherPawnComponentTest, PawnsRegisterWhetherTheyOrTheControllerBeginPlayFirst)
{
	// Placed pawns begin play before the controller: the switcher finds them when it begins play.
	ASSERT_NE(StartWithPlacedPawns(), nullptr);
	ASSERT_NE(Switcher(), nullptr);
	// The controller's name is numbered by the engine; what counts is that it began play after the pawns.
	const FString ControllerBeginPlay = GetPlayerController()->GetName() + TEXT(":BeginPlay");
	EXPECT_EQ(SwitchEvents(), (TArray<FString>{TEXT("Orbital:BeginPlay registered"), TEXT("Walk:BeginPlay registered"), ControllerBeginPlay}));
	EXPECT_EQ(Switcher()->GetRegisterListNames(), Names({TEXT("Quorvane.Pawn.Orbital"), TEXT("Quorvane.Pawn.Walk")}));

	// A pawn spawned after the controller began play registers itself.
	SwitchEvents().Reset();
	Place(*GetPlayWorld(), TEXT("Panoramic"), TAG_QuorvanePawnPanoramic);
	EXPECT_EQ(SwitchEvents(), (TArray<FString>{TEXT("Panoramic:BeginPlay registered")}));
	EXPECT_EQ(Switcher()->GetRegisterListNames(), Names({TEXT("Quorvane.Pawn.Orbital"), TEXT("Quorvane.Pawn.Walk"), TEXT("Quorvane.Pawn.Panoramic")}));
	EXPECT_FALSE(Switcher()->SwitchWithPreviousPawn()) << "nothing was possessed through the switcher yet";
}

TEST_F(FSwitcherPawnComponentTest, PossessionByTagRunsThePrePossessionEventsThenTheEnginesOrderAndSwitchesBack)
{
	ASSERT_NE(StartWithPlacedPawns(), nullptr);
	SwitchEvents().Reset();
	ASSERT_TRUE(Switcher()->PossesPawnWithTag(TAG_QuorvanePawnOrbital));
	EXPECT_EQ(SwitchEvents(), (TArray<FString>{TEXT("Orbital:OnPrePossessSwitchPawn"), TEXT("Orbital:PossessedBy")}));

	SwitchEvents().Reset();
	ASSERT_TRUE(Switcher()->PossesPawnWithTag(TAG_QuorvanePawnWalk));
	EXPECT_EQ(SwitchEvents(), (TArray<FString>{TEXT("Walk:OnPrePossessSwitchPawn"), TEXT("Orbital:OnPreUnPossessSwitchPawn"), TEXT("Orbital:UnPossessed"),
								 TEXT("Walk:PossessedBy")}));
	EXPECT_EQ(Switcher()->GetPreviousPawnTag(), FGameplayTag(TAG_QuorvanePawnOrbital));

	ASSERT_TRUE(Switcher()->SwitchWithPreviousPawn());
	EXPECT_EQ(GetPlayerController()->GetPawn()->GetName(), FString(TEXT("Orbital")));
	ASSERT_TRUE(Switcher()->SwitchWithPreviousPawn());
	EXPECT_EQ(GetPlayerController()->GetPawn()->GetName(), FString(TEXT("Walk")));

	// The pawn already possessed: both events on it, the engine possesses it again, and the tags still shift.
	SwitchEvents().Reset();
	ASSERT_TRUE(Switcher()->PossesPawnWithTag(TAG_QuorvanePawnWalk));
	EXPECT_EQ(SwitchEvents(), (TArray<FString>{TEXT("Walk:OnPrePossessSwitchPawn"), TEXT("Walk:OnPreUnPossessSwitchPawn"), TEXT("Walk:UnPossessed"),
								 TEXT("Walk:PossessedBy")}));
	EXPECT_EQ(Switcher()->GetPreviousPawnTag(), FGameplayTag(TAG_QuorvanePawnWalk));
	EXPECT_EQ(Switcher()->GetCurrentPawnTag(), FGameplayTag(TAG_QuorvanePawnWalk));
}

TEST_F(FSwitcherPawnComponentTest, RegistrationRefusesEmptyInputAndKeepsOnePawnPerTag)
{
	ASSERT_NE(StartWithPlacedPawns(), nullptr);
	APawn* Second = Place(*GetPlayWorld(), TEXT("SecondOrbital"), FGameplayTag());
	EXPECT_FALSE(Switcher()->RegisterPawnWithTag(FGameplayTag(), Second));
	EXPECT_FALSE(Switcher()->RegisterPawnWithTag(TAG_QuorvanePawnOrbital, nullptr));
	EXPECT_TRUE(Switcher()->RegisterPawnWithTag(TAG_QuorvanePawnOrbital, Second));
	ASSERT_TRUE(Switcher()->PossesPawnWithTag(TAG_QuorvanePawnOrbital));
	EXPECT_EQ(GetPlayerController()->GetPawn(), Second) << "the second registration replaced the first";

	EXPECT_FALSE(Switcher()->RemovePawnByTag(FGameplayTag()));
	EXPECT_FALSE(Switcher()->RemovePawnByTag(TAG_QuorvanePawnPanoramic));
	EXPECT_TRUE(Switcher()->RemovePawnByTag(TAG_QuorvanePawnOrbital));
	EXPECT_TRUE(Switcher()->RemovePawnByTag(TAG_QuorvanePawnWalk));
	EXPECT_TRUE(Switcher()->GetRegisterListNames().IsEmpty());
	EXPECT_FALSE(Switcher()->PossesPawnWithTag(TAG_QuorvanePawnWalk));
}

TEST_F(FSwitcherPawnComponentTest, ADestroyedPawnReadsAsMissingAndNoControllerMeansNoSwitch)
{
	ASSERT_NE(StartWithPlacedPawns(), nullptr);
	ASSERT_TRUE(Switcher()->PossesPawnWithTag(TAG_QuorvanePawnOrbital));
	AActor* Walk = FindObject<AActor>(GetPlayWorld()->GetCurrentLevel(), TEXT("Walk"));
	ASSERT_NE(Walk, nullptr);
	Walk->Destroy();
	CollectGarbage();
	EXPECT_FALSE(Switcher()->PossesPawnWithTag(TAG_QuorvanePawnWalk));
	EXPECT_EQ(Switcher()->GetCurrentPawnTag(), FGameplayTag(TAG_QuorvanePawnOrbital)) << "a failed switch moves no tag";

	// A switcher whose world has no player controller: nothing is possessed and the tags stay.
	USwitcherPawnComponent* Detached = NewObject<USwitcherPawnComponent>(GetGameWorld()->GetCurrentLevel());
	APawn* Loose = FindObject<APawn>(GetPlayWorld()->GetCurrentLevel(), TEXT("Orbital"));
	ASSERT_TRUE(Detached->RegisterPawnWithTag(TAG_QuorvanePawnOrbital, Loose));
	EXPECT_FALSE(Detached->PossesPawnWithTag(TAG_QuorvanePawnOrbital));
	EXPECT_FALSE(Detached->GetCurrentPawnTag().IsValid());
}
