/*
 * Turns a double into display text by rounding the number first and then editing its decimal
 * digits as strings. The digits are printed from the absolute value, so trimming, padding and
 * grouping never meet a sign; the sign goes in front last. The comma and the decimal point are
 * fixed characters, not taken from a culture.
 */
#include "Kismet/KismetTextLibrary.h"

#include <cmath>

namespace
{
	double RoundAt(double Value, int32 Digits, ERoundingMode Mode)
	{
		// Shifts the wanted digit to the units place, so each mode only picks a neighbouring whole
		// number: 1.25 with one digit becomes 12.5, and HalfToEven gives 12, hence 1.2.
		const double Scale = std::pow(10.0, Digits);
		const double Scaled = Value * Scale;
		const double Floor = std::floor(Scaled);
		const double Fraction = Scaled - Floor;
		double Rounded = Scaled;
		const bool bHalf = Fraction == 0.5;
		switch (Mode)
		{
		case HalfToEven:
			Rounded = bHalf ? (std::fmod(Floor, 2.0) == 0.0 ? Floor : Floor + 1) : std::round(Scaled);
			break;
		case HalfFromZero:
			Rounded = bHalf ? (Scaled >= 0 ? Floor + 1 : Floor) : std::round(Scaled);
			break;
		case HalfToZero:
			Rounded = bHalf ? (Scaled >= 0 ? Floor : Floor + 1) : std::round(Scaled);
			break;
		case FromZero:
			Rounded = Scaled < 0 ? std::floor(Scaled) : std::ceil(Scaled);
			break;
		case ToZero:
			Rounded = std::trunc(Scaled);
			break;
		case ToNegativeInfinity:
			Rounded = std::floor(Scaled);
			break;
		case ToPositiveInfinity:
			Rounded = std::ceil(Scaled);
			break;
		}
		return Rounded / Scale;
	}
}

FText UKismetTextLibrary::Conv_DoubleToText(double Value, TEnumAsByte<ERoundingMode> RoundingMode, bool bAlwaysSign, bool bUseGrouping,
	int32 MinimumIntegralDigits, int32 MaximumIntegralDigits, int32 MinimumFractionalDigits, int32 MaximumFractionalDigits)
{
	if (!std::isfinite(Value))
	{
		return FText::FromString(std::isnan(Value) ? TEXT("NaN") : (Value < 0 ? TEXT("-Infinity") : TEXT("Infinity")));
	}
	MaximumFractionalDigits = FMath::Clamp(MaximumFractionalDigits, 0, 16);
	// The maximum is clamped first because it is the upper bound here; a minimum above it is
	// lowered to it.
	MinimumFractionalDigits = FMath::Clamp(MinimumFractionalDigits, 0, MaximumFractionalDigits);
	const double Rounded = RoundAt(Value, MaximumFractionalDigits, RoundingMode.GetValue());
	FString Digits = FString::Printf(TEXT("%.*f"), MaximumFractionalDigits, std::fabs(Rounded));
	FString Integral = Digits;
	FString Fractional;
	Digits.Split(TEXT("."), &Integral, &Fractional);
	while (Fractional.Len() > MinimumFractionalDigits && Fractional.EndsWith(TEXT("0")))
	{
		Fractional.LeftChopInline(1);
	}
	if (MaximumIntegralDigits >= 0 && Integral.Len() > MaximumIntegralDigits)
	{
		// Keeps the low-order digits: 1234 with a maximum of 2 becomes 34.
		Integral = Integral.Right(MaximumIntegralDigits);
	}
	while (Integral.Len() < MinimumIntegralDigits)
	{
		Integral = TEXT("0") + Integral;
	}
	if (bUseGrouping)
	{
		FString Grouped;
		for (int32 Index = 0; Index < Integral.Len(); ++Index)
		{
			// A comma goes in where a multiple of three digits remains: for 1234567, before
			// indexes 1 and 4.
			if (Index > 0 && (Integral.Len() - Index) % 3 == 0)
			{
				Grouped += TEXT(",");
			}
			Grouped += Integral[Index];
		}
		Integral = Grouped;
	}
	FString Text = Fractional.IsEmpty() ? Integral : Integral + TEXT(".") + Fractional;
	const bool bZero = Rounded == 0.0;
	// A value that rounds to zero gets no minus, so -0.4 at zero digits under HalfToEven prints 0.
	if (Rounded < 0 && !bZero)
	{
		Text = TEXT("-") + Text;
	}
	else if (bAlwaysSign)
	{
		Text = TEXT("+") + Text;
	}
	return FText::FromString(Text);
}

bool UKismetTextLibrary::TextIsEmpty(const FText& InText)
{
	return InText.IsEmpty();
}
