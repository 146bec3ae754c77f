// The minimap widget: the floor's image through its material, and its elements' icons placed, turned, sized and
// rebuilt as the floor changes.
#include "Blueprint/UserWidget.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/SizeBox.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/StaticMeshActor.h"
#include "Slate/SceneViewport.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "ExtraFeatures/Minimap/MinimapConfigAsset.h"
#include "ExtraFeatures/Minimap/MinimapElementComponent.h"
#include "ExtraFeatures/Minimap/MinimapFloorAnchor.h"
#include "ExtraFeatures/Minimap/MinimapLevelController.h"
#include "ExtraFeatures/Minimap/MinimapWidget.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Logging/HostEngineLog.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "QuorvaneProTags.h"
#include "QuorvaneProTestFixture.h"

#include <filesystem>

namespace
{
	// LoadClass wants the class generated from the widget blueprint, hence the _C at the end; the
	// asset's own name would not load as a class.
	const TCHAR* const MinimapClassPath = TEXT("/QuorvanePro/Features/Minimap/Widgets/W_Minimap.W_Minimap_C");

	// A level in play with two floor anchors at the same X and Y, 300 units apart in height, a
	// controller that takes its settings from Config, and a pawn possessed by the player. Sizes
	// and icon settings are put in Config before a test calls InitializeMinimap, so that the new
	// minimap is built from them.
	class FMinimapWidgetTest : public FQuorvaneProFixture
	{
	protected:
		void SetUp() override
		{
			FQuorvaneProFixture::SetUp();
			Config = NewObject<UMinimapConfigAsset>(GetTransientPackage(), TEXT("TestMinimapConfig"));
			// The fixture holds the asset by a plain pointer that the garbage collector does not
			// see, so it stays rooted until TearDown.
			Config->AddToRoot();
			FMinimapIconSettings Spot;
			// Elements of the teleport type can now get an icon. A type missing from this map gets
			// none, which the floor window test checks with an empty tag.
			Config->MinimapIconSettings.Add(TAG_QuorvaneMinimapTeleportPoint, Spot);
			HostEngine::FPlaySessionParams Session;
			// The anchors and the controller are spawned by this callback, so their member
			// pointers are set only once StartPlay has run it.
			Session.PlaceActors = [this](UWorld& World)
			{
				Controller = World.SpawnActor<AMinimapLevelController>();
				Controller->MinimapConfigurationOverride = Config;
				Lower = World.SpawnActor<AMinimapFloorAnchor>(FVector(1000.0, 2000.0, 0.0), FRotator::ZeroRotator);
				Upper = World.SpawnActor<AMinimapFloorAnchor>(FVector(1000.0, 2000.0, 300.0), FRotator::ZeroRotator);
			};
			ASSERT_NE(StartPlay(Session), nullptr);
			Pawn = GetPlayWorld()->SpawnActor<APawn>();
			// A plain APawn comes without a root component and has no location of its own until it
			// is given one, so the root must be in place before SetActorLocation.
			USceneComponent* Root = NewObject<USceneComponent>(Pawn, TEXT("Root"));
			Pawn->SetRootComponent(Root);
			Root->RegisterComponent();
			// Directly over both anchors in plan, 90 units above the lower one and 210 below the
			// upper one. The player icon test relies on these heights.
			Pawn->SetActorLocation(FVector(1000.0, 2000.0, 90.0));
			GetPlayerController()->Possess(Pawn);
			// A viewport with a size, so that its widgets are laid out and ticked each frame.
			GetPlayerController()->GetLocalPlayer()->ViewportClient->GetGameViewport()->SetViewportSize(800, 600);
			MinimapClass = LoadClass<UMinimapWidget>(nullptr, MinimapClassPath);
			ASSERT_NE(MinimapClass, nullptr);
		}

		void TearDown() override
		{
			Config->RemoveFromRoot();
			FQuorvaneProFixture::TearDown();
		}

		// The minimap returned is in the viewport but, with the class's usual delay, not
		// initialised yet. Most tests call InitializeMinimap themselves rather than run frames
		// until the delay is over.
		UMinimapWidget* MakeMinimap()
		{
			UMinimapWidget* Minimap = CreateWidget<UMinimapWidget>(GetPlayerController(), MinimapClass);
			Minimap->AddToViewport();
			return Minimap;
		}

		/** An actor with an element of the type at the location, relative to the lower anchor. */
		UMinimapElementComponent* PlaceElement(const FVector& FromAnchor, const FGameplayTag& Type, float Yaw = 0.f)
		{
			// Offsets count from the lower anchor at (1000, 2000, 0), so an expected icon position
			// follows from FromAnchor alone.
			AStaticMeshActor* Owner = GetPlayWorld()->SpawnActor<AStaticMeshActor>(Lower->GetActorLocation() + FromAnchor, FRotator(0.0, Yaw, 0.0));
			UMinimapElementComponent* Element = NewObject<UMinimapElementComponent>(Owner);
			// The type is set before the component is registered, so whatever looks at the element
			// from then on finds it complete.
			Element->MinimapIconType = Type;
			Owner->AddInstanceComponent(Element);
			Element->RegisterComponent();
			return Element;
		}

		// Looks among the static icons first and then among the dynamic ones, so a test need not
		// know which set holds the element. Null means that neither has it.
		static UUserWidget* IconOf(const UMinimapWidget* Minimap, UMinimapElementComponent* Element)
		{
			if (UUserWidget* const* Icon = Minimap->GetStaticMinimapIconWidgets().Find(Element))
			{
				return *Icon;
			}
			UUserWidget* const* Icon = Minimap->GetDynamicMinimapIconWidgets().Find(Element);
			return Icon ? *Icon : nullptr;
		}

		static FVector2D PositionOf(const UUserWidget* Icon)
		{
			const UCanvasPanelSlot* Slot = Icon ? Cast<UCanvasPanelSlot>(Icon->Slot) : nullptr;
			// No expected position comes near this value, so a missing icon or a slot of another
			// kind fails the comparison instead of crashing the test.
			return Slot ? Slot->GetPosition() : FVector2D(-9999.0, -9999.0);
		}

		UMinimapConfigAsset* Config = nullptr;
		AMinimapLevelController* Controller = nullptr;
		AMinimapFloorAnchor* Lower = nullptr;
		AMinimapFloorAnchor* Upper = nullptr;
		APawn* Pawn = nullptr;
		UClass* MinimapClass = nullptr;
	};
}

// World +X points up on the map, which is negative Y in the canvas, and world +Y points right. The
// expected values put 1000 world units across the map's full width and height, with the anchor in
// the centre.
TEST_F(FMinimapWidgetTest, IconsMapWorldPositionsOntoSquareAndNonSquareMaps)
{
	struct FCase
	{
		const char* Name;
		FVector2D MapSize;
		bool bClamp;
		FVector FromAnchor;
		// Canvas offset from the map's centre. At 300 wide, 250 units along +Y give 250 * 300 /
		// 1000 = 75. At 400 by 200 the axes scale apart: 250 along +Y give 100, while 250 along +X
		// give -50. Clamping stops at half the map's size, so 800 along +X give -150 instead of
		// -240.
		FVector2D Expected;
	};
	const FCase Cases[] = {
		{"at the anchor", {300, 300}, true, {0, 0, 0}, {0, 0}},
		{"500 along +X is the top edge", {300, 300}, true, {500, 0, 0}, {0, -150}},
		{"250 along +Y is right of the centre", {300, 300}, true, {0, 250, 0}, {75, 0}},
		{"beyond the border, clamped", {300, 300}, true, {800, 0, 0}, {0, -150}},
		{"beyond the border, unclamped", {300, 300}, false, {800, 0, 0}, {0, -240}},
		{"a wide map keeps the anchor at its centre", {400, 200}, true, {0, 0, 0}, {0, 0}},
		{"a wide map spans its width across", {400, 200}, true, {0, 250, 0}, {100, 0}},
		{"and its height down", {400, 200}, true, {250, 0, 0}, {0, -50}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Config->MinimapWidget.MinimapSize = Case.MapSize;
		Config->MinimapWidget.bClampIconsToBorder = Case.bClamp;
		Config->MinimapWidget.bAutoAddPlayerIconToMinimap = false;
		// Placed before InitializeMinimap, which gathers the elements already in the level.
		UMinimapElementComponent* Element = PlaceElement(Case.FromAnchor, TAG_QuorvaneMinimapTeleportPoint);
		UMinimapWidget* Minimap = MakeMinimap();
		ASSERT_TRUE(Minimap->InitializeMinimap());
		const FVector2D Position = PositionOf(IconOf(Minimap, Element));
		EXPECT_NEAR(Position.X, Case.Expected.X, 1e-3);
		EXPECT_NEAR(Position.Y, Case.Expected.Y, 1e-3);
		// The element and its minimap go before the next case, which lays out its own pair with
		// another map size.
		Element->GetOwner()->Destroy();
		Minimap->RemoveFromParent();
	}
}

TEST_F(FMinimapWidgetTest, IconsTurnWithTheirActorsAndTakeTheirTypesSize)
{
	Config->MinimapWidget.bAutoAddPlayerIconToMinimap = false;
	Config->MinimapWidget.MinimapIconSize = FVector2D(24.0, 24.0);
	FMinimapIconSettings Sized;
	// A zero in one axis does not bring back the general size of 24: the expected size is (10, 0),
	// not (10, 24).
	Sized.IconSizeOverride = FVector2D(10.0, 0.0);
	// The type's setting alone makes the icon dynamic here; the element's own flag is left as it
	// is.
	Sized.bDynamic = true;
	const FGameplayTag SizedType = TAG_QuorvaneMinimapPlayer;
	Config->MinimapIconSettings.Add(SizedType, Sized);

	UMinimapElementComponent* Looking = PlaceElement(FVector(100, 0, 0), TAG_QuorvaneMinimapTeleportPoint, 30.f);
	Looking->bUseActorLookDirection = true;
	// Has the same yaw of 30 as Looking but not the look flag, so the two differ in nothing that
	// matters to the angle except that flag.
	UMinimapElementComponent* Still = PlaceElement(FVector(-100, 0, 0), TAG_QuorvaneMinimapTeleportPoint, 30.f);
	UMinimapElementComponent* Moving = PlaceElement(FVector(0, 100, 0), SizedType, 0.f);
	UMinimapWidget* Minimap = MakeMinimap();
	ASSERT_TRUE(Minimap->InitializeMinimap());

	struct FCase
	{
		const char* Name;
		UMinimapElementComponent* Element;
		float ExpectedAngle;
		FVector2D ExpectedSize;
	};
	const FCase Cases[] = {
		{"a static icon that takes its actor's look", Looking, 30.f, {24, 24}},
		{"a static icon without it stays upright", Still, 0.f, {24, 24}},
		{"a dynamic icon turns; a size override with a zero is used as it is", Moving, 0.f, {10, 0}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UUserWidget* Icon = IconOf(Minimap, Case.Element);
		ASSERT_NE(Icon, nullptr);
		// The turn is applied to the icon's root widget, not to the icon widget itself, so the
		// angle has to be read there.
		EXPECT_FLOAT_EQ(Icon->GetRootWidget()->GetRenderTransformAngle(), Case.ExpectedAngle);
		EXPECT_EQ(Cast<UCanvasPanelSlot>(Icon->Slot)->GetSize(), Case.ExpectedSize);
		// An alignment of one half puts the icon's middle on its position, so icons of different
		// sizes still mark the right spot.
		EXPECT_EQ(Cast<UCanvasPanelSlot>(Icon->Slot)->LayoutData.Alignment, FVector2D(0.5, 0.5));
	}

	// Every frame the dynamic icon follows its actor; the static ones stay.
	Moving->GetOwner()->SetActorLocationAndRotation(Lower->GetActorLocation() + FVector(0, -200, 0), FRotator(0.0, 90.0, 0.0));
	// Still is moved as well, to show that a frame leaves a static icon where it was even though
	// its actor has gone elsewhere.
	Still->GetOwner()->SetActorLocation(Lower->GetActorLocation() + FVector(-400, 0, 0));
	Engine.Tick(1.f / 60.f);
	// On the 300 map a unit is 0.3 wide, so -200 along Y gives -60 across.
	EXPECT_EQ(PositionOf(IconOf(Minimap, Moving)), FVector2D(-60.0, 0.0));
	EXPECT_FLOAT_EQ(IconOf(Minimap, Moving)->GetRootWidget()->GetRenderTransformAngle(), 90.f);
	// This is still the place from the first layout: -100 along X gives +30 down.
	EXPECT_EQ(PositionOf(IconOf(Minimap, Still)), FVector2D(0.0, 30.0));
	// A static icon catches up only on request: -400 along X now gives +120 down.
	Minimap->UpdateStaticMinimapIcon(Still);
	EXPECT_EQ(PositionOf(IconOf(Minimap, Still)), FVector2D(0.0, 120.0));
}

TEST_F(FMinimapWidgetTest, OnlyElementsWithinTheFloorWindowGetIconsAndTheyAreRebuiltWithTheFloor)
{
	Config->MinimapWidget.bAutoAddPlayerIconToMinimap = false;
	// 99 and 100 units lie on either side of the window's edge: a height difference of 100 is
	// already outside.
	UMinimapElementComponent* Just = PlaceElement(FVector(0, 0, 99), TAG_QuorvaneMinimapTeleportPoint);
	UMinimapElementComponent* Above = PlaceElement(FVector(0, 0, 100), TAG_QuorvaneMinimapTeleportPoint);
	UMinimapElementComponent* Upstairs = PlaceElement(FVector(0, 0, 300), TAG_QuorvaneMinimapTeleportPoint);
	// An empty tag has no entry in the icon settings. The element stands right at the anchor, so
	// its height cannot be the reason that it has no icon.
	UMinimapElementComponent* Untyped = PlaceElement(FVector(0, 0, 0), FGameplayTag());
	UMinimapWidget* Minimap = MakeMinimap();
	ASSERT_TRUE(Minimap->InitializeMinimap());
	EXPECT_NE(IconOf(Minimap, Just), nullptr);
	EXPECT_EQ(IconOf(Minimap, Above), nullptr);
	EXPECT_EQ(IconOf(Minimap, Upstairs), nullptr);
	EXPECT_EQ(IconOf(Minimap, Untyped), nullptr) << "a type without settings gets no icon";
	EXPECT_EQ(Minimap->GetCurrentLevelIndex(), 0);

	// The controller's change reaches the minimap within the call: no frame is run before the
	// icons are checked again.
	Controller->SetActiveFloor(1);
	EXPECT_EQ(Minimap->GetCurrentLevelIndex(), 1);
	EXPECT_EQ(IconOf(Minimap, Just), nullptr);
	EXPECT_NE(IconOf(Minimap, Upstairs), nullptr);
	// Between the two anchors there is a band that belongs to neither floor: at height 100 this
	// element is 100 from the lower anchor and 200 from the upper one, so it is shown on neither.
	EXPECT_EQ(IconOf(Minimap, Above), nullptr) << "200 units below the upper anchor";
}

TEST_F(FMinimapWidgetTest, TheImageIsTheFloorsTextureWithItsTransformOrTheLiveCapture)
{
	// Its pixels do not matter; the test only compares which texture object the material is given.
	UTexture2D* Plan = UTexture2D::CreateTransient(4, 4);
	// One entry for each anchor. The second stays without a texture, which is the case where the
	// live capture steps in.
	Config->MinimapFloors.AddDefaulted(2);
	Config->MinimapFloors[0].FloorTexture = Plan;
	Config->MinimapFloors[0].FloorTransform.Angle = 90.f;
	Config->MinimapWidget.bAutoAddPlayerIconToMinimap = false;
	UMinimapWidget* Minimap = MakeMinimap();
	ASSERT_TRUE(Minimap->InitializeMinimap());
	// The same pointer is used after the floor changes below, so those checks also show that the
	// instance is updated in place and stays the one to ask.
	UMaterialInstanceDynamic* Instance = Minimap->GetMinimapMaterialInstance();
	ASSERT_NE(Instance, nullptr);
	EXPECT_EQ(Minimap->MinimapBackground->Brush.GetResourceObject(), Instance);
	EXPECT_EQ(Instance->K2_GetTextureParameterValue(TEXT("MinimapTexture")), Plan);
	EXPECT_FLOAT_EQ(Minimap->MinimapBackground->RenderTransform.Angle, 90.f);

	Controller->SetActiveFloor(1);
	EXPECT_EQ(Instance->K2_GetTextureParameterValue(TEXT("MinimapTexture")), Controller->GetRenderTarget()) << "a listed floor without a texture";
	// The 90 degrees belonged to the first floor's plan and must not linger on the capture.
	EXPECT_FLOAT_EQ(Minimap->MinimapBackground->RenderTransform.Angle, 0.f) << "shown untransformed";

	Config->MinimapFloors.SetNum(0);
	Minimap->UpdateMinimapForLevel(0);
	// An angle set by hand that neither floor uses: had the next update reset the transform it
	// would read 0, and had it reapplied the first floor's it would read 90.
	Minimap->MinimapBackground->SetRenderTransformAngle(45.f);
	Minimap->UpdateMinimapForLevel(5);
	EXPECT_EQ(Instance->K2_GetTextureParameterValue(TEXT("MinimapTexture")), Controller->GetRenderTarget());
	EXPECT_FLOAT_EQ(Minimap->MinimapBackground->RenderTransform.Angle, 45.f) << "a floor beyond the list keeps the transform";
	EXPECT_EQ(Minimap->MinimapSizeBox->WidthOverride, 300.f);
}

TEST_F(FMinimapWidgetTest, TheWidgetInitialisesItselfAfterItsDelay)
{
	Config->MinimapWidget.bAutoAddPlayerIconToMinimap = false;
	UMinimapWidget* Minimap = MakeMinimap();
	// The configuration is null until the minimap has been initialised, so this test reads it as
	// the sign of whether that has happened.
	EXPECT_EQ(Minimap->GetMinimapConfiguration(), nullptr);
	Engine.RunFor(0.15f);
	EXPECT_EQ(Minimap->GetMinimapConfiguration(), nullptr);
	// The two runs stop at 0.15 s and 0.25 s, on either side of the delay of 0.2 s.
	Engine.RunFor(0.1f);
	EXPECT_EQ(Minimap->GetMinimapConfiguration(), Config) << "0.2 s after its initialisation";

	// The delay is read while the widget is being created, before a test could set it on the
	// instance, so it is changed on the class default object that new widgets copy.
	UMinimapWidget* Default = MinimapClass->GetDefaultObject<UMinimapWidget>();
	const float SavedDelay = Default->AutoInitializeDelay;
	Default->AutoInitializeDelay = 0.f;
	UMinimapWidget* AtOnce = MakeMinimap();
	// The default object is shared by later minimaps of this class, so the delay is put back as
	// soon as the widget exists.
	Default->AutoInitializeDelay = SavedDelay;
	EXPECT_EQ(AtOnce->GetMinimapConfiguration(), Config) << "no delay: during its initialisation";
}

TEST_F(FMinimapWidgetTest, ThePlayerGetsOneElementAndIsShownOnlyOnItsFloor)
{
	// Unlike its neighbours this test leaves bAutoAddPlayerIconToMinimap at its default, so
	// InitializeMinimap itself gives the pawn its element.
	UMinimapWidget* Minimap = MakeMinimap();
	ASSERT_TRUE(Minimap->InitializeMinimap());
	TArray<UMinimapElementComponent*> Elements;
	Pawn->GetComponents(Elements);
	ASSERT_EQ(Elements.Num(), 1);
	EXPECT_EQ(Elements[0]->GetName(), FString(TEXT("MinimapIconDataComponent")));
	EXPECT_TRUE(Elements[0]->bDynamicMinimapIcon);
	EXPECT_TRUE(Elements[0]->bUseActorLookDirection);
	EXPECT_NE(Minimap->GetDynamicMinimapIconWidgets().Find(Elements[0]), nullptr) << "the pawn is 90 units above the lower anchor";

	// Asks again by hand and then changes the floor, two occasions on which a second element could
	// have been added.
	Minimap->AddPlayerIconToMinimap();
	Controller->SetActiveFloor(1);
	Pawn->GetComponents(Elements);
	EXPECT_EQ(Elements.Num(), 1) << "a pawn with an element gets no second one";
	EXPECT_EQ(Minimap->GetDynamicMinimapIconWidgets().Find(Elements[0]), nullptr) << "210 units below the upper anchor";
}

TEST_F(FMinimapWidgetTest, SwitchingAnElementsModeMovesItsIconBetweenTheSets)
{
	Config->MinimapWidget.bAutoAddPlayerIconToMinimap = false;
	UMinimapElementComponent* Element = PlaceElement(FVector(0, 0, 0), TAG_QuorvaneMinimapTeleportPoint);
	UMinimapWidget* Minimap = MakeMinimap();
	ASSERT_TRUE(Minimap->InitializeMinimap());
	// Kept to compare by pointer: switching must move this very widget to the other set, not make
	// a new one.
	UUserWidget* Icon = IconOf(Minimap, Element);
	ASSERT_NE(Minimap->GetStaticMinimapIconWidgets().Find(Element), nullptr);

	Element->SetDynamicIcon(true);
	Element->SetDynamicIcon(false);
	EXPECT_EQ(Minimap->GetStaticMinimapIconWidgets().FindRef(Element), Icon);
	EXPECT_EQ(Minimap->GetDynamicMinimapIconWidgets().Find(Element), nullptr);
	Element->SetDynamicIcon(true);
	// Repeating the mode that is already set must neither lose the icon nor put it back among the
	// static ones.
	Element->SetDynamicIcon(true);
	EXPECT_EQ(Minimap->GetDynamicMinimapIconWidgets().FindRef(Element), Icon);
	EXPECT_EQ(Minimap->GetStaticMinimapIconWidgets().Find(Element), nullptr);
}

namespace
{
	/** Whether the message is on screen as a set-up report: red, for ten seconds. */
	bool IsOnScreen(const TCHAR* Message)
	{
		for (const FScreenMessageString& Line : GEngine->PriorityScreenMessages)
		{
			// The time is compared exactly, which works because no frame runs between the report
			// and this check.
			if (Line.ScreenMessage == Message && Line.DisplayColor == FLinearColor::Red.ToFColor(true) && Line.TimeToDisplay == 10.f)
			{
				return true;
			}
		}
		return false;
	}
}

TEST_F(FMinimapWidgetTest, EachSetUpFailureIsPrintedOrLoggedAndInitialisationSaysWhetherItWorked)
{
	Config->MinimapWidget.bAutoAddPlayerIconToMinimap = false;
	// The cases share one level and are not undone in full: elements placed by one are still there
	// for the next. Each case therefore looks for its own message and not for the absence of
	// others.
	struct FCase
	{
		const char* Name;
		/** Breaks the set-up, then initialises a new minimap or asks it for the player's icon; the result is true otherwise. */
		TFunction<bool(UMinimapWidget&)> Act;
		// What InitializeMinimap is expected to return. A missing icon or pawn is reported but
		// still counts as initialised; an unusable material or a missing controller does not.
		bool bInitialised;
		const TCHAR* Message;
		/** Printed on screen and to the log, or only logged (as this exact line). */
		bool bPrinted;
	};
	const FCase Cases[] = {
		{"no material: the plug-in's fallback", [](UMinimapWidget& M) {
			 M.MinimapMaterial = nullptr;
			 return M.InitializeMinimap();
		 }, true, TEXT("LogQuorvanePro: Minimap Widget: Using plugin default MinimapMaterial"), false},
		{"a material without the texture parameter", [](UMinimapWidget& M) {
			 // An empty material has no parameters at all, so MinimapTexture cannot be found in
			 // it.
			 M.MinimapMaterial = NewObject<UMaterial>();
			 return M.InitializeMinimap();
		 }, false, TEXT("Minimap Widget: Make sure that the provided material has a texture parameter named: MinimapTexture"), true},
		{"an element whose icon cannot be made", [this](UMinimapWidget& M) {
			 PlaceElement(FVector::ZeroVector, FGameplayTag());
			 return M.InitializeMinimap();
		 }, true, TEXT("LogTemp: Warning: Minimap Widget Error To Create Icon Widget"), false},
		{"no pawn for the player's icon", [this](UMinimapWidget& M) {
			 GetPlayerController()->UnPossess();
			 // Turned on just for this call, so that initialisation reaches for the pawn that was
			 // released a line before. Both are put back for the cases after it.
			 Config->MinimapWidget.bAutoAddPlayerIconToMinimap = true;
			 const bool bResult = M.InitializeMinimap();
			 Config->MinimapWidget.bAutoAddPlayerIconToMinimap = false;
			 GetPlayerController()->Possess(Pawn);
			 return bResult;
		 }, true, TEXT("Minimap Widget: No valid player pawn yet"), true},
		{"the player already in the minimap", [this](UMinimapWidget& M) {
			 // The element sits on another actor, yet its player type is enough for the minimap to
			 // count the player as present. The pawn must then end up without an element of its
			 // own.
			 PlaceElement(FVector::ZeroVector, TAG_QuorvaneMinimapPlayer);
			 const bool bResult = M.InitializeMinimap();
			 M.AddPlayerIconToMinimap();
			 TArray<UMinimapElementComponent*> Elements;
			 Pawn->GetComponents(Elements);
			 return bResult && Elements.IsEmpty();
		 }, true, TEXT("LogQuorvanePro: Warning: Minimap Widget:Player already in minimap"), false},
		{"no level controller", [this](UMinimapWidget& M) {
			 // Nothing brings the controller back, so this case has to stay last.
			 Controller->Destroy();
			 return M.InitializeMinimap();
		 }, false, TEXT("Minimap Widget: Make sure AMinimapLevelController is in level"), true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Without this a message from an earlier case could satisfy the check of a later one.
		GEngine->ClearOnScreenDebugMessages();
		// No frame is run in this loop, so the widget's delayed initialisation cannot come before
		// the call made in Act.
		UMinimapWidget* Minimap = MakeMinimap();
		FLogCapture Log(false);
		EXPECT_EQ(Case.Act(*Minimap), Case.bInitialised);
		// A printed message is looked for by its text in both places. One that is only logged is
		// matched as a whole line, with its category and, where there is one, its severity.
		if (Case.bPrinted)
		{
			EXPECT_TRUE(IsOnScreen(Case.Message));
			EXPECT_TRUE(Log.ContainsMessage(Case.Message)) << *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
		}
		else
		{
			EXPECT_TRUE(Log.ContainsLine(Case.Message)) << *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
		}
	}
}

namespace
{
	/** A plug-in copy without the run-time fallback of the minimap's material. */
	class FMinimapWithoutFallbackTest : public FMinimapWidgetTest
	{
	protected:
		void PrepareProProject() override
		{
			// Removing a file that does not exist is no error here. Should the material live
			// elsewhere, the fallback would still load and the test below would fail on its first
			// expectation.
			std::filesystem::remove(GetPluginContentFile(TEXT("Features/UI/Minimap/Material/M_Minimap")).ToStdString());
		}
	};
}

TEST_F(FMinimapWithoutFallbackTest, WithoutAMaterialOrItsFallbackTheMinimapDoesNotInitialise)
{
	UMinimapWidget* Minimap = MakeMinimap();
	Minimap->MinimapMaterial = nullptr;
	FLogCapture Log(false);
	EXPECT_FALSE(Minimap->InitializeMinimap());
	EXPECT_EQ(Minimap->MinimapMaterial, nullptr);
	// The line announces the attempt, not its success: it is logged although the material cannot
	// be loaded.
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogQuorvanePro: Minimap Widget: Using plugin default MinimapMaterial")));
}
