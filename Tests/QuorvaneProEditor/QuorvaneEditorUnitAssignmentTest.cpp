// The loaded project's units handed to the unit volumes of the level open in the editor.
#include "EngineUtils.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "FileHelpers.h"
#include "QuorvaneEditorProjectFixture.h"
#include "QuorvaneEditorUtilitiesLibrary.h"
#include "UObject/Package.h"

namespace
{
	class FQuorvaneEditorUnitAssignmentTest : public FQuorvaneEditorProjectFixture
	{
	protected:
		/** Opens a level of Count unit volumes, Volume0..., the second one left out of the manager. */
		bool OpenLevelWithVolumes(int32 Count)
		{
			FString List;
			for (int32 Index = 0; Index < Count; ++Index)
			{
				// The volumes start with values that differ from one another: index 2 gets ID -3
				// and keycode "before-2". What a volume holds after an assignment therefore tells
				// whether it was touched. The separator goes before each entry but the first,
				// which keeps the list valid JSON.
				List += FString::Printf(TEXT("%s{ \"Class\": \"/Script/QuorvanePro.UnitVolumeActor\", \"Name\": \"Volume%d\", ")
					TEXT("\"Properties\": { \"bExcludeVolumeFromManager\": %s, \"UnitVolumeIdentifier\": { \"UnitVolumeID\": -%d, \"UnitVolumeKeycode\": \"before-%d\" } } }"),
					Index == 0 ? TEXT("") : TEXT(", "), Index, Index == 1 ? TEXT("true") : TEXT("false"), Index + 1, Index);
			}
			// A failed write skips the load, so the result is true only when the level was both
			// written and opened.
			return WriteContentPackage(TEXT("Maps/Units"), TEXT("{ \"World\": { \"Actors\": [ ") + List + TEXT(" ] } }")) &&
				FEditorFileUtils::LoadMap(TEXT("/Game/Maps/Units"));
		}

		// Gives one line per volume, such as "Volume0 -1 before-0" for an untouched one, in the
		// order the actor iterator meets them. The lines are not sorted, because the tests check
		// by position which volume gets which unit.
		static TArray<FString> DescribeVolumes()
		{
			TArray<FString> Lines;
			for (TActorIterator<AUnitVolumeActor> It(GEditor->GetEditorWorldContext().World()); It; ++It)
			{
				Lines.Add(FString::Printf(TEXT("%s %d %s"), *It->GetName(), It->UnitVolumeIdentifier.UnitVolumeID, *It->UnitVolumeIdentifier.UnitVolumeKeycode));
			}
			return Lines;
		}

		TArray<FUnitData> GetUnits() const
		{
			UProjectWrapper* Project = GetProjectWrapper();
			return Project && Project->GetUnitGroupTarget() ? Project->GetUnitGroupTarget()->GetUnitListData() : TArray<FUnitData>();
		}
	};
}

TEST_F(FQuorvaneEditorUnitAssignmentTest, VolumesTakeTheUnitsFromTheEndOfTheList)
{
	ASSERT_TRUE(LoadProject());
	const TArray<FUnitData> Units = GetUnits();
	ASSERT_GE(Units.Num(), 3);
	// FromEnd counts from 1: with 5 units, Unit(1) describes Units[4] and Unit(5) describes
	// Units[0]. Zero would index past the end.
	const auto Unit = [&Units](int32 FromEnd) { return FString::Printf(TEXT("%d %s"), Units[Units.Num() - FromEnd].volumeId, *Units[Units.Num() - FromEnd].keycode); };

	struct FCase
	{
		const TCHAR* Name;
		int32 Volumes;
		TArray<FString> Expected;
	};
	// An empty Expected marks the second case, whose lines depend on the number of units and are
	// checked by index instead.
	const FCase Cases[] = {
		{TEXT("fewer volumes than units; the excluded one takes its unit too"), 3,
			{TEXT("Volume0 ") + Unit(1), TEXT("Volume1 ") + Unit(2), TEXT("Volume2 ") + Unit(3)}},
		{TEXT("more volumes than units: the rest keep theirs"), Units.Num() + 2, {}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ASSERT_TRUE(OpenLevelWithVolumes(Case.Volumes));
		// The package is fetched after the load, since each case opens a fresh world. It must
		// start unmodified for the dirty check below to mean anything.
		UPackage* Level = GEditor->GetEditorWorldContext().World()->GetPackage();
		ASSERT_FALSE(Level->IsDirty());
		EXPECT_TRUE(UQuorvaneEditorUtilitiesLibrary::AssignRandomUnitsFromDataIntoLevel());
		const TArray<FString> First = DescribeVolumes();
		EXPECT_TRUE(Level->IsDirty());
		if (Case.Expected.Num() > 0)
		{
			EXPECT_EQ(First, Case.Expected);
		}
		else
		{
			ASSERT_EQ(First.Num(), Units.Num() + 2);
			// With 3 units and 5 volumes, Volume2 takes Units[0], the last one left, while Volume3
			// stays at "-4 before-3" and Volume4 at "-5 before-4".
			EXPECT_EQ(First[Units.Num() - 1], FString::Printf(TEXT("Volume%d "), Units.Num() - 1) + Unit(Units.Num()));
			EXPECT_EQ(First[Units.Num()], FString::Printf(TEXT("Volume%d -%d before-%d"), Units.Num(), Units.Num() + 1, Units.Num()));
			EXPECT_EQ(First[Units.Num() + 1], FString::Printf(TEXT("Volume%d -%d before-%d"), Units.Num() + 1, Units.Num() + 2, Units.Num() + 1));
		}
		// The same again: nothing is left to chance.
		EXPECT_TRUE(UQuorvaneEditorUtilitiesLibrary::AssignRandomUnitsFromDataIntoLevel());
		EXPECT_EQ(DescribeVolumes(), First);
	}
}

TEST_F(FQuorvaneEditorUnitAssignmentTest, NothingChangesWithoutUnitsOrVolumes)
{
	ASSERT_TRUE(OpenLevelWithVolumes(2));
	const TArray<FString> Before = DescribeVolumes();
	EXPECT_FALSE(UQuorvaneEditorUtilitiesLibrary::AssignRandomUnitsFromDataIntoLevel()) << "no project data";
	SignInDeveloper();
	EXPECT_FALSE(UQuorvaneEditorUtilitiesLibrary::AssignRandomUnitsFromDataIntoLevel()) << "signed in, nothing loaded";
	EXPECT_EQ(DescribeVolumes(), Before);
	EXPECT_FALSE(GEditor->GetEditorWorldContext().World()->GetPackage()->IsDirty());

	// Units are present from here on, so the empty level alone accounts for the refusal.
	ASSERT_TRUE(LoadProject());
	ASSERT_TRUE(OpenLevelWithVolumes(0));
	EXPECT_FALSE(UQuorvaneEditorUtilitiesLibrary::AssignRandomUnitsFromDataIntoLevel()) << "no volumes";
}
