#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateTypes.h"

/** A named set of Slate resources looked up by key ("Icons.Settings"). */
class SLATECORE_API ISlateStyle
{
public:
	virtual ~ISlateStyle() = default;

	virtual const FName& GetStyleSetName() const = 0;
	/** The brush under PropertyName (plus Specifier, when given); the style's default brush when there is none. */
	virtual const FSlateBrush* GetBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const = 0;
	/** Like GetBrush, but DefaultBrush when the key is missing. */
	virtual const FSlateBrush* GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr,
		const FSlateBrush* const DefaultBrush = nullptr) const = 0;
	/** The brush used for keys a style does not hold: it draws nothing. */
	static const FSlateBrush* GetDefaultBrush();
	/** The font under PropertyName; the default font info when there is none. */
	virtual FSlateFontInfo GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const { return FSlateFontInfo(); }
	/** The button style under PropertyName; null when there is none. */
	virtual const FButtonStyle* GetOptionalButtonStyle(const FName PropertyName) const { return nullptr; }

	/** The widget style under PropertyName; the type's default style when there is none. */
	template <typename WidgetStyleType>
	const WidgetStyleType& GetWidgetStyle(const FName PropertyName) const;
	template <typename WidgetStyleType>
	bool HasWidgetStyle(const FName PropertyName) const;
};

template <>
inline const FButtonStyle& ISlateStyle::GetWidgetStyle<FButtonStyle>(const FName PropertyName) const
{
	static const FButtonStyle DefaultStyle;
	const FButtonStyle* Found = GetOptionalButtonStyle(PropertyName);
	return Found ? *Found : DefaultStyle;
}

template <>
inline bool ISlateStyle::HasWidgetStyle<FButtonStyle>(const FName PropertyName) const
{
	return GetOptionalButtonStyle(PropertyName) != nullptr;
}
