/*
 * Shows a downloaded panoramic photograph on a display mesh, for a pawn whose input only turns the
 * view. The view type selects mesh, material and view limits together. The static set-up path
 * spawns the pawn with its type applied, starts a download and returns without waiting for the
 * picture; its arrival builds a dynamic material instance, gives it the texture and reports
 * through OnSphereSetUpCompleted. DisplayDynInstance is the state these steps share, and a newly
 * created instance does not carry over the texture of the one before.
 */
#include "GameFramework/Character/QuorvanePanoramicCharacter.h"

#include "Components/CapsuleComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GameFramework/Character/PanoramicViewConfig.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/SpringArmComponent.h"
#include "Input/QuorvaneInputComponent.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "QuorvaneCommon/Media/QuorvaneImageDownloader.h"
#include "QuorvaneProTags.h"
#include "UObject/ConstructorHelpers.h"

namespace
{
	// The display materials must expose a texture parameter of exactly this name, otherwise
	// setting it has no visible effect.
	const FName SkyboxTextureParameter(TEXT("SkyboxTexture"));

	/** The view limits of a view type: up and left bound the negative side, down and right the positive side. */
	struct FPanoramicLimits
	{
		float Up;
		float Down;
		float Left;
		float Right;
	};

	// The half view allows 75 degrees to either side and 10 up or down. The full view measures its
	// whole yaw range to the right: from a reference yaw of 0,
	// UQuorvaneViewConfig::ClampCameraRotation turns 0 and 358 into a range of 0 to 358.
	FPanoramicLimits LimitsOf(EQrvPanoramicType ViewType)
	{
		return ViewType == EQrvPanoramicType::EPT_180View ? FPanoramicLimits{10.f, 10.f, 75.f, 75.f} : FPanoramicLimits{85.f, 85.f, 0.f, 358.f};
	}

	// Works only while an object is being constructed, since the engine's object finder refuses to
	// run elsewhere. Missing content gives null, which the callers store as it is.
	template <class T>
	T* FindContent(const TCHAR* Path)
	{
		ConstructorHelpers::FObjectFinder<T> Finder(Path);
		return Finder.Succeeded() ? Finder.Object : nullptr;
	}
}

// The class of the inherited ViewConfig subobject has to be exchanged through the initializer,
// before the base constructor creates it.
AQuorvanePanoramicCharacter::AQuorvanePanoramicCharacter(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer.SetDefaultSubobjectClass<UPanoramicViewConfig>(TEXT("ViewConfig")))
{
	SpringArmObject->bEnableCameraRotationLag = true;

	ViewType = EQrvPanoramicType::EPT_180View;
	AutoPossessAI = EAutoPossessAI::Disabled;
	if (UCharacterMovementComponent* Movement = GetCharacterMovement())
	{
		Movement->GravityScale = 0.f;
	}

	DisplayViewMesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("ViewDisplayMesh"));
	DisplayViewMesh->SetupAttachment(GetRootComponent());
	DisplayViewMesh->SetCollisionEnabled(ECollisionEnabled::NoCollision);

	FPanoramicViewSetup Setup180;
	Setup180.DisplayMesh = FindContent<UStaticMesh>(TEXT("/QuorvanePro/Core/Pawns/Panoramic/PanoramicMesh.PanoramicMesh"));
	Setup180.DisplayMaterial = FindContent<UMaterial>(TEXT("/QuorvanePro/Core/Pawns/Panoramic/M_Display180Material.M_Display180Material"));
	FPanoramicViewSetup Setup360;
	Setup360.DisplayMesh = FindContent<UStaticMesh>(TEXT("/Engine/BasicShapes/Sphere.Sphere"));
	Setup360.DisplayMaterial = FindContent<UMaterial>(TEXT("/QuorvanePro/Core/Pawns/Panoramic/M_Display360Material.M_Display360Material"));
	// The map must be filled before ChangeViewType runs below, because that call looks up the mesh
	// and the material here.
	SetupByView.Add(EQrvPanoramicType::EPT_180View, Setup180);
	SetupByView.Add(EQrvPanoramicType::EPT_360View, Setup360);

	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		Capsule->SetCapsuleSize(34.f, 34.f, true);
	}
	if (ViewConfig)
	{
		ViewConfig->SetupSpringArm(SpringArmObject);
	}

	ChangeViewType(ViewType);
	SwitchPawnTag = TAG_QuorvanePawnPanoramic;
}

// Applies a view type to the mesh, the limits and, if there is none yet, the material instance. A
// type without an entry in SetupByView keeps the present mesh but still gets its placement and
// limits.
void AQuorvanePanoramicCharacter::ChangeViewType(EQrvPanoramicType InViewType)
{
	ViewType = InViewType;
	const FPanoramicViewSetup* Setup = SetupByView.Find(ViewType);
	if (DisplayViewMesh)
	{
		if (Setup)
		{
			DisplayViewMesh->SetStaticMesh(Setup->DisplayMesh);
		}
		const bool b180 = ViewType == EQrvPanoramicType::EPT_180View;
		// The half view is a screen standing 1340 units ahead and turned towards the pawn's axis;
		// the full view is a sphere with the pawn at its centre.
		DisplayViewMesh->SetRelativeLocationAndRotation(b180 ? FVector(1340.0, 0.0, 0.0) : FVector::ZeroVector,
			b180 ? FRotator(0.0, 90.0, 90.0) : FRotator::ZeroRotator);
	}
	if (ViewConfig)
	{
		// These are the authored limits. UQuorvaneViewConfig::BeginPlayViewConfig copies them into
		// the working ones, so they need to be written before that copy is made.
		const FPanoramicLimits Limits = LimitsOf(ViewType);
		ViewConfig->ClampSettings.UpClampAngle = Limits.Up;
		ViewConfig->ClampSettings.DownClampAngle = Limits.Down;
		ViewConfig->ClampSettings.LeftClampAngle = Limits.Left;
		ViewConfig->ClampSettings.RightClampAngle = Limits.Right;
	}
	if (DisplayViewMesh == nullptr)
	{
		return;
	}
	// The instance made for the first view type stays until the next download brings one for the current type.
	if (DisplayDynInstance == nullptr)
	{
		DisplayDynInstance = CreateDisplayInstance();
	}
	if (DisplayDynInstance)
	{
		DisplayViewMesh->SetMaterial(0, DisplayDynInstance);
	}
}

// Null for a view type without an entry as well as for an entry whose material was not found.
UMaterial* AQuorvanePanoramicCharacter::GetMaterialByView() const
{
	const FPanoramicViewSetup* Setup = SetupByView.Find(ViewType);
	return Setup ? Setup->DisplayMaterial.Get() : nullptr;
}

// Puts the plain material into slot 0 and wraps it in a new instance there, so the mesh shows the
// result at once. Parameters set on an earlier instance are lost, and callers must set the texture
// again.
UMaterialInstanceDynamic* AQuorvanePanoramicCharacter::CreateDisplayInstance()
{
	UMaterial* Material = GetMaterialByView();
	return DisplayViewMesh && Material ? DisplayViewMesh->CreateDynamicMaterialInstance(0, Material) : nullptr;
}

// Has no effect until an instance exists, and lasts only until the next one is created, by
// BeginPlay or by a finished download.
void AQuorvanePanoramicCharacter::SetBackgroundTexture(UTexture* BGTexture)
{
	if (DisplayDynInstance)
	{
		DisplayDynInstance->SetTextureParameterValue(SkyboxTextureParameter, BGTexture);
	}
}

// Returns the pawn while its picture is still on the way; the delegate tells when it is shown.
// SpawnOffset is used as the world location. Null comes back without a world or when the spawn
// fails.
AQuorvanePanoramicCharacter* AQuorvanePanoramicCharacter::CreateSetupPanoramicCharacter(UObject* WorldContext, EQrvPanoramicType ViewMode,
	FImageObjectData ImageData, EImageRequestSize SizeImage, const FOnSphereSetUpCompleted& OnSphereSetUpCompletedDelegate, FVector SpawnOffset)
{
	UWorld* World = WorldContext ? WorldContext->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return nullptr;
	}
	// Deferred, so that the pawn begins play with its view type already applied.
	const FTransform SpawnTransform(FRotator::ZeroRotator, SpawnOffset);
	AQuorvanePanoramicCharacter* Pawn = World->SpawnActorDeferred<AQuorvanePanoramicCharacter>(StaticClass(), SpawnTransform, nullptr, nullptr,
		ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
	if (Pawn == nullptr)
	{
		return nullptr;
	}
	Pawn->ChangeViewType(ViewMode);
	// The image is requested after this call because finishing the spawn can run BeginPlay, which
	// replaces the material instance and would drop a texture set earlier.
	Pawn->FinishSpawning(SpawnTransform);
	SetUpPanoramicCharacter(Pawn, ImageData, SizeImage, OnSphereSetUpCompletedDelegate);
	return Pawn;
}

void AQuorvanePanoramicCharacter::SetUpPanoramicCharacter(AQuorvanePanoramicCharacter* PanoramicChar, FImageObjectData ImageData, EImageRequestSize SizeImage,
	const FOnSphereSetUpCompleted& OnSphereSetUpCompletedDelegate)
{
	if (PanoramicChar == nullptr)
	{
		return;
	}
	UQuorvaneImageDownloader* Downloader = UQuorvaneImageDownloader::DownloadImage(ImageData, SizeImage);
	if (Downloader == nullptr)
	{
		return;
	}
	// Success and failure share one handler, which tells them apart by whether the image has a
	// texture.
	Downloader->OnSuccess.AddDynamic(PanoramicChar, &AQuorvanePanoramicCharacter::OnDownloadedImage);
	Downloader->OnFail.AddDynamic(PanoramicChar, &AQuorvanePanoramicCharacter::OnDownloadedImage);
	// The pawn keeps a single delegate, so a second set-up replaces the first one's. It is stored
	// before Activate so that an early result already finds it.
	PanoramicChar->OnSphereSetUpCompleted = OnSphereSetUpCompletedDelegate;
	Downloader->Activate();
}

void AQuorvanePanoramicCharacter::OnDownloadedImage(FQuorvaneDownloadedImage DownloadedImage)
{
	// Returning here leaves the picture shown so far untouched.
	if (DownloadedImage.Texture == nullptr)
	{
		UE_LOG(LogTemp, Error, TEXT("AQuorvane360Character: Image with keycode %s was downloaded but is null when used."), *DownloadedImage.Keycode);
		OnSphereSetUpCompleted.ExecuteIfBound(false);
		return;
	}
	// A new instance is needed because the view type may have changed since the last one was made,
	// and with it the material.
	DisplayDynInstance = CreateDisplayInstance();
	if (DisplayDynInstance == nullptr)
	{
		// Without a material the photograph cannot be shown: the set-up did not succeed.
		UE_LOG(LogTemp, Warning, TEXT("AQuorvane360Character: no display material for the view type; the image with keycode %s is not shown."),
			*DownloadedImage.Keycode);
		OnSphereSetUpCompleted.ExecuteIfBound(false);
		return;
	}
	DisplayDynInstance->SetTextureParameterValue(SkyboxTextureParameter, DownloadedImage.Texture);
	OnSphereSetUpCompleted.ExecuteIfBound(true);
}

void AQuorvanePanoramicCharacter::BeginPlay()
{
	Super::BeginPlay();
	// Replaces the instance from construction or ChangeViewType, so a texture set before play
	// begins has to be set again.
	DisplayDynInstance = CreateDisplayInstance();
}

void AQuorvanePanoramicCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
	// Only looking around: none of the base character's movement, zoom or touch bindings.
	ACharacter::SetupPlayerInputComponent(PlayerInputComponent);
	if (QuorvaneInputComponent)
	{
		QuorvaneInputComponent->OnLookAction.AddUniqueDynamic(this, &AQuorvanePanoramicCharacter::Look360Character_Received);
	}
}

void AQuorvanePanoramicCharacter::Look360Character_Received(FVector2D LookValue)
{
	Look360Character_Implementation(LookValue);
}

void AQuorvanePanoramicCharacter::Look360Character_Implementation(FVector2D LookValue)
{
	// The scales go in as yaw in X and pitch in Y.
	DoLookCharacter(LookValue, FVector2D(MouseSensitivityScale_Yaw, MouseSensitivityScale_Pitch), FVector2D(-1.0, -1.0));
	LookCharacter(LookValue);
}

void AQuorvanePanoramicCharacter::PossessedBy(AController* NewController)
{
	Super::PossessedBy(NewController);
	// The display stays put while the pawn turns.
	if (DisplayViewMesh)
	{
		DisplayViewMesh->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
	}
}

void AQuorvanePanoramicCharacter::UnPossessed()
{
	Super::UnPossessed();
	if (DisplayViewMesh && GetRootComponent())
	{
		// The display stays where it is in the world, even if the pawn has turned meanwhile; from
		// now on it moves with the root again.
		DisplayViewMesh->AttachToComponent(GetRootComponent(), FAttachmentTransformRules::KeepWorldTransform);
	}
}

#if WITH_EDITOR
void AQuorvanePanoramicCharacter::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	Super::PostEditChangeProperty(PropertyChangedEvent);
	if (PropertyChangedEvent.GetPropertyName() == FName(TEXT("ViewType")))
	{
		// The editor has written only the field, so mesh, limits and placement are brought up to
		// date here.
		ChangeViewType(ViewType);
	}
}
#endif
