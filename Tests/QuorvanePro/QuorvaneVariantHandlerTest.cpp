// The level variant sets actor and its variant handler: the menu tree read from the variant sets, choices applied in
// the level and recorded in the configurator, display overrides, the pawn-view set.
#include "ConfiguratorTestTypes.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/Engine.h"
#include "Engine/StaticMeshActor.h"
#include "EngineUtils.h"
#include "Features/Configurator/QuorvaneConfiguratorDataAsset.h"
#include "Features/Configurator/QuorvaneLevelVariantSetsActor.h"
#include "Features/Configurator/QuorvaneVariantHandler.h"
#include "LevelVariantSets.h"
#include "Logging/HostEngineLog.h"
#include "Materials/MaterialInterface.h"
#include "PropertyValue.h"
#include "QuorvaneProTestFixture.h"
#include "Variant.h"
#include "VariantObjectBinding.h"
#include "VariantSet.h"

#include <utility>
#include <vector>

namespace
{
	// Plays a level with a variant sets actor and checks what its handler reads, switches and
	// records. A test gets its handler from PlayWithSets, over sets built by MakeSets, or from
	// PlaySample, over the shipped level; both start play first, because the handler exists only
	// during play, and both leave the actor in the fixture. Listen then attaches a recorder, so
	// events are compared from that point on. Objects made outside a level are rooted and listed
	// in Rooted, and TearDown releases them. The last fixture repeats the sample run as an editor,
	// to follow one asset across two play runs.
	TArray<FString> Strings(const TArray<FName>& Names)
	{
		TArray<FString> Result;
		for (const FName& Name : Names)
		{
			Result.Add(Name.ToString());
		}
		return Result;
	}

	// Reads slot 0 of the first static mesh actor with this name. A missing actor and an empty
	// slot give different texts, so a failed comparison tells which of the two happened.
	FString MaterialOf(UWorld* World, const TCHAR* ActorName)
	{
		for (TActorIterator<AStaticMeshActor> It(World); It; ++It)
		{
			if (It->GetName() == ActorName)
			{
				const UMaterialInterface* Material = It->GetStaticMeshComponent()->GetMaterial(0);
				return Material ? Material->GetName() : FString(TEXT("none"));
			}
		}
		return TEXT("no actor");
	}

	class FVariantHandlerTest : public FQuorvaneProFixture
	{
	protected:
		void TearDown() override
		{
			// Done before the base class tears down, while the objects can still be touched.
			for (UObject* Object : Rooted)
			{
				Object->RemoveFromRoot();
			}
			FQuorvaneProFixture::TearDown();
		}

		/** Sets of these display texts, each with variants of these names and no bindings. */
		ULevelVariantSets* MakeSets(const std::vector<std::pair<const TCHAR*, std::vector<const TCHAR*>>>& SetsAndVariants)
		{
			ULevelVariantSets* Sets = NewObject<ULevelVariantSets>(GetTransientPackage());
			// The test's raw pointers are invisible to garbage collection, so without the root the
			// sets could be collected while play runs.
			Sets->AddToRoot();
			Rooted.Add(Sets);
			for (const auto& [SetName, VariantNames] : SetsAndVariants)
			{
				// Each level is created inside the one above it, variants in their set and sets in
				// the asset, so the tree has the same ownership as an authored one.
				UVariantSet* Set = NewObject<UVariantSet>(Sets);
				Set->SetDisplayText(FText::FromString(SetName));
				for (const TCHAR* Name : VariantNames)
				{
					UVariant* Variant = NewObject<UVariant>(Set);
					Variant->SetDisplayText(FText::FromString(Name));
					Set->AddVariants({Variant});
				}
				Sets->AddVariantSets({Set});
			}
			return Sets;
		}

		/** Plays a level holding one variant sets actor over Sets; its handler, or null. */
		UQuorvaneVariantHandler* PlayWithSets(ULevelVariantSets* Sets)
		{
			HostEngine::FPlaySessionParams Session;
			// The sets are assigned while the level is being filled, so that they are in place
			// when play begins and the handler reads its tree. The Actor in here is a local; the
			// fixture's member is filled below by the lookup.
			Session.PlaceActors = [Sets](UWorld& World)
			{
				AQuorvaneLevelVariantSetsActor* Actor = World.SpawnActor<AQuorvaneLevelVariantSetsActor>();
				Actor->SetLevelVariantSets(Sets);
			};
			if (StartPlay(Session) == nullptr)
			{
				return nullptr;
			}
			bool bValid = false;
			Actor = AQuorvaneLevelVariantSetsActor::GetQrvLevelVariantSetsActor(GetPlayWorld(), bValid);
			// Null covers three failures alike: play did not start, no actor was found, or the
			// actor has no handler. The tests assert on it before going on.
			return Actor ? Actor->GetVariantWrapper() : nullptr;
		}

		// Same lookup as PlayWithSets, but the actor and its sets come from the sample level, so
		// no actor is placed.
		UQuorvaneVariantHandler* PlaySample()
		{
			HostEngine::FPlaySessionParams Session;
			Session.LevelPackage = SampleLevel;
			if (StartPlay(Session) == nullptr)
			{
				return nullptr;
			}
			bool bValid = false;
			Actor = AQuorvaneLevelVariantSetsActor::GetQrvLevelVariantSetsActor(GetPlayWorld(), bValid);
			return Actor ? Actor->GetVariantWrapper() : nullptr;
		}

		// Records both notifications in one list, which lets a test check their order. What
		// happened before this call is not in it.
		UConfiguratorEventRecorder* Listen(UQuorvaneVariantHandler* Handler)
		{
			UConfiguratorEventRecorder* Recorder = NewObject<UConfiguratorEventRecorder>(GetTransientPackage());
			// A dynamic delegate refers to its listener weakly, so binding alone would not keep
			// the recorder alive.
			Recorder->AddToRoot();
			Rooted.Add(Recorder);
			Handler->OnVariantChangeNotification.AddDynamic(Recorder, &UConfiguratorEventRecorder::OnVariantChange);
			Handler->OnConfigurationChangesListUpdated.AddDynamic(Recorder, &UConfiguratorEventRecorder::OnChangesListUpdated);
			return Recorder;
		}

		// Set by PlayWithSets and PlaySample, null before. It points into the play world and is
		// stale once that session ends.
		AQuorvaneLevelVariantSetsActor* Actor = nullptr;
		// A plain array that garbage collection does not see: what keeps an object alive is its
		// AddToRoot call, and this list only remembers what to release.
		TArray<UObject*> Rooted;
	};
}

TEST_F(FVariantHandlerTest, TheTreeIsReadFromSetNamesInOrderSkippingSystemSetsAndNamesWithoutADot)
{
	// A name is split at its first dot: Bath.Floor.Upper gives the category Bath and the
	// sub-category Floor.Upper. NoDot cannot be split and _Hidden starts with an underscore, so
	// both are left out. kitchen.Floor joins the existing Kitchen, whose first spelling stays.
	UQuorvaneVariantHandler* Handler = PlayWithSets(MakeSets({
		{TEXT("Kitchen.Worktop"), {TEXT("Oak"), TEXT("Marble")}},
		{TEXT("NoDot"), {TEXT("Lost")}},
		{TEXT("Bath.Floor.Upper"), {TEXT("Tile")}},
		{TEXT("_Hidden.Set"), {TEXT("Secret")}},
		{TEXT("kitchen.Floor"), {TEXT("Porcelain")}},
		{TEXT("Kitchen.Worktop"), {TEXT("Oak")}},
	}));
	ASSERT_NE(Handler, nullptr);

	EXPECT_EQ(Strings(Handler->GetAllCategoryValues()), (TArray<FString>{TEXT("Kitchen"), TEXT("Bath")}));
	EXPECT_EQ(Strings(Handler->GetSubCatsFromCat(TEXT("Kitchen"))), (TArray<FString>{TEXT("Worktop"), TEXT("Floor")}));
	EXPECT_EQ(Strings(Handler->GetSubCatsFromCat(TEXT("Bath"))), (TArray<FString>{TEXT("Floor.Upper")}));
	// Two sets of one name are one sub-category; the variants of both are listed, repeats included.
	EXPECT_EQ(Strings(Handler->GetVariantsFromSubCat(TEXT("Kitchen"), TEXT("Worktop"))), (TArray<FString>{TEXT("Oak"), TEXT("Marble"), TEXT("Oak")}));

	// Each row breaks one part of the lookup and must give an empty list. The _Hidden row shows
	// that a system set cannot be reached by asking for its names directly either.
	const struct
	{
		const char* Case;
		FName Category;
		FName SubCategory;
	} Unknown[] = {
		{"category not in the tree", TEXT("Garage"), TEXT("Worktop")},
		{"system category", TEXT("_Hidden"), TEXT("Set")},
		{"no category", NAME_None, TEXT("Worktop")},
		{"no sub-category", TEXT("Kitchen"), NAME_None},
		{"sub-category not in the tree", TEXT("Kitchen"), TEXT("Sink")},
	};
	for (const auto& Case : Unknown)
	{
		SCOPED_TRACE(Case.Case);
		EXPECT_TRUE(Handler->GetVariantsFromSubCat(Case.Category, Case.SubCategory).IsEmpty());
	}
	EXPECT_TRUE(Handler->GetSubCatsFromCat(NAME_None).IsEmpty());
	EXPECT_TRUE(Handler->GetSubCatsFromSelectedCat().IsEmpty()) << "no category selected";
}

TEST_F(FVariantHandlerTest, SelectionsAreKeptPerLevelAndClearedOnlyOnceACategoryIsSet)
{
	UQuorvaneVariantHandler* Handler = PlayWithSets(MakeSets({{TEXT("Kitchen.Worktop"), {TEXT("Oak")}}}));
	ASSERT_NE(Handler, nullptr);
	// The three selected names joined with dots; a level with no choice reads None.
	EXPECT_EQ(Handler->GetSelectionOnSingleString(), TEXT("None.None.None"));

	// The sub-category is set first on purpose, to reach the state in which ClearSelections does
	// nothing.
	Handler->SetSubCategory(TEXT("Worktop"));
	Handler->ClearSelections();
	EXPECT_EQ(Handler->GetSelectedSubCategoryName(), FName(TEXT("Worktop"))) << "no category was set, so nothing is cleared";

	// Setting the category does not drop the sub-category chosen earlier: the joined string below
	// still has Worktop in it.
	Handler->SetCategory(TEXT("Kitchen"));
	const UConfiguratorEventRecorder* Recorder = Listen(Handler);
	// With false the variant is only remembered. The call still succeeds, but nothing is switched
	// and no listener is told.
	EXPECT_TRUE(Handler->SetVariant(TEXT("Oak"), false));
	EXPECT_EQ(Handler->GetSelectionOnSingleString(), TEXT("Kitchen.Worktop.Oak"));
	EXPECT_TRUE(Recorder->Events.IsEmpty()) << "a choice not applied changes nothing";

	Handler->ClearSelections();
	EXPECT_EQ(Handler->GetSelectionOnSingleString(), TEXT("None.None.None"));
	// An arbitrary start value, which shows that a failed query leaves the output as it was.
	int32 Index = 7;
	EXPECT_FALSE(Handler->GetVariantActiveIndex(Index));
	EXPECT_EQ(Index, 7);
}

TEST_F(FVariantHandlerTest, SwitchingByNamesTellsListenersOnlyWhenAVariantWasSwitched)
{
	// Oak is in both sets but Tile only in the floor set, so asking for Tile in the worktop set
	// proves that the search stays inside the named set.
	ULevelVariantSets* Sets = MakeSets({{TEXT("Kitchen.Worktop"), {TEXT("Oak")}}, {TEXT("Kitchen.Floor"), {TEXT("Oak"), TEXT("Tile")}}});
	UQuorvaneVariantHandler* Handler = PlayWithSets(Sets);
	ASSERT_NE(Handler, nullptr);
	const UConfiguratorEventRecorder* Recorder = Listen(Handler);

	EXPECT_EQ(UQuorvaneVariantHandler::CombineVariantSet(TEXT("Kitchen"), TEXT("Worktop")), TEXT("Kitchen.Worktop"));
	// The dot is added even when the second part is empty.
	EXPECT_EQ(UQuorvaneVariantHandler::CombineVariantSet(TEXT("Kitchen"), TEXT("")), TEXT("Kitchen."));

	// The second row asks for the variant that the first one has already switched on. It still
	// counts as a switch and sends its event again.
	const struct
	{
		const char* Case;
		const TCHAR* Set;
		const TCHAR* Variant;
		bool bSwitched;
	} Cases[] = {
		{"set and variant", TEXT("Kitchen.Floor"), TEXT("Tile"), true},
		{"names ignore case", TEXT("kitchen.floor"), TEXT("TILE"), true},
		{"variant not in the set", TEXT("Kitchen.Worktop"), TEXT("Tile"), false},
		{"unknown set", TEXT("Kitchen.Sink"), TEXT("Oak"), false},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Case);
		UConfiguratorEventRecorder* Mutable = const_cast<UConfiguratorEventRecorder*>(Recorder);
		// Emptied for each row, so the count below is that row's own: one event for a switch, none
		// for a failure.
		Mutable->Events.Reset();
		EXPECT_EQ(Handler->ApplyVariantBySetNameAndProduct(Case.Set, Case.Variant, Sets), Case.bSwitched);
		EXPECT_EQ(Recorder->Events.Num(), Case.bSwitched ? 1 : 0);
	}
	// Missing sets and a name found in no set are ordinary failures that return false.
	EXPECT_FALSE(Handler->ApplyVariantBySetNameAndProduct(TEXT("Kitchen.Floor"), TEXT("Tile"), nullptr));
	EXPECT_FALSE(Handler->ApplyVariantByName(TEXT("Walnut"), Sets));
	EXPECT_FALSE(Handler->ApplyVariantByName(TEXT("Oak"), nullptr));
}

TEST_F(FVariantHandlerTest, AVariantNamedInTwoSetsIsSwitchedInTheFirstOnly)
{
	ULevelVariantSets* Sets = MakeSets({{TEXT("Kitchen.Worktop"), {TEXT("Oak")}}, {TEXT("Kitchen.Floor"), {TEXT("Oak")}}});
	UQuorvaneVariantHandler* Handler = PlayWithSets(Sets);
	ASSERT_NE(Handler, nullptr);
	// Belongs to no actor or world; it serves only as the object whose property the two variants
	// write.
	UStaticMeshComponent* Marker = NewObject<UStaticMeshComponent>(GetTransientPackage());
	Marker->AddToRoot();
	Rooted.Add(Marker);
	Marker->SetMaterial(0, nullptr);
	// Each "Oak" writes its set's name into the marker's mesh slot text, so the switched one shows.
	for (int32 Index = 0; Index < 2; ++Index)
	{
		UVariant* Oak = Sets->GetVariantSet(Index)->GetVariant(0);
		UVariantObjectBinding* Binding = NewObject<UVariantObjectBinding>(Oak);
		Binding->SetObject(Marker);
		UPropertyValue* Value = NewObject<UPropertyValue>(Binding);
		Value->SetPropertyPath(TEXT("bHiddenInGame"));
		// The first set records True and the second False. The marker starts as false, so ending
		// as true means the first variant was applied and the second did not follow it; had both
		// run in order, the result would be false.
		Value->SetRecordedData(Index == 0 ? TEXT("True") : TEXT("False"));
		Binding->AddCapturedProperties({Value});
		Oak->AddBindings({Binding});
	}
	Marker->bHiddenInGame = false;
	EXPECT_TRUE(Handler->ApplyVariantByName(TEXT("oak"), Sets));
	EXPECT_TRUE(Marker->bHiddenInGame);
	EXPECT_TRUE(Sets->GetVariantSet(0)->GetVariant(0)->IsActive());
	EXPECT_FALSE(Sets->GetVariantSet(1)->GetVariant(0)->IsActive());
}

TEST_F(FVariantHandlerTest, AChoiceInTheSampleLevelSwitchesTheWorktopAndRecordsTheProduct)
{
	UQuorvaneVariantHandler* Handler = PlaySample();
	ASSERT_NE(Handler, nullptr);
	UQuorvaneConfiguratorDataAsset* Asset = Handler->GetVariantConfigurator();
	ASSERT_NE(Asset, nullptr);
	EXPECT_TRUE(Asset->IsLoadedConfigurator()) << "no session, so the stored tree is used";
	// The start state: material, active variant name and active index 0 all describe the same
	// variant, so the later changes have something to be measured against.
	EXPECT_EQ(MaterialOf(GetPlayWorld(), TEXT("KitchenWorktop")), TEXT("M_WhiteQuartz"));
	EXPECT_EQ(Handler->GetVariantActivated(TEXT("Kitchen"), TEXT("Worktop")), FName(TEXT("White quartz worktop")));
	EXPECT_EQ(Handler->HasIndexActivate(TEXT("Kitchen"), TEXT("Worktop")), 0);

	const UConfiguratorEventRecorder* Recorder = Listen(Handler);
	Handler->SetCategory(TEXT("Kitchen"));
	Handler->SetSubCategory(TEXT("Worktop"));
	// Unlike a call with false, this one records the product and switches the variant in the
	// level.
	EXPECT_TRUE(Handler->SetVariant(TEXT("Black granite worktop"), true));

	// The order is part of the contract: the change list is updated first, so a listener told of
	// the switch can already read the new product.
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("list updated"), TEXT("variant switched")}));
	EXPECT_EQ(MaterialOf(GetPlayWorld(), TEXT("KitchenWorktop")), TEXT("M_BlackGranite"));
	// The floor is another set of the same category and must keep its material.
	EXPECT_EQ(MaterialOf(GetPlayWorld(), TEXT("KitchenFloor")), TEXT("M_GreyPorcelain"));
	EXPECT_EQ(Handler->GetVariantActivatedFromSelection(), FName(TEXT("Black granite worktop")));
	// Starts as an impossible index. Black granite is the second variant of its set, hence 1.
	int32 Index = -1;
	EXPECT_TRUE(Handler->GetVariantActiveIndex(Index));
	EXPECT_EQ(Index, 1);
	const TMap<FName, FQuorvaneConfigProduct> Changes = Handler->GetConfigtorChangeList();
	// Asserted, because the next line indexes the map and may only do so with a key that is
	// present.
	ASSERT_TRUE(Changes.Contains(TEXT("Kitchen.Worktop")));
	EXPECT_EQ(Changes[TEXT("Kitchen.Worktop")].id, 5002);
	EXPECT_FLOAT_EQ(Handler->GetConfiguratorListPrice(), 1450.f);
	FQuorvaneConfigProduct Product;
	// The product is found by variant name alone, in lower case and without having been chosen.
	// Its id 5003 differs from the recorded 5002.
	EXPECT_TRUE(Handler->GetProductDataFromVariant(TEXT("solid oak worktop"), Product));
	EXPECT_EQ(Product.id, 5003);
	EXPECT_FALSE(Handler->GetProductDataFromVariant(TEXT("Walnut parquet"), Product));

	// A group the level has no set for: the choice is recorded, nothing is switched.
	Handler->SetSubCategory(TEXT("Sink"));
	// The result tells whether a variant was switched, not whether the choice was recorded: it is
	// false here although the change list gains an entry.
	EXPECT_FALSE(Handler->SetVariant(TEXT("Solid oak worktop"), true));
	EXPECT_TRUE(Handler->GetConfigtorChangeList().Contains(TEXT("Kitchen.Sink")));
	EXPECT_EQ(MaterialOf(GetPlayWorld(), TEXT("KitchenWorktop")), TEXT("M_BlackGranite"));
	// Opened only now, so the warning must come from the query and not from the SetVariant call
	// before it.
	FLogCapture Log;
	EXPECT_EQ(Handler->GetVariantActivatedFromSelection(), NAME_None);
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogTemp: Warning: Doesn't containt Variant Set :: Kitchen.Sink")));
}

TEST_F(FVariantHandlerTest, DisplayOverridesReplaceNamesWhereTheyHaveText)
{
	UQuorvaneVariantHandler* Handler = PlaySample();
	ASSERT_NE(Handler, nullptr);
	// By default the display names come back, so Worktop reads Worktops. Passing false gives the
	// names from the sets, which are the ones the override lookups below take.
	EXPECT_EQ(Strings(Handler->GetSubCatsFromCat(TEXT("Kitchen"))), (TArray<FString>{TEXT("Worktops"), TEXT("Floor")}));
	EXPECT_EQ(Strings(Handler->GetSubCatsFromCat(TEXT("Kitchen"), false)), (TArray<FString>{TEXT("Worktop"), TEXT("Floor")}));

	// Each requested id gives one record, in the order asked. Floor comes back with its own name
	// as text, so a caller can pair ids and records by index.
	const TArray<FQuorvaneItemOverrideData> Records = Handler->GetOverrideList({TEXT("Worktop"), TEXT("Floor")});
	ASSERT_EQ(Records.Num(), 2);
	EXPECT_EQ(Records[0].ItemID, FName(TEXT("Worktop")));
	EXPECT_EQ(Records[0].DisplayText.ToString(), TEXT("Worktops"));
	EXPECT_EQ(Records[1].ItemID, FName(TEXT("Floor")));
	EXPECT_EQ(Records[1].DisplayText.ToString(), TEXT("Floor"));
	EXPECT_EQ(Handler->GetVariantImageImageOverride(TEXT("Worktop")), nullptr) << "the record has no image";
	EXPECT_TRUE(Handler->GetSubCategoryOverrideData().IsEmpty()) << "no category selected";
	Handler->SetCategory(TEXT("Kitchen"));
	EXPECT_EQ(Handler->GetSubCategoryOverrideData().Num(), 2);
}

TEST_F(FVariantHandlerTest, ThePawnViewSetIsMadeOnceByItsEditorButtonAndStaysOutOfTheMenu)
{
	UQuorvaneVariantHandler* Handler = PlaySample();
	ASSERT_NE(Handler, nullptr);
	ULevelVariantSets* Sets = Actor->GetLevelVariantSets(false);
	ASSERT_NE(Sets, nullptr);
	// Counted beforehand because the sample level brings its own sets; only the difference
	// matters.
	const int32 SetsBefore = Sets->GetNumVariantSets();

	FLogCapture Ar;
	// Called by name, as an editor button would do it, and twice, since the second call must find
	// the existing set and add nothing.
	EXPECT_TRUE(Actor->CallFunctionByNameWithArguments(TEXT("CreateSwitchPawnViewVariantSet"), Ar, nullptr, true));
	EXPECT_TRUE(Actor->CallFunctionByNameWithArguments(TEXT("CreateSwitchPawnViewVariantSet"), Ar, nullptr, true));
	ASSERT_EQ(Sets->GetNumVariantSets(), SetsBefore + 1);
	UVariantSet* PawnView = Sets->GetVariantSetByName(TEXT("_SwitchPawnView"));
	ASSERT_NE(PawnView, nullptr);
	// Asserted, because the code below takes variants 0 and 1 without checking them.
	ASSERT_EQ(PawnView->GetNumVariants(), 2);
	EXPECT_EQ(PawnView->GetVariant(0)->GetDisplayText().ToString(), TEXT("_OrbitalView"));
	EXPECT_EQ(PawnView->GetVariant(1)->GetDisplayText().ToString(), TEXT("_WalkView"));

	// The author binds the floor to both views: the orbital view shows oak, the walking view porcelain.
	const TCHAR* const Materials[] = {TEXT("/QuorvanePro/Samples/Materials/M_OakLaminate.M_OakLaminate"), TEXT("/QuorvanePro/Samples/Materials/M_GreyPorcelain.M_GreyPorcelain")};
	// Index 0 is the orbital view and 1 the walking view, the same order as in Materials.
	for (int32 Index = 0; Index < 2; ++Index)
	{
		UVariantObjectBinding* Binding = NewObject<UVariantObjectBinding>(PawnView->GetVariant(Index));
		for (TActorIterator<AStaticMeshActor> It(GetPlayWorld()); It; ++It)
		{
			if (It->GetName() == TEXT("KitchenFloor"))
			{
				Binding->SetObject(*It);
			}
		}
		UPropertyValue* Value = NewObject<UPropertyValue>(Binding);
		// The path leads from the bound actor through its mesh component to material slot 0, the
		// slot that MaterialOf reads.
		Value->SetPropertyPath(TEXT("StaticMeshComponent.OverrideMaterials[0]"));
		Value->SetRecordedData(Materials[Index]);
		Binding->AddCapturedProperties({Value});
		PawnView->GetVariant(Index)->AddBindings({Binding});
	}
	const UConfiguratorEventRecorder* Recorder = Listen(Handler);
	// True applies the orbital variant and false the walking one. Both write the same slot, so
	// each check sees the effect of the latest call.
	Actor->SwitchOnViewPawnVariant(true);
	EXPECT_EQ(MaterialOf(GetPlayWorld(), TEXT("KitchenFloor")), TEXT("M_OakLaminate"));
	Actor->SwitchOnViewPawnVariant(false);
	EXPECT_EQ(MaterialOf(GetPlayWorld(), TEXT("KitchenFloor")), TEXT("M_GreyPorcelain"));
	EXPECT_TRUE(Recorder->Events.IsEmpty()) << "the pawn view is not a configurator choice";
	EXPECT_FALSE(Handler->GetAllCategoryValues().Contains(FName(TEXT("_SwitchPawnView"))));
}

TEST_F(FVariantHandlerTest, WithoutTheActorTheLevelSaysSoOnScreenAndTheHandlerComesOnlyWithPlay)
{
	FLogCapture Log;
	// Starts as true, so that false afterwards proves the lookup wrote it.
	bool bValid = true;
	EXPECT_EQ(AQuorvaneLevelVariantSetsActor::GetQrvLevelVariantSetsActor(GetGameWorld(), bValid), nullptr);
	EXPECT_FALSE(bValid);
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogQuorvanePro: Error: Quorvane Level Variant Set : No found Level Variant Set into level")));
	bool bShown = false;
	// A screen message can land in either of two containers, a map by key or a priority list, and
	// both are searched. Text, duration and colour have to match on the same message.
	for (const TPair<int32, FScreenMessageString>& Message : GEngine->ScreenMessages)
	{
		bShown |= Message.Value.ScreenMessage == TEXT("Quorvane Level Variant Set : No found Level Variant Set into level") && Message.Value.TimeToDisplay == 10.f
			&& Message.Value.DisplayColor == FColor::Red;
	}
	for (const FScreenMessageString& Message : GEngine->PriorityScreenMessages)
	{
		bShown |= Message.ScreenMessage == TEXT("Quorvane Level Variant Set : No found Level Variant Set into level") && Message.TimeToDisplay == 10.f
			&& Message.DisplayColor == FColor::Red;
	}
	EXPECT_TRUE(bShown);

	// Spawned in a world that is not being played, so the actor exists but has no handler.
	AQuorvaneLevelVariantSetsActor* Placed = GetGameWorld()->SpawnActor<AQuorvaneLevelVariantSetsActor>();
	ASSERT_NE(Placed, nullptr);
	EXPECT_EQ(Placed->GetVariantWrapper(), nullptr);
	UQuorvaneVariantHandler* Handler = NewObject<UQuorvaneVariantHandler>(GetTransientPackage());
	FLogCapture InitLog;
	// The actor has no variant sets, which is reported and refused. A null actor, below, is
	// refused as well.
	EXPECT_FALSE(Handler->InitializedVariantSet(Placed));
	EXPECT_TRUE(InitLog.ContainsLine(TEXT("LogTemp: Warning: VariantWrapper INI|| VARIANT REFERENCE NULL")));
	EXPECT_FALSE(Handler->InitializedVariantSet(nullptr));
}

namespace
{
	// Runs as an editor because the asset is expected to outlive a play run there. The flag is set
	// while the engine is configured, before it starts.
	class FVariantHandlerInEditorTest : public FVariantHandlerTest
	{
	protected:
		void ConfigureEngine(FHostEngineParams& InOutParams) override
		{
			FVariantHandlerTest::ConfigureEngine(InOutParams);
			InOutParams.bIsEditor = true;
		}
	};
}

TEST_F(FVariantHandlerInEditorTest, TheConfiguratorAssetKeepsItsStateFromOnePlayRunToTheNext)
{
	UQuorvaneVariantHandler* Handler = PlaySample();
	ASSERT_NE(Handler, nullptr);
	// A weak pointer, so the test itself does not keep the asset alive and its survival says
	// something about the editor.
	const TWeakObjectPtr<UQuorvaneConfiguratorDataAsset> Asset(Handler->GetVariantConfigurator());
	ASSERT_TRUE(Asset.IsValid());
	Handler->SetCategory(TEXT("Kitchen"));
	Handler->SetSubCategory(TEXT("Worktop"));
	ASSERT_TRUE(Handler->SetVariant(TEXT("Black granite worktop"), true));

	// Play ends first and collection follows, so that references from the play world are gone and
	// cannot be what saves the asset. The first handler must not be used from here on.
	HostEngine::EndPlaySession();
	CollectGarbage(RF_NoFlags);
	ASSERT_TRUE(Asset.IsValid()) << "the editor keeps loaded assets between play runs";
	// FindRef returns a default product for a missing key, so a lost change list fails the
	// comparison instead of stopping the run.
	EXPECT_EQ(Asset->GetChangesList().FindRef(TEXT("Kitchen.Worktop")).id, 5002);
	EXPECT_TRUE(Asset->IsLoadedConfigurator());

	UQuorvaneVariantHandler* Again = PlaySample();
	ASSERT_NE(Again, nullptr);
	// The second run gets the very same object, and with it the choices made in the first.
	EXPECT_EQ(Again->GetVariantConfigurator(), Asset.Get());
}
