/*
 * Shows a map of the active floor on a canvas and places icons on it for the minimap elements near
 * that floor's height. Initialisation first finds the level controller, its configuration and the
 * material, and on success fills the background and builds the icons. The controller's
 * floor-change event repeats the texture, bounds and icon steps. The world bounds must be fresh
 * before icons are made, because both the height filter and the icon positions read them. Icons
 * live in two maps keyed by component: those in the dynamic map are repositioned every tick, those
 * in the static map on request.
 */
#include "ExtraFeatures/Minimap/MinimapWidget.h"

#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/SceneComponent.h"
#include "Components/SizeBox.h"
#include "Engine/Texture.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "ExtraFeatures/Minimap/MinimapElementComponent.h"
#include "ExtraFeatures/Minimap/MinimapFloorAnchor.h"
#include "ExtraFeatures/Minimap/MinimapIconInterface.h"
#include "ExtraFeatures/Minimap/MinimapIconWidget.h"
#include "ExtraFeatures/Minimap/MinimapLevelController.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "MinimapSetUpReport.h"
#include "QuorvaneProLog.h"
#include "QuorvaneProTags.h"
#include "TimerManager.h"
#include "UObject/ConstructorHelpers.h"

namespace
{
	// The material must expose a texture parameter of exactly this name;
	// InitMinimapRenderComponents checks for it before creating the instance.
	const FName MinimapTextureParameter(TEXT("MinimapTexture"));
	const TCHAR* const FallbackMaterialPath = TEXT("/QuorvanePro/Features/UI/Minimap/Material/M_Minimap.M_Minimap");
	/** Elements count as on the active floor within this height of its anchor, above and below. */
	constexpr float FloorWindowHalfHeight = 100.f;

	/** OutA + (Value - InA) / (InB - InA) * (OutB - OutA), the fraction clamped into 0..1 on request. */
	double MapRange(double Value, double InA, double InB, double OutA, double OutB, bool bClamp)
	{
		const double Span = InB - InA;
		// A span of zero would divide by zero, so the fraction falls back to 0 and the result is
		// OutA.
		double Fraction = Span != 0.0 ? (Value - InA) / Span : 0.0;
		if (bClamp)
		{
			Fraction = FMath::Clamp(Fraction, 0.0, 1.0);
		}
		// For example, 1000 in -2000..2000 is the fraction 0.75, which in -150..150 gives 75.
		// Without the clamp, 3000 gives 1.25 and lands outside the range at 225.
		return OutA + Fraction * (OutB - OutA);
	}

	// A missing actor or root component counts as standing at the world origin, so callers need no
	// null checks of their own.
	FVector RootLocation(const AActor* Actor)
	{
		const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
		return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
	}
}

UMinimapWidget::UMinimapWidget(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	// FObjectFinder may be used only while a constructor runs. If the asset is not found here,
	// MinimapMaterial stays as it was and InitMinimapRenderComponents tries the fallback path
	// later.
	ConstructorHelpers::FObjectFinder<UMaterial> Material(TEXT("/QuorvanePro/Features/Minimap/Material/M_Minimap.M_Minimap"));
	if (Material.Succeeded())
	{
		MinimapMaterial = Material.Object;
	}
}

// Initialisation

void UMinimapWidget::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	if (!bAutoInitialized)
	{
		return;
	}
	// A delay of exactly zero initialises at once, inside NativeOnInitialized and so ahead of
	// NativeConstruct, which then applies the size that the configuration may have set.
	if (AutoInitializeDelay == 0.f)
	{
		AutoInitialize();
		return;
	}
	// The engine ignores timers of no time, so a negative delay leaves the initialisation to content.
	if (UWorld* World = GetWorld(); World && AutoInitializeDelay > 0.f)
	{
		World->GetTimerManager().SetTimer(AutoInitializeTimer, this, &UMinimapWidget::AutoInitialize, AutoInitializeDelay, false);
	}
}

void UMinimapWidget::AutoInitialize()
{
	InitializeMinimap();
}

// The order matters: the visual half uses the material instance and controller that the render
// half sets up, and the short circuit skips it when the render half fails.
bool UMinimapWidget::InitializeMinimap()
{
	return InitMinimapRenderComponents() && InitMinimapVisualComponents();
}

void UMinimapWidget::NativePreConstruct()
{
	Super::NativePreConstruct();
	// Applies the size in the designer preview too, where the controller and its configuration are
	// not consulted.
	if (IsDesignTime())
	{
		InitMinimapSize(MinimapSize);
	}
}

void UMinimapWidget::NativeConstruct()
{
	Super::NativeConstruct();
	InitMinimapSize(MinimapSize);
}

void UMinimapWidget::InitMinimapSize(const FVector2D& InSize) const
{
	if (MinimapSizeBox)
	{
		MinimapSizeBox->SetWidthOverride(static_cast<float>(InSize.X));
		MinimapSizeBox->SetHeightOverride(static_cast<float>(InSize.Y));
	}
}

bool UMinimapWidget::InitMinimapRenderComponents()
{
	UWorld* World = GetWorld();
	TActorIterator<AMinimapLevelController> It(World);
	// Takes the first controller the iterator yields; further ones in the level are ignored.
	MinimapController = It ? *It : nullptr;
	if (!MinimapController)
	{
		QuorvaneMinimap::ReportSetUp(this, TEXT("Minimap Widget: Make sure AMinimapLevelController is in level"));
		return false;
	}
	// The unique binding lets InitializeMinimap run again without handling each floor change
	// twice.
	MinimapController->OnMinimapLevelChanged.AddUniqueDynamic(this, &UMinimapWidget::OnLevelChanged);

	MinimapConfig = MinimapController->GetMinimapConfiguration();
	if (MinimapConfig)
	{
		// The configured size replaces the widget's own and is stored, because
		// UpdateMinimapWorldBounds derives the icon range from MinimapSize.
		MinimapSize = MinimapConfig->MinimapWidget.MinimapSize;
		InitMinimapSize(MinimapSize);
	}

	if (!MinimapMaterial)
	{
		MinimapMaterial = LoadObject<UMaterial>(nullptr, FallbackMaterialPath);
		UE_LOG(LogQuorvanePro, Log, TEXT("Minimap Widget: Using plugin default MinimapMaterial"));
		if (!MinimapMaterial)
		{
			return false;
		}
	}
	// The texture value itself is not needed; the call serves as a test that the parameter exists.
	UTexture* Unused = nullptr;
	if (!MinimapMaterial->GetTextureParameterValue(MinimapTextureParameter, Unused))
	{
		QuorvaneMinimap::ReportSetUp(this, TEXT("Minimap Widget: Make sure that the provided material has a texture parameter named: MinimapTexture"));
		return false;
	}
	// The instance belongs to this widget, so changing its texture does not touch the shared
	// material asset.
	MinimapMaterialInstance = UMaterialInstanceDynamic::Create(MinimapMaterial, this);

	// Without an active floor there is no centre or capture area to map against, so the
	// initialisation reports failure and the visual half is not run.
	if (MinimapController->GetActiveFloorAnchor())
	{
		UpdateMinimapForLevel(MinimapController->GetActiveFloorIndex());
		return true;
	}
	return false;
}

bool UMinimapWidget::InitMinimapVisualComponents()
{
	if (MinimapBackground)
	{
		MinimapBackground->SetBrushFromMaterial(MinimapMaterialInstance);
	}
	// CreateMinimapItems filters by CentreZ, so the bounds come first.
	UpdateMinimapWorldBounds();
	CreateMinimapItems();
	return true;
}

// Floors

int32 UMinimapWidget::GetCurrentLevelIndex() const
{
	// The value -1 stands for no floor, and GetFloorConfig rejects it.
	return MinimapController ? MinimapController->GetActiveFloorIndex() : -1;
}

TArray<FMinimapFloorData> UMinimapWidget::GetMinimapFloors() const
{
	return MinimapConfig ? MinimapConfig->MinimapFloors : TArray<FMinimapFloorData>();
}

// OutFloorData is written only on success; on false it keeps what the caller put in.
bool UMinimapWidget::GetFloorConfig(int32 LevelIndex, FMinimapFloorData& OutFloorData) const
{
	if (!MinimapController || !MinimapConfig || LevelIndex == -1 || !MinimapConfig->MinimapFloors.IsValidIndex(LevelIndex))
	{
		return false;
	}
	OutFloorData = MinimapConfig->MinimapFloors[LevelIndex];
	return true;
}

// Chooses the picture for a floor: its authored texture when the configuration has one, otherwise
// a scene capture taken now. The bounds are refreshed in either case. Nothing changes while the
// controller, configuration or material instance is missing.
void UMinimapWidget::UpdateMinimapForLevel(int32 LevelIndex)
{
	if (!MinimapController || !MinimapConfig || !MinimapMaterialInstance)
	{
		return;
	}
	FMinimapFloorData FloorData;
	const bool bFound = GetFloorConfig(LevelIndex, FloorData);
	if (bFound && FloorData.FloorTexture)
	{
		MinimapMaterialInstance->SetTextureParameterValue(MinimapTextureParameter, FloorData.FloorTexture);
		if (MinimapBackground)
		{
			MinimapBackground->SetRenderTransform(FloorData.FloorTransform);
		}
	}
	else
	{
		// The capture is requested before its render target is handed to the material, and happens
		// once per call, not per frame.
		MinimapController->CaptureMinimapScene();
		MinimapMaterialInstance->SetTextureParameterValue(MinimapTextureParameter, MinimapController->GetRenderTarget());
		// A floor listed without a texture shows the live capture untransformed; one beyond the list keeps the
		// transform it had.
		if (bFound && MinimapBackground)
		{
			MinimapBackground->SetRenderTransform(FWidgetTransform(FVector2D(0.0, 0.0), FVector2D(1.0, 1.0), FVector2D(0.0, 0.0), 0.f));
		}
	}
	UpdateMinimapWorldBounds();
}

void UMinimapWidget::UpdateMinimapWorldBounds()
{
	const AMinimapFloorAnchor* Anchor = MinimapController ? MinimapController->GetActiveFloorAnchor() : nullptr;
	if (!Anchor)
	{
		// The previous bounds stay in force when no floor is active.
		return;
	}
	const FVector Centre = RootLocation(Anchor);
	CentreX = Centre.X;
	CentreY = Centre.Y;
	CentreZ = Centre.Z;
	// CaptureArea is the full width of the square around the anchor, so half lies on each side:
	// 4000 gives -2000..2000. MinimapSize is halved the same way, so 300 gives -150..150 with the
	// map's middle at 0.
	InRangeA = -Anchor->CaptureArea / 2.0;
	InRangeB = Anchor->CaptureArea / 2.0;
	OutRangeA = -MinimapSize / 2.0;
	OutRangeB = MinimapSize / 2.0;
}

void UMinimapWidget::OnLevelChanged(int32 NewLevelIndex)
{
	// Texture and bounds first, then the icons, since the new anchor's height decides which
	// elements are shown.
	UpdateMinimapForLevel(NewLevelIndex);
	CreateMinimapItems();
}

// Icons

void UMinimapWidget::SetMinimapIconPosition(UUserWidget* MinimapIcon, UMinimapElementComponent* MinimapComponent)
{
	if (!MinimapConfig || !MinimapIcon || !MinimapComponent)
	{
		return;
	}
	const AActor* Owner = MinimapComponent->GetOwner();
	const FVector Location = RootLocation(Owner);
	const float X = static_cast<float>(Location.X);
	const float Y = static_cast<float>(Location.Y);
	// East of the centre runs right; north (world +X) runs up the map.
	const double U = Y - CentreY;
	// Canvas Y grows downwards, hence the reversed sign. An actor 1000 north of the centre has V =
	// -1000; with a capture area of 4000 and a map 300 high it maps to -75, above the middle.
	const double V = CentreX - X;
	// With clamping, elements outside the captured area stick to the edge of the map; without it
	// their icons are placed beyond the edge.
	const bool bClamp = MinimapConfig->MinimapWidget.bClampIconsToBorder;
	const double MappedU = MapRange(U, InRangeA, InRangeB, OutRangeA.X, OutRangeB.X, bClamp);
	const double MappedV = MapRange(V, InRangeA, InRangeB, OutRangeA.Y, OutRangeB.Y, bClamp);
	if (UCanvasPanelSlot* IconSlot = Cast<UCanvasPanelSlot>(MinimapIcon->Slot))
	{
		IconSlot->SetPosition(FVector2D(static_cast<float>(MappedU), static_cast<float>(MappedV)));
	}
	if (MinimapComponent->CanUseRotation())
	{
		const USceneComponent* Root = Owner ? Owner->GetRootComponent() : nullptr;
		// The angle goes on the icon's root widget, so the position held by the canvas slot is
		// unaffected.
		if (UWidget* IconRoot = MinimapIcon->GetRootWidget())
		{
			IconRoot->SetRenderTransformAngle(Root ? static_cast<float>(Root->GetComponentRotation().Yaw) : 0.f);
		}
	}
}

// Static icons are not moved by NativeTick, so a static element that has moved needs this call. A
// component without a static icon is ignored.
void UMinimapWidget::UpdateStaticMinimapIcon(UMinimapElementComponent* IconToUpdate)
{
	if (UUserWidget* const* Icon = StaticMinimapIconWidgets.Find(IconToUpdate))
	{
		SetMinimapIconPosition(*Icon, IconToUpdate);
	}
}

// Builds one icon and files it in the map that matches the component's dynamic flag. It returns
// false, leaving both maps untouched, when the icon type has no settings, no widget class is
// available or the class lacks the icon interface.
bool UMinimapWidget::CreateMinimapIconWidgetFromMinimapComp(UMinimapElementComponent* MinimapComponent)
{
	if (!MinimapConfig || !MinimapComponent || !MinimapCanvas)
	{
		return false;
	}
	const FMinimapIconSettings* Settings = MinimapConfig->MinimapIconSettings.Find(MinimapComponent->MinimapIconType);
	if (!Settings)
	{
		return false;
	}
	UClass* IconClass = Settings->IconWidgetClassOverride.Get();
	// An override counts only if it derives from UMinimapIconWidget; anything else falls back to
	// the default class.
	if (!IconClass || !IconClass->IsChildOf(UMinimapIconWidget::StaticClass()))
	{
		IconClass = MinimapConfig->DefaultIconWidgetClass.Get();
	}
	UUserWidget* Icon = IconClass ? CreateWidget<UUserWidget>(MinimapCanvas.Get(), IconClass) : nullptr;
	if (!Icon)
	{
		return false;
	}
	if (!Icon->GetClass()->ImplementsInterface(UMinimapIconInterface::StaticClass()))
	{
		QuorvaneMinimap::ReportSetUp(this, TEXT("Minimap Widget: Make sure that the provided IconMinimapTemplate widget implements the MinimapIconInterface"));
		Icon->RemoveFromParent();
		return false;
	}
	// Execute_ also reaches an implementation made in Blueprint, where a plain cast to the C++
	// interface would give null.
	IMinimapIconInterface::Execute_SetUpMinimapIconComponents(Icon, this, MinimapComponent);
	if (UCanvasPanelSlot* IconSlot = MinimapCanvas->AddChildToCanvas(Icon))
	{
		// Anchor and alignment at the middle make slot position (0, 0) the centre of the map,
		// matching the mapped ranges, which are symmetric around 0.
		IconSlot->SetAlignment(FVector2D(0.5, 0.5));
		FAnchors Centre;
		Centre.Minimum = FVector2D(0.5, 0.5);
		Centre.Maximum = FVector2D(0.5, 0.5);
		IconSlot->SetAnchors(Centre);
		// A size override of exactly zero by zero means the common icon size is used.
		const bool bNoOverride = Settings->IconSizeOverride == FVector2D(0.0, 0.0);
		IconSlot->SetSize(bNoOverride ? MinimapConfig->MinimapWidget.MinimapIconSize : Settings->IconSizeOverride);
	}
	SetMinimapIconPosition(Icon, MinimapComponent);
	// Icons are rebuilt on every floor change while the component lives on, so a plain add would
	// bind the handler again.
	MinimapComponent->OnDynamicChanged.AddUniqueDynamic(this, &UMinimapWidget::OnIconDynamicChanged);
	if (MinimapComponent->bDynamicMinimapIcon)
	{
		DynamicMinimapIconWidgets.Add(MinimapComponent, Icon);
	}
	else
	{
		StaticMinimapIconWidgets.Add(MinimapComponent, Icon);
	}
	return true;
}

void UMinimapWidget::ClearMinimapIcons()
{
	// The widgets must leave the canvas before the maps are emptied, as the maps are how this
	// class finds them again.
	for (const TPair<UMinimapElementComponent*, UUserWidget*>& Pair : DynamicMinimapIconWidgets)
	{
		if (Pair.Value)
		{
			Pair.Value->RemoveFromParent();
		}
	}
	for (const TPair<UMinimapElementComponent*, UUserWidget*>& Pair : StaticMinimapIconWidgets)
	{
		if (Pair.Value)
		{
			Pair.Value->RemoveFromParent();
		}
	}
	DynamicMinimapIconWidgets.Empty();
	StaticMinimapIconWidgets.Empty();
}

void UMinimapWidget::CreateMinimapItems()
{
	if (!MinimapConfig)
	{
		return;
	}
	ClearMinimapIcons();
	if (MinimapConfig->MinimapWidget.bAutoAddPlayerIconToMinimap)
	{
		// Runs before the scan below, so that the component added to the pawn is found there and
		// gets its icon like the others.
		AddPlayerIconToMinimap();
	}
	TArray<UMinimapElementComponent*> Elements;
	if (UWorld* World = GetWorld())
	{
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			// Finds one element per actor; a second element component on the same actor gets no
			// icon.
			UMinimapElementComponent* Element = It->FindComponentByClass<UMinimapElementComponent>();
			if (!Element)
			{
				continue;
			}
			const float Z = static_cast<float>(RootLocation(*It).Z);
			// Both limits are exclusive: with the anchor at height 300, an actor at 399 is shown
			// and one at 400 is not.
			if (Z > CentreZ - FloorWindowHalfHeight && Z < CentreZ + FloorWindowHalfHeight)
			{
				Elements.Add(Element);
			}
		}
	}
	for (UMinimapElementComponent* Element : Elements)
	{
		Element->SetMinimapWidgetTarget(this);
		Element->InitializeMinimapElement();
		if (!CreateMinimapIconWidgetFromMinimapComp(Element))
		{
			UE_LOG(LogTemp, Warning, TEXT("Minimap Widget Error To Create Icon Widget"));
		}
	}
}

void UMinimapWidget::AddPlayerIconToMinimap()
{
	const UWorld* World = GetWorld();
	const APlayerController* PlayerController = World ? World->GetFirstPlayerController() : nullptr;
	APawn* Pawn = PlayerController ? PlayerController->GetPawn() : nullptr;
	if (!Pawn)
	{
		QuorvaneMinimap::ReportSetUp(this, TEXT("Minimap Widget: No valid player pawn yet"));
		return;
	}
	// The pawn keeps its component across floor changes, so later passes stop here instead of
	// adding a second one.
	if (Pawn->FindComponentByClass<UMinimapElementComponent>())
	{
		return;
	}
	for (const TPair<UMinimapElementComponent*, UUserWidget*>& Pair : DynamicMinimapIconWidgets)
	{
		if (Pair.Key && Pair.Key->MinimapIconType.MatchesTag(TAG_QuorvaneMinimapPlayer))
		{
			UE_LOG(LogQuorvanePro, Warning, TEXT("Minimap Widget:Player already in minimap"));
			return;
		}
	}
	UMinimapElementComponent* Element = NewObject<UMinimapElementComponent>(Pawn, TEXT("MinimapIconDataComponent"));
	// The settings are made before RegisterComponent, so they are in place when the component
	// starts up.
	Element->bDynamicMinimapIcon = true;
	Element->bUseActorLookDirection = true;
	Element->MinimapIconType = FGameplayTag::RequestGameplayTag(FName(TEXT("Quorvane.Minimap.Player")), true);
	Pawn->AddInstanceComponent(Element);
	Element->RegisterComponent();
}

void UMinimapWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	// SetMinimapIconPosition leaves the map unchanged, which iterating over it requires.
	for (const TPair<UMinimapElementComponent*, UUserWidget*>& Pair : DynamicMinimapIconWidgets)
	{
		SetMinimapIconPosition(Pair.Value, Pair.Key);
	}
}

void UMinimapWidget::OnIconDynamicChanged(UMinimapElementComponent* MinimapComponent)
{
	// The flag decides where the icon belongs now, and the other map is where it may still be. The
	// widget itself is moved across, not rebuilt.
	TMap<UMinimapElementComponent*, UUserWidget*>& Target = MinimapComponent->bDynamicMinimapIcon ? DynamicMinimapIconWidgets : StaticMinimapIconWidgets;
	TMap<UMinimapElementComponent*, UUserWidget*>& Source = MinimapComponent->bDynamicMinimapIcon ? StaticMinimapIconWidgets : DynamicMinimapIconWidgets;
	// A repeated notification finds the icon already in place and does nothing.
	if (Target.Contains(MinimapComponent))
	{
		return;
	}
	UUserWidget* Icon = nullptr;
	if (Source.RemoveAndCopyValue(MinimapComponent, Icon))
	{
		Target.Add(MinimapComponent, Icon);
	}
}
