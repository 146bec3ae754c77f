// Listeners of the visitor's screens' delegates, writing what they hear into one list.
#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneLoginInfo.h"
#include "UObject/Object.h"
#include "QrvScreensTestTypes.generated.h"

// Turns delegate calls into short strings in one list, so a test can compare the order and content
// of several kinds of event at once. Logged users and volume selections are only counted, so their
// place among the strings is not kept.
class AUnitVolumeActor;
class UQrvConfiguratorListElement;

UCLASS()
class UQrvScreensRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnLoginResult(bool bSuccess, FLoginInfo LoginInfo)
	{
		Events.Add(FString::Printf(TEXT("login %s %s"), bSuccess ? TEXT("true") : TEXT("false"), *LoginInfo.displayname));
	}

	UFUNCTION()
	void OnElementSelected(UQrvConfiguratorListElement* Element);

	UFUNCTION()
	void OnVariantProductChange(int32 NewIndexVariant) { Events.Add(FString::Printf(TEXT("variant %d"), NewIndexVariant)); }

	UFUNCTION()
	void OnUserImage(bool bSuccess, UObject* Image)
	{
		Events.Add(FString::Printf(TEXT("image %s %s"), bSuccess ? TEXT("true") : TEXT("false"), Image ? TEXT("texture") : TEXT("none")));
	}

	// Drops the image: unlike the line from OnUserImage, this one cannot tell a success with a
	// texture from one without.
	UFUNCTION()
	void OnOtherUserImage(bool bSuccess, UObject* Image) { Events.Add(FString::Printf(TEXT("other image %s"), bSuccess ? TEXT("true") : TEXT("false"))); }

	// Counts a failed result the same as a successful one.
	UFUNCTION()
	void OnUserLogged(bool bSuccess, FLoginInfo LoginInfo) { ++UserResults; }

	UFUNCTION()
	void OnVolumeSelectionChange(const TArray<AUnitVolumeActor*>& UnitVolumes) { ++VolumeSelections; }

	TArray<FString> Events;
	int32 UserResults = 0;
	int32 VolumeSelections = 0;
};
