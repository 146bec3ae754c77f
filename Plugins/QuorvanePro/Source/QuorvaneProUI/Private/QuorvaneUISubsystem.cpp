/*
 * Keeps the project's style asset loaded and answers lookups of colours, fonts and icons from it.
 * Initialize loads the asset through RefreshSettingsReferences, and the settings object calls that
 * again after an edit, so the lookups share one UIConfig pointer. With no style loaded they still
 * answer, with a fallback colour, a default font style or an empty list. The widget helpers only
 * set visibility and need no style.
 */
#include "QuorvaneUISubsystem.h"

#include "Components/Widget.h"
#include "Engine/DataTable.h"
#include "Engine/Engine.h"
#include "QuorvaneProUISettings.h"
#include "Styling/QuorvaneUIStyleConfiguration.h"

namespace
{
	/** What a lookup of an unknown set refers to; shared, so that a lookup never allocates. */
	const FFontIconData& EmptyFontIconData()
	{
		// Built on the first call and kept for the life of the process, so a reference to it does
		// not dangle.
		static const FFontIconData Empty;
		return Empty;
	}
}

void UQuorvaneUISubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	Super::Initialize(Collection);
	RefreshSettingsReferences();
}

void UQuorvaneUISubsystem::Deinitialize()
{
	Super::Deinitialize();
}

UQuorvaneUISubsystem* UQuorvaneUISubsystem::Get()
{
	// There is no engine object early in startup, so callers have to test the result.
	return GEngine ? GEngine->GetEngineSubsystem<UQuorvaneUISubsystem>() : nullptr;
}

void UQuorvaneUISubsystem::RefreshSettingsReferences()
{
	// A failed load, or an asset of another class, leaves the library unstyled rather than on the old style.
	const UQuorvaneProUISettings* Settings = GetDefault<UQuorvaneProUISettings>();
	// Blocks until the asset is in memory; afterwards no lookup has to load the style itself.
	UIConfig = Settings ? Settings->ProjectUIConfiguration.LoadSynchronous() : nullptr;
}

// Colour styles are searched before simple colours, so an ID present in both maps gives the
// style's colour. On false, OutColor is left untouched, and GetQuorvaneColorByID relies on that.
bool UQuorvaneUISubsystem::TryGetQuorvaneColorByID(FName ColorID, bool bContrast, FLinearColor& OutColor) const
{
	if (!UIConfig)
	{
		return false;
	}
	if (const FColorKeyValues* Style = UIConfig->ColorStyleMap.Find(ColorID))
	{
		OutColor = bContrast ? Style->ContrastColor : Style->RegularColor;
		return true;
	}
	if (const FLinearColor* Simple = UIConfig->ColorSimpleMap.Find(ColorID))
	{
		// A simple colour has a single value, so bContrast makes no difference here.
		OutColor = *Simple;
		return true;
	}
	return false;
}

FLinearColor UQuorvaneUISubsystem::GetQuorvaneColorByID(FName ColorID, bool bContrast) const
{
	// Set beforehand: a failed lookup leaves this value in place and its result can be ignored.
	FLinearColor Color = GetFallbackColor();
	TryGetQuorvaneColorByID(ColorID, bContrast, Color);
	return Color;
}

FQuorvaneFontStyle UQuorvaneUISubsystem::GetQuorvaneFontStyle() const
{
	return UIConfig ? UIConfig->FontStyle : FQuorvaneFontStyle();
}

// The reference points into the style's map when the ID is found. Copy the data if it must outlast
// a change to that map or a reload of the style.
const FFontIconData& UQuorvaneUISubsystem::GetFontIconDataByID(FName FontIconID) const
{
	if (UIConfig)
	{
		if (const FFontIconData* Set = UIConfig->FontIconMap.Find(FontIconID))
		{
			return *Set;
		}
	}
	return EmptyFontIconData();
}

void UQuorvaneUISubsystem::CollapseWidget(UWidget* Widget)
{
	if (Widget)
	{
		Widget->SetVisibility(ESlateVisibility::Collapsed);
	}
}

void UQuorvaneUISubsystem::HiddeWidget(UWidget* Widget)
{
	if (Widget)
	{
		Widget->SetVisibility(ESlateVisibility::Hidden);
	}
}

void UQuorvaneUISubsystem::ShowsWidget(UWidget* Widget, bool bHitTest)
{
	if (Widget)
	{
		Widget->SetVisibility(bHitTest ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Visible);
	}
}

TArray<FName> UQuorvaneUISubsystem::GetAllColorStyleOptions() const
{
	TArray<FName> Options;
	if (UIConfig)
	{
		UIConfig->ColorStyleMap.GetKeys(Options);
	}
	return Options;
}

TArray<FName> UQuorvaneUISubsystem::GetAllColorSimpleOptions() const
{
	TArray<FName> Options;
	if (UIConfig)
	{
		UIConfig->ColorSimpleMap.GetKeys(Options);
	}
	return Options;
}

TArray<FName> UQuorvaneUISubsystem::GetAllFontIconOptions() const
{
	TArray<FName> Options;
	if (UIConfig)
	{
		UIConfig->FontIconMap.GetKeys(Options);
	}
	return Options;
}

TArray<FName> UQuorvaneUISubsystem::GetAllFontIconsStylesNames(const FName& FontIconID) const
{
	const FFontIconData* Set = UIConfig ? UIConfig->FontIconMap.Find(FontIconID) : nullptr;
	return Set ? FFontIconData(*Set).GetFontTypeface() : TArray<FName>();
}

TArray<FName> UQuorvaneUISubsystem::GetAllIconsNames(const FName& FontIconID) const
{
	const FFontIconData* Set = UIConfig ? UIConfig->FontIconMap.Find(FontIconID) : nullptr;
	// The conditions group before the question mark: both the set and its table must exist before
	// rows are read.
	return Set && Set->FontIconList ? Set->FontIconList->GetRowNames() : TArray<FName>();
}
