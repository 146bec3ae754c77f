#include "Styling/AppStyle.h"

#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"

namespace
{
	const FName CoreStyleName(TEXT("CoreStyle"));

	FName& GetAppStyleName()
	{
		static FName Name = CoreStyleName;
		return Name;
	}

	// A program without an editor draws nothing from its application style; an empty set answers every key with the
	// default brush.
	const FSlateStyleSet& GetCoreStyle()
	{
		static const FSlateStyleSet CoreStyle(CoreStyleName);
		return CoreStyle;
	}
}

const ISlateStyle& FAppStyle::Get()
{
	const ISlateStyle* Style = FSlateStyleRegistry::FindSlateStyle(GetAppStyleName());
	return Style ? *Style : GetCoreStyle();
}

const FName FAppStyle::GetAppStyleSetName()
{
	return GetAppStyleName();
}

void FAppStyle::SetAppStyleSetName(const FName& InName)
{
	GetAppStyleName() = InName.IsNone() ? CoreStyleName : InName;
}

const FSlateBrush* FAppStyle::GetBrush(const FName PropertyName, const ANSICHAR* Specifier)
{
	return Get().GetBrush(PropertyName, Specifier);
}
