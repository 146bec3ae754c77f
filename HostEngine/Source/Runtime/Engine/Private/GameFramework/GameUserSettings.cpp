/*
 * Keeps one game user settings object for the current engine, fills it from the ini file or from
 * defaults, and writes it back through GConfig. The setters change only the requested values;
 * applying copies these into the confirmed and applied members, and IsDirty compares the two
 * sides. A file is taken as a whole or not at all, so one missing or out-of-range key makes
 * LoadSettings use the defaults. Load, save and apply calls also count themselves in a shared set
 * of counters, which restarts when a new settings object is made.
 */
#include "GameFramework/GameUserSettings.h"

#include "Engine/Engine.h"
#include "EngineGlobals.h"
#include "Misc/ConfigCacheIni.h"
#include "Math/NumericLimits.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"

#include <charconv>
#include <string>

DEFINE_LOG_CATEGORY_STATIC(LogGameUserSettings, Log, All);

namespace
{
	/** Bumped when the file's layout changes; a file of another version is not read. */
	constexpr int32 SettingsVersion = 1;
	// A width or height in the file must lie from 1 to this value; 0 or 20000 makes the whole file
	// count as damaged.
	constexpr int32 MaxResolutionSide = 16384;
	const FIntPoint DefaultResolution(1280, 720);
	const TCHAR* const SettingsSection = TEXT("/Script/Engine.GameUserSettings");
	const TCHAR* const ScalabilitySection = TEXT("ScalabilityGroups");

	// Weak pointers do not keep their objects alive; the root set does that for the settings. The
	// engine pointer records which engine the settings were made for, so that a new engine gets a
	// new object.
	TWeakObjectPtr<UGameUserSettings> GSettings;
	TWeakObjectPtr<UEngine> GSettingsEngine;

	// The whole trimmed text has to be one integer: " 42 " gives 42, while "42px" and "1.5" fail.
	// OutValue keeps its old value on failure.
	bool ParseInt(const FString& Text, int32& OutValue)
	{
		const std::string Utf8(TCHAR_TO_UTF8(*Text.TrimStartAndEnd()));
		int32 Value = 0;
		const auto [End, Error] = std::from_chars(Utf8.data(), Utf8.data() + Utf8.size(), Value);
		// A number too large for int32 sets Error, and text left over after the digits leaves End
		// short of the end; both count as unreadable.
		if (Error != std::errc() || End != Utf8.data() + Utf8.size() || Utf8.empty())
		{
			return false;
		}
		OutValue = Value;
		return true;
	}

	// Text other than True, False, 1 or 0, such as "yes" or "2", fails and leaves OutValue as it
	// was.
	bool ParseBool(const FString& Text, bool& OutValue)
	{
		const FString Trimmed = Text.TrimStartAndEnd();
		if (Trimmed.Equals(TEXT("True"), ESearchCase::IgnoreCase) || Trimmed == TEXT("1"))
		{
			OutValue = true;
			return true;
		}
		if (Trimmed.Equals(TEXT("False"), ESearchCase::IgnoreCase) || Trimmed == TEXT("0"))
		{
			OutValue = false;
			return true;
		}
		return false;
	}

	/** The key's value as an integer within [Min, Max]; the reason when it is missing, unreadable or out of range. */
	bool ReadInt(const TCHAR* Section, const TCHAR* Key, int32 Min, int32 Max, int32& OutValue, FString& OutReason)
	{
		FString Text;
		if (!GConfig->GetString(Section, Key, Text, GGameUserSettingsIni))
		{
			OutReason = FString::Printf(TEXT("%s is missing"), Key);
			return false;
		}
		int32 Value = 0;
		// The range is tested only once parsing has succeeded, and both bounds are allowed values.
		if (!ParseInt(Text, Value) || Value < Min || Value > Max)
		{
			OutReason = FString::Printf(TEXT("%s=%s is not a number from %d to %d"), Key, *Text, Min, Max);
			return false;
		}
		OutValue = Value;
		return true;
	}

	// A missing key and an unreadable value share one reason text, unlike in ReadInt, which tells
	// them apart.
	bool ReadBool(const TCHAR* Section, const TCHAR* Key, bool& OutValue, FString& OutReason)
	{
		FString Text;
		if (!GConfig->GetString(Section, Key, Text, GGameUserSettingsIni) || !ParseBool(Text, OutValue))
		{
			OutReason = FString::Printf(TEXT("%s is missing or not True/False"), Key);
			return false;
		}
		return true;
	}

	// The quality setters pull a value to the nearest bound, whereas ReadSettingsFile rejects a
	// file whose value lies outside the same bounds.
	int32 ClampQuality(int32 Value)
	{
		return FMath::Clamp(Value, Scalability::MinQualityLevel, Scalability::MaxQualityLevel);
	}
}

// The counters live in a function-local static, built on the first call. The reference lets
// callers both add to them and reset them.
HostEngine::FGameUserSettingsCalls& HostEngine::GetGameUserSettingsCalls()
{
	static FGameUserSettingsCalls Calls;
	return Calls;
}

UGameUserSettings::UGameUserSettings()
{
	SetToDefaults();
}

UGameUserSettings* UGameUserSettings::GetGameUserSettings()
{
	// Callers have to expect null until an engine exists.
	if (GEngine == nullptr)
	{
		return nullptr;
	}
	// One object per run of the engine, made and loaded on first use, as the engine makes its own.
	if (!GSettings.IsValid() || GSettingsEngine.Get() != GEngine)
	{
		// When only the engine has changed, the old object is still rooted; without this it would
		// never be garbage collected.
		if (UGameUserSettings* Old = GSettings.Get())
		{
			Old->RemoveFromRoot();
		}
		// The counters are reset before the load below, so that the new object's first load is
		// counted as 1.
		HostEngine::GetGameUserSettingsCalls() = HostEngine::FGameUserSettingsCalls();
		UGameUserSettings* Settings = NewObject<UGameUserSettings>(GetTransientPackage(), FName(TEXT("GameUserSettings")));
		// Only weak pointers refer to the object from here, so the garbage collector would take it
		// if it were not rooted.
		Settings->AddToRoot();
		GSettings = Settings;
		GSettingsEngine = GEngine;
		Settings->LoadSettings(false);
	}
	return GSettings.Get();
}

// The same ini name serves as the file's base name here and as the key for GConfig. LoadSettings
// uses this path to test that the file exists and to name it in warnings; the values themselves
// come through GConfig.
FString UGameUserSettings::GetSettingsFilename()
{
	return FPaths::GeneratedConfigDir() + TEXT("Linux/") + GGameUserSettingsIni + TEXT(".ini");
}

// Requested and last confirmed display values are reset together, so the resolution and window
// mode are not dirty afterwards. The applied VSync, quality and audio values are left to
// LoadSettings, which copies them after calling this.
void UGameUserSettings::SetToDefaults()
{
	Version = SettingsVersion;
	bUseVSync = false;
	ResolutionSizeX = LastUserConfirmedResolutionSizeX = DefaultResolution.X;
	ResolutionSizeY = LastUserConfirmedResolutionSizeY = DefaultResolution.Y;
	FullscreenMode = LastConfirmedFullscreenMode = EWindowMode::Windowed;
	AudioQualityLevel = 0;
	ScalabilityQuality = Scalability::FQualityLevels();
}

bool UGameUserSettings::ReadSettingsFile(FString& OutReason)
{
	int32 FileVersion = 0;
	if (!GConfig->DoesSectionExist(SettingsSection, GGameUserSettingsIni))
	{
		OutReason = FString::Printf(TEXT("it has no [%s] section"), SettingsSection);
		return false;
	}
	// Any version from 0 up is readable here, so that version 2 is reported as a version mismatch
	// below and not as a bad number.
	if (!ReadInt(SettingsSection, TEXT("Version"), 0, MAX_int32, FileVersion, OutReason))
	{
		return false;
	}
	// The version is compared before the other keys are read, because a different layout could
	// otherwise be reported as a missing key.
	if (FileVersion != SettingsVersion)
	{
		OutReason = FString::Printf(TEXT("it is of version %d, not %d"), FileVersion, SettingsVersion);
		return false;
	}
	// Read into a copy first, so that a file damaged half way changes nothing.
	int32 Width = 0, Height = 0, ConfirmedWidth = 0, ConfirmedHeight = 0, Mode = 0, ConfirmedMode = 0, Audio = 0;
	bool bVSync = false;
	Scalability::FQualityLevels Quality;
	// The chain stops at the first failed read, so OutReason names the first bad key. Fullscreen
	// and Windowed are the lowest and highest window modes and thus serve as the range.
	bool bRead = ReadInt(SettingsSection, TEXT("ResolutionSizeX"), 1, MaxResolutionSide, Width, OutReason)
		&& ReadInt(SettingsSection, TEXT("ResolutionSizeY"), 1, MaxResolutionSide, Height, OutReason)
		&& ReadInt(SettingsSection, TEXT("LastUserConfirmedResolutionSizeX"), 1, MaxResolutionSide, ConfirmedWidth, OutReason)
		&& ReadInt(SettingsSection, TEXT("LastUserConfirmedResolutionSizeY"), 1, MaxResolutionSide, ConfirmedHeight, OutReason)
		&& ReadInt(SettingsSection, TEXT("FullscreenMode"), EWindowMode::Fullscreen, EWindowMode::Windowed, Mode, OutReason)
		&& ReadInt(SettingsSection, TEXT("LastConfirmedFullscreenMode"), EWindowMode::Fullscreen, EWindowMode::Windowed, ConfirmedMode, OutReason)
		&& ReadInt(SettingsSection, TEXT("AudioQualityLevel"), Scalability::MinQualityLevel, Scalability::MaxQualityLevel, Audio, OutReason)
		&& ReadBool(SettingsSection, TEXT("bUseVSync"), bVSync, OutReason);
	// The pairs hold pointers into the local Quality, so each read fills the copy. Testing bRead
	// first keeps a later group from overwriting the reason of an earlier failure.
	for (const TPair<const TCHAR*, int32*>& Group : Quality.GetGroups())
	{
		bRead = bRead && ReadInt(ScalabilitySection, Group.Key, Scalability::MinQualityLevel, Scalability::MaxQualityLevel, *Group.Value, OutReason);
	}
	if (!bRead)
	{
		return false;
	}
	// No step after this can fail, so the members change together.
	Version = FileVersion;
	ResolutionSizeX = Width;
	ResolutionSizeY = Height;
	LastUserConfirmedResolutionSizeX = ConfirmedWidth;
	LastUserConfirmedResolutionSizeY = ConfirmedHeight;
	FullscreenMode = Mode;
	LastConfirmedFullscreenMode = ConfirmedMode;
	AudioQualityLevel = Audio;
	bUseVSync = bVSync;
	ScalabilityQuality = Quality;
	return true;
}

// Without bForceReload the values come from what GConfig already holds. Either way the object ends
// up with usable settings and with nothing dirty in the VSync, quality and audio values.
void UGameUserSettings::LoadSettings(bool bForceReload)
{
	++HostEngine::GetGameUserSettingsCalls().LoadSettings;
	if (bForceReload)
	{
		GConfig->LoadFile(GGameUserSettingsIni);
	}
	const FString File = GetSettingsFilename();
	FString Reason;
	// The file's existence is tested before GConfig is asked for values, so settings held only in
	// memory do not count when the file is gone.
	if (!FPaths::FileExists(File))
	{
		UE_LOG(LogGameUserSettings, Warning, TEXT("No game user settings in %s; the defaults are used."), *File);
		SetToDefaults();
	}
	else if (!ReadSettingsFile(Reason))
	{
		UE_LOG(LogGameUserSettings, Warning, TEXT("The game user settings in %s are damaged (%s); the defaults are used."), *File, *Reason);
		SetToDefaults();
	}
	// What was saved is what the display showed when it was saved.
	bAppliedVSync = bUseVSync;
	AppliedQuality = ScalabilityQuality;
	AppliedAudioQualityLevel = AudioQualityLevel;
}

// The quality groups have their own section and are written key by key. They must reach GConfig
// before SaveConfig flushes, or this save would leave them out.
void UGameUserSettings::SaveSettings()
{
	++HostEngine::GetGameUserSettingsCalls().SaveSettings;
	Version = SettingsVersion;
	// The cast selects the const overload of GetGroups, which hands out pointers to const values.
	for (const TPair<const TCHAR*, const int32*>& Group : static_cast<const Scalability::FQualityLevels&>(ScalabilityQuality).GetGroups())
	{
		GConfig->SetInt(ScalabilitySection, Group.Key, *Group.Value, GGameUserSettingsIni);
	}
	// Writes the config properties and flushes the whole file.
	SaveConfig(CPF_Config, *GGameUserSettingsIni);
}

// Saving comes last: if it ran first, the file would get the previously confirmed resolution and
// window mode next to the new requested ones.
void UGameUserSettings::ApplySettings(bool bCheckForCommandLineOverrides)
{
	++HostEngine::GetGameUserSettingsCalls().ApplySettings;
	ApplyResolutionSettings(bCheckForCommandLineOverrides);
	ApplyNonResolutionSettings();
	SaveSettings();
}

// Confirms the requested resolution and mode by recording them, after which these two no longer
// make IsDirty true.
void UGameUserSettings::ApplyResolutionSettings(bool bCheckForCommandLineOverrides)
{
	++HostEngine::GetGameUserSettingsCalls().ApplyResolutionSettings;
	LastUserConfirmedResolutionSizeX = ResolutionSizeX;
	LastUserConfirmedResolutionSizeY = ResolutionSizeY;
	LastConfirmedFullscreenMode = FullscreenMode;
}

void UGameUserSettings::ApplyNonResolutionSettings()
{
	++HostEngine::GetGameUserSettingsCalls().ApplyNonResolutionSettings;
	bAppliedVSync = bUseVSync;
	AppliedQuality = ScalabilityQuality;
	AppliedAudioQualityLevel = AudioQualityLevel;
}

// Values are compared, not a change flag. With 1280x720 confirmed, requesting 1920x1080 makes the
// settings dirty; requesting 1280x720 again, without applying, makes them clean.
bool UGameUserSettings::IsDirty() const
{
	return GetScreenResolution() != GetLastConfirmedScreenResolution() || FullscreenMode != LastConfirmedFullscreenMode || bUseVSync != bAppliedVSync
		|| ScalabilityQuality != AppliedQuality || AudioQualityLevel != AppliedAudioQualityLevel;
}

void UGameUserSettings::SetScreenResolution(FIntPoint Resolution)
{
	ResolutionSizeX = Resolution.X;
	ResolutionSizeY = Resolution.Y;
}

FIntPoint UGameUserSettings::GetScreenResolution() const
{
	return FIntPoint(ResolutionSizeX, ResolutionSizeY);
}

FIntPoint UGameUserSettings::GetLastConfirmedScreenResolution() const
{
	return FIntPoint(LastUserConfirmedResolutionSizeX, LastUserConfirmedResolutionSizeY);
}

void UGameUserSettings::SetFullscreenMode(EWindowMode::Type InFullscreenMode)
{
	FullscreenMode = InFullscreenMode;
}

EWindowMode::Type UGameUserSettings::GetFullscreenMode() const
{
	// The mode is stored as a number. ReadSettingsFile accepts only Fullscreen to Windowed, so a
	// loaded value always names a real mode.
	return static_cast<EWindowMode::Type>(FullscreenMode);
}

EWindowMode::Type UGameUserSettings::GetLastConfirmedFullscreenMode() const
{
	return static_cast<EWindowMode::Type>(LastConfirmedFullscreenMode);
}

void UGameUserSettings::SetVSyncEnabled(bool bEnable)
{
	bUseVSync = bEnable;
}

bool UGameUserSettings::IsVSyncEnabled() const
{
	return bUseVSync;
}

void UGameUserSettings::SetOverallScalabilityLevel(int32 Value)
{
	ScalabilityQuality.SetFromSingleQualityLevel(ClampQuality(Value));
}

int32 UGameUserSettings::GetOverallScalabilityLevel() const
{
	return ScalabilityQuality.GetSingleQualityLevel();
}

// Name forms the method names and Member selects the field behind them. They differ for two
// groups: VisualEffectQuality uses EffectsQuality, and PostProcessingQuality uses
// PostProcessQuality.
#define HOSTENGINE_QUALITY_ACCESSORS(Name, Member) \
	void UGameUserSettings::Set##Name(int32 Value) { ScalabilityQuality.Member = ClampQuality(Value); } \
	int32 UGameUserSettings::Get##Name() const { return ScalabilityQuality.Member; }

HOSTENGINE_QUALITY_ACCESSORS(ViewDistanceQuality, ViewDistanceQuality)
HOSTENGINE_QUALITY_ACCESSORS(ShadowQuality, ShadowQuality)
HOSTENGINE_QUALITY_ACCESSORS(GlobalIlluminationQuality, GlobalIlluminationQuality)
HOSTENGINE_QUALITY_ACCESSORS(ReflectionQuality, ReflectionQuality)
HOSTENGINE_QUALITY_ACCESSORS(AntiAliasingQuality, AntiAliasingQuality)
HOSTENGINE_QUALITY_ACCESSORS(TextureQuality, TextureQuality)
HOSTENGINE_QUALITY_ACCESSORS(VisualEffectQuality, EffectsQuality)
HOSTENGINE_QUALITY_ACCESSORS(PostProcessingQuality, PostProcessQuality)
HOSTENGINE_QUALITY_ACCESSORS(FoliageQuality, FoliageQuality)
HOSTENGINE_QUALITY_ACCESSORS(ShadingQuality, ShadingQuality)

#undef HOSTENGINE_QUALITY_ACCESSORS

void UGameUserSettings::SetAudioQualityLevel(int32 QualityLevel)
{
	// Audio shares the range of the graphics groups, the same one ReadSettingsFile checks, so a
	// value set here can be read back after saving.
	AudioQualityLevel = ClampQuality(QualityLevel);
}
