/*
 * Implements the maths helpers that need more than a header: random numbers, frame-based
 * interpolation, range mapping, text parsing and rotation conversions. The InitFromString methods
 * all read their fields through ParseNamedNumber. Rotations are computed as quaternions: a rotator
 * converts itself with Quaternion(), does the work there and, where a rotator is wanted, comes
 * back through FQuat::Rotator(). Those two conversions share one axis order and sign convention,
 * so a change to one must be matched in the other.
 */
#include "Math/UnrealMathUtility.h"

#include "Math/IntPoint.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "MathParse.h"

#include <cstdlib>
#include <random>

namespace HostEngine::Private
{
	// The first key found at a word start decides the result. OutValue is written only on success,
	// which lets callers preload a default for optional fields.
	bool ParseNamedNumber(const FString& Source, const TCHAR* Key, double& OutValue)
	{
		const std::string_view Text = Source.ToView();
		const int32 KeyLen = FCString::Strlen(Key);
		for (size_t Pos = 0; Pos + KeyLen <= Text.size(); ++Pos)
		{
			if (FCString::Strnicmp(Text.data() + Pos, Key, KeyLen) != 0)
			{
				continue;
			}
			// Skips a key that ends a longer word: "X=" does not match inside "MaxX=5", but does
			// in "(X=5".
			if (Pos > 0 && FChar::IsAlnum(Text[Pos - 1]))
			{
				continue;
			}
			// strtod reads up to a terminator, which a string_view does not promise, so the tail
			// is copied.
			const std::string Rest(Text.substr(Pos + KeyLen));
			char* End = nullptr;
			const double Value = std::strtod(Rest.c_str(), &End);
			// No number follows the key. Later occurrences are not tried, so "X=abc X=5" fails.
			if (End == Rest.c_str())
			{
				return false;
			}
			OutValue = Value;
			return true;
		}
		return false;
	}
}

namespace
{
	// Each thread has its own engine, so no lock is needed, but RandInit reseeds only the calling
	// thread.
	std::mt19937& RandomEngine()
	{
		thread_local std::mt19937 Engine{std::random_device{}()};
		return Engine;
	}

	std::mt19937& SeededEngine()
	{
		// Starts from a fixed seed, so SRand repeats the same sequence in each thread and run
		// until SRandInit changes it.
		thread_local std::mt19937 Engine{0};
		return Engine;
	}
}

void FMath::RandInit(int32 Seed)
{
	RandomEngine().seed(uint32(Seed));
}

void FMath::SRandInit(int32 Seed)
{
	SeededEngine().seed(uint32(Seed));
}

int32 FMath::Rand()
{
	// Clearing the top bit keeps the result between 0 and 2147483647.
	return int32(RandomEngine()() & 0x7fffffff);
}

float FMath::FRand()
{
	return std::uniform_real_distribution<float>(0.f, 1.f)(RandomEngine());
}

float FMath::SRand()
{
	return std::uniform_real_distribution<float>(0.f, 1.f)(SeededEngine());
}

int32 FMath::RandRange(int32 Min, int32 Max)
{
	// Both ends are included. The distribution requires Min <= Max, so an empty or reversed range
	// returns Min.
	return Max <= Min ? Min : std::uniform_int_distribution<int32>(Min, Max)(RandomEngine());
}

int64 FMath::RandRange(int64 Min, int64 Max)
{
	return Max <= Min ? Min : std::uniform_int_distribution<int64>(Min, Max)(RandomEngine());
}

float FMath::RandRange(float InMin, float InMax)
{
	// Reversed bounds work here: 5 and 1 with a draw of 0.5 give 3.
	return InMin + (InMax - InMin) * FRand();
}

double FMath::RandRange(double InMin, double InMax)
{
	return InMin + (InMax - InMin) * std::uniform_real_distribution<double>(0.0, 1.0)(RandomEngine());
}

FVector FMath::VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	// A speed of zero or less means no smoothing, so the target is reached at once.
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const FVector Dist = Target - Current;
	// Each step covers only part of the remaining distance, so without this snap the value would
	// creep towards the target.
	if (Dist.SizeSquared() < UE_KINDA_SMALL_NUMBER)
	{
		return Target;
	}
	// At speed 5 and 0.1 seconds the fraction is 0.5, so 0 moves to 5 on the way to 10. The clamp
	// stops a long frame from overshooting.
	return Current + Dist * Clamp(double(DeltaTime) * InterpSpeed, 0.0, 1.0);
}

FVector FMath::VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	const FVector Delta = Target - Current;
	const double DeltaM = Delta.Size();
	const double MaxStep = double(InterpSpeed) * DeltaTime;
	// Moves by a fixed distance: speed 20 for 0.1 seconds is a step of 2, whatever the remaining
	// distance. When the step covers the rest, the exact target is returned. A zero or negative
	// step stays at Current, unlike VInterpTo.
	if (DeltaM > MaxStep)
	{
		return MaxStep > 0.0 ? Current + Delta / DeltaM * MaxStep : Current;
	}
	return Target;
}

FVector2D FMath::Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const FVector2D Dist = Target - Current;
	if (Dist.SizeSquared() < UE_KINDA_SMALL_NUMBER)
	{
		return Target;
	}
	return Current + Dist * Clamp(double(DeltaTime) * InterpSpeed, 0.0, 1.0);
}

float FMath::GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value)
{
	const float Pct = GetRangePct(float(InputRange.X), float(InputRange.Y), Value);
	return Lerp(float(OutputRange.X), float(OutputRange.Y), Pct);
}

float FMath::GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value)
{
	// Clamping the fraction, not the result, also works for a descending output range. Mapping 15
	// from 0..10 to 100..200 gives 200 here and 250 unclamped.
	const float Pct = Clamp(GetRangePct(float(InputRange.X), float(InputRange.Y), Value), 0.f, 1.f);
	return Lerp(float(OutputRange.X), float(OutputRange.Y), Pct);
}

bool FIntPoint::InitFromString(const FString& InSourceString)
{
	double ParsedX = 0.0, ParsedY = 0.0;
	const bool bOk = HostEngine::Private::ParseNamedNumber(InSourceString, TEXT("X="), ParsedX)
		&& HostEngine::Private::ParseNamedNumber(InSourceString, TEXT("Y="), ParsedY);
	// Converting an out-of-range double to int32 is undefined, so it is clamped first. The
	// fraction is dropped towards zero: -3.9 becomes -3.
	const auto ToInt = [](double Value) { return int32(FMath::Clamp(Value, -2147483648.0, 2147483647.0)); };
	// If either key is missing, both fields become 0, even the one that was read.
	X = bOk ? ToInt(ParsedX) : 0;
	Y = bOk ? ToInt(ParsedY) : 0;
	return bOk;
}

bool FVector2D::InitFromString(const FString& InSourceString)
{
	X = Y = 0.0;
	double ParsedX = 0.0, ParsedY = 0.0;
	if (!HostEngine::Private::ParseNamedNumber(InSourceString, TEXT("X="), ParsedX)
		|| !HostEngine::Private::ParseNamedNumber(InSourceString, TEXT("Y="), ParsedY))
	{
		return false;
	}
	X = ParsedX;
	Y = ParsedY;
	return true;
}

bool FVector::InitFromString(const FString& InSourceString)
{
	// Cleared first, so a failed parse leaves the zero vector and not the old value.
	X = Y = Z = 0.0;
	double Parsed[3] = {};
	if (!HostEngine::Private::ParseNamedNumber(InSourceString, TEXT("X="), Parsed[0])
		|| !HostEngine::Private::ParseNamedNumber(InSourceString, TEXT("Y="), Parsed[1])
		|| !HostEngine::Private::ParseNamedNumber(InSourceString, TEXT("Z="), Parsed[2]))
	{
		return false;
	}
	X = Parsed[0];
	Y = Parsed[1];
	Z = Parsed[2];
	return true;
}

FVector FVector::RotateAngleAxis(double AngleDeg, const FVector& Axis) const
{
	return FQuat(Axis, FMath::DegreesToRadians(AngleDeg)).RotateVector(*this);
}

FRotator FVector::Rotation() const
{
	// Pitch is the height against the horizontal length, so it stays within 90 degrees either way.
	// A direction says nothing about roll, which is 0. (1, 1, 0) gives yaw 45, and the zero vector
	// gives all zeros.
	return FRotator(FMath::RadiansToDegrees(std::atan2(Z, std::sqrt(X * X + Y * Y))), FMath::RadiansToDegrees(std::atan2(Y, X)), 0.0);
}

FRotator FVector::ToOrientationRotator() const
{
	return Rotation();
}

FRotator::FRotator(const FQuat& Quat)
{
	*this = Quat.Rotator();
}

FQuat FRotator::Quaternion() const
{
	// Roll about X, then pitch about Y, then yaw about Z. Pitch and roll turn the opposite way to the
	// right-hand rule in this left-handed frame, hence their negated half-angles.
	const double HalfDegToRad = UE_DOUBLE_PI / 360.0;
	// Whole turns are removed before halving, because 370 degrees would otherwise give the negated
	// form of the quaternion for 10.
	const double P = std::fmod(Pitch, 360.0) * HalfDegToRad;
	const double Y = std::fmod(Yaw, 360.0) * HalfDegToRad;
	const double R = std::fmod(Roll, 360.0) * HalfDegToRad;
	const FQuat YawQuat(0.0, 0.0, std::sin(Y), std::cos(Y));
	const FQuat PitchQuat(0.0, -std::sin(P), 0.0, std::cos(P));
	const FQuat RollQuat(-std::sin(R), 0.0, 0.0, std::cos(R));
	return YawQuat * PitchQuat * RollQuat;
}

FRotator FQuat::Rotator() const
{
	// Pitch and yaw come from the forward axis; roll is what remains once they are undone.
	const FVector Forward = GetAxisX();
	// Rounding can push Z just past 1, where asin would return NaN.
	const double Pitch = FMath::RadiansToDegrees(std::asin(FMath::Clamp(Forward.Z, -1.0, 1.0)));
	// Looking straight up or down leaves yaw undefined, so it is fixed at 0 and roll takes up the
	// remaining turn.
	const bool bVertical = FMath::Abs(Forward.X) < 1e-12 && FMath::Abs(Forward.Y) < 1e-12;
	const double Yaw = bVertical ? 0.0 : FMath::RadiansToDegrees(std::atan2(Forward.Y, Forward.X));
	// Undoing pitch and yaw leaves a turn about X alone. This uses only Quaternion(), so it does
	// not call back into Rotator().
	const FQuat RollOnly = FRotator(Pitch, Yaw, 0.0).Quaternion().Inverse() * *this;
	// Reverses the negated half-angle in Quaternion(): roll 90 is stored as X = -sin 45, W = cos
	// 45, so atan2 gives -45 and the factor -2 restores 90.
	const double Roll = FRotator::NormalizeAxis(FMath::RadiansToDegrees(-2.0 * std::atan2(RollOnly.X, RollOnly.W)));
	return FRotator(Pitch, Yaw, Roll);
}

FQuat FQuat::Slerp(const FQuat& Quat1, const FQuat& Quat2, double Alpha)
{
	double Cos = Quat1 | Quat2;
	// A quaternion and its negation are the same rotation; flipping one when the dot product is
	// negative takes the shorter way round.
	const FQuat Target = Cos < 0.0 ? Quat2 * -1.0 : Quat2;
	Cos = FMath::Abs(Cos);
	double Scale0 = 1.0 - Alpha;
	double Scale1 = Alpha;
	// For nearly equal rotations sin(Omega) approaches zero, so the plain linear weights are kept.
	// Normalising at the end restores unit length.
	if (Cos < 0.9999)
	{
		const double Omega = std::acos(Cos);
		const double InvSin = 1.0 / std::sin(Omega);
		Scale0 = std::sin((1.0 - Alpha) * Omega) * InvSin;
		Scale1 = std::sin(Alpha * Omega) * InvSin;
	}
	return (Quat1 * Scale0 + Target * Scale1).GetNormalized();
}

FRotator FRotator::MakeFromEuler(const FVector& Euler)
{
	// Euler holds roll, pitch and yaw in X, Y and Z, while the constructor takes pitch, yaw, roll.
	return FRotator(Euler.Y, Euler.Z, Euler.X);
}

FVector FRotator::RotateVector(const FVector& V) const
{
	return Quaternion().RotateVector(V);
}

FVector FRotator::UnrotateVector(const FVector& V) const
{
	return Quaternion().UnrotateVector(V);
}

FRotator FRotator::GetInverse() const
{
	// Negating the three angles would not undo the rotation, because the order of the turns
	// matters.
	return Quaternion().Inverse().Rotator();
}

bool FRotator::InitFromString(const FString& InSourceString)
{
	Pitch = Yaw = Roll = 0.0;
	double Parsed[3] = {};
	// "Y=" means yaw here, and all three keys are required; otherwise the rotator stays at zero.
	if (!HostEngine::Private::ParseNamedNumber(InSourceString, TEXT("P="), Parsed[0])
		|| !HostEngine::Private::ParseNamedNumber(InSourceString, TEXT("Y="), Parsed[1])
		|| !HostEngine::Private::ParseNamedNumber(InSourceString, TEXT("R="), Parsed[2]))
	{
		return false;
	}
	Pitch = Parsed[0];
	Yaw = Parsed[1];
	Roll = Parsed[2];
	return true;
}
