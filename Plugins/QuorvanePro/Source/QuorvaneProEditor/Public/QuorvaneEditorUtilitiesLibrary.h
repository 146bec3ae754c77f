#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Widgets/Notifications/SNotificationList.h"
#include "QuorvaneEditorUtilitiesLibrary.generated.h"

class ULevelVariantSets;
class UQuorvaneConfiguratorDataAsset;

/**
 * Manages notifications related to collision settings validation and adjustment.
 */
UCLASS(Transient, NotBlueprintType, NotBlueprintable)
class QUORVANEPROEDITOR_API UCheckCollisionNotification : public UObject
{
	GENERATED_BODY()

public:
	/** Shows the missing-profile notification with "Add to Project Config" and "Skip", and keeps this object until answered. */
	void ShowMissingProfileNotification();
	/** Writes what the file lacks; when lines were written, confirms it and asks for a restart, otherwise lets this object go. */
	void OnAddToProjectConfig();
	/** Restarts the editor on the same project. */
	void OnRestartEditor();
	/** Fades the current notification out and lets this object go. */
	void OnDismiss();

	TSharedPtr<SNotificationItem> GetCurrentNotification() const { return CurrentNotification; }

private:
	/** A pending notification with the logo, two answers and no timeout; null when notifications are unavailable. */
	TSharedPtr<SNotificationItem> ShowPendingNotification(const FString& Title, const FString& SubText, const FString& AcceptText,
		void (UCheckCollisionNotification::*OnAccept)(), const FString& DeclineText);
	void FadeOutCurrentNotification();

	TSharedPtr<SNotificationItem> CurrentNotification;
};

/**
 * Utilities use for the Quorvane Editor workflow
 */
UCLASS()
class QUORVANEPROEDITOR_API UQuorvaneEditorUtilitiesLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/**
	 * Checks that the project has the "UnitVolume" trace channel and collision profile that unit volumes use, and
	 * offers to add them to the project's DefaultEngine.ini when either is missing.
	 */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneEditorUtilitiesLibrary")
	static void CheckForUnitVolumeCollisionProfile();

	/**
	 * Adds the "UnitVolume" trace channel and collision profile to the project's DefaultEngine.ini; the engine uses
	 * them after the editor restarts. A file that has both is left as it is, with a notification that says so. False,
	 * with the cause in the log and a notification, when the file could not be read or written, or holds a conflicting
	 * channel.
	 */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneEditorUtilitiesLibrary")
	static bool AddUnitVolumeCollisionProfile();

	/** Creates a configurator data asset from the configurator ID, through the editor's save-asset dialog. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneEditorUtilitiesLibrary")
	static void CreateConfiguratorDataAssetFromConfigurator(const FName& ConfiguratorID);

	/** Creates the level variant sets asset of the configurator data asset, or updates the one it has, from its rooms. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneEditorUtilitiesLibrary")
	static void CreateVariantSetFromConfigurator(UQuorvaneConfiguratorDataAsset* ConfiguratorData);

	/**
	 * Creates the level-variant actor of the configurator data asset in the current level, or updates the one there,
	 * then selects it and moves the viewport to it.
	 */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneEditorUtilitiesLibrary")
	static void CreateLevelVariantActorInLevel(UQuorvaneConfiguratorDataAsset* ConfiguratorData);

	/** Requests the configurator data asset's configurator again; its data update when the reply arrives. True when the request started. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneEditorUtilitiesLibrary")
	static bool UpdateConfiguratorDataAssetInfo(UQuorvaneConfiguratorDataAsset* ConfiguratorData);

	/**
	 * Gives each unit volume of the level open in the editor a unit of the loaded project, from the end of the unit
	 * list. True when there was at least one unit and one unit volume.
	 */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneEditorUtilitiesLibrary")
	static bool AssignRandomUnitsFromDataIntoLevel();

	/**
	 * Replaces each selected static mesh actor of the level open in the editor (one with a mesh) by a unit volume with
	 * the same mesh and transform, as one undoable edit, and selects the new volumes. Returns how many were converted;
	 * 0, with a notification, when the selection holds no static mesh actor with a mesh.
	 */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneEditorUtilitiesLibrary")
	static int32 ConvertSelectedStaticMeshesToUnitVolumes();

	/** The version name of the QuorvanePro plug-in's descriptor, as written there; empty when the plug-in is not found. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneEditorUtilitiesLibrary")
	static FString GetQuorvaneProVersion();

	/** The version name of the QuorvaneSDK plug-in's descriptor, as written there; empty when the plug-in is not found. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneEditorUtilitiesLibrary")
	static FString GetQuorvaneSDKVersion();

	/** Adds a variant set per room group and a variant per product that the level variant sets lack; false for no level variant sets. */
	static bool FillOutLevelVariantWithConfigurator(UQuorvaneConfiguratorDataAsset* ConfiguratorData, ULevelVariantSets* LevelVariantSets);

	/** Shows an editor notification with a title, a sub text and a completion state, for ExpireTime seconds. */
	static void NotifyPopup(const FString& Title, const FString& SubText, SNotificationItem::ECompletionState State, float ExpireTime);
};
