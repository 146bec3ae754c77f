/*
 * Converts colours between 8-bit and float form, between sRGB and linear light, and between RGB
 * and HSV, and parses them from text. Decoding from bytes goes through a lookup table, while
 * encoding computes the curve and then rounds to a byte. Alpha is scaled but never put through a
 * colour curve. HSV values travel in an ordinary FLinearColor, so the caller has to know which
 * form it holds.
 */
#include "Math/Color.h"

#include "MathParse.h"

#include <array>
#include <cmath>

namespace
{
	/** Exact sRGB decode of every 8-bit value. */
	const std::array<float, 256>& SRGBToLinearTable()
	{
		// Built once, on first use, so constructing a colour costs three lookups instead of three
		// pow calls.
		static const std::array<float, 256> Table = []
		{
			std::array<float, 256> Result{};
			for (int32 Index = 0; Index < 256; ++Index)
			{
				const double C = Index / 255.0;
				// The curve is a straight line near black: byte 10 (0.0392) is divided by 12.92,
				// byte 11 (0.0431) takes the power branch.
				Result[Index] = float(C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4));
			}
			return Result;
		}();
		return Table;
	}

	float EncodeSRGB(float Linear)
	{
		// Clamping keeps negative input away from pow; values above 1 encode as 1.
		const double C = FMath::Clamp(Linear, 0.f, 1.f);
		return float(C <= 0.0031308 ? C * 12.92 : 1.055 * std::pow(C, 1.0 / 2.4) - 0.055);
	}

	uint8 QuantizeUnit(float Value)
	{
		// Rounds to nearest: 0.5 becomes 127.5, plus 0.5 is 128.
		return uint8(FMath::FloorToInt(FMath::Clamp(Value, 0.f, 1.f) * 255.f + 0.5f));
	}

	int32 HexDigit(TCHAR C)
	{
		if (C >= '0' && C <= '9') return C - '0';
		if (C >= 'a' && C <= 'f') return C - 'a' + 10;
		if (C >= 'A' && C <= 'F') return C - 'A' + 10;
		// A character that is not a hex digit counts as 0, so FromHex never reports bad text.
		return 0;
	}
}

const FLinearColor FLinearColor::White(1.f, 1.f, 1.f);
const FLinearColor FLinearColor::Gray(0.5f, 0.5f, 0.5f);
const FLinearColor FLinearColor::Black(0.f, 0.f, 0.f);
const FLinearColor FLinearColor::Transparent(0.f, 0.f, 0.f, 0.f);
const FLinearColor FLinearColor::Red(1.f, 0.f, 0.f);
const FLinearColor FLinearColor::Green(0.f, 1.f, 0.f);
const FLinearColor FLinearColor::Blue(0.f, 0.f, 1.f);
const FLinearColor FLinearColor::Yellow(1.f, 1.f, 0.f);

const FColor FColor::White(255, 255, 255);
const FColor FColor::Black(0, 0, 0);
const FColor FColor::Transparent(0, 0, 0, 0);
const FColor FColor::Red(255, 0, 0);
const FColor FColor::Green(0, 255, 0);
const FColor FColor::Blue(0, 0, 255);
const FColor FColor::Yellow(255, 255, 0);
const FColor FColor::Cyan(0, 255, 255);
const FColor FColor::Magenta(255, 0, 255);
const FColor FColor::Orange(243, 156, 18);
const FColor FColor::Purple(169, 7, 228);
const FColor FColor::Turquoise(26, 188, 156);
const FColor FColor::Silver(189, 195, 199);
const FColor FColor::Emerald(46, 204, 113);

FLinearColor::FLinearColor(const FColor& Color)
{
	const std::array<float, 256>& Table = SRGBToLinearTable();
	R = Table[Color.R];
	G = Table[Color.G];
	B = Table[Color.B];
	A = Color.A / 255.f;
}

FLinearColor FLinearColor::FromSRGBColor(const FColor& Color)
{
	return FLinearColor(Color);
}

FLinearColor FLinearColor::FromPow22Color(const FColor& Color)
{
	// Uses a plain 2.2 power instead of the piecewise sRGB curve, so results differ slightly from
	// FromSRGBColor.
	const auto Decode = [](uint8 Value) { return float(std::pow(Value / 255.0, 2.2)); };
	return FLinearColor(Decode(Color.R), Decode(Color.G), Decode(Color.B), Color.A / 255.f);
}

FColor FLinearColor::ToFColor(const bool bSRGB) const
{
	if (bSRGB)
	{
		return FColor(QuantizeUnit(EncodeSRGB(R)), QuantizeUnit(EncodeSRGB(G)), QuantizeUnit(EncodeSRGB(B)), QuantizeUnit(A));
	}
	return QuantizeRound();
}

FColor FLinearColor::ToFColorSRGB() const
{
	return ToFColor(true);
}

FColor FLinearColor::QuantizeRound() const
{
	return FColor(QuantizeUnit(R), QuantizeUnit(G), QuantizeUnit(B), QuantizeUnit(A));
}

FColor FLinearColor::Quantize() const
{
	// Splits 0 to 1 into 256 nearly equal steps and rounds down: 0.5 gives 127 here but 128 from
	// QuantizeRound. The clamp handles values outside that range.
	const auto Floor = [](float Value) { return uint8(FMath::Clamp(FMath::FloorToInt(Value * 255.999f), 0, 255)); };
	return FColor(Floor(R), Floor(G), Floor(B), Floor(A));
}

// Returns hue in degrees in R, saturation in G and value in B, with alpha unchanged.
FLinearColor FLinearColor::LinearRGBToHSV() const
{
	const float RGBMin = FMath::Min3(R, G, B);
	const float RGBMax = FMath::Max3(R, G, B);
	const float RGBRange = RGBMax - RGBMin;
	float Hue = 0.f;
	// Greys have no hue and keep 0, which also avoids dividing by a zero range.
	if (RGBRange > 0.f)
	{
		// Adding 360 before the modulo wraps negative hues: (1, 0, 0.5) gives -30, which becomes
		// 330.
		if (RGBMax == R) Hue = std::fmod((G - B) / RGBRange * 60.f + 360.f, 360.f);
		else if (RGBMax == G) Hue = (B - R) / RGBRange * 60.f + 120.f;
		else Hue = (R - G) / RGBRange * 60.f + 240.f;
	}
	const float Saturation = RGBMax == 0.f ? 0.f : RGBRange / RGBMax;
	return FLinearColor(Hue, Saturation, RGBMax, A);
}

FLinearColor FLinearColor::HSVToLinearRGB() const
{
	// Brings any hue into 0 to 360: -30 becomes 330 and 390 becomes 30.
	const float Hue = std::fmod(std::fmod(R, 360.f) + 360.f, 360.f);
	const float Saturation = G;
	const float Value = B;
	const float HDiv60 = Hue / 60.f;
	// The cap keeps a hue that rounds up to 6 in the last sector.
	const int32 Sector = FMath::Min(FMath::FloorToInt(HDiv60), 5);
	const float Fraction = HDiv60 - Sector;
	// P is the lowest channel, Q falls across a sector and T rises. Hue 30 with full saturation
	// and value is sector 0, fraction 0.5, so T is 0.5, P is 0 and the result is (1, 0.5, 0).
	const float P = Value * (1.f - Saturation);
	const float Q = Value * (1.f - Saturation * Fraction);
	const float T = Value * (1.f - Saturation * (1.f - Fraction));
	switch (Sector)
	{
	case 0: return FLinearColor(Value, T, P, A);
	case 1: return FLinearColor(Q, Value, P, A);
	case 2: return FLinearColor(P, Value, T, A);
	case 3: return FLinearColor(P, Q, Value, A);
	case 4: return FLinearColor(T, P, Value, A);
	default: return FLinearColor(Value, P, Q, A);
	}
}

FLinearColor FLinearColor::MakeFromHSV8(uint8 H, uint8 S, uint8 V)
{
	// Dividing by 256 makes the byte wrap evenly: 128 is 180 degrees, and 255 is about 358.6
	// instead of a second red.
	return FLinearColor(H * 360.f / 256.f, S / 255.f, V / 255.f).HSVToLinearRGB();
}

bool FLinearColor::InitFromString(const FString& InSourceString)
{
	// As the engine does, the colour starts from opaque black, so text that does not parse leaves it black.
	R = G = B = 0.f;
	A = 1.f;
	// Parsing into temporaries keeps a partly readable string from setting only some channels.
	// Alpha is optional and stays 1 when "A=" is absent.
	double Parsed[4] = {0.0, 0.0, 0.0, 1.0};
	if (!HostEngine::Private::ParseNamedNumber(InSourceString, TEXT("R="), Parsed[0])
		|| !HostEngine::Private::ParseNamedNumber(InSourceString, TEXT("G="), Parsed[1])
		|| !HostEngine::Private::ParseNamedNumber(InSourceString, TEXT("B="), Parsed[2]))
	{
		return false;
	}
	HostEngine::Private::ParseNamedNumber(InSourceString, TEXT("A="), Parsed[3]);
	R = float(Parsed[0]);
	G = float(Parsed[1]);
	B = float(Parsed[2]);
	A = float(Parsed[3]);
	return true;
}

FColor FColor::FromHex(const FString& HexString)
{
	const std::string_view Hex = HexString.ToView().substr(HexString.StartsWith(TEXT("#")) ? 1 : 0);
	// Two digits make one byte: "1A" is 1 * 16 + 10 = 26.
	const auto Pair = [&Hex](size_t Index) { return uint8(HexDigit(Hex[Index]) * 16 + HexDigit(Hex[Index + 1])); };
	switch (Hex.size())
	{
	case 3:
		// Multiplying by 17 repeats the digit, so "8" means 0x88 (136) and "F" means 255.
		return FColor(uint8(HexDigit(Hex[0]) * 17), uint8(HexDigit(Hex[1]) * 17), uint8(HexDigit(Hex[2]) * 17));
	case 6:
		return FColor(Pair(0), Pair(2), Pair(4));
	case 8:
		return FColor(Pair(0), Pair(2), Pair(4), Pair(6));
	default:
		// Any other length, including empty text, gives transparent black.
		return FColor(0, 0, 0, 0);
	}
}

// Needs R, G and B, with alpha defaulting to 255. On failure the colour keeps its old value,
// unlike FLinearColor::InitFromString.
bool FColor::InitFromString(const FString& InSourceString)
{
	double Parsed[4] = {0.0, 0.0, 0.0, 255.0};
	if (!HostEngine::Private::ParseNamedNumber(InSourceString, TEXT("R="), Parsed[0])
		|| !HostEngine::Private::ParseNamedNumber(InSourceString, TEXT("G="), Parsed[1])
		|| !HostEngine::Private::ParseNamedNumber(InSourceString, TEXT("B="), Parsed[2]))
	{
		return false;
	}
	HostEngine::Private::ParseNamedNumber(InSourceString, TEXT("A="), Parsed[3]);
	// Clamps, then drops the fraction: 300 becomes 255 and 127.9 becomes 127.
	const auto Byte = [](double Value) { return uint8(FMath::Clamp(Value, 0.0, 255.0)); };
	R = Byte(Parsed[0]);
	G = Byte(Parsed[1]);
	B = Byte(Parsed[2]);
	A = Byte(Parsed[3]);
	return true;
}
