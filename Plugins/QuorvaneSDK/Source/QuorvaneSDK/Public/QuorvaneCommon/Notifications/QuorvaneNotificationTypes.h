#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectPtr.h"
#include "QuorvaneNotificationTypes.generated.h"

UENUM(BlueprintType)
enum class ENotificationType : uint8
{
	ENT_Notification UMETA(DisplayName = "Notification"),
	ENT_Warning UMETA(DisplayName = "Warning"),
	ENT_Error UMETA(DisplayName = "Error"),
};

UENUM(BlueprintType)
enum class ENotificationAction : uint8
{
	ENA_Add UMETA(DisplayName = "Add Notification"),
	ENA_Remove UMETA(DisplayName = "Remove Notification"),
};

/** One message the SDK wants a person to see. Identity: creation time and type. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FNotificationItem
{
	GENERATED_BODY()

	FNotificationItem();
	FNotificationItem(const FString& InMain, const FString& InDescription, ENotificationType InType, const FGameplayTagContainer& InTags, UObject* InPayload);
	FNotificationItem(const FString& InMain, const FString& InDescription, ENotificationType InType, const TArray<FGameplayTag>& InTags, UObject* InPayload);
	FNotificationItem(const FText& InMain, const FText& InDescription, ENotificationType InType, const FGameplayTagContainer& InTags, UObject* InPayload);

	/** Gives an untagged item every display mode, then stamps it with the local time. */
	void OnCreation();
	void SetCreationTime();
	/** An item kept only in the cached list. */
	static FNotificationItem OnlyCacheList(const FText& InMain, const FText& InDescription, ENotificationType InType);

	/** Identity is the creation time and the type; texts, tags and payload are not compared. */
	bool operator==(const FNotificationItem& Other) const { return TimeCreation == Other.TimeCreation && Type == Other.Type; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Notification")
	FText Main;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Notification")
	FText Description;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Notification")
	ENotificationType Type = ENotificationType::ENT_Notification;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Notification")
	FGameplayTagContainer Tags;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Notification")
	TObjectPtr<UObject> Payload = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Notification")
	FDateTime TimeCreation;

	// Display modes, set from the native tags the module registers when it loads.
	static FGameplayTag Tag_Popup;
	static FGameplayTag Tag_List;
	static FGameplayTag Tag_CacheLog;
	static FGameplayTag Tag_Output;
};
