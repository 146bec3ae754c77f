#include "ExtraFeatures/Minimap/MinimapElementComponent.h"

#include "ExtraFeatures/Minimap/MinimapWidget.h"
#include "GameFramework/Actor.h"
#include "Kismet/KismetSystemLibrary.h"

namespace
{
	const FName MinimapActorTag(TEXT("Minimap"));

	/** A red message on screen for 10 seconds, also in the log: a set-up the level designer must fix. */
	void ReportMinimapSetUp(const UObject* Context, const TCHAR* Message)
	{
		UKismetSystemLibrary::PrintString(Context, Message, true, true, FLinearColor::Red, 10.f);
	}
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

void UMinimapElementComponent::InitializeMinimapElement()
{
	if (!MinimapWidgetTarget)
	{
		return;
	}
	const UMinimapConfigAsset* Config = GetMinimapConfig();
	if (!Config)
	{
		ReportMinimapSetUp(this, TEXT("Minimap Component: Ensure that there is a minimap setting data asset in project settings"));
		return;
	}
	if (const FMinimapIconSettings* Settings = Config->MinimapIconSettings.Find(MinimapIconType))
	{
		if (!bOverrideDynamic)
		{
			bDynamicMinimapIcon = Settings->bDynamic;
		}
	}
	else
	{
		ReportMinimapSetUp(this, TEXT("Minimap Icon Widget: No config for provided Gameplay Tag"));
	}
}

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

void UMinimapElementComponent::SetDynamicIcon(bool bDynamic)
{
	bDynamicMinimapIcon = bDynamic;
	if (OnDynamicChanged.IsBound())
	{
		OnDynamicChanged.Broadcast(this);
	}
}
