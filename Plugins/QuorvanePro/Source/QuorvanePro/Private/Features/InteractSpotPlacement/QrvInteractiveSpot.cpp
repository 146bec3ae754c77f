/*
 * Places a configurable spot in the level that a visitor can click, select, focus on or walk into.
 * Property flags decide which optional components exist and which reactions are active; the editor
 * adds or removes components when the flags change, and BeginPlay applies the flags to them.
 * Starting play loads the payload first, then creates the actions object, sets up collision and
 * triggers, and builds the widget from the payload. Selection and presence go through
 * UQrvISPWorldSubsystem, which holds the shared state; selection returns to the spot through
 * ChangeSelection. Optional parts are checked for null before use because each may be missing.
 */
#include "Features/InteractSpotPlacement/QrvInteractiveSpot.h"

#include "Components/BillboardComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Components/WidgetComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "Engine/TriggerBase.h"
#include "Engine/World.h"
#include "Features/InteractSpotPlacement/QrvISPActionsBase.h"
#include "Features/InteractSpotPlacement/QrvISPFocusInteractComponent.h"
#include "Features/InteractSpotPlacement/QrvISPPayLoad.h"
#include "Features/InteractSpotPlacement/QrvISPPayLoadList.h"
#include "Features/InteractSpotPlacement/QrvISPWidgetInterface.h"
#include "Features/InteractSpotPlacement/QrvISPWorldSubsystem.h"
#include "GameFramework/Character/QuorvaneViewConfig.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetSystemLibrary.h"
#include "Logging/StructuredLog.h"
#include "Materials/MaterialInterface.h"
#include "QuorvaneProLog.h"
#include "UObject/ConstructorHelpers.h"
#include "UObject/Package.h"

#if WITH_EDITOR
#include "Editor.h"
#endif

namespace
{
	const TCHAR* const SpotIconPath = TEXT("/QuorvanePro/EditorHelpers/BillboardsIcons/Icon_Ed_InteractiveSpot.Icon_Ed_InteractiveSpot");
	const TCHAR* const VisualVolumeMeshPath = TEXT("/Engine/BasicShapes/Cube.Cube");
	const TCHAR* const VisualVolumeMaterialPath = TEXT("/QuorvanePro/Features/InteractSpotPlacement/Mat/MI_InteractSpot_Inst.MI_InteractSpot_Inst");
	const FName SelectedParameter(TEXT("Selected"));
}

AQrvInteractiveSpot::AQrvInteractiveSpot(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	// The base Tick adds nothing of its own, but ticking must be enabled here for
	// AQrvISPTeleportPoint, whose Tick updates its marker.
	PrimaryActorTick.bCanEverTick = true;
	// "Quorvane.ISP" is registered only as the parent of the payload groups.
	ISPGroup = FGameplayTag::RequestGameplayTag(FName(TEXT("Quorvane.ISP")), false);

	// A root already supplied by a parent class is kept.
	if (RootComponent == nullptr)
	{
		RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("RootComponent"));
	}
	UBillboardComponent* EditorIcon = CreateDefaultSubobject<UBillboardComponent>(TEXT("EditorIcon"));
	EditorIcon->SetupAttachment(RootComponent);
	EditorIcon->SetRelativeScale3D(FVector(0.7, 0.7, 0.7));
	EditorIcon->SetRelativeLocation(FVector(0.0, 0.0, 50.0));
	// FObjectFinder works only inside a constructor. If the texture cannot be found, the billboard
	// keeps its default sprite.
	ConstructorHelpers::FObjectFinder<UTexture2D> Icon(SpotIconPath);
	if (Icon.Succeeded())
	{
		EditorIcon->SetSprite(Icon.Object);
	}

	// Owned by the spot once it is placed (PostActorCreated).
	InstancedPayload = NewObject<UISPPOI>(GetTransientPackage());
	ViewConfig = CreateDefaultSubobject<UQuorvaneViewConfig>(TEXT("ViewConfigSpot"));
}

// Play

void AQrvInteractiveSpot::BeginPlay()
{
	// The parent call starts play on the components, which a widget component needs before setting
	// its class creates the widget.
	Super::BeginPlay();
	// This has to come before InitializeWidget, which takes the widget class from the loaded
	// payload.
	LoadPayloadFromConstruct();

	// The actions class is a soft reference, so it is loaded here and blocks until ready. An unset
	// reference or a class of the wrong type leaves Actions null, and the calls to it are skipped.
	// The spot is the outer of the new object.
	if (!ISPActions.IsNull())
	{
		UClass* ActionsClass = ISPActions.LoadSynchronous();
		if (ActionsClass && ActionsClass->IsChildOf(UQrvISPActionsBase::StaticClass()))
		{
			Actions = NewObject<UQrvISPActionsBase>(this, ActionsClass);
		}
	}

	// These settings replace the ones SetupVisualVolume gave the mesh. Visibility and collision
	// are independent: a spot with only the click flag has an invisible mesh that still blocks the
	// visibility channel, while one with neither the click nor the overlap flag has no collision
	// at all.
	if (MeshComponent)
	{
		const bool bClickable = HasISPProperty(EISPActorProperties::EISPAP_ActorClick);
		const bool bPawnOverlap = HasISPProperty(EISPActorProperties::EISPAP_PawnOverlap);
		MeshComponent->SetVisibility(HasISPProperty(EISPActorProperties::EISPAP_VisualVolume), false);
		MeshComponent->SetCollisionResponseToChannel(ECC_Visibility, bClickable ? ECR_Block : ECR_Ignore);
		MeshComponent->SetCollisionResponseToChannel(ECC_Pawn, bPawnOverlap ? ECR_Block : ECR_Ignore);
		MeshComponent->SetCollisionEnabled(bClickable || bPawnOverlap ? ECollisionEnabled::QueryAndPhysics : ECollisionEnabled::NoCollision);
	}

	// The flag is tested once here; the volume handlers do not test it again.
	if (HasISPProperty(EISPActorProperties::EISPAP_PawnOverlap))
	{
		BindTriggerVolumes();
	}

	if (WidgetComponent)
	{
		// The widget is given its class and its spot before it is shown.
		InitializeWidget();
		WidgetComponent->SetVisibility(HasISPProperty(EISPActorProperties::EISPAP_3DWidget), false);
	}

	SetActorHiddenInGame(!bStartVisible);
}

void AQrvInteractiveSpot::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}

// Payload

void AQrvInteractiveSpot::LoadPayloadFromConstruct()
{
	UQrvISPPayLoad* Candidate = nullptr;
	// Two sources are possible: the payload object edited on the spot itself, or an entry of a
	// shared list found by its tag. A missing source logs a warning and leaves PayLoad as it was.
	if (PayloadConstructMode == EISPPayloadConstruct::EISPC_FromInstance)
	{
		if (InstancedPayload == nullptr)
		{
			UE_LOGFMT(LogQuorvanePro, Warning, "QrvInteractiveSpot: Not payload instance setup at {diplayname}", ("diplayname", GetActorNameOrLabel()));
			return;
		}
		Candidate = InstancedPayload;
	}
	else
	{
		if (PayLoadList == nullptr)
		{
			UE_LOGFMT(LogQuorvanePro, Warning, "QrvInteractiveSpot: Not PayloadList setup at {diplayname}", ("diplayname", GetActorNameOrLabel()));
			return;
		}
		// The first matching entry wins when several share an identifier. The tag must be equal,
		// so a parent or child tag does not count.
		for (UQrvISPPayLoad* Entry : PayLoadList->PayLoads)
		{
			// An entry without an identifier never matches, not even an empty PayloadIDInList.
			if (Entry && Entry->PayloadID.IsValid() && Entry->PayloadID == PayloadIDInList)
			{
				Candidate = Entry;
				break;
			}
		}
		if (Candidate == nullptr)
		{
			return;
		}
	}
	SetPayload(Candidate);
}

void AQrvInteractiveSpot::SetPayload(UQrvISPPayLoad* InPayload)
{
	// Null cannot clear the payload, and setting the same object again does not fire
	// OnPayloadLoaded a second time. The widget class is not updated here; that happens in
	// SetWidgetFromPayload.
	if (InPayload == nullptr || InPayload == PayLoad)
	{
		return;
	}
	PayLoad = InPayload;
	OnPayloadLoaded(PayLoad);
}

void AQrvInteractiveSpot::SetViewConfig(UQuorvaneViewConfig* InViewConfig)
{
	// Null is ignored, so an existing view configuration cannot be removed this way. The focus
	// component's own reference is not changed.
	if (InViewConfig)
	{
		ViewConfig = InViewConfig;
	}
}

// Widget

void AQrvInteractiveSpot::InitializeWidget()
{
	// The class must be set first, because the user widget fetched next is an instance of it.
	SetWidgetFromPayload();
	UUserWidget* Widget = WidgetComponent ? WidgetComponent->GetUserWidgetObject() : nullptr;
	// ImplementsInterface and the Execute_ call also reach widgets that implement the interface in
	// Blueprint, for which a C++ cast would give null.
	if (Widget && Widget->GetClass()->ImplementsInterface(UQrvISPWidgetInterface::StaticClass()))
	{
		IQrvISPWidgetInterface::Execute_OnISPConstruct(Widget, this);
	}
}

void AQrvInteractiveSpot::SetWidgetFromPayload() const
{
	if (PayLoad == nullptr || WidgetComponent == nullptr)
	{
		return;
	}
	// The class path is resolved by a blocking load. An empty path or a failed load ends in the
	// warning below, and the component keeps the class it already had.
	UClass* WidgetClass = PayLoad->Widget3DClass.IsNull() ? nullptr : PayLoad->Widget3DClass.TryLoadClass<UUserWidget>();
	if (WidgetClass && WidgetClass->IsChildOf(UUserWidget::StaticClass()))
	{
		WidgetComponent->SetWidgetClass(WidgetClass);
		return;
	}
	UE_LOG(LogQuorvanePro, Warning, TEXT("Error to load widget class"));
}

// Selection

void AQrvInteractiveSpot::SelectISP()
{
	// Only asks the subsystem. bIsSelected changes when the subsystem calls ChangeSelection, after
	// it has updated its list and stored the pawn's pose.
	if (HasISPProperty(EISPActorProperties::EISPAP_Selectable) && !bIsSelected)
	{
		if (UQrvISPWorldSubsystem* Spots = UQrvISPWorldSubsystem::Get(GetWorld()))
		{
			Spots->SelectISP(this);
		}
	}
}

void AQrvInteractiveSpot::UnSelectISP()
{
	if (HasISPProperty(EISPActorProperties::EISPAP_Selectable) && bIsSelected)
	{
		// The same round trip in reverse: the subsystem drops the spot, calls
		// ChangeSelection(false) and returns the pawn if nothing else is selected.
		if (UQrvISPWorldSubsystem* Spots = UQrvISPWorldSubsystem::Get(GetWorld()))
		{
			Spots->UnSelectISP(this);
		}
	}
}

void AQrvInteractiveSpot::NotifyActorOnClicked(FKey ButtonPressed)
{
	Super::NotifyActorOnClicked(ButtonPressed);
	// A click needs two flags to select: the click flag here and the selectable flag tested in
	// SelectISP.
	if (HasISPProperty(EISPActorProperties::EISPAP_ActorClick))
	{
		SelectISP();
	}
}

// Called by the subsystem and does not touch its list, so calling it from elsewhere would leave
// the list and bIsSelected in disagreement. The flag is written first so that the event and the
// actions object see the new state.
void AQrvInteractiveSpot::ChangeSelection(bool bSelected)
{
	bIsSelected = bSelected;
	OnChangeISPSelection(bSelected);
	// Focusing happens on selection only. On deselection the view is restored by the subsystem's
	// ResetPawnTransform, once no spot remains selected.
	if (bSelected && HasISPProperty(EISPActorProperties::EISPAP_Focus) && FocusInteractComponent)
	{
		FocusInteractComponent->SetFocusToComponent();
	}
	if (Actions)
	{
		Actions->OnSelection(this, bSelected);
	}
	// Highlighting is a scalar material parameter, 1 when selected and 0 otherwise; a material
	// without that parameter looks the same either way. A hidden mesh is skipped.
	if (MeshComponent && MeshComponent->IsVisible())
	{
		MeshComponent->SetScalarParameterValueOnMaterials(SelectedParameter, bSelected ? 1.f : 0.f);
	}
}

void AQrvInteractiveSpot::FocusISPActor()
{
	// Focuses without selecting: neither the focus flag nor bIsSelected is consulted, and the
	// subsystem does not store the pawn's pose.
	if (FocusInteractComponent)
	{
		FocusInteractComponent->SetFocusToComponent();
	}
}

// Presence of the visitor

APawn* AQrvInteractiveSpot::GetVisitorPawn() const
{
	return GetWorld() ? UGameplayStatics::GetPlayerPawn(this, 0) : nullptr;
}

void AQrvInteractiveSpot::NotifyActorBeginOverlap(AActor* OtherActor)
{
	Super::NotifyActorBeginOverlap(OtherActor);
	const APawn* Visitor = GetVisitorPawn();
	// Other pawns and actors are ignored; the null test on the visitor keeps a null OtherActor
	// from matching a missing pawn.
	if (HasISPProperty(EISPActorProperties::EISPAP_PawnOverlap) && Visitor && OtherActor == Visitor)
	{
		SetAsPlayerLocationISP();
	}
}

void AQrvInteractiveSpot::NotifyActorEndOverlap(AActor* OtherActor)
{
	Super::NotifyActorEndOverlap(OtherActor);
	if (HasISPProperty(EISPActorProperties::EISPAP_PawnOverlap) && Cast<APawn>(OtherActor))
	{
		PlayerLeaveLocationISP();
	}
}

// Lets separate trigger volumes extend the area of the spot. Empty array slots are skipped, and a
// volume listed twice is bound only once.
void AQrvInteractiveSpot::BindTriggerVolumes()
{
	for (ATriggerBase* Volume : ISPTriggerVolumes)
	{
		if (Volume)
		{
			Volume->OnActorBeginOverlap.AddUniqueDynamic(this, &AQrvInteractiveSpot::NotifyTriggerVolumeBeginOverlap);
			Volume->OnActorEndOverlap.AddUniqueDynamic(this, &AQrvInteractiveSpot::NotifyTriggerVolumeEndOverlap);
		}
	}
}

void AQrvInteractiveSpot::NotifyTriggerVolumeBeginOverlap(AActor* OverlappedActor, AActor* OtherActor)
{
	const APawn* Visitor = GetVisitorPawn();
	if (Visitor && OtherActor == Visitor)
	{
		SetAsPlayerLocationISP();
	}
}

void AQrvInteractiveSpot::NotifyTriggerVolumeEndOverlap(AActor* OverlappedActor, AActor* OtherActor)
{
	const APawn* Visitor = GetVisitorPawn();
	// Leaving one volume counts as leaving the spot only when the pawn is in none of the others
	// and not touching the spot itself. With two overlapping volumes, walking from the first into
	// the second gives no exit.
	if (Visitor && OtherActor == Visitor && !CheckForPawnInTriggerVolume())
	{
		PlayerLeaveLocationISP();
	}
}

bool AQrvInteractiveSpot::CheckForPawnInTriggerVolume() const
{
	APawn* Visitor = GetVisitorPawn();
	if (Visitor == nullptr)
	{
		return false;
	}
	TArray<AActor*> Overlapping;
	GetOverlappingActors(Overlapping);
	if (Overlapping.Contains(Visitor))
	{
		return true;
	}
	for (const ATriggerBase* Volume : ISPTriggerVolumes)
	{
		if (Volume)
		{
			// GetOverlappingActors empties the array before filling it, so reusing it does not
			// carry over actors from the previous check.
			Volume->GetOverlappingActors(Overlapping);
			if (Overlapping.Contains(Visitor))
			{
				return true;
			}
		}
	}
	return false;
}

void AQrvInteractiveSpot::SetAsPlayerLocationISP()
{
	// The subsystem is updated before the actions object, so OnPawnEnter already finds this spot
	// as the current one. The subsystem drops a repeated entry for the same spot, while
	// OnPawnEnter runs on each call.
	if (UQrvISPWorldSubsystem* Spots = UQrvISPWorldSubsystem::Get(GetWorld()))
	{
		Spots->SetISPPlayerLocation(this);
	}
	if (Actions)
	{
		Actions->OnPawnEnter(this, GetVisitorPawn());
	}
}

void AQrvInteractiveSpot::PlayerLeaveLocationISP()
{
	// The subsystem ignores this if another spot has become current in the meantime; OnPawnExit is
	// still called for this one.
	if (UQrvISPWorldSubsystem* Spots = UQrvISPWorldSubsystem::Get(GetWorld()))
	{
		Spots->PlayerLeaveLocationISP(this);
	}
	if (Actions)
	{
		Actions->OnPawnExit(this, GetVisitorPawn());
	}
}

// Queries

bool AQrvInteractiveSpot::CheckVisionLineWithPawn(USceneComponent* Component, ETraceTypeQuery Channel, float Radius)
{
	APawn* Visitor = GetVisitorPawn();
	if (Visitor == nullptr || Component == nullptr)
	{
		return false;
	}
	const FVector Start = Visitor->GetRootComponent() ? Visitor->GetRootComponent()->GetComponentLocation() : FVector::ZeroVector;
	FHitResult Hit;
	const bool bHit = UKismetSystemLibrary::SphereTraceSingle(this, Start, Component->GetComponentLocation(), Radius, Channel, false, TArray<AActor*>(),
		EDrawDebugTrace::None, Hit, false);
	return bHit && Hit.GetActor() == Visitor;
}

// The distance is measured from the pawn's root, not from a camera component. A pawn at (0, 0, 0)
// and a component at (300, 400, 0) give 500. The result is -1 without a pawn or component, so
// callers must not treat it as a real distance.
float AQrvInteractiveSpot::GetDistanceToCamera(USceneComponent* Component) const
{
	const APawn* Visitor = GetVisitorPawn();
	if (Visitor == nullptr || Component == nullptr)
	{
		return -1.f;
	}
	const FVector From = Visitor->GetRootComponent() ? Visitor->GetRootComponent()->GetComponentLocation() : FVector::ZeroVector;
	return static_cast<float>(FVector::Dist(From, Component->GetComponentLocation()));
}

// Components

void AQrvInteractiveSpot::SetupVisualVolume(UStaticMeshComponent& Mesh)
{
	Mesh.SetCollisionObjectType(ECC_WorldStatic);
	Mesh.SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	// All channels are cleared first and two are then opened; in the reverse order this line would
	// wipe the exceptions.
	Mesh.SetCollisionResponseToAllChannels(ECR_Ignore);
	Mesh.SetCollisionResponseToChannel(ECC_Visibility, ECR_Block);
	Mesh.SetCollisionResponseToChannel(ECC_Pawn, ECR_Block);
	Mesh.SetRelativeLocationAndRotation(FVector(0.0, 0.0, 50.0), Mesh.GetRelativeRotation());
	// LoadObject is used because this runs outside the constructor, where FObjectFinder is not
	// allowed. The material is applied only if the mesh loaded, as slot 0 belongs to that mesh.
	if (UStaticMesh* Cube = LoadObject<UStaticMesh>(nullptr, VisualVolumeMeshPath))
	{
		Mesh.SetStaticMesh(Cube);
		if (UMaterialInterface* Material = LoadObject<UMaterialInterface>(nullptr, VisualVolumeMaterialPath))
		{
			Mesh.SetMaterial(0, Material);
		}
	}
}

// Shared by the base class and AQrvISPTeleportPoint, which calls it from its constructor and then
// changes some of these values. Screen space keeps the marker facing the viewer at an unscaled
// size.
void AQrvInteractiveSpot::SetupSpotWidget(UWidgetComponent& Widget)
{
	Widget.SetRelativeLocationAndRotation(FVector(0.0, 0.0, 100.0), Widget.GetRelativeRotation());
	Widget.SetWidgetSpace(EWidgetSpace::Screen);
	Widget.SetDrawAtDesiredSize(true);
	// A marker over the scene: it neither takes decals nor shows in reflections, sky captures or ray tracing.
	Widget.bReceivesDecals = false;
	Widget.bVisibleInReflectionCaptures = false;
	Widget.bVisibleInRealTimeSkyCaptures = false;
	Widget.bVisibleInRayTracing = false;
}

// Brings the three optional components in line with the flags. A set flag with no component
// creates one, and a cleared flag destroys the existing one; the other two combinations do
// nothing, so repeated calls do not create duplicates.
void AQrvInteractiveSpot::UpdateUseComponents()
{
	USceneComponent* Root = GetRootComponent();
	// Location and rotation snap to the root while the world scale is kept, so a scaled spot does
	// not stretch the focus or widget component.
	const FAttachmentTransformRules SnapKeepScale(EAttachmentRule::SnapToTarget, EAttachmentRule::SnapToTarget, EAttachmentRule::KeepWorld, false);

	if (HasISPProperty(EISPActorProperties::EISPAP_Focus) && FocusInteractComponent == nullptr)
	{
		FocusInteractComponent = NewObject<UQrvISPFocusInteractComponent>(this, TEXT("FocusInteractComponent"));
		FocusInteractComponent->AttachToComponent(Root, SnapKeepScale);
		// Components made with NewObject outside the constructor do nothing in the world until
		// registered.
		FocusInteractComponent->RegisterComponent();
		AddOwnedComponent(FocusInteractComponent);
	}
	else if (!HasISPProperty(EISPActorProperties::EISPAP_Focus) && FocusInteractComponent)
	{
		FocusInteractComponent->DestroyComponent(false);
		// The pointer is cleared so that setting the flag again creates a new component.
		FocusInteractComponent = nullptr;
	}

	if (HasISPProperty(EISPActorProperties::EISPAP_VisualVolume) && MeshComponent == nullptr)
	{
		MeshComponent = NewObject<UStaticMeshComponent>(this, TEXT("VisualVolumeComponent"));
		// Keeping the relative transform makes the visual volume follow the scale of the spot.
		MeshComponent->AttachToComponent(Root, FAttachmentTransformRules::KeepRelativeTransform);
		MeshComponent->RegisterComponent();
		SetupVisualVolume(*MeshComponent);
		AddOwnedComponent(MeshComponent);
	}
	else if (!HasISPProperty(EISPActorProperties::EISPAP_VisualVolume) && MeshComponent)
	{
		MeshComponent->DestroyComponent(false);
		MeshComponent = nullptr;
	}

	if (HasISPProperty(EISPActorProperties::EISPAP_3DWidget) && WidgetComponent == nullptr)
	{
		WidgetComponent = NewObject<UWidgetComponent>(this, TEXT("WidgetComponent"));
		WidgetComponent->AttachToComponent(Root, SnapKeepScale);
		WidgetComponent->RegisterComponent();
		SetupSpotWidget(*WidgetComponent);
		AddOwnedComponent(WidgetComponent);
	}
	else if (!HasISPProperty(EISPActorProperties::EISPAP_3DWidget) && WidgetComponent)
	{
		// Passing true hands anything attached to the widget over to its parent instead of leaving
		// it without one.
		WidgetComponent->DestroyComponent(true);
		WidgetComponent = nullptr;
	}
}

// Editor

void AQrvInteractiveSpot::PostActorCreated()
{
	Super::PostActorCreated();
	// The constructor creates the payload in the transient package, whose contents are not saved.
	// Moving it under this actor lets it be saved with the level and belong to this spot; objects
	// that already have this actor as outer are left alone.
	UObject* const Owned[] = {ViewConfig, FocusInteractComponent, WidgetComponent, MeshComponent, InstancedPayload};
	for (UObject* Object : Owned)
	{
		if (Object && Object->GetOuter() != this)
		{
			Object->Rename(nullptr, this);
		}
	}
}

void AQrvInteractiveSpot::RefreshEditorSelection()
{
#if WITH_EDITOR
	if (GEditor)
	{
		// Selecting the actor again with a forced refresh makes the editor show the changed
		// components. GEditor is null when an editor build runs as a game, and outside editor
		// builds this method is empty.
		GEditor->SelectActor(this, true, true, true, true);
	}
#endif
}

void AQrvInteractiveSpot::PlaceCamera()
{
	// Camera placement belongs to the focus component, so without the focus flag there is nothing
	// to place.
	if (FocusInteractComponent)
	{
		FocusInteractComponent->PlaceCamera();
		RefreshEditorSelection();
	}
}

void AQrvInteractiveSpot::RemoveCamera()
{
	if (FocusInteractComponent)
	{
		FocusInteractComponent->RemoveCamera();
		RefreshEditorSelection();
	}
}

#if WITH_EDITOR
void AQrvInteractiveSpot::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	Super::PostEditChangeProperty(PropertyChangedEvent);
	const FName Changed = PropertyChangedEvent.GetPropertyName();
	if (Changed == GET_MEMBER_NAME_CHECKED(AQrvInteractiveSpot, ISPActorProperties))
	{
		// The components are rebuilt before the selection is refreshed, so that the refresh shows
		// the new set.
		UpdateUseComponents();
		RefreshEditorSelection();
	}
	else if (Changed == GET_MEMBER_NAME_CHECKED(AQrvInteractiveSpot, ViewConfig) && ViewConfig && FocusInteractComponent)
	{
		// The focus component holds its own reference to the view configuration, which would
		// otherwise still point to the old object after an edit.
		FocusInteractComponent->ViewConfig = ViewConfig;
	}
}
#endif
