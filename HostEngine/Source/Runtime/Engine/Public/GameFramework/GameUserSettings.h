#pragma once

#include "CoreMinimal.h"
#include "Scalability.h"
#include "UObject/Object.h"
#include "GameUserSettings.generated.h"

/** How the game's window covers the screen. */
UENUM(BlueprintType)
namespace EWindowMode
{
	enum Type
	{
		Fullscreen,
		WindowedFullscreen,
		Windowed
	};
}

/**
 * The player's own settings: resolution and window mode, vertical sync, the scalability groups and audio quality.
 * They are saved to the user's GameUserSettings.ini under the project's Saved/Config. Setters only change what is
 * pending; the Apply functions make the display and the renderer take them. Headless, the display is a record of
 * what was applied, and every load, apply and save is counted (HostEngine::GetGameUserSettingsCalls).
 */
UCLASS(config = GameUserSettings, configdonotcheckdefaults)
class ENGINE_API UGameUserSettings : public UObject
{
	GENERATED_BODY()

public:
	UGameUserSettings();

	/** The engine's settings object, loaded from the user's file when first asked for; null without an engine. */
	UFUNCTION(BlueprintCallable, Category = "Settings")
	static UGameUserSettings* GetGameUserSettings();

	/** Applies the resolution and every other setting, then saves. */
	UFUNCTION(BlueprintCallable, Category = "Settings")
	virtual void ApplySettings(bool bCheckForCommandLineOverrides);
	/** Vertical sync, scalability and audio quality. */
	UFUNCTION(BlueprintCallable, Category = "Settings")
	virtual void ApplyNonResolutionSettings();
	/** The resolution and window mode, confirmed as the player's. */
	UFUNCTION(BlueprintCallable, Category = "Settings")
	virtual void ApplyResolutionSettings(bool bCheckForCommandLineOverrides);
	/**
	 * Reads the user's file (again from disk with bForceReload). A missing file, or one that is damaged (no settings
	 * section, another version, a value that does not read or is out of range), gives the defaults and a warning.
	 */
	UFUNCTION(BlueprintCallable, Category = "Settings")
	virtual void LoadSettings(bool bForceReload = false);
	/** Writes every setting to the user's file. */
	UFUNCTION(BlueprintCallable, Category = "Settings")
	virtual void SaveSettings();
	UFUNCTION(BlueprintCallable, Category = "Settings")
	virtual void SetToDefaults();

	/** Whether some pending setting differs from what was applied. */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Settings")
	bool IsDirty() const;

	UFUNCTION(BlueprintCallable, Category = "Settings")
	void SetScreenResolution(FIntPoint Resolution);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Settings")
	FIntPoint GetScreenResolution() const;
	/** The resolution last applied (and so confirmed). */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Settings")
	FIntPoint GetLastConfirmedScreenResolution() const;
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void SetFullscreenMode(EWindowMode::Type InFullscreenMode);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Settings")
	EWindowMode::Type GetFullscreenMode() const;
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Settings")
	EWindowMode::Type GetLastConfirmedFullscreenMode() const;
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void SetVSyncEnabled(bool bEnable);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Settings")
	bool IsVSyncEnabled() const;

	/** Every scalability group at Value (0 low to 4 cinematic). */
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void SetOverallScalabilityLevel(int32 Value);
	/** The level all groups share; -1 when they differ (custom). */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Settings")
	int32 GetOverallScalabilityLevel() const;

	UFUNCTION(BlueprintCallable, Category = "Settings")
	void SetViewDistanceQuality(int32 Value);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Settings")
	int32 GetViewDistanceQuality() const;
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void SetShadowQuality(int32 Value);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Settings")
	int32 GetShadowQuality() const;
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void SetGlobalIlluminationQuality(int32 Value);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Settings")
	int32 GetGlobalIlluminationQuality() const;
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void SetReflectionQuality(int32 Value);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Settings")
	int32 GetReflectionQuality() const;
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void SetAntiAliasingQuality(int32 Value);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Settings")
	int32 GetAntiAliasingQuality() const;
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void SetTextureQuality(int32 Value);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Settings")
	int32 GetTextureQuality() const;
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void SetVisualEffectQuality(int32 Value);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Settings")
	int32 GetVisualEffectQuality() const;
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void SetPostProcessingQuality(int32 Value);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Settings")
	int32 GetPostProcessingQuality() const;
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void SetFoliageQuality(int32 Value);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Settings")
	int32 GetFoliageQuality() const;
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void SetShadingQuality(int32 Value);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Settings")
	int32 GetShadingQuality() const;

	UFUNCTION(BlueprintCallable, Category = "Settings")
	void SetAudioQualityLevel(int32 QualityLevel);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Settings")
	int32 GetAudioQualityLevel() const { return AudioQualityLevel; }

	/** The file this object saves to and loads from. */
	static FString GetSettingsFilename();

protected:
	UPROPERTY(config)
	int32 Version = 0;
	UPROPERTY(config)
	bool bUseVSync = false;
	UPROPERTY(config)
	int32 ResolutionSizeX = 0;
	UPROPERTY(config)
	int32 ResolutionSizeY = 0;
	UPROPERTY(config)
	int32 LastUserConfirmedResolutionSizeX = 0;
	UPROPERTY(config)
	int32 LastUserConfirmedResolutionSizeY = 0;
	/** An EWindowMode value. */
	UPROPERTY(config)
	int32 FullscreenMode = EWindowMode::Windowed;
	UPROPERTY(config)
	int32 LastConfirmedFullscreenMode = EWindowMode::Windowed;
	UPROPERTY(config)
	int32 AudioQualityLevel = 0;

	/** Saved in the file's [ScalabilityGroups] section as "sg." keys. */
	Scalability::FQualityLevels ScalabilityQuality;

private:
	/** False with the reason when the user's file does not hold a whole, valid set of settings. */
	bool ReadSettingsFile(FString& OutReason);

	/** What the last ApplyNonResolutionSettings handed on. */
	bool bAppliedVSync = false;
	Scalability::FQualityLevels AppliedQuality;
	int32 AppliedAudioQualityLevel = 0;
};

namespace HostEngine
{
	/** How often the engine's settings object was asked to load, apply and save since it was created. */
	struct FGameUserSettingsCalls
	{
		int32 LoadSettings = 0;
		int32 ApplySettings = 0;
		int32 ApplyResolutionSettings = 0;
		int32 ApplyNonResolutionSettings = 0;
		int32 SaveSettings = 0;
	};
	ENGINE_API FGameUserSettingsCalls& GetGameUserSettingsCalls();
}
