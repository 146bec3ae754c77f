// The minimap's configuration asset, its elements and their icon widgets.
#include "Blueprint/UserWidget.h"
#include "Components/Image.h"
#include "Engine/Engine.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/Texture2D.h"
#include "ExtraFeatures/Minimap/MinimapConfigAsset.h"
#include "ExtraFeatures/Minimap/MinimapElementComponent.h"
#include "ExtraFeatures/Minimap/MinimapIconWidget.h"
#include "ExtraFeatures/Minimap/MinimapWidget.h"
#include "MinimapTestTypes.h"
#include "QuorvaneProTags.h"
#include "QuorvaneProTestFixture.h"

#include <filesystem>

namespace
{
	// The _C suffix names the class generated from the Blueprint, not the Blueprint asset.
	// LoadClass needs that form and GetPathName gives it back, so one string can serve for loading
	// and for comparing.
	const TCHAR* const DefaultIconClass = TEXT("/QuorvanePro/Features/Minimap/IconWidgets/WC_IconMinimap.WC_IconMinimap_C");
	const TCHAR* const PlayerIconClass = TEXT("/QuorvanePro/Features/Minimap/IconWidgets/WC_IconPlayer.WC_IconPlayer_C");
	const FLinearColor White(1.f, 1.f, 1.f, 1.f);

	// Gives each test a world in play, a configuration with a teleport entry, a widget that
	// answers that configuration, and one actor that owns every element made through AddElement.
	class FMinimapElementTest : public FQuorvaneProFixture
	{
	protected:
		void SetUp() override
		{
			FQuorvaneProFixture::SetUp();
			// Owner is spawned into this world further down, so a failed start ends SetUp here,
			// and the test framework then skips the test's body.
			ASSERT_NE(StartPlay(), nullptr);
			Config = NewObject<UMinimapConfigAsset>();
			FMinimapIconSettings Teleport;
			// The name and the 12 by 12 size differ from the defaults, so a test can tell this
			// entry from the "Icon Category" fallback.
			Teleport.DisplayName = FText::FromString(TEXT("Teleport"));
			Teleport.IconSizeOverride = FVector2D(12.0, 12.0);
			Config->MinimapIconSettings.Add(TAG_QuorvaneMinimapTeleportPoint, Teleport);
			// Only its configuration is read: no designer tree is needed.
			Widget = NewObject<UTestMinimapWidget>(GetTransientPackage());
			Widget->UseConfiguration(Config);
			Owner = GetPlayWorld()->SpawnActor<AStaticMeshActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		}

		// The type and the widget are set before RegisterComponent, because registering on an
		// actor already in play begins play for the component, which must find both in place.
		UMinimapElementComponent* AddElement(const FGameplayTag& Type)
		{
			UMinimapElementComponent* Element = NewObject<UMinimapElementComponent>(Owner);
			Element->MinimapIconType = Type;
			Element->SetMinimapWidgetTarget(Widget);
			Element->RegisterComponent();
			return Element;
		}

		// Copies the text of the whole list, so comparing it with an expected array catches
		// surplus messages as well as missing ones. The list grows through a test; nothing here
		// clears it.
		static TArray<FString> ScreenMessages()
		{
			TArray<FString> Messages;
			for (const FScreenMessageString& Message : GEngine->PriorityScreenMessages)
			{
				Messages.Add(Message.ScreenMessage);
			}
			return Messages;
		}

		UMinimapConfigAsset* Config = nullptr;
		UTestMinimapWidget* Widget = nullptr;
		AStaticMeshActor* Owner = nullptr;
	};
}

TEST_F(FMinimapElementTest, ANewConfigurationHoldsOnlyThePlayersIcon)
{
	// A new asset is made because SetUp has already added the teleport entry to Config, which
	// would spoil the count of one.
	const UMinimapConfigAsset* Fresh = NewObject<UMinimapConfigAsset>();
	ASSERT_EQ(Fresh->MinimapIconSettings.Num(), 1);
	const FMinimapIconSettings* Player = Fresh->MinimapIconSettings.Find(TAG_QuorvaneMinimapPlayer);
	ASSERT_NE(Player, nullptr);
	EXPECT_EQ(Player->DisplayName.ToString(), FString(TEXT("User")));
	EXPECT_EQ(Player->IconDescription.ToString(), FString(TEXT("Current Player Location")));
	EXPECT_TRUE(Player->bDynamic);
	EXPECT_NE(Player->IconImage, nullptr);
	EXPECT_EQ(Player->IconSizeOverride, FVector2D(0.0, 0.0));
	ASSERT_NE(Player->IconWidgetClassOverride.Get(), nullptr);
	EXPECT_EQ(Player->IconWidgetClassOverride->GetPathName(), FString(PlayerIconClass));
	// GetPtr answers null when the payload is empty or holds another struct, so the assertion also
	// checks the payload's type before the colours are read.
	const FMinimapIconColor* Colors = Player->MinimapIconColorsPayload.GetPtr<FMinimapIconColor>();
	ASSERT_NE(Colors, nullptr);
	EXPECT_EQ(Colors->NormalColor, White);
	EXPECT_EQ(Colors->HoveredColor, White);
	EXPECT_EQ(Colors->PressedColor, White);

	ASSERT_NE(Fresh->DefaultIconWidgetClass.Get(), nullptr);
	EXPECT_EQ(Fresh->DefaultIconWidgetClass->GetPathName(), FString(DefaultIconClass));
	EXPECT_EQ(Fresh->MinimapWidget.MinimapSize, FVector2D(300.0, 300.0));
	EXPECT_EQ(Fresh->MinimapWidget.MinimapIconSize, FVector2D(30.0, 30.0));
	EXPECT_TRUE(Fresh->MinimapWidget.bAutoAddPlayerIconToMinimap);
	EXPECT_TRUE(Fresh->MinimapWidget.bClampIconsToBorder);
	EXPECT_TRUE(Fresh->MinimapFloors.IsEmpty());
	// The new asset has no floors to look at, so the floor defaults are read from temporary
	// structs.
	EXPECT_EQ(FMinimapFloorData().FloorDisplayName.ToString(), FString(TEXT("Floor")));
	EXPECT_TRUE(FMinimapFloorData().FloorTransform.IsIdentity());
}

TEST_F(FMinimapElementTest, TheMinimapWidgetHasNoConfigurationBeforeItIsInitialised)
{
	UClass* MinimapClass = LoadClass<UMinimapWidget>(nullptr, TEXT("/QuorvanePro/Features/Minimap/Widgets/W_Minimap.W_Minimap_C"));
	UMinimapWidget* Minimap = CreateWidget<UMinimapWidget>(GetPlayerController(), MinimapClass);
	ASSERT_NE(Minimap, nullptr);
	EXPECT_EQ(Minimap->GetMinimapConfiguration(), nullptr);
	EXPECT_EQ(Minimap->GetCurrentLevelIndex(), -1);
	// The counterpart: the fixture's widget was handed Config in SetUp, which shows that the
	// getter does not simply answer null.
	EXPECT_EQ(Widget->GetMinimapConfiguration(), Config);
}

TEST_F(FMinimapElementTest, AnElementTakesItsTypesDynamicModeUnlessItOverridesIt)
{
	// A new configuration already has an entry for the player, and adding under the same key
	// replaces it. The dynamic flag is then set outright, so the cases do not lean on the built-in
	// entry.
	Config->MinimapIconSettings.Add(TAG_QuorvaneMinimapPlayer, FMinimapIconSettings());
	Config->MinimapIconSettings[TAG_QuorvaneMinimapPlayer].bDynamic = true;
	// In the first two cases bOwn is the opposite of bExpected, so they pass only if the type's
	// mode overwrites the element's. In the two override cases the type's mode is the opposite, so
	// they pass only if it is ignored.
	const struct
	{
		const TCHAR* Name;
		FGameplayTag Type;
		bool bOverride;
		bool bOwn;
		bool bExpected;
	} Cases[] = {
		{TEXT("dynamic type"), TAG_QuorvaneMinimapPlayer, false, false, true},
		{TEXT("static type"), TAG_QuorvaneMinimapTeleportPoint, false, true, false},
		{TEXT("override keeps static"), TAG_QuorvaneMinimapPlayer, true, false, false},
		{TEXT("override keeps dynamic"), TAG_QuorvaneMinimapTeleportPoint, true, true, true},
		{TEXT("type without entry keeps its mode"), FGameplayTag(), false, true, true},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UMinimapElementComponent* Element = AddElement(Case.Type);
		Element->bOverrideDynamic = Case.bOverride;
		Element->bDynamicMinimapIcon = Case.bOwn;
		// The flags were set after AddElement had registered the component, so the mode has to be
		// resolved again with them.
		Element->InitializeMinimapElement();
		EXPECT_EQ(Element->bDynamicMinimapIcon, Case.bExpected);
	}
	// Compared once after the loop: five cases leave a single message, so the four whose type has
	// an entry report nothing.
	EXPECT_EQ(ScreenMessages(), TArray<FString>{TEXT("Minimap Icon Widget: No config for provided Gameplay Tag")});
}

TEST_F(FMinimapElementTest, WithoutAWidgetOrAConfigurationTheElementKeepsItsModeAndFallsBackToDefaults)
{
	UMinimapElementComponent* Orphan = AddElement(TAG_QuorvaneMinimapTeleportPoint);
	// AddElement has just given it the fixture's widget; taking that away leaves the element no
	// way to the configuration.
	Orphan->SetMinimapWidgetTarget(nullptr);
	Orphan->bDynamicMinimapIcon = true;
	Orphan->InitializeMinimapElement();
	EXPECT_TRUE(Orphan->bDynamicMinimapIcon);
	EXPECT_TRUE(ScreenMessages().IsEmpty()) << "nothing to report without a widget";
	// Config does hold a "Teleport" entry for this type, so the default name shows that the lookup
	// never reached it.
	EXPECT_EQ(Orphan->GetMinimapIcon().DisplayName.ToString(), FString(TEXT("Icon Category")));

	// Now the widget exists but has no configuration, which is the case that is reported. It is
	// cleared before AddElement, so the element never sees Config.
	Widget->UseConfiguration(nullptr);
	UMinimapElementComponent* Element = AddElement(TAG_QuorvaneMinimapTeleportPoint);
	Element->bDynamicMinimapIcon = true;
	Element->InitializeMinimapElement();
	EXPECT_TRUE(Element->bDynamicMinimapIcon);
	EXPECT_EQ(ScreenMessages(), TArray<FString>{TEXT("Minimap Component: Ensure that there is a minimap setting data asset in project settings")});
}

TEST_F(FMinimapElementTest, AnElementAnswersItsTypesIconSettings)
{
	const FMinimapIconSettings Teleport = AddElement(TAG_QuorvaneMinimapTeleportPoint)->GetMinimapIcon();
	EXPECT_EQ(Teleport.DisplayName.ToString(), FString(TEXT("Teleport")));
	EXPECT_EQ(Teleport.IconSizeOverride, FVector2D(12.0, 12.0));

	const FMinimapIconSettings Untyped = AddElement(FGameplayTag())->GetMinimapIcon();
	EXPECT_EQ(Untyped.DisplayName.ToString(), FString(TEXT("Icon Category")));
	EXPECT_EQ(Untyped.IconDescription.ToString(), FString(TEXT("Icon Category Description")));
	ASSERT_NE(Untyped.MinimapIconColorsPayload.GetPtr<FMinimapIconColor>(), nullptr);
	// Get, unlike GetPtr, requires the payload to hold exactly this struct, hence the assertion
	// before it.
	EXPECT_EQ(Untyped.MinimapIconColorsPayload.Get<FMinimapIconColor>().PressedColor, White);

	const FMinimapElementData* Data = AddElement(FGameplayTag())->IconElementData.GetPtr<FMinimapElementData>();
	ASSERT_NE(Data, nullptr) << "the element's payload is a title and a description by default";
	EXPECT_TRUE(Data->Title.IsEmpty());
}

TEST_F(FMinimapElementTest, RotationDynamicModeAndTheMinimapTag)
{
	const struct
	{
		bool bDynamic;
		bool bLook;
		bool bRotates;
	} Cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
	// Either flag is enough for rotation; only the case with both off refuses it.
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(FString::Printf(TEXT("dynamic %d, look %d"), Case.bDynamic, Case.bLook).ToStdString());
		UMinimapElementComponent* Element = AddElement(FGameplayTag());
		Element->bDynamicMinimapIcon = Case.bDynamic;
		Element->bUseActorLookDirection = Case.bLook;
		EXPECT_EQ(Element->CanUseRotation(), Case.bRotates);
	}
	// The four elements of the loop share Owner, so a tag added without a check would appear four
	// times in this list.
	EXPECT_EQ(Owner->Tags, TArray<FName>{FName(TEXT("Minimap"))}) << "added once, however many elements began play";

	UMinimapElementComponent* Element = AddElement(FGameplayTag());
	Element->SetDynamicIcon(true);
	EXPECT_TRUE(Element->bDynamicMinimapIcon) << "nobody bound: only the flag";
	UMinimapEventRecorder* Recorder = NewObject<UMinimapEventRecorder>(Owner);
	// Bound after the first SetDynamicIcon call, so the recorder hears only the second one and its
	// list holds just "dynamic 0".
	Element->OnDynamicChanged.AddDynamic(Recorder, &UMinimapEventRecorder::DynamicChanged);
	Element->SetDynamicIcon(false);
	EXPECT_EQ(Recorder->Events, TArray<FString>{TEXT("dynamic 0")});
}

TEST_F(FMinimapElementTest, AnIconWidgetTakesItsElementsSettingsAndForwardsInteraction)
{
	UClass* IconClass = LoadClass<UMinimapIconWidget>(nullptr, DefaultIconClass);
	ASSERT_NE(IconClass, nullptr);
	// Created from the Blueprint class through CreateWidget, since IconImage is filled from that
	// class's widget tree and a bare NewObject of the C++ class would have none.
	UMinimapIconWidget* Icon = CreateWidget<UMinimapIconWidget>(GetPlayerController(), IconClass);
	ASSERT_NE(Icon, nullptr);
	ASSERT_NE(Icon->IconImage, nullptr) << "bound from the Blueprint's designer tree";
	UMinimapEventRecorder* Recorder = NewObject<UMinimapEventRecorder>(Owner);

	// Called before any element is attached: the interaction has nobody to go to and must pass
	// without harm.
	Icon->InteractionElement();
	Icon->SetUpMinimapIconComponents(Widget, nullptr);
	EXPECT_EQ(Icon->MinimapElement, nullptr) << "no element: nothing set up";

	UTexture2D* Texture = NewObject<UTexture2D>();
	// The image has to be in the entry before the set-up below, which is where the icon takes over
	// its type's settings.
	Config->MinimapIconSettings[TAG_QuorvaneMinimapTeleportPoint].IconImage = Texture;
	UMinimapElementComponent* Element = AddElement(TAG_QuorvaneMinimapTeleportPoint);
	Element->OnIconElementInteract.AddDynamic(Recorder, &UMinimapEventRecorder::Interacted);
	// Goes through the interface's Execute_ function, the route by which a Blueprint
	// implementation would also be reached, while the null case above called the widget directly.
	IMinimapIconInterface::Execute_SetUpMinimapIconComponents(Icon, Widget, Element);
	EXPECT_EQ(Icon->MinimapElement, Element);
	EXPECT_EQ(Icon->MinimapIconSettings.DisplayName.ToString(), FString(TEXT("Teleport")));
	EXPECT_EQ(Icon->MinimapIconSettings.IconSizeOverride, FVector2D(12.0, 12.0));
	EXPECT_EQ(Icon->IconImage->Brush.GetResourceObject(), Texture);

	Icon->InteractionElement();
	// One entry: setting the icon up does not count as an interaction, and the click reaches the
	// element's own event.
	EXPECT_EQ(Recorder->Events, TArray<FString>{TEXT("interact")});
}
