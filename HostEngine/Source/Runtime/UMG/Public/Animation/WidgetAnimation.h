#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "WidgetAnimation.generated.h"

/** How an animation plays. */
UENUM(BlueprintType)
namespace EUMGSequencePlayMode
{
	enum Type
	{
		Forward,
		Reverse,
		PingPong
	};
}

/**
 * An animation of a widget Blueprint, named as the designer named it. Headless, it animates nothing: a play is
 * recorded (HostEngine::GetWidgetAnimationPlays) for whoever wants to know what was played.
 */
UCLASS(BlueprintType)
class UMG_API UWidgetAnimation : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Animation")
	float GetStartTime() const { return 0.f; }
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Animation")
	float GetEndTime() const { return Length; }

	/** Seconds, from the designer's "Length". */
	UPROPERTY()
	float Length = 0.f;
};

class UUserWidget;

namespace HostEngine
{
	/** One PlayAnimation call. */
	struct FWidgetAnimationPlay
	{
		TWeakObjectPtr<UUserWidget> Widget;
		FName Animation;
		float StartAtTime = 0.f;
		int32 NumLoopsToPlay = 1;
		EUMGSequencePlayMode::Type PlayMode = EUMGSequencePlayMode::Forward;
		float PlaybackSpeed = 1.f;
	};

	/** The plays since the last reset, oldest first. */
	UMG_API const TArray<FWidgetAnimationPlay>& GetWidgetAnimationPlays();
	UMG_API void ResetWidgetAnimationPlays();
}
