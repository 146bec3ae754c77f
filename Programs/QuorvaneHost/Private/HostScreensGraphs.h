#pragma once

#include "CoreMinimal.h"
#include "Features/UnitVolume/UnitFilters.h"
#include "UObject/Object.h"
#include "HostScreensGraphs.generated.h"

class FHostFailureLog;
class UQrvFilterComponent;
class UQrvUserLogin;

/** A range filter component's value, as the sample's Blueprint keeps it; unset bounds mean "no filter". */
struct FHostRangeFilterState
{
	EUnitPropertyNumberFilter Property = EUnitPropertyNumberFilter::EHPNF_Price;
	FString Label;
	float Min = -1.f;
	float Max = -1.f;
	/** The bounds the units offer, from the last unit data. */
	float Lowest = 0.f;
	float Highest = 0.f;
};

/**
 * The event graphs of the sample screens' widget Blueprints (/QuorvanePro/Samples/UI/Screens), which content cannot
 * hold here: the overrides of their implementable events and the handlers their buttons are bound to. One graph
 * object serves every sample screen of a session; Register makes the overrides and Unregister takes them away.
 */
UCLASS()
class UHostScreensGraphs : public UObject
{
	GENERATED_BODY()

public:
	/** Registers the overrides; failures of the login form are read from Failures while the graphs live. */
	void Register(const FHostFailureLog& InFailures);
	void Unregister();

	/** The range component's value: the Blueprint's sliders, set by the host as a visitor moves them. */
	void SetRange(UQrvFilterComponent* Component, float Min, float Max);
	FHostRangeFilterState* FindRange(UQrvFilterComponent* Component) { return Ranges.Find(Component); }

	/** The lines the summary last showed. */
	const TArray<FString>& GetSummaryLines() const { return SummaryLines; }

	UFUNCTION()
	void OnLoginButton(FName ButtonID);

	UFUNCTION()
	void OnRememberMeChanged(bool bIsChecked);

	UFUNCTION()
	void OnUserImage(bool bSuccess, UObject* Image);

	/** The login form whose buttons are bound here. */
	UPROPERTY()
	TObjectPtr<UQrvUserLogin> LoginForm;

	/** Avatar answers so far: "loaded WxH" or "none". */
	TArray<FString> AvatarAnswers;

private:
	const FHostFailureLog* Failures = nullptr;
	int32 LoginMark = 0;
	TMap<UQrvFilterComponent*, FHostRangeFilterState> Ranges;
	TArray<FString> SummaryLines;
	TArray<TPair<FString, FName>> Registered;
};
