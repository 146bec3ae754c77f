// What the editor shows as tool-tips for the runtime module's settings, pawn switching and map links: the doc
// comments of their declarations, word for word.
#include "GameFramework/Character/QuorvaneBaseCharacter.h"
#include "GameFramework/PawnSwitchInterface.h"
#include "GameFramework/QuorvaneLevelConfiguration.h"
#include "GameFramework/QuorvaneMapsLinkerConfig.h"
#include "GameFramework/SwitcherPawnComponent.h"
#include "QuorvaneProSettings.h"
#include "QuorvaneProTestFixture.h"

namespace
{
	using FQuorvaneProToolTipsTest = FQuorvaneProFixture;

	// Compares the tool-tips that reflection reports with the expected texts, one table row per
	// class member. The two helpers find a function or a property by name and return its tool-tip;
	// a name that is not found gives a readable text instead of a null access, so a renamed member
	// fails its own row and the others are still checked. The lookups run while the table is
	// built, and the loop then only compares strings.
	FString FunctionToolTip(UClass* Class, const TCHAR* Name)
	{
		const UFunction* Function = Class->FindFunctionByName(FName(Name));
		return Function ? Function->GetToolTipText().ToString() : FString(TEXT("no such function"));
	}

	// Takes a UStruct rather than a UClass, so that it also serves plain structs such as
	// FMapLinkerEntry, which have properties but no class object.
	FString PropertyToolTip(UStruct* Owner, const TCHAR* Name)
	{
		const FProperty* Property = Owner->FindPropertyByName(FName(Name));
		return Property ? Property->GetToolTipText().ToString() : FString(TEXT("no such property"));
	}
}

TEST_F(FQuorvaneProToolTipsTest, SettingsSwitchingAndMapLinksShowTheirToolTips)
{
	struct FCase
	{
		// Names the row in a failure message, since two long texts alone would not tell which
		// member they belong to.
		const char* Label;
		// Owns its text, because the helpers return temporary strings.
		FString Shown;
		const TCHAR* Expected;
	};
	UClass* Switcher = USwitcherPawnComponent::StaticClass();
	UClass* Level = AQuorvaneLevelConfiguration::StaticClass();
	UClass* Links = UQuorvaneMapsLinkerConfig::StaticClass();
	UClass* Interface = UPawnSwitchInterface::StaticClass();
	// Both the names and the texts must match the declarations as they are spelled there, odd
	// wording included: PossesPawnWithTag is looked up with that spelling. Whoever edits a doc
	// comment in those headers has to edit the row here too. The first row differs from the rest,
	// as its text comes from GetSectionDescription and not from a member's tool-tip.
	const FCase Cases[] = {
		{"settings section", GetDefault<UQuorvaneProSettings>()->GetSectionDescription().ToString(), TEXT("Configurations for the Quorvane Pro")},
		{"settings property", PropertyToolTip(UQuorvaneProSettings::StaticClass(), TEXT("UnitVolumeConfig")),
			TEXT("Default configuration asset for the visual part of the UnitVolumes")},
		{"pawn tag", PropertyToolTip(AQuorvaneBaseCharacter::StaticClass(), TEXT("SwitchPawnTag")), TEXT("Tag to be used by SwitcherPawnController Component")},
		{"RefreshPawnActors", FunctionToolTip(Switcher, TEXT("RefreshPawnActors")), TEXT("Clear list and search again all pawns with PawnSwitcherInterface")},
		{"RegisterPawnWithTag", FunctionToolTip(Switcher, TEXT("RegisterPawnWithTag")),
			TEXT("Register a new pawn with tag in PawnList. If PawnTag is not valid or PawnReference is null return false")},
		{"RemovePawnByTag", FunctionToolTip(Switcher, TEXT("RemovePawnByTag")), TEXT("UnRegister a pawn with tag in PawnList. If PawnTag is not valid return false")},
		{"PossesPawnWithTag", FunctionToolTip(Switcher, TEXT("PossesPawnWithTag")),
			TEXT("Possess pawn in the world with a specific GameplayTag and if there's already one possessed is Unpossess")},
		{"GetRegisterList", FunctionToolTip(Switcher, TEXT("GetRegisterList")), TEXT("Return all GameplayTags into PawnList")},
		{"GetRegisterListNames", FunctionToolTip(Switcher, TEXT("GetRegisterListNames")), TEXT("Return all GameplayTags into PawnList using Names")},
		{"GetSwitchPawnTag", FunctionToolTip(Interface, TEXT("GetSwitchPawnTag")),
			TEXT("Get a GameplayTag or Id from pawn to be register and be able possessed it by SwitcherComponent")},
		{"AutoRegisterPawn", FunctionToolTip(Interface, TEXT("AutoRegisterPawn")),
			TEXT("Allows the auto-registration of the pawn class that is implementing this interface. DO NOT CALL THIS FUNCTION OUTSIDE THE CLASS")},
		{"GetMapLinkerEntries", FunctionToolTip(Level, TEXT("GetMapLinkerEntries")), TEXT("Return all MapLinker entries")},
		{"SwitchToMapLinkerbyEntry", FunctionToolTip(Level, TEXT("SwitchToMapLinkerbyEntry")), TEXT("Change the map to the level given by a MapLinkerLevel.")},
		{"SwitchToMapLinkerbyId", FunctionToolTip(Level, TEXT("SwitchToMapLinkerbyId")), TEXT("Change the map to the level given by the Id of a map in the MapLinkerConfig")},
		{"GetAllMapEntryType", FunctionToolTip(Links, TEXT("GetAllMapEntryType")), TEXT("Returns all map linkers entries")},
		{"GetAllMapEntryTypesSorted", FunctionToolTip(Links, TEXT("GetAllMapEntryTypesSorted")), TEXT("Returns all map linkers ordered by ImportanceOrder")},
		{"map link entry field", PropertyToolTip(FMapLinkerEntry::StaticStruct(), TEXT("Id")), TEXT("Entry Id to be use into code")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		// EXPECT and not ASSERT, so one run lists every text that differs.
		EXPECT_EQ(Case.Shown, FString(Case.Expected));
	}
}
