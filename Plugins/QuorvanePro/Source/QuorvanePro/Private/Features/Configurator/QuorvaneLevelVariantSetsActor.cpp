/*
 * Loads the assets the configurator needs, then creates a variant handler that reads them from
 * this actor. Loading comes first because the sets are fetched with GetLevelVariantSets(false),
 * which returns only an asset already in memory. The actor also builds and switches a reserved
 * variant set for the orbital and walk views, and offers a static lookup for the instance placed
 * in the level.
 */
#include "Features/Configurator/QuorvaneLevelVariantSetsActor.h"

#include "Components/BillboardComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/AssetManager.h"
#include "Engine/Engine.h"
#include "Engine/Texture2D.h"
#include "Features/Configurator/QuorvaneConfiguratorDataAsset.h"
#include "Features/Configurator/QuorvaneVariantHandler.h"
#include "Kismet/GameplayStatics.h"
#include "LevelVariantSets.h"
#include "QuorvaneProLog.h"
#include "UObject/ConstructorHelpers.h"
#include "UObject/Package.h"
#include "Variant.h"
#include "VariantSet.h"

namespace QuorvaneVariantNames
{
	// These strings serve both for creating the set and for finding it by display text, so after a
	// change here a set built under the old text is no longer found.
	const FString SwitchPawnViewSet(TEXT("_SwitchPawnView"));
	const FString OrbitalViewVariant(TEXT("_OrbitalView"));
	const FString WalkViewVariant(TEXT("_WalkView"));
}

AQuorvaneLevelVariantSetsActor::AQuorvaneLevelVariantSetsActor(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("RootComponent"));
	IconVisualization = CreateDefaultSubobject<UBillboardComponent>(TEXT("IconVisualization"));
	IconVisualization->SetupAttachment(RootComponent);
	IconVisualization->SetRelativeLocation(FVector(0.0, 0.0, 50.0));
	IconVisualization->SetRelativeScale3D(FVector(0.7));
	ConstructorHelpers::FObjectFinder<UTexture2D> Icon(TEXT("/QuorvanePro/EditorHelpers/BillboardsIcons/Icon_Ed_LevelVariant.Icon_Ed_LevelVariant"));
	if (Icon.Succeeded())
	{
		IconVisualization->Sprite = Icon.Object;
	}
}

void AQuorvaneLevelVariantSetsActor::PostInitProperties()
{
	Super::PostInitProperties();
}

void AQuorvaneLevelVariantSetsActor::PostLoad()
{
	Super::PostLoad();
	LoadAssetsForConfigurator();
}

#if WITH_EDITOR
void AQuorvaneLevelVariantSetsActor::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	Super::PostEditChangeProperty(PropertyChangedEvent);
}
#endif

// Loads synchronously, so the caller can use the assets as soon as this returns. An unset one is
// skipped.
void AQuorvaneLevelVariantSetsActor::LoadAssetsForConfigurator()
{
	FStreamableManager& Streamable = UAssetManager::Get().GetStreamableManager();
	if (ConfiguratorData)
	{
		Streamable.RequestSyncLoad(FSoftObjectPath(ConfiguratorData->GetPathName()));
	}
	if (!LevelVariantSets.IsNull())
	{
		Streamable.RequestSyncLoad(LevelVariantSets);
	}
}

void AQuorvaneLevelVariantSetsActor::BeginPlay()
{
	FStreamableManager& Streamable = UAssetManager::Get().GetStreamableManager();
	// The handler and the configurator only look for assets already loaded, so everything is loaded first.
	Streamable.RequestSyncLoad(LevelVariantSets);
	Streamable.RequestSyncLoad(ItemOverride);
	// PostLoad ran this only for an actor read from disk; one spawned at runtime gets here without
	// it.
	LoadAssetsForConfigurator();
	// The actor is the outer, through which the handler's GetWorld() finds the world. Creation
	// comes before Super::BeginPlay so that Blueprint BeginPlay logic can already use the handler.
	VariantWrapper = NewObject<UQuorvaneVariantHandler>(this);
	VariantWrapper->InitializedVariantSet(this);
	Super::BeginPlay();
}

void AQuorvaneLevelVariantSetsActor::BeginDestroy()
{
	if (ConfiguratorData)
	{
		ConfiguratorData->StopConfiguratorBackGroundProcess();
	}
	Super::BeginDestroy();
}

// Does nothing if the asset, the set or the variant is missing.
void AQuorvaneLevelVariantSetsActor::SwitchOnViewPawnVariant(bool bOrbital)
{
	const ULevelVariantSets* Sets = GetLevelVariantSets(false);
	const UVariantSet* Set = Sets ? Sets->GetVariantSetByName(QuorvaneVariantNames::SwitchPawnViewSet) : nullptr;
	UVariant* Variant = Set ? Set->GetVariantByName(bOrbital ? QuorvaneVariantNames::OrbitalViewVariant : QuorvaneVariantNames::WalkViewVariant) : nullptr;
	if (Variant)
	{
		Variant->SwitchOn();
	}
}

void AQuorvaneLevelVariantSetsActor::CreateSwitchPawnViewVariantSet()
{
	ULevelVariantSets* Sets = GetLevelVariantSets(false);
	// A set with this name is left as it is, so repeated calls add it once.
	if (Sets == nullptr || Sets->GetVariantSetByName(QuorvaneVariantNames::SwitchPawnViewSet))
	{
		return;
	}
	UVariantSet* Set = NewObject<UVariantSet>(Sets);
	Set->SetDisplayText(FText::FromString(QuorvaneVariantNames::SwitchPawnViewSet));
	// The transient package is only a temporary outer; AddVariants moves the variants under the
	// set.
	UVariant* Orbital = NewObject<UVariant>(GetTransientPackage());
	Orbital->SetDisplayText(FText::FromString(QuorvaneVariantNames::OrbitalViewVariant));
	UVariant* Walk = NewObject<UVariant>(GetTransientPackage());
	Walk->SetDisplayText(FText::FromString(QuorvaneVariantNames::WalkViewVariant));
	Set->AddVariants({Orbital, Walk});
	Sets->AddVariantSets({Set});
}

// Takes the first actor of this class that the search returns, so a level is expected to hold one.
// Without one, bValid is false and the error goes to the log and, for ten seconds, to the screen.
AQuorvaneLevelVariantSetsActor* AQuorvaneLevelVariantSetsActor::GetQrvLevelVariantSetsActor(const UObject* WorldContext, bool& bValid)
{
	AQuorvaneLevelVariantSetsActor* Actor =
		Cast<AQuorvaneLevelVariantSetsActor>(UGameplayStatics::GetActorOfClass(WorldContext, AQuorvaneLevelVariantSetsActor::StaticClass()));
	bValid = Actor != nullptr;
	if (Actor == nullptr)
	{
		const FString Message(TEXT("Quorvane Level Variant Set : No found Level Variant Set into level"));
		UE_LOG(LogQuorvanePro, Error, TEXT("%s"), *Message);
		if (GEngine)
		{
			GEngine->AddOnScreenDebugMessage(-1, 10.f, FColor::Red, Message);
		}
	}
	return Actor;
}
