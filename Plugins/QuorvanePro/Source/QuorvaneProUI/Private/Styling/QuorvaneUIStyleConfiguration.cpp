#include "Styling/QuorvaneUIStyleConfiguration.h"

#include "Engine/DataTable.h"
#include "UObject/ConstructorHelpers.h"

namespace
{
	/** A colour written as an sRGB hex string, as the linear colour the style keeps. */
	FLinearColor FromHex(const TCHAR* Hex)
	{
		return FLinearColor(FColor::FromHex(Hex));
	}
}

UQuorvaneUIStyleConfiguration::UQuorvaneUIStyleConfiguration()
{
	ColorStyleMap.Add(TEXT("Primary"), FColorKeyValues(FromHex(TEXT("#7367F0")), FromHex(TEXT("#DBDADE"))));
	ColorStyleMap.Add(TEXT("Secondary"), FColorKeyValues(FromHex(TEXT("#4B465C")), FromHex(TEXT("#7367F0"))));
	// Panels and the border and button style records default to this ID.
	ColorStyleMap.Add(TEXT("Background"), FColorKeyValues(FromHex(TEXT("#FFFFFF")), FromHex(TEXT("#2F2B3D"))));

	ColorSimpleMap.Add(TEXT("Success"), FromHex(TEXT("#28C76F")));
	ColorSimpleMap.Add(TEXT("Warning"), FromHex(TEXT("#FF9F43")));
	ColorSimpleMap.Add(TEXT("Danger"), FromHex(TEXT("#EA5455")));

	struct FSchema
	{
		const TCHAR* Name;
		int32 Size;
		const TCHAR* Typeface;
	};
	const FSchema Schemas[] = {
		{TEXT("h1"), 48, TEXT("regular")},
		{TEXT("h1-b"), 48, TEXT("bold")},
		{TEXT("h2"), 36, TEXT("regular")},
		{TEXT("h2-b"), 26, TEXT("bold")},
		{TEXT("h3"), 26, TEXT("regular")},
		{TEXT("h3-b"), 26, TEXT("bold")},
		{TEXT("h4"), 18, TEXT("regular")},
		{TEXT("h4-b"), 18, TEXT("bold")},
		{TEXT("h5-b"), 16, TEXT("bold")},
		{TEXT("regular"), 12, TEXT("regular")},
		{TEXT("regular-bold"), 12, TEXT("bold")},
		{TEXT("small"), 10, TEXT("regular")},
		{TEXT("small-bold"), 10, TEXT("bold")},
		{TEXT("extra-small"), 8, TEXT("regular")},
		{TEXT("extra-small-b"), 8, TEXT("bold")},
	};
	for (const FSchema& Schema : Schemas)
	{
		FontStyle.FontSizing.Add(Schema.Name, FQuorvaneFontSize(Schema.Size, Schema.Typeface));
	}

	// Found each time a style is made (cheap once loaded): the engine may be restarted within one process, and a
	// finder kept for the process would outlive what it found.
	ConstructorHelpers::FObjectFinder<UObject> Font(TEXT("/QuorvanePro/Widgets/Fonts/Monserrat/Monserrat.Monserrat"));
	ConstructorHelpers::FObjectFinder<UObject> IconFont(TEXT("/QuorvanePro/Widgets/FontIcon/FontAwesomeFree/F_FontAwesomeFree.F_FontAwesomeFree"));
	ConstructorHelpers::FObjectFinder<UDataTable> IconTable(TEXT("/QuorvanePro/Widgets/FontIcon/FontAwesomeFree/DT_FontAwesomeFree.DT_FontAwesomeFree"));
	FontStyle.Font = Font.Object;
	FFontIconData IconSet;
	IconSet.FontIcon = IconFont.Object;
	IconSet.FontIconList = IconTable.Object;
	FontIconMap.Add(TEXT("FontAwesomeFree"), IconSet);
}
