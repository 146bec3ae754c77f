#pragma once

#include "CoreMinimal.h"
#include "Features/Configurator/QuorvaneVariantHandler.h"
#include "GameFramework/GameModeBase.h"

/** The plug-in's sample level and the game mode its content plays it with (the twin's Blueprint player controller). */
namespace HostSampleLevel
{
	inline const TCHAR* const Level = TEXT("/QuorvanePro/Samples/Maps/SampleTwin");
	inline const TCHAR* const GameMode = TEXT("/QuorvanePro/Samples/Blueprints/BP_SampleGameMode.BP_SampleGameMode_C");

	/** The price and room range the stages narrow the sample's units to: some of its units fall inside, some outside. */
	inline constexpr float MinPrice = 200000.f;
	inline constexpr float MaxPrice = 320000.f;
	inline constexpr float MinRooms = 2.f;
	inline constexpr float MaxRooms = 3.f;

	/** The sample game mode's class; null with the reason when its Blueprint cannot be loaded. */
	inline UClass* LoadGameMode(FString& OutError)
	{
		UClass* Class = LoadClass<AGameModeBase>(nullptr, GameMode);
		if (Class == nullptr)
		{
			OutError = FString::Printf(TEXT("the sample game mode %s cannot be loaded (see the log above)"), GameMode);
		}
		return Class;
	}

	/** Whether the configurator's change list holds Variant for the group: only what it holds is saved. */
	inline bool ChangeListHolds(const UQuorvaneVariantHandler& Handler, const FName& Category, const FName& SubCategory, const FName& Variant)
	{
		const TMap<FName, FQuorvaneConfigProduct> Changes = Handler.GetConfigtorChangeList();
		const FQuorvaneConfigProduct* Entry = Changes.Find(FName(*UQuorvaneVariantHandler::CombineVariantSet(Category.ToString(), SubCategory.ToString())));
		return Entry && FName(*Entry->name) == Variant;
	}
}
