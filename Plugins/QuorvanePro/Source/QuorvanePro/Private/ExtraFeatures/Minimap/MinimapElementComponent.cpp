/*
 * Marks an actor as something the minimap shows and looks up its icon settings by gameplay tag.
 * The configuration comes from the minimap widget this component points at, so that target has to
 * be set before initialising or asking for the icon.
 */
#include "ExtraFeatures/Minimap/MinimapElementComponent.h"

#include "ExtraFeatures/Minimap/MinimapWidget.h"
#include "GameFramework/Actor.h"
#include "MinimapSetUpReport.h"

namespace
{
	const FName MinimapActorTag(TEXT("Minimap"));
}

UMinimapElementComponent::UMinimapElementComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = false;
	IconElementData = FInstancedStruct::Make(FMinimapElementData());
}

void UMinimapElementComponent::BeginPlay()
{
	Super::BeginPlay();
	// The minimap finds its elements' actors by this tag.
	if (AActor* Owner = GetOwner())
	{
		Owner->Tags.AddUnique(MinimapActorTag);
	}
}

const UMinimapConfigAsset* UMinimapElementComponent::GetMinimapConfig() const
{
	return MinimapWidgetTarget ? MinimapWidgetTarget->GetMinimapConfiguration() : nullptr;
}

// Without a target widget it returns silently; a missing configuration or an unknown tag is
// reported instead.
void UMinimapElementComponent::InitializeMinimapElement()
{
	if (!MinimapWidgetTarget)
	{
		return;
	}
	const UMinimapConfigAsset* Config = GetMinimapConfig();
	if (!Config)
	{
		QuorvaneMinimap::ReportSetUp(this, TEXT("Minimap Component: Ensure that there is a minimap setting data asset in project settings"));
		return;
	}
	if (const FMinimapIconSettings* Settings = Config->MinimapIconSettings.Find(MinimapIconType))
	{
		// The category decides whether the icon is dynamic unless this component overrides it, in
		// which case its own value stays.
		if (!bOverrideDynamic)
		{
			bDynamicMinimapIcon = Settings->bDynamic;
		}
	}
	else
	{
		QuorvaneMinimap::ReportSetUp(this, TEXT("Minimap Icon Widget: No config for provided Gameplay Tag"));
	}
}

// Returns a copy, and default settings when the tag, configuration or entry is missing, so callers
// need no null check.
FMinimapIconSettings UMinimapElementComponent::GetMinimapIcon() const
{
	const UMinimapConfigAsset* Config = GetMinimapConfig();
	if (!MinimapIconType.IsValid() || !Config)
	{
		return FMinimapIconSettings();
	}
	const FMinimapIconSettings* Settings = Config->MinimapIconSettings.Find(MinimapIconType);
	return Settings ? *Settings : FMinimapIconSettings();
}

// Stores the value first so that listeners read the new state; they are told even when it did not
// change.
void UMinimapElementComponent::SetDynamicIcon(bool bDynamic)
{
	bDynamicMinimapIcon = bDynamic;
	if (OnDynamicChanged.IsBound())
	{
		OnDynamicChanged.Broadcast(this);
	}
}
