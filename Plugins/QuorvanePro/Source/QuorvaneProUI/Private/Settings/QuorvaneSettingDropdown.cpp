/*
 * Shows one game user setting, a resolution or a quality level, as a combo box. Loading fills the
 * options and then selects the one that matches the current settings; a user's choice travels back
 * through SetSetting into the shared UGameUserSettings object. The base class then decides whether
 * it is applied at once or reported as dirty. Options are matched by position when reading, so the
 * order in which they are added must agree with the resolution list or the quality levels.
 */
#include "Settings/QuorvaneSettingDropdown.h"

#include "Components/ComboBoxString.h"
#include "GameFramework/GameUserSettings.h"
#include "Kismet/KismetSystemLibrary.h"

#define LOCTEXT_NAMESPACE "QuorvaneSettings"

// Each key is the engine's quality level and also the option's position, because the entries are
// added in order from 0 to 4. RefreshSetting selects by position and SetSetting looks up the key,
// so a gap or another order would make the two disagree.
UQuorvaneSettingDropdown::UQuorvaneSettingDropdown()
{
	OptionsToDisplay.Add(0, LOCTEXT("Low", "Low"));
	OptionsToDisplay.Add(1, LOCTEXT("Medium", "Medium"));
	OptionsToDisplay.Add(2, LOCTEXT("High", "High"));
	OptionsToDisplay.Add(3, LOCTEXT("Epic", "Epic"));
	OptionsToDisplay.Add(4, LOCTEXT("Cinematic", "Cinematic"));
}

#undef LOCTEXT_NAMESPACE

void UQuorvaneSettingDropdown::NativeOnInitialized()
{
	Super::NativeOnInitialized();
}

void UQuorvaneSettingDropdown::NativeConstruct()
{
	Super::NativeConstruct();
	if (SettingWidget)
	{
		SettingWidget->OnSelectionChanged.AddDynamic(this, &UQuorvaneSettingDropdown::ReceivedSettingChange);
	}
}

void UQuorvaneSettingDropdown::ReceivedSettingChange(FString SelectedItem, ESelectInfo::Type SelectionType)
{
	// The arguments are not needed, since SetSetting reads the selection from the widget itself.
	SetSetting();
}

FString UQuorvaneSettingDropdown::GetResolutionFormatString_Implementation(FIntPoint InValueRes)
{
	// Plain digits without grouping: (1920, 1080) becomes "1920x1080".
	return FString::Printf(TEXT("%sx%s"), *FString::Printf(TEXT("%d"), InValueRes.X), *FString::Printf(TEXT("%d"), InValueRes.Y));
}

void UQuorvaneSettingDropdown::LoadSetting_Implementation()
{
	// The order matters: the base may read the settings from disk, the options must exist before
	// one can be selected, and the refresh then selects from both.
	Super::LoadSetting_Implementation();
	FillUpOptions();
	RefreshSetting();
}

void UQuorvaneSettingDropdown::FillUpOptions()
{
	// A filled resolution list is not built again. For quality types the list stays empty, so
	// their options are cleared and rebuilt on each load.
	if (SupportedResolutions.Num() > 0 || !SettingWidget)
	{
		return;
	}
	SupportedResolutions.Empty();
	// Options set in the designer would shift the positions that the selection code depends on.
	SettingWidget->ClearOptions();
	if (SettingType == ESettingTypeDropdown::ESTD_Resolution)
	{
		UKismetSystemLibrary::GetSupportedFullscreenResolutions(SupportedResolutions);
		for (const FIntPoint& Resolution : SupportedResolutions)
		{
			// Added in the order of SupportedResolutions, so an option's index is also the index
			// of its resolution.
			SettingWidget->AddOption(GetResolutionFormatString(Resolution));
		}
		return;
	}
	for (const TPair<int32, FText>& Option : OptionsToDisplay)
	{
		SettingWidget->AddOption(Option.Value.ToString());
	}
}

namespace
{
	/** The level the settings hold for a quality type. */
	int32 ReadLevel(const UGameUserSettings& Settings, ESettingTypeDropdown Type)
	{
		switch (Type)
		{
		// The overall level is -1 when the separate groups do not share one level.
		case ESettingTypeDropdown::ESTD_General: return Settings.GetOverallScalabilityLevel();
		case ESettingTypeDropdown::ESTD_Shadow: return Settings.GetShadowQuality();
		case ESettingTypeDropdown::ESTD_Shading: return Settings.GetShadingQuality();
		case ESettingTypeDropdown::ESTD_Foliage: return Settings.GetFoliageQuality();
		case ESettingTypeDropdown::ESTD_Texture: return Settings.GetTextureQuality();
		case ESettingTypeDropdown::ESTD_Reflection: return Settings.GetReflectionQuality();
		case ESettingTypeDropdown::ESTD_AA: return Settings.GetAntiAliasingQuality();
		case ESettingTypeDropdown::ESTD_Audio: return Settings.GetAudioQualityLevel();
		case ESettingTypeDropdown::ESTD_VFX: return Settings.GetVisualEffectQuality();
		case ESettingTypeDropdown::ESTD_GIllumination: return Settings.GetGlobalIlluminationQuality();
		case ESettingTypeDropdown::ESTD_PostProcess: return Settings.GetPostProcessingQuality();
		case ESettingTypeDropdown::ESTD_ViewDistance: return Settings.GetViewDistanceQuality();
		// Types without a quality level, such as the resolution, end here.
		default: return INDEX_NONE;
		}
	}

	// The counterpart of ReadLevel: a new quality type needs a case in both, or it would be shown
	// but not stored, or the reverse. A type without a case is ignored.
	void WriteLevel(UGameUserSettings& Settings, ESettingTypeDropdown Type, int32 Value)
	{
		switch (Type)
		{
		case ESettingTypeDropdown::ESTD_General: Settings.SetOverallScalabilityLevel(Value); break;
		case ESettingTypeDropdown::ESTD_Shadow: Settings.SetShadowQuality(Value); break;
		case ESettingTypeDropdown::ESTD_Shading: Settings.SetShadingQuality(Value); break;
		case ESettingTypeDropdown::ESTD_Foliage: Settings.SetFoliageQuality(Value); break;
		case ESettingTypeDropdown::ESTD_Texture: Settings.SetTextureQuality(Value); break;
		case ESettingTypeDropdown::ESTD_Reflection: Settings.SetReflectionQuality(Value); break;
		case ESettingTypeDropdown::ESTD_AA: Settings.SetAntiAliasingQuality(Value); break;
		case ESettingTypeDropdown::ESTD_Audio: Settings.SetAudioQualityLevel(Value); break;
		case ESettingTypeDropdown::ESTD_VFX: Settings.SetVisualEffectQuality(Value); break;
		case ESettingTypeDropdown::ESTD_GIllumination: Settings.SetGlobalIlluminationQuality(Value); break;
		case ESettingTypeDropdown::ESTD_PostProcess: Settings.SetPostProcessingQuality(Value); break;
		case ESettingTypeDropdown::ESTD_ViewDistance: Settings.SetViewDistanceQuality(Value); break;
		default: break;
		}
	}
}

void UQuorvaneSettingDropdown::RefreshSetting_Implementation()
{
	UGameUserSettings* Settings = GetGameUserSetting();
	if (Settings && SettingWidget)
	{
		if (SettingType == ESettingTypeDropdown::ESTD_Resolution)
		{
			// Width and height must both match. A window size that is not among the supported
			// full-screen modes leaves the present selection alone.
			const int32 Index = SupportedResolutions.IndexOfByKey(Settings->GetScreenResolution());
			if (Index != INDEX_NONE)
			{
				SettingWidget->SetSelectedIndex(Index);
			}
		}
		else
		{
			// The level is the option's index; custom settings (-1) select nothing.
			SettingWidget->SetSelectedIndex(ReadLevel(*Settings, SettingType));
		}
	}
	// Comes last because selecting an option can raise the change event, which runs SetSetting and
	// marks the item dirty; the base clears that mark.
	Super::RefreshSetting_Implementation();
}

// Writes the choice to the settings object in memory only. The base call at the end must follow
// the write, since it may apply and save the settings straight away.
void UQuorvaneSettingDropdown::SetSetting_Implementation()
{
	UGameUserSettings* Settings = GetGameUserSetting();
	if (Settings && SettingWidget)
	{
		if (SettingType == ESettingTypeDropdown::ESTD_Resolution)
		{
			// With nothing selected GetResolutionFromSelection gives (0, 0), which must not reach
			// the settings.
			if (SupportedResolutions.IsValidIndex(SettingWidget->GetSelectedIndex()))
			{
				Settings->SetScreenResolution(GetResolutionFromSelection());
			}
		}
		else
		{
			// The text leads back to its key: with the default options, "High" gives 2.
			WriteLevel(*Settings, SettingType, GetValueFromSetting(SettingWidget->GetSelectedOption()));
		}
	}
	Super::SetSetting_Implementation();
}

void UQuorvaneSettingDropdown::ApplySetting_Implementation()
{
	if (UGameUserSettings* Settings = GetGameUserSetting())
	{
		// False skips the check for command-line overrides.
		Settings->ApplySettings(false);
	}
	// The base saves, so what is stored has already been applied.
	Super::ApplySetting_Implementation();
}

// Goes by index rather than by parsing the text, so an overridden resolution format does not
// affect it.
FIntPoint UQuorvaneSettingDropdown::GetResolutionFromSelection()
{
	const int32 Index = SettingWidget ? SettingWidget->GetSelectedIndex() : INDEX_NONE;
	return SupportedResolutions.IsValidIndex(Index) ? SupportedResolutions[Index] : FIntPoint(0, 0);
}

int32 UQuorvaneSettingDropdown::GetValueFromSetting(const FString& InValue) const
{
	for (const TPair<int32, FText>& Option : OptionsToDisplay)
	{
		// Compares the displayed text, so a translated option still finds its key while the
		// language is the one the options were filled in. If two options read the same apart from
		// case, the first wins.
		if (Option.Value.ToString().Equals(InValue, ESearchCase::IgnoreCase))
		{
			return Option.Key;
		}
	}
	return INDEX_NONE;
}
