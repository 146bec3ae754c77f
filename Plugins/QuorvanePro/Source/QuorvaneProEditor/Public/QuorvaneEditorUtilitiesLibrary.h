#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Widgets/Notifications/SNotificationList.h"
#include "QuorvaneEditorUtilitiesLibrary.generated.h"

/**
 * Utilities use for the Quorvane Editor workflow
 */
UCLASS()
class QUORVANEPROEDITOR_API UQuorvaneEditorUtilitiesLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/** The version name of the QuorvanePro plug-in's descriptor, as written there; empty when the plug-in is not found. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneEditorUtilitiesLibrary")
	static FString GetQuorvaneProVersion();

	/** The version name of the QuorvaneSDK plug-in's descriptor, as written there; empty when the plug-in is not found. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneEditorUtilitiesLibrary")
	static FString GetQuorvaneSDKVersion();

	/** Shows an editor notification with a title, a sub text and a completion state, for ExpireTime seconds. */
	static void NotifyPopup(const FString& Title, const FString& SubText, SNotificationItem::ECompletionState State, float ExpireTime);
};
