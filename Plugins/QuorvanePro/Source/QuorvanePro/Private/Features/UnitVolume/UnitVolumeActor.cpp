/*
 * Shows one unit as a coloured mesh that can be selected, hidden and picked by a line trace.
 * InitializedMaterialReference builds two dynamic materials from the project's configuration, the
 * body for slot 0 and the frame for slot 1, and UpdateMeshMaterial then writes selection and
 * availability colour into the body. That order matters: new materials do not carry the selection
 * yet, and an update without them only logs. Selection, visibility and data changes also go to the
 * action object, if one is set.
 */
#include "Features/UnitVolume/UnitVolumeActor.h"

#include "Components/BillboardComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/HitResult.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "Features/UnitVolume/UnitVolumeAction.h"
#include "Features/UnitVolume/UnitVolumeConfig.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "QuorvaneProSettings.h"
#include "UObject/ConstructorHelpers.h"
#include "UObject/Package.h"

namespace
{
	const FName UnitVolumeProfileName(TEXT("UnitVolume"));
	// These names have to match the parameters of the configured materials; a material without one
	// of them ignores the value.
	const FName ColorParameter(TEXT("Color"));
	const FName EmissionPowerParameter(TEXT("EmissionPower"));
	const FName TimeParameter(TEXT("Time"));
	const FName OpacityParameter(TEXT("Opacity"));
	const FName SelectedParameter(TEXT("Selected"));

	// A volume takes its unit's availability by value: the two enums must keep the same numbers.
	static_assert(static_cast<uint8>(EUnitVolumeAvailability::EHVA_UnValid) == static_cast<uint8>(EAvailabilityState::EAS_Null));
	static_assert(static_cast<uint8>(EUnitVolumeAvailability::EHVA_Available) == static_cast<uint8>(EAvailabilityState::EAS_Available));
	static_assert(static_cast<uint8>(EUnitVolumeAvailability::EHVA_Reserved) == static_cast<uint8>(EAvailabilityState::EAS_Reserved));
	static_assert(static_cast<uint8>(EUnitVolumeAvailability::EHVA_Sold) == static_cast<uint8>(EAvailabilityState::EAS_Sold));
}

AUnitVolumeActor::AUnitVolumeActor(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	PrimaryActorTick.bCanEverTick = false;
	PrimaryActorTick.bStartWithTickEnabled = false;

	UnitVolumeStaticMesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("UnitVolumeStaticMesh"));
	FCollisionResponseTemplate Profile;
	// The profile is applied only if the project defines it; otherwise the mesh keeps its default
	// collision.
	if (UCollisionProfile::Get()->GetProfileTemplate(UnitVolumeProfileName, Profile))
	{
		UnitVolumeStaticMesh->SetCollisionProfileName(UnitVolumeProfileName, true);
	}
	RootComponent = UnitVolumeStaticMesh;

	// The engine's cube stands in until a mesh is chosen, so a newly placed volume can be seen and
	// given materials.
	if (UnitVolumeMesh == nullptr)
	{
		ConstructorHelpers::FObjectFinder<UStaticMesh> EditorCube(TEXT("/Engine/EditorMeshes/EditorCube.EditorCube"));
		if (EditorCube.Succeeded())
		{
			UnitVolumeMesh = EditorCube.Object;
			UnitVolumeStaticMesh->SetStaticMesh(UnitVolumeMesh);
		}
	}

	UBillboardComponent* IconVisualization = CreateDefaultSubobject<UBillboardComponent>(TEXT("IconVisualization"));
	IconVisualization->SetupAttachment(RootComponent);
	IconVisualization->SetRelativeScale3D(FVector(0.7));
	ConstructorHelpers::FObjectFinder<UTexture2D> Icon(TEXT("/QuorvanePro/EditorHelpers/BillboardsIcons/Icon_Ed_UnitVolume.Icon_Ed_UnitVolume"));
	if (Icon.Succeeded())
	{
		IconVisualization->Sprite = Icon.Object;
	}
}

// Does nothing if the volume is already selected, so listeners hear of each change once. With
// bUseNotification false the look changes but neither the delegate nor the action is told.
void AUnitVolumeActor::SelectUnitVolume(bool bUseNotification)
{
	if (bSelected)
	{
		return;
	}
	// State and material change before anyone is told, so a listener that asks the volume sees the
	// new selection.
	bSelected = true;
	UpdateMeshMaterial();
	if (bUseNotification)
	{
		OnUnitVolumeSelection.Broadcast(this, true);
		if (UnitVolumeAction)
		{
			UnitVolumeAction->OnUnitVolumeSelection(this, true);
		}
	}
}

void AUnitVolumeActor::UnSelectUnitVolume(bool bUseNotification)
{
	// The same guard as in selecting: an unselected volume sends no second notice.
	if (!bSelected)
	{
		return;
	}
	bSelected = false;
	UpdateMeshMaterial();
	if (bUseNotification)
	{
		OnUnitVolumeSelection.Broadcast(this, false);
		if (UnitVolumeAction)
		{
			UnitVolumeAction->OnUnitVolumeSelection(this, false);
		}
	}
}

bool AUnitVolumeActor::IsUnitVolumeVisible() const
{
	return !IsHidden();
}

void AUnitVolumeActor::SetUnitVolumeVisibility(bool bVisibility)
{
	// A call that changes nothing returns here, without touching collision or telling the action.
	if (IsUnitVolumeVisible() == bVisibility)
	{
		return;
	}
	// Collision goes along with visibility, so a hidden volume cannot be picked by a trace or
	// block one aimed at something behind it.
	SetActorEnableCollision(bVisibility);
	SetActorHiddenInGame(!bVisibility);
	if (UnitVolumeAction)
	{
		UnitVolumeAction->OnUnitVolumeVisibilityChanged(this, bVisibility);
	}
}

// Takes a copy of the record, recolours the mesh and only then tells the action, which therefore
// finds the volume up to date.
void AUnitVolumeActor::SetUnitVolumeSceneData(const FUnitData& InData)
{
	UnitVolumeInfo = InData;
	// Converts by number, which the assertions above make valid for the four known states. A value
	// outside them passes through and shows as red.
	UnitAvailability = static_cast<EUnitVolumeAvailability>(static_cast<uint8>(InData.availability));
	UpdateMeshMaterial();
	if (UnitVolumeAction)
	{
		UnitVolumeAction->OnUnitVolumeUpdateData(this, UnitVolumeInfo);
	}
}

void AUnitVolumeActor::SetUnitVolumeStaticMesh(UStaticMesh* NewUnitMesh)
{
	UnitVolumeMesh = NewUnitMesh;
	if (UnitVolumeStaticMesh == nullptr)
	{
		return;
	}
	// A null mesh is remembered in UnitVolumeMesh, but the component keeps showing the one it has.
	if (NewUnitMesh)
	{
		UnitVolumeStaticMesh->SetStaticMesh(NewUnitMesh);
	}
	InitializedMaterialReference();
}

void AUnitVolumeActor::UpdateUnitMesh()
{
	// Passes the stored mesh back through the setter, for when the property was edited directly
	// and the component does not know of it yet.
	SetUnitVolumeStaticMesh(UnitVolumeMesh);
}

void AUnitVolumeActor::LoadProjectConfiguration()
{
	const UQuorvaneProSettings* Settings = GetDefault<UQuorvaneProSettings>();
	// Loads the asset on the spot if it is not in memory yet, so the caller can use it on the next
	// line. An empty setting gives null.
	UnitVolumeConfiguration = Settings ? Settings->UnitVolumeConfig.LoadSynchronous() : nullptr;
}

// Makes new materials on each call and puts them on the mesh. Without a mesh or a configuration it
// logs and leaves the present materials in place. Selection is not restored here, so callers that
// need it run UpdateMeshMaterial afterwards.
void AUnitVolumeActor::InitializedMaterialReference()
{
	// The project's default wins whatever bUseSharedConfig says: one colour scheme for every volume of the project.
	LoadProjectConfiguration();
	if (UnitVolumeStaticMesh == nullptr || UnitVolumeStaticMesh->GetStaticMesh() == nullptr)
	{
		UE_LOG(LogTemp, Warning, TEXT("Unit Volume Scene | Init Mesh Mat || NOT MESH "));
		return;
	}
	if (UnitVolumeConfiguration == nullptr)
	{
		UE_LOG(LogTemp, Warning, TEXT("Unit Volume Scene | Init Mesh Mat || NOT CONFIG"));
		return;
	}
	CreateMaterialFromUnitVolumeConfig(UnitVolumeConfiguration);
	UnitVolumeStaticMesh->SetMaterial(0, MaterialVolumeReference);
	UnitVolumeStaticMesh->SetMaterial(1, MaterialVolumeFrameReference);
}

void AUnitVolumeActor::CreateMaterialFromUnitVolumeConfig(const UUnitVolumeConfig* Config)
{
	if (Config == nullptr)
	{
		UE_LOG(LogTemp, Warning, TEXT("Unit Volume Scene | Create Mat || NOT CONFIG "));
		return;
	}
	// Each volume gets its own instance, so colouring one does not recolour the others. The
	// transient package keeps these instances out of the saved level.
	MaterialVolumeReference = UMaterialInstanceDynamic::Create(Config->UnitVolumeMaterial, GetTransientPackage());
	if (MaterialVolumeReference)
	{
		// The colour is looked up in the actor's stored configuration, not in Config; the caller
		// here passes that same asset, so the two agree.
		MaterialVolumeReference->SetVectorParameterValue(ColorParameter, GetColorFromUnitState());
		MaterialVolumeReference->SetScalarParameterValue(EmissionPowerParameter, Config->EmissivePower);
		MaterialVolumeReference->SetScalarParameterValue(TimeParameter, Config->TimeSpeed);
		MaterialVolumeReference->SetScalarParameterValue(OpacityParameter, Config->Opacity);
	}
	MaterialVolumeFrameReference = UMaterialInstanceDynamic::Create(Config->UnitVolumeMaterialFrame, GetTransientPackage());
	if (MaterialVolumeFrameReference)
	{
		MaterialVolumeFrameReference->SetVectorParameterValue(ColorParameter, Config->FrameColor);
	}
}

FLinearColor AUnitVolumeActor::GetColorFromUnitState() const
{
	// Without a configuration (the project default was cleared after the materials were made) the volume shows the
	// same red as an unknown state, so the missing set-up is visible instead of a crash.
	if (UnitVolumeConfiguration == nullptr)
	{
		return FLinearColor(FColor::Red);
	}
	switch (UnitAvailability)
	{
	case EUnitVolumeAvailability::EHVA_UnValid:
		return UnitVolumeConfiguration->UnvalidColor;
	case EUnitVolumeAvailability::EHVA_Available:
		return UnitVolumeConfiguration->AvailableColor;
	case EUnitVolumeAvailability::EHVA_Reserved:
		return UnitVolumeConfiguration->ReserveColor;
	case EUnitVolumeAvailability::EHVA_Sold:
		return UnitVolumeConfiguration->SoldColor;
	default:
		return FLinearColor(FColor::Red);
	}
}

// Brings the body material and the outline into line with bSelected and the availability; the
// frame keeps its configured colour. It is const because it changes only the objects the actor
// points to.
void AUnitVolumeActor::UpdateMeshMaterial() const
{
	if (UnitVolumeStaticMesh == nullptr || UnitVolumeStaticMesh->GetStaticMesh() == nullptr)
	{
		UE_LOG(LogTemp, Warning, TEXT("Unit Volume Scene | Upd Mesh Mat || NOT MESH "));
		return;
	}
	if (MaterialVolumeReference == nullptr)
	{
		UE_LOG(LogTemp, Warning, TEXT("Unit Volume Scene | Upd Mesh Mat || NOT MAT REF"));
		return;
	}
	// Sent as a number because materials have no boolean that can change at runtime: 1 means
	// selected, 0 not.
	MaterialVolumeReference->SetScalarParameterValue(SelectedParameter, bSelected ? 1.f : 0.f);
	MaterialVolumeReference->SetVectorParameterValue(ColorParameter, GetColorFromUnitState());
	// The manager's post-process outline draws what renders to custom depth.
	UnitVolumeStaticMesh->SetRenderCustomDepth(bSelected);
}

// Colours the body by whether a keycode is assigned, not by availability, which shows unassigned
// volumes in the level. It replaces the colour that UpdateMeshMaterial wrote, so it has to run
// after it.
void AUnitVolumeActor::Ed_UpdateAssignationVolumeColor()
{
	if (MaterialVolumeFrameReference == nullptr || MaterialVolumeReference == nullptr || UnitVolumeConfiguration == nullptr)
	{
		return;
	}
	MaterialVolumeReference->SetVectorParameterValue(ColorParameter,
		UnitVolumeIdentifier.HasValidKeycode() ? UnitVolumeConfiguration->AvailableColor : UnitVolumeConfiguration->UnvalidColor);
}

bool AUnitVolumeActor::CheckUnitVolumeUnderCursor(const UObject* WorldContext, AUnitVolumeActor*& SelectedUnitVolume, ETraceTypeQuery TraceChannel,
	float CheckDistance, EDrawDebugTrace::Type DrawDebugType, float DrawLineTime)
{
	// Without a player or a cursor there is no ray; nothing is traced.
	const APlayerController* PlayerController = UGameplayStatics::GetPlayerController(WorldContext, 0);
	if (PlayerController == nullptr)
	{
		return false;
	}
	FVector Origin;
	FVector Direction;
	if (!PlayerController->DeprojectMousePositionToWorld(Origin, Direction))
	{
		return false;
	}
	// The direction has length one, so CheckDistance is the length of the ray: 5000 ends it 5000
	// units from the origin.
	return LineTraceUnitVolume(WorldContext, Origin, Origin + Direction * CheckDistance, TraceChannel, SelectedUnitVolume, DrawDebugType, DrawLineTime);
}

// Succeeds only if the first blocking hit is a unit volume; a wall in front of one makes it fail.
// SelectedUnitVolume is written on success alone, so after false it still holds what the caller
// put in.
bool AUnitVolumeActor::LineTraceUnitVolume(const UObject* WorldContext, const FVector& Start, const FVector& End, ETraceTypeQuery TraceChannel,
	AUnitVolumeActor*& SelectedUnitVolume, EDrawDebugTrace::Type DrawDebugType, float DrawLineTime)
{
	FHitResult Hit;
	const TArray<AActor*> NoActorsToIgnore;
	if (!UKismetSystemLibrary::LineTraceSingle(WorldContext, Start, End, TraceChannel, false, NoActorsToIgnore, DrawDebugType, Hit, true,
			FLinearColor::Red, FLinearColor::Green, DrawLineTime))
	{
		return false;
	}
	AUnitVolumeActor* HitVolume = Cast<AUnitVolumeActor>(Hit.GetActor());
	if (HitVolume == nullptr)
	{
		return false;
	}
	SelectedUnitVolume = HitVolume;
	return true;
}

// A spawned or newly placed actor gets its materials here; one loaded from a level goes through
// PostLoad instead.
void AUnitVolumeActor::PostActorCreated()
{
	Super::PostActorCreated();
	InitializedMaterialReference();
}

void AUnitVolumeActor::PostLoad()
{
	Super::PostLoad();
	InitializedMaterialReference();
	UpdateMeshMaterial();
	// Comes last, so a loaded level shows which volumes have a keycode until play starts or the
	// unit's data is set.
	Ed_UpdateAssignationVolumeColor();
}

void AUnitVolumeActor::PostDuplicate(bool bDuplicateForPIE)
{
	Super::PostDuplicate(bDuplicateForPIE);
	// The copy builds materials of its own, so that recolouring it does not touch the volume it
	// was copied from.
	InitializedMaterialReference();
	UpdateMeshMaterial();
}

#if WITH_EDITOR
void AUnitVolumeActor::PostEditChangeChainProperty(FPropertyChangedChainEvent& PropertyChangedEvent)
{
	Super::PostEditChangeChainProperty(PropertyChangedEvent);
	const FName PropertyName = PropertyChangedEvent.GetPropertyName();
	if (PropertyName == GET_MEMBER_NAME_CHECKED(AUnitVolumeActor, UnitVolumeMesh))
	{
		UpdateUnitMesh();
	}
	else if (PropertyName == GET_MEMBER_NAME_CHECKED(AUnitVolumeActor, bUseSharedConfig) ||
			 PropertyName == GET_MEMBER_NAME_CHECKED(AUnitVolumeActor, UnitVolumeConfiguration))
	{
		InitializedMaterialReference();
	}
	// Runs after an edit to any property, because the branches above may have built new materials
	// that lack the selection. The keycode colour follows last, as on loading.
	UpdateMeshMaterial();
	Ed_UpdateAssignationVolumeColor();
}

void AUnitVolumeActor::PostEditMove(bool bFinished)
{
	Super::PostEditMove(bFinished);
}
#endif

void AUnitVolumeActor::BeginPlay()
{
	Super::BeginPlay();
	// If the actor is already in the wanted state, this changes nothing and the action is not
	// called.
	SetUnitVolumeVisibility(bStartVisible);
	InitializedMaterialReference();
	// Writes the selection into the new materials and sets the availability colour, so in play the
	// body shows the unit's state and no longer the keycode check.
	UpdateMeshMaterial();
}
