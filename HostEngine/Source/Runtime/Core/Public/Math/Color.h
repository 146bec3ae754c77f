#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

struct FColor;

/** Linear-space colour with float components; the FColor conversions apply the sRGB curve. */
struct FLinearColor
{
	float R = 0.f;
	float G = 0.f;
	float B = 0.f;
	float A = 0.f;

	static CORE_API const FLinearColor White;
	static CORE_API const FLinearColor Gray;
	static CORE_API const FLinearColor Black;
	static CORE_API const FLinearColor Transparent;
	static CORE_API const FLinearColor Red;
	static CORE_API const FLinearColor Green;
	static CORE_API const FLinearColor Blue;
	static CORE_API const FLinearColor Yellow;

	constexpr FLinearColor() = default;
	constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.f) : R(InR), G(InG), B(InB), A(InA) {}
	/** Decodes sRGB-encoded colour channels; alpha is linear. */
	CORE_API FLinearColor(const FColor& Color);
	explicit FLinearColor(const FVector& Vector) : R(float(Vector.X)), G(float(Vector.Y)), B(float(Vector.Z)), A(1.f) {}

	static CORE_API FLinearColor FromSRGBColor(const FColor& Color);
	static CORE_API FLinearColor FromPow22Color(const FColor& Color);
	/** H in degrees [0, 360), S and V in [0, 1], as R, G, B; alpha kept. */
	CORE_API FLinearColor LinearRGBToHSV() const;
	CORE_API FLinearColor HSVToLinearRGB() const;
	static CORE_API FLinearColor MakeFromHSV8(uint8 H, uint8 S, uint8 V);

	/** Quantized to 8 bits per channel, rounding to nearest; bSRGB applies the sRGB encode curve. */
	CORE_API FColor ToFColor(const bool bSRGB) const;
	CORE_API FColor ToFColorSRGB() const;
	CORE_API FColor QuantizeRound() const;
	CORE_API FColor Quantize() const;

	constexpr FLinearColor operator+(const FLinearColor& C) const { return {R + C.R, G + C.G, B + C.B, A + C.A}; }
	constexpr FLinearColor operator-(const FLinearColor& C) const { return {R - C.R, G - C.G, B - C.B, A - C.A}; }
	constexpr FLinearColor operator*(const FLinearColor& C) const { return {R * C.R, G * C.G, B * C.B, A * C.A}; }
	constexpr FLinearColor operator*(float Scalar) const { return {R * Scalar, G * Scalar, B * Scalar, A * Scalar}; }
	constexpr FLinearColor operator/(float Scalar) const { return {R / Scalar, G / Scalar, B / Scalar, A / Scalar}; }
	FLinearColor& operator+=(const FLinearColor& C) { return *this = *this + C; }
	FLinearColor& operator-=(const FLinearColor& C) { return *this = *this - C; }
	FLinearColor& operator*=(const FLinearColor& C) { return *this = *this * C; }
	FLinearColor& operator*=(float Scalar) { return *this = *this * Scalar; }
	FLinearColor& operator/=(float Scalar) { return *this = *this / Scalar; }
	constexpr bool operator==(const FLinearColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	constexpr bool operator!=(const FLinearColor& C) const { return !(*this == C); }
	float& Component(int32 Index) { return Index == 0 ? R : (Index == 1 ? G : (Index == 2 ? B : A)); }
	float Component(int32 Index) const { return Index == 0 ? R : (Index == 1 ? G : (Index == 2 ? B : A)); }

	bool Equals(const FLinearColor& C, float Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(R - C.R) < Tolerance && FMath::Abs(G - C.G) < Tolerance && FMath::Abs(B - C.B) < Tolerance
			&& FMath::Abs(A - C.A) < Tolerance;
	}
	constexpr FLinearColor CopyWithNewOpacity(float NewOpacity) const { return {R, G, B, NewOpacity}; }
	FLinearColor GetClamped(float InMin = 0.f, float InMax = 1.f) const
	{
		return {FMath::Clamp(R, InMin, InMax), FMath::Clamp(G, InMin, InMax), FMath::Clamp(B, InMin, InMax), FMath::Clamp(A, InMin, InMax)};
	}
	constexpr float GetLuminance() const { return R * 0.3f + G * 0.59f + B * 0.11f; }
	constexpr float ComputeLuminance() const { return R * 0.2126f + G * 0.7152f + B * 0.0722f; }
	constexpr float GetMax() const { return FMath::Max(FMath::Max(FMath::Max(R, G), B), A); }
	constexpr float GetMin() const { return FMath::Min(FMath::Min(FMath::Min(R, G), B), A); }
	FLinearColor Desaturate(float Desaturation) const
	{
		const float Lum = ComputeLuminance();
		return *this + (FLinearColor(Lum, Lum, Lum, 0.f) - *this) * Desaturation;
	}

	/** "(R=..,G=..,B=..,A=..)" with six decimals. */
	FString ToString() const { return FString::Printf(TEXT("(R=%f,G=%f,B=%f,A=%f)"), R, G, B, A); }
	/** Reads "R=.. G=.. B=.. [A=..]" in any layout; alpha defaults to 1. False (unchanged) when R, G or B is missing. */
	CORE_API bool InitFromString(const FString& InSourceString);
};

inline constexpr FLinearColor operator*(float Scalar, const FLinearColor& Color) { return Color * Scalar; }

/** 8-bit sRGB colour, laid out B, G, R, A in memory as in the engine. */
struct FColor
{
	uint8 B = 0;
	uint8 G = 0;
	uint8 R = 0;
	uint8 A = 0;

	static CORE_API const FColor White;
	static CORE_API const FColor Black;
	static CORE_API const FColor Transparent;
	static CORE_API const FColor Red;
	static CORE_API const FColor Green;
	static CORE_API const FColor Blue;
	static CORE_API const FColor Yellow;
	static CORE_API const FColor Cyan;
	static CORE_API const FColor Magenta;
	static CORE_API const FColor Orange;
	static CORE_API const FColor Purple;
	static CORE_API const FColor Turquoise;
	static CORE_API const FColor Silver;
	static CORE_API const FColor Emerald;

	constexpr FColor() = default;
	constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}
	/** From the packed 0xAARRGGBB value DWColor returns. */
	explicit constexpr FColor(uint32 InColor)
		: B(uint8(InColor)), G(uint8(InColor >> 8)), R(uint8(InColor >> 16)), A(uint8(InColor >> 24))
	{
	}

	constexpr uint32 DWColor() const { return (uint32(A) << 24) | (uint32(R) << 16) | (uint32(G) << 8) | uint32(B); }
	constexpr bool operator==(const FColor& C) const { return DWColor() == C.DWColor(); }
	constexpr bool operator!=(const FColor& C) const { return !(*this == C); }
	constexpr FColor WithAlpha(uint8 Alpha) const { return {R, G, B, Alpha}; }

	/**
	 * Parses "RGB", "RRGGBB" or "RRGGBBAA", each optionally prefixed by '#'; a missing alpha is 255.
	 * Any other length gives transparent black; a character that isn't a hex digit reads as 0.
	 */
	static CORE_API FColor FromHex(const FString& HexString);
	/** "RRGGBBAA", upper case. */
	FString ToHex() const { return FString::Printf(TEXT("%02X%02X%02X%02X"), R, G, B, A); }
	FString ToString() const { return FString::Printf(TEXT("(R=%i,G=%i,B=%i,A=%i)"), R, G, B, A); }
	/** Reads "R=.. G=.. B=.. [A=..]"; alpha defaults to 255. False (unchanged) when R, G or B is missing. */
	CORE_API bool InitFromString(const FString& InSourceString);
	/** The channels as linear values without any curve. */
	FLinearColor ReinterpretAsLinear() const { return {R / 255.f, G / 255.f, B / 255.f, A / 255.f}; }
};

inline uint32 GetTypeHash(const FColor& Color) { return Color.DWColor(); }
