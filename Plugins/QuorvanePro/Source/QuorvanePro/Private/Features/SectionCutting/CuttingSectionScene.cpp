/*
 * Publishes one oriented cutting box to a material parameter collection, where materials can read
 * it. The section id picks a slot of three vectors: UpdateSectionCutVolume fills them from the
 * actor's transform and box extent, and ResetParameters parks the slot where it cuts nothing. Play
 * start, ticks, runtime calls and editor edits all lead to these two methods, and bCutActive
 * remembers a written cut until the next reset. Two actors with the same id share a slot, so the
 * later write wins.
 */
#include "Features/SectionCutting/CuttingSectionScene.h"

#include "Components/BillboardComponent.h"
#include "Components/BoxComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetMaterialLibrary.h"
#include "Materials/MaterialParameterCollection.h"
#include "QuorvaneProSettings.h"
#include "UObject/ConstructorHelpers.h"
#include "UObject/UnrealType.h"

namespace
{
	/** Far below any level, with no size: materials treat such a slot as cutting nothing. */
	const FLinearColor ResetPosition(0.f, 0.f, -1000000.f, 1.f);
	const FLinearColor ResetExtend(0.f, 0.f, 0.f, 1.f);
}

ACuttingSectionScene::ACuttingSectionScene(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PrimaryActorTick.bCanEverTick = true;
	// A moving box is sent about ten times a second instead of every frame, so the cut can trail
	// the actor by roughly a tenth of a second.
	PrimaryActorTick.TickInterval = 0.1f;

	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Scene"));

	IconComponent = CreateDefaultSubobject<UBillboardComponent>(TEXT("Icon"));
	IconComponent->SetupAttachment(RootComponent);
	IconComponent->SetRelativeScale3D(FVector(0.7));
	ConstructorHelpers::FObjectFinder<UTexture2D> Icon(
		TEXT("/QuorvanePro/EditorHelpers/BillboardsIcons/Icon_Ed_CuttingSection.Icon_Ed_CuttingSection"));
	if (Icon.Succeeded())
	{
		IconComponent->Sprite = Icon.Object;
	}

	BoxComponent = CreateDefaultSubobject<UBoxComponent>(TEXT("BoxDisplay"));
	BoxComponent->SetBoxExtent(ExtendCuttingBox);
	BoxComponent->ShapeColor = FColor::Purple;
	BoxComponent->SetHiddenInGame(true, false);
	BoxComponent->SetupAttachment(RootComponent);

	if (const UQuorvaneProSettings* Settings = GetDefault<UQuorvaneProSettings>())
	{
		// With no collection in the project settings this stays null, and both writing methods
		// then leave the materials alone.
		CuttingSectionCollection = Settings->SectionCuttingCollection.LoadSynchronous();
	}
}

// Slot names count from 1 while the id counts from 0: an id of value 0 gives CutOffPosition1,
// CutOffExtend1 and CutOffRot1. The collection must hold vectors with exactly these names.
void ACuttingSectionScene::GetCutVolumeIndexName(FString& OutPositionName, FString& OutExtendName, FString& OutRotationName) const
{
	const int32 Slot = static_cast<int32>(CuttingSectionId) + 1;
	OutPositionName = FString::Printf(TEXT("CutOffPosition%d"), Slot);
	OutExtendName = FString::Printf(TEXT("CutOffExtend%d"), Slot);
	OutRotationName = FString::Printf(TEXT("CutOffRot%d"), Slot);
}

void ACuttingSectionScene::UpdateSectionCutVolume()
{
	if (!CuttingSectionCollection)
	{
		return;
	}
	FString PositionName, ExtendName, RotationName;
	GetCutVolumeIndexName(PositionName, ExtendName, RotationName);

	const USceneComponent* Root = GetRootComponent();
	const FVector Location = Root ? Root->GetComponentLocation() : GetActorLocation();
	const FRotator Rotation = Root ? Root->GetComponentRotation() : GetActorRotation();
	// A box extent is measured from the centre to a face, while the slot takes full edge lengths:
	// an extent of (100, 50, 25) is sent as (200, 100, 50).
	const FVector Size = ExtendCuttingBox * 2.0;

	UKismetMaterialLibrary::SetVectorParameterValue(this, CuttingSectionCollection, FName(*PositionName),
		FLinearColor(static_cast<float>(Location.X), static_cast<float>(Location.Y), static_cast<float>(Location.Z), 1.f));
	UKismetMaterialLibrary::SetVectorParameterValue(this, CuttingSectionCollection, FName(*ExtendName),
		FLinearColor(static_cast<float>(Size.X), static_cast<float>(Size.Y), static_cast<float>(Size.Z), 1.f));
	// Angles go out as fractions of a full turn, with roll, pitch and yaw in red, green and blue:
	// a yaw of 90 degrees is sent as 0.25 and one of -90 as -0.25.
	UKismetMaterialLibrary::SetVectorParameterValue(this, CuttingSectionCollection, FName(*RotationName),
		FLinearColor(static_cast<float>(Rotation.Roll / 360.0), static_cast<float>(Rotation.Pitch / 360.0),
			static_cast<float>(Rotation.Yaw / 360.0), 1.f));
	bCutActive = true;
}

void ACuttingSectionScene::ResetParameters()
{
	if (CuttingSectionCollection)
	{
		FString PositionName, ExtendName, RotationName;
		GetCutVolumeIndexName(PositionName, ExtendName, RotationName);
		UKismetMaterialLibrary::SetVectorParameterValue(this, CuttingSectionCollection, FName(*PositionName), ResetPosition);
		UKismetMaterialLibrary::SetVectorParameterValue(this, CuttingSectionCollection, FName(*ExtendName), ResetExtend);
	}
	// Cleared even without a collection, so the flag never claims a cut after a reset.
	bCutActive = false;
}

// Brings the slot into line with bStartCut before the first tick. When tracking is on, the last
// step lets the tick follow bStartCut too.
void ACuttingSectionScene::BeginPlay()
{
	Super::BeginPlay();
	if (bStartCut)
	{
		UpdateSectionCutVolume();
	}
	else
	{
		ResetParameters();
		SetActorTickEnabled(false);
	}
	if (bTrackTickPosition)
	{
		SetActorTickEnabled(bStartCut);
	}
}

// Writes the slot whether or not the actor moved, so the tick has to be off wherever a reset is
// meant to last.
void ACuttingSectionScene::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	UpdateSectionCutVolume();
}

void ACuttingSectionScene::Destroyed()
{
	// Without this reset, materials would go on cutting at the last place of an actor that is
	// gone.
	ResetParameters();
	Super::Destroyed();
}

// Switches the cut at runtime. TrackPosition only decides whether the tick is switched on as well:
// with false, an activation writes the box once and leaves the tick as it was.
void ACuttingSectionScene::SetActiveCuttingSection(bool bActive, bool TrackPosition)
{
	if (bActive)
	{
		UpdateSectionCutVolume();
	}
	else
	{
		ResetParameters();
		// A tick left running would soon write the box back over the reset.
		SetActorTickEnabled(false);
	}
	if (TrackPosition)
	{
		SetActorTickEnabled(bActive);
	}
}

void ACuttingSectionScene::SetCuttingExtends(FVector InExtend, bool bUpdateAll)
{
	ExtendCuttingBox = InExtend;
	if (BoxComponent)
	{
		BoxComponent->SetBoxExtent(ExtendCuttingBox, true);
	}
	// The display box is already resized here; the slot gets the new size now only if both flags
	// agree, otherwise at the next update.
	if (bUpdateAll && bEditorUpdateCuttingVolume)
	{
		UpdateSectionCutVolume();
	}
}

void ACuttingSectionScene::SetCuttingSectionId(ECuttingSectionID InCuttingSectionId)
{
	const bool bEditorUpdate = bEditorUpdateCuttingVolume;
	CuttingSectionId = InCuttingSectionId;
	if (bEditorUpdate)
	{
		UpdateSectionCutVolume();
	}
	else if (bCutActive)
	{
		ResetParameters();
	}
}

void ACuttingSectionScene::ResumeCuttingTrackPosition()
{
	bTrackTickPosition = true;
	// The next tick writes the slot, so this also brings back a cut that was reset before.
	SetActorTickEnabled(true);
}

void ACuttingSectionScene::StopCuttingTrackPosition()
{
	bTrackTickPosition = false;
	// Only the following stops: the box last written stays cut until a reset.
	SetActorTickEnabled(false);
}

// Applies one state to every section actor in the world of the context object. Switching on writes
// each box once and does not restart ticks; switching off stops them, so that no reset is undone.
void ACuttingSectionScene::SetLevelCuttingSectionActors(const UObject* WorldContext, bool bActive)
{
	TArray<AActor*> Actors;
	UGameplayStatics::GetAllActorsOfClass(WorldContext, ACuttingSectionScene::StaticClass(), Actors);
	for (AActor* Actor : Actors)
	{
		ACuttingSectionScene* Section = Cast<ACuttingSectionScene>(Actor);
		if (!Section)
		{
			continue;
		}
		if (bActive)
		{
			Section->UpdateSectionCutVolume();
		}
		else
		{
			Section->ResetParameters();
			Section->SetActorTickEnabled(false);
		}
	}
}

void ACuttingSectionScene::UpdateOrResetFromEditor()
{
	if (bEditorUpdateCuttingVolume)
	{
		// Editor edits and drags come through here, so the preview follows the actor while the
		// flag is on.
		UpdateSectionCutVolume();
	}
	else if (bCutActive)
	{
		// The bCutActive test keeps an actor that has cut nothing from wiping a slot that another
		// actor with the same id may be using.
		ResetParameters();
	}
}

#if WITH_EDITOR
void ACuttingSectionScene::PreEditChange(FProperty* PropertyAboutToChange)
{
	Super::PreEditChange(PropertyAboutToChange);
	// The old slot is taken back before the id moves on, so that no stale box stays cut.
	if (PropertyAboutToChange && PropertyAboutToChange->GetFName() == GET_MEMBER_NAME_CHECKED(ACuttingSectionScene, CuttingSectionId))
	{
		ResetParameters();
	}
}

void ACuttingSectionScene::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	Super::PostEditChangeProperty(PropertyChangedEvent);
	const FName PropertyName = PropertyChangedEvent.GetPropertyName();
	if (PropertyName == GET_MEMBER_NAME_CHECKED(ACuttingSectionScene, bDebugBox) && BoxComponent)
	{
		BoxComponent->SetVisibility(bDebugBox);
	}
	// Editing one axis reports the name of that axis instead of the vector's, hence the X, Y and Z
	// tests. An axis of some other vector matches too, which merely applies the same extent again.
	if ((PropertyName == GET_MEMBER_NAME_CHECKED(ACuttingSectionScene, ExtendCuttingBox) || PropertyName == GET_MEMBER_NAME_CHECKED(FVector, X) ||
			PropertyName == GET_MEMBER_NAME_CHECKED(FVector, Y) || PropertyName == GET_MEMBER_NAME_CHECKED(FVector, Z)) &&
		BoxComponent)
	{
		BoxComponent->SetBoxExtent(ExtendCuttingBox, true);
	}
	UpdateOrResetFromEditor();
}

void ACuttingSectionScene::PostEditMove(bool bFinished)
{
	Super::PostEditMove(bFinished);
	UpdateOrResetFromEditor();
}
#endif
