/*
 * Switches variants on against an actor in a running play world and reads the outcome back from
 * that actor's material slot. The fixture writes two material assets, starts play, spawns a
 * worktop and builds one set of two variants, each with a binding to the worktop that carries one
 * property path and one recorded value. Tests then switch variants directly or by name through a
 * level actor, and compare the slot with what IsActive reports. The worktop has to be spawned
 * before the variants are built, because the bindings take it from the fixture.
 */
#include "Components/StaticMeshComponent.h"
#include "Engine/AssetManager.h"
#include "Engine/StaticMeshActor.h"
#include "LevelVariantSets.h"
#include "LevelVariantSetsActor.h"
#include "Materials/MaterialInterface.h"
#include "PlaySessionFixture.h"
#include "PropertyValue.h"
#include "Variant.h"
#include "VariantObjectBinding.h"
#include "VariantSet.h"

#include <gtest/gtest.h>

namespace
{
	const TCHAR* const SlotZero = TEXT("StaticMeshComponent.OverrideMaterials[0]");

	/** A worktop in the play world and a variant set "Kitchen.Worktop" with an oak and a marble variant of its material. */
	class FVariantSetsTest : public FPlaySessionFixture
	{
	protected:
		void PrepareProject() override
		{
			// Asset paths follow the file layout: /Game/Materials/M_Oak.M_Oak, used by the Oak
			// variant, is the file Content/Materials/M_Oak.json written here.
			for (const char* Name : {"M_Oak", "M_Marble"})
			{
				std::filesystem::create_directories((GetProjectDir() / TEXT("Content/Materials")).ToStdString());
				// The stream is a temporary, so each file is flushed and closed at the end of the
				// statement, before anything can load it.
				std::ofstream((GetProjectDir() / TEXT("Content/Materials") / Name + TEXT(".json")).ToStdString())
					<< R"({ "Class": "/Script/Engine.MaterialInterface" })";
			}
		}

		void SetUp() override
		{
			FPlaySessionFixture::SetUp();
			World = StartPlay();
			ASSERT_NE(World, nullptr);
			FActorSpawnParameters Spawn;
			Spawn.Name = TEXT("Worktop");
			Worktop = World->SpawnActor<AStaticMeshActor>(Spawn);
			ASSERT_NE(Worktop, nullptr);
			// Puts an explicit null in slot 0, the element that SlotZero indexes, so neither
			// variant's material is in place when a test begins.
			Worktop->GetStaticMeshComponent()->SetMaterial(0, nullptr);

			Sets = NewObject<ULevelVariantSets>(GetTransientPackage());
			// The fixture's plain pointers do not keep objects alive, so the root set holds Sets
			// until TearDown; the set and its two variants are added below it.
			Sets->AddToRoot();
			UVariantSet* Set = NewObject<UVariantSet>(Sets);
			Set->SetDisplayText(FText::FromString(TEXT("Kitchen.Worktop")));
			Oak = MakeVariant(Set, TEXT("Oak"), SlotZero, TEXT("/Game/Materials/M_Oak.M_Oak"));
			Marble = MakeVariant(Set, TEXT("Marble"), SlotZero, TEXT("/Game/Materials/M_Marble.M_Marble"));
			Set->AddVariants({Oak, Marble});
			Sets->AddVariantSets({Set});
		}

		void TearDown() override
		{
			Sets->RemoveFromRoot();
			FPlaySessionFixture::TearDown();
		}

		// Builds the chain variant, binding, captured property, each created inside the one
		// before. Set is only the outer here: the variant is not listed in it until the caller
		// passes it to AddVariants.
		UVariant* MakeVariant(UVariantSet* Set, const TCHAR* Name, const FString& Path, const FString& Value)
		{
			UVariant* Variant = NewObject<UVariant>(Set);
			Variant->SetDisplayText(FText::FromString(Name));
			UVariantObjectBinding* Binding = NewObject<UVariantObjectBinding>(Variant);
			Binding->SetObject(Worktop);
			UPropertyValue* Captured = NewObject<UPropertyValue>(Binding);
			Captured->SetPropertyPath(Path);
			Captured->SetRecordedData(Value);
			Binding->AddCapturedProperties({Captured});
			Variant->AddBindings({Binding});
			return Variant;
		}

		FString WorktopMaterial() const
		{
			const UMaterialInterface* Material = Worktop->GetStaticMeshComponent()->GetMaterial(0);
			// An empty slot reads as "none", so a failed comparison prints a name instead of
			// dereferencing null.
			return Material ? Material->GetName() : FString(TEXT("none"));
		}

		UWorld* World = nullptr;
		AStaticMeshActor* Worktop = nullptr;
		ULevelVariantSets* Sets = nullptr;
		UVariant* Oak = nullptr;
		UVariant* Marble = nullptr;
	};
}

TEST_F(FVariantSetsTest, SwitchingOnAppliesTheCapturedValueAndActiveFollowsTheActor)
{
	EXPECT_FALSE(Oak->IsActive());
	EXPECT_FALSE(Marble->IsActive());

	Oak->SwitchOn();
	EXPECT_EQ(WorktopMaterial(), TEXT("M_Oak"));
	EXPECT_TRUE(Oak->IsActive());
	EXPECT_FALSE(Marble->IsActive());

	Marble->SwitchOn();
	EXPECT_EQ(WorktopMaterial(), TEXT("M_Marble"));
	EXPECT_FALSE(Oak->IsActive());
	EXPECT_TRUE(Marble->IsActive());

	// Active is read from the actor, not remembered from the last switch.
	Worktop->GetStaticMeshComponent()->SetMaterial(0, FindObject<UMaterialInterface>(nullptr, TEXT("/Game/Materials/M_Oak.M_Oak")));
	EXPECT_TRUE(Oak->IsActive());
	// Index 0 is the first binding, and MakeVariant adds just one.
	EXPECT_EQ(Oak->GetActor(0), Worktop);
}

TEST_F(FVariantSetsTest, CapturedValuesThatDoNotFitLeaveTheActorAsItWas)
{
	// Oak is applied first so that there is a known value to preserve. Most rows below name
	// M_Marble instead, so a value applied by mistake would show up as a changed name.
	Oak->SwitchOn();
	// The first seven rows have a path that cannot be followed to a value; the last two have a
	// good path but a value that yields no material. "/Script/Engine.StaticMesh" names a class,
	// which is an object but not a UMaterialInterface.
	const struct
	{
		const char* Case;
		const TCHAR* Path;
		const TCHAR* Value;
	} Cases[] = {
		{"unknown property", TEXT("Nope"), TEXT("/Game/Materials/M_Marble.M_Marble")},
		{"index past the end", TEXT("StaticMeshComponent.OverrideMaterials[4]"), TEXT("/Game/Materials/M_Marble.M_Marble")},
		{"index that is not a number", TEXT("StaticMeshComponent.OverrideMaterials[x]"), TEXT("/Game/Materials/M_Marble.M_Marble")},
		{"negative index", TEXT("StaticMeshComponent.OverrideMaterials[-1]"), TEXT("/Game/Materials/M_Marble.M_Marble")},
		{"index on a non-array", TEXT("StaticMeshComponent[0]"), TEXT("/Game/Materials/M_Marble.M_Marble")},
		{"through a null object", TEXT("StaticMeshComponent.StaticMesh.Anything"), TEXT("1")},
		{"empty path", TEXT(""), TEXT("/Game/Materials/M_Marble.M_Marble")},
		{"missing asset", SlotZero, TEXT("/Game/Materials/M_Missing.M_Missing")},
		{"object of another class", SlotZero, TEXT("/Script/Engine.StaticMesh")},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Case);
		UVariantSet* Set = Sets->GetVariantSet(0);
		// Bad has Set as its outer but is never added to it, so the set keeps its two variants
		// through all the rows.
		UVariant* Bad = MakeVariant(Set, TEXT("Bad"), Case.Path, Case.Value);
		Bad->SwitchOn();
		EXPECT_EQ(WorktopMaterial(), TEXT("M_Oak"));
		// A captured value that cannot be resolved must not count as a match, even though nothing
		// was changed.
		EXPECT_FALSE(Bad->IsActive());
	}
}

TEST_F(FVariantSetsTest, BindingsFollowTheActorByNameAndSkipItWhenItIsGone)
{
	UVariantObjectBinding* Binding = Oak->GetBindings()[0];
	EXPECT_EQ(Binding->GetObject(), Worktop);
	Worktop->Destroy();
	// Runs one frame after Destroy, so the lookups below happen once the world has processed the
	// removal.
	Engine.Tick(1.f / 60.f);
	EXPECT_EQ(Oak->GetActor(0), nullptr);
	// With its only target gone the variant has nothing to apply; the call must pass over the
	// binding, and the variant must not report itself active.
	Oak->SwitchOn();
	EXPECT_FALSE(Oak->IsActive());
}

TEST_F(FVariantSetsTest, SetsAndVariantsAreFoundByDisplayTextIgnoringCase)
{
	EXPECT_EQ(Sets->GetVariantSetByName(TEXT("kitchen.worktop")), Sets->GetVariantSet(0));
	// The whole display text has to match: "Kitchen" is just the start of "Kitchen.Worktop" and
	// finds nothing.
	EXPECT_EQ(Sets->GetVariantSetByName(TEXT("Kitchen")), nullptr);
	EXPECT_EQ(Sets->GetVariantSet(0)->GetVariantByName(TEXT("MARBLE")), Marble);
	EXPECT_EQ(Sets->GetVariantSet(0)->GetVariantByName(TEXT("Walnut")), nullptr);
	// One set exists at this point, so index 3 is out of range and gives null.
	EXPECT_EQ(Sets->GetVariantSet(3), nullptr);

	UVariantSet* First = NewObject<UVariantSet>(Sets);
	First->SetDisplayText(FText::FromString(TEXT("Bath.Floor")));
	// Inserting at index 0 puts First ahead of the kitchen set. The null is dropped, so the count
	// goes from 1 to 2, not 3.
	Sets->AddVariantSets({First, nullptr}, 0);
	ASSERT_EQ(Sets->GetNumVariantSets(), 2);
	EXPECT_EQ(Sets->GetVariantSet(0), First);
}

TEST_F(FVariantSetsTest, TheActorSwitchesByNamesAndLoadsItsSetsOnlyWhenAsked)
{
	ALevelVariantSetsActor* Actor = World->SpawnActor<ALevelVariantSetsActor>();
	ASSERT_NE(Actor, nullptr);
	// No sets are assigned yet, so even a call that allows loading returns null.
	EXPECT_EQ(Actor->GetLevelVariantSets(true), nullptr);
	Actor->SetLevelVariantSets(Sets);
	// Passing false forbids loading, but Sets is already in memory and is found.
	EXPECT_EQ(Actor->GetLevelVariantSets(false), Sets);
	EXPECT_TRUE(Actor->SwitchOnVariantByName(TEXT("Kitchen.Worktop"), TEXT("Marble")));
	EXPECT_EQ(WorktopMaterial(), TEXT("M_Marble"));
	EXPECT_FALSE(Actor->SwitchOnVariantByName(TEXT("Kitchen.Worktop"), TEXT("Walnut")));

	// Replaces the reference with a path to nothing in memory; without permission to load, the
	// result is null.
	Actor->LevelVariantSets = FSoftObjectPath(TEXT("/Game/Variants/Missing.Missing"));
	EXPECT_EQ(Actor->GetLevelVariantSets(false), nullptr);
}

TEST_F(FVariantSetsTest, SyncLoadsHandBackWhatLoaded)
{
	FStreamableManager& Streamable = UAssetManager::GetStreamableManager();
	EXPECT_EQ(Streamable.RequestSyncLoad(FSoftObjectPath()), nullptr);
	// One missing asset does not fail the request: the handle is valid, and GetLoadedAsset passes
	// over the missing first path to return M_Oak.
	const TSharedPtr<FStreamableHandle> Handle =
		Streamable.RequestSyncLoad(TArray<FSoftObjectPath>{FSoftObjectPath(TEXT("/Game/Materials/M_Missing.M_Missing")), FSoftObjectPath(TEXT("/Game/Materials/M_Oak.M_Oak"))});
	ASSERT_TRUE(Handle.IsValid());
	ASSERT_NE(Handle->GetLoadedAsset(), nullptr);
	EXPECT_EQ(Handle->GetLoadedAsset()->GetName(), TEXT("M_Oak"));
	EXPECT_TRUE(Cast<UMaterialInterface>(Streamable.LoadSynchronous(FSoftObjectPath(TEXT("/Game/Materials/M_Marble.M_Marble")))) != nullptr);
}
