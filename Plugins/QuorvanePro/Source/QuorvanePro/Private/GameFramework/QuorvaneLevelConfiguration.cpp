/*
 * Gives a level its list of maps and travels to one of them. The actor placed in the level refers
 * softly to a maps linker config, which is loaded on demand to list its entries or to open the
 * level that an entry names. Missing setup is reported when the actor is looked up or the entries
 * are listed, while the two switch methods just return false.
 */
#include "GameFramework/QuorvaneLevelConfiguration.h"

#include "Components/BillboardComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/Engine.h"
#include "Engine/Texture2D.h"
#include "Kismet/GameplayStatics.h"
#include "QuorvaneProLog.h"
#include "UObject/ConstructorHelpers.h"

namespace
{
	/** A red message on screen for 10 seconds, also in the log. */
	void ReportLevelConfiguration(const FString& Message)
	{
		UE_LOG(LogQuorvanePro, Error, TEXT("%s"), *Message);
		if (GEngine)
		{
			// Key -1 adds a new line for each message instead of replacing an earlier one.
			GEngine->AddOnScreenDebugMessage(-1, 10.f, FColor::Red, Message);
		}
	}
}

AQuorvaneLevelConfiguration::AQuorvaneLevelConfiguration(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	PrimaryActorTick.bCanEverTick = false;
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("RootComponent"));
	IconVisualization = CreateDefaultSubobject<UBillboardComponent>(TEXT("IconVisualization"));
	IconVisualization->SetupAttachment(RootComponent);
	IconVisualization->SetRelativeLocation(IconVisualization->GetRelativeLocation() + FVector(0.0, 0.0, 400.0));
	IconVisualization->SetRelativeScale3D(FVector(0.6));
	// FObjectFinder works only inside a constructor, and a missing texture leaves the billboard's
	// default sprite in place.
	ConstructorHelpers::FObjectFinder<UTexture2D> Icon(
		TEXT("/QuorvanePro/EditorHelpers/BillboardsIcons/Icon_Ed_LevelConfiguration.Icon_Ed_LevelConfiguration"));
	if (Icon.Succeeded())
	{
		IconVisualization->Sprite = Icon.Object;
	}
}

void AQuorvaneLevelConfiguration::BeginPlay()
{
	Super::BeginPlay();
}

AQuorvaneLevelConfiguration* AQuorvaneLevelConfiguration::GetQrvLevelConfiguration(const UObject* WorldContext, bool& bValid)
{
	AQuorvaneLevelConfiguration* Configuration =
		Cast<AQuorvaneLevelConfiguration>(UGameplayStatics::GetActorOfClass(WorldContext, AQuorvaneLevelConfiguration::StaticClass()));
	if (Configuration == nullptr)
	{
		ReportLevelConfiguration(TEXT("Level Configuration: Make sure QuorvaneLevelConfiguration is in level"));
	}
	bValid = Configuration != nullptr;
	return Configuration;
}

UQuorvaneMapsLinkerConfig* AQuorvaneLevelConfiguration::ResolveMapLinkerConfig() const
{
	// LoadSynchronous blocks until the asset is in memory and still gives null when the path leads
	// to no asset, so callers test the result.
	return MapLinkerConfig.IsNull() ? nullptr : MapLinkerConfig.LoadSynchronous();
}

// By ImportanceOrder, lowest first; false (with a message) without a maps linker config.
bool AQuorvaneLevelConfiguration::GetMapLinkerEntries(TArray<FMapLinkerEntry>& MapLinkerEntries)
{
	const UQuorvaneMapsLinkerConfig* Config = ResolveMapLinkerConfig();
	if (Config == nullptr)
	{
		ReportLevelConfiguration(TEXT("Level Configuration: No MapLinkerConfig set yet"));
		return false;
	}
	// A copy, so that sorting leaves the order in the shared asset alone.
	MapLinkerEntries = Config->MapsList;
	// Orders 30, 10, 20 come out as 10, 20, 30; entries of equal order may come in either
	// sequence, since Sort is not stable.
	MapLinkerEntries.Sort([](const FMapLinkerEntry& A, const FMapLinkerEntry& B) { return A.ImportanceOrder < B.ImportanceOrder; });
	return true;
}

// False, travelling nowhere, when the entry names no level.
bool AQuorvaneLevelConfiguration::SwitchToMapLinkerbyEntry(const FMapLinkerEntry& MapLinkerEntry)
{
	// Opening an empty reference would report success while travelling nowhere.
	if (MapLinkerEntry.MapReference.IsNull())
	{
		return false;
	}
	// This asks for the travel, which happens after the call returns; true drops the options of
	// the current URL.
	UGameplayStatics::OpenLevelBySoftObjectPtr(this, MapLinkerEntry.MapReference, true, FString());
	return true;
}

// False without a config, an entry of that Id or its level.
bool AQuorvaneLevelConfiguration::SwitchToMapLinkerbyId(const FName& MapLinkerId)
{
	const UQuorvaneMapsLinkerConfig* Config = ResolveMapLinkerConfig();
	if (Config == nullptr)
	{
		return false;
	}
	// With duplicate Ids the first entry in the asset's list wins.
	const FMapLinkerEntry* Entry = Config->MapsList.FindByPredicate([&MapLinkerId](const FMapLinkerEntry& Candidate) { return Candidate.Id == MapLinkerId; });
	if (Entry == nullptr || Entry->MapReference.IsNull())
	{
		return false;
	}
	return SwitchToMapLinkerbyEntry(*Entry);
}
