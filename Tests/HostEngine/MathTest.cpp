/*
 * Checks colour, scalar, vector, rotator and transform maths against expected values worked out
 * beforehand. The tests share no state and need no running engine. Where many inputs take one
 * path, a table of cases is walked and SCOPED_TRACE names the failing row. Conversions are mostly
 * tested as round trips, so an error in one direction that the other doesn't mirror shows up.
 * Comparisons are exact where the values have exact binary forms and use a tolerance elsewhere.
 */
#include "CoreMinimal.h"
#include "Math/Color.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Transform.h"
#include "Math/Vector.h"

#include <gtest/gtest.h>

TEST(Color, FromHexAcceptsTheEngineForms)
{
	// The length of the text picks the form. Six digits give an opaque colour, eight end in alpha,
	// and three are doubled digit by digit, so F80 reads as FF 88 00, which is 255, 136, 0.
	// Lengths 0, 4 and 7 give zero in all four channels, alpha included. A bad digit in a text of
	// valid length counts as 0 and leaves alpha at 255, as GG00ZZ shows.
	struct FCase { const TCHAR* Hex; FColor Expected; };
	const FCase Cases[] = {
		{TEXT("FF8000"), FColor(255, 128, 0, 255)},
		{TEXT("#FF8000"), FColor(255, 128, 0, 255)},
		{TEXT("ff800080"), FColor(255, 128, 0, 128)},
		{TEXT("#FF800080"), FColor(255, 128, 0, 128)},
		{TEXT("F80"), FColor(255, 136, 0, 255)},
		{TEXT("#f80"), FColor(255, 136, 0, 255)},
		{TEXT(""), FColor(0, 0, 0, 0)},
		{TEXT("#"), FColor(0, 0, 0, 0)},
		{TEXT("FF80"), FColor(0, 0, 0, 0)},
		{TEXT("FF80001"), FColor(0, 0, 0, 0)},
		{TEXT("GG00ZZ"), FColor(0, 0, 0, 255)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Hex);
		EXPECT_EQ(FColor::FromHex(Case.Hex), Case.Expected);
	}
	EXPECT_EQ(FColor(255, 128, 0, 128).ToHex(), FString(TEXT("FF800080")));
	// The packed integer holds alpha in its top byte, then red, so 0x11223344 has A 0x11 and R
	// 0x22. ToHex writes alpha last instead, so the two orders must not be mixed.
	EXPECT_EQ(FColor(0x11223344u).DWColor(), 0x11223344u);
	EXPECT_EQ(FColor(0x11223344u).R, 0x22);
}

TEST(Color, LinearFromColorAppliesTheExactSRGBCurve)
{
	struct FCase { uint8 Value; float Linear; };
	// Worked row: 0x0A is 10 / 255 = 0.0392, low enough for the straight segment, so it is divided
	// by 12.92 and gives 0.0030353. The larger values go through the power curve.
	const FCase Cases[] = {
		{0x00, 0.f},
		{0x0A, 0.0030353f}, // on the curve's straight segment
		{0x80, 0.2158605f},
		{0xBC, 0.5028865f},
		{0xFF, 1.f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Value);
		const FLinearColor Linear(FColor(Case.Value, Case.Value, Case.Value, Case.Value));
		EXPECT_NEAR(Linear.R, Case.Linear, 1e-6f);
		EXPECT_NEAR(Linear.B, Case.Linear, 1e-6f);
		// Alpha is not a light value and skips the curve: 0x80 gives 128 / 255 = 0.50196 here,
		// while the colour channels give 0.2158605.
		EXPECT_NEAR(Linear.A, Case.Value / 255.f, 1e-6f);
	}
}

TEST(Color, EveryByteSurvivesDecodeAndEncode)
{
	for (int32 Value = 0; Value < 256; ++Value)
	{
		// The channels run differently, so swapped channels can't cancel out. Value 10 gives R 10,
		// G 245, B 5, A 10.
		const FColor Color(uint8(Value), uint8(255 - Value), uint8(Value / 2), uint8(Value));
		ASSERT_EQ(FLinearColor::FromSRGBColor(Color).ToFColor(true), Color) << Value;
		// The flag must match the way in: FromSRGBColor pairs with true, which encodes the curve
		// again, and ReinterpretAsLinear with false, as it applies no curve.
		ASSERT_EQ(Color.ReinterpretAsLinear().ToFColor(false), Color) << Value;
	}
}

TEST(Color, LinearColorTextRoundTrips)
{
	const FLinearColor Color(1.f, 0.5f, 0.25f, 0.75f);
	EXPECT_EQ(Color.ToString(), FString(TEXT("(R=1.000000,G=0.500000,B=0.250000,A=0.750000)")));
	FLinearColor Parsed;
	ASSERT_TRUE(Parsed.InitFromString(Color.ToString()));
	EXPECT_EQ(Parsed, Color);
	ASSERT_TRUE(Parsed.InitFromString(TEXT("(R=0.1,G=0.2,B=0.3)")));
	// Parsed still held alpha 0.75 from the text before, so 1 proves that a missing A is set to
	// opaque and not left alone. A missing G, by contrast, makes the parse fail.
	EXPECT_EQ(Parsed.A, 1.f);
	EXPECT_FALSE(Parsed.InitFromString(TEXT("(R=0.1,B=0.3)")));
}

TEST(Math, RoundingMatchesTheEngine)
{
	struct FCase { double Value; int32 Round; int32 Floor; int32 Ceil; int32 Trunc; };
	// Halves round towards positive infinity and not away from zero: 2.5 goes to 3, but -2.5 goes
	// to -2 and -0.5 to 0.
	const FCase Cases[] = {
		{2.5, 3, 2, 3, 2},
		{-2.5, -2, -3, -2, -2},
		{1.49, 1, 1, 2, 1},
		{-0.5, 0, -1, 0, 0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Value);
		EXPECT_EQ(FMath::RoundToInt(Case.Value), Case.Round);
		EXPECT_EQ(FMath::FloorToInt(Case.Value), Case.Floor);
		EXPECT_EQ(FMath::CeilToInt(Case.Value), Case.Ceil);
		EXPECT_EQ(FMath::TruncToInt(Case.Value), Case.Trunc);
	}
}

TEST(Math, RandRangeIncludesBothEnds)
{
	bool bSeen[3] = {};
	for (int32 Index = 0; Index < 2000; ++Index)
	{
		const int32 Value = FMath::RandRange(0, 2);
		// These must be ASSERTs, because Value indexes bSeen next and an outside value would write
		// past the array.
		ASSERT_GE(Value, 0);
		ASSERT_LE(Value, 2);
		bSeen[Value] = true;
	}
	EXPECT_TRUE(bSeen[0] && bSeen[1] && bSeen[2]);
	EXPECT_EQ(FMath::RandRange(5, 5), 5);
}

TEST(Math, InterpToMovesByTheSpeedShareAndSnapsWhenClose)
{
	// The step is the distance times delta time times speed: 10 * 0.1 * 2 = 2. A speed of 0 jumps
	// to the target, and a share above 1, here 1 * 5, is held at 1 so the result can't overshoot
	// 10.
	EXPECT_FLOAT_EQ(FMath::FInterpTo(0.f, 10.f, 0.1f, 2.f), 2.f);
	EXPECT_FLOAT_EQ(FMath::FInterpTo(0.f, 10.f, 0.1f, 0.f), 10.f);
	EXPECT_FLOAT_EQ(FMath::FInterpTo(0.f, 10.f, 1.f, 5.f), 10.f);
	EXPECT_TRUE(FMath::VInterpTo(FVector::ZeroVector, FVector(10, 0, 0), 0.1f, 2.f).Equals(FVector(2, 0, 0)));
}

TEST(Vector, TextAndNormals)
{
	EXPECT_EQ(FVector(1, 2.5, -3).ToString(), FString(TEXT("X=1.000 Y=2.500 Z=-3.000")));
	FVector Parsed;
	ASSERT_TRUE(Parsed.InitFromString(TEXT("X=1.000 Y=2.500 Z=-3.000")));
	EXPECT_EQ(Parsed, FVector(1, 2.5, -3));
	EXPECT_FALSE(Parsed.InitFromString(TEXT("X=1 Y=2")));
	// A vector too short to have a dependable direction gives zero instead of a division by a tiny
	// length: 1e-5 squared is 1e-10, under the default tolerance.
	EXPECT_EQ(FVector(1e-5, 0, 0).GetSafeNormal(), FVector::ZeroVector);
	EXPECT_TRUE(FVector(0, 3, 4).GetSafeNormal().Equals(FVector(0, 0.6, 0.8)));
	// X cross Y gives Z, so swapping the operands would flip the sign.
	EXPECT_EQ(FVector::ForwardVector ^ FVector::RightVector, FVector::UpVector);
	EXPECT_DOUBLE_EQ(FVector::Dist(FVector(1, 1, 1), FVector(4, 5, 1)), 5.0);
}

TEST(Rotator, DirectionsFollowTheEngineAxes)
{
	struct FCase { FRotator Rotation; FVector Input; FVector Expected; };
	// The constructor takes pitch, yaw, roll in that order. Yaw 90 turns forward to right, pitch
	// 90 turns forward to up, and roll 90 turns right to down and up to right.
	const FCase Cases[] = {
		{FRotator(0, 90, 0), FVector::ForwardVector, FVector::RightVector},
		{FRotator(90, 0, 0), FVector::ForwardVector, FVector::UpVector},
		{FRotator(0, 0, 90), FVector::RightVector, FVector::DownVector},
		{FRotator(0, 0, 90), FVector::UpVector, FVector::RightVector},
		{FRotator(0, -90, 0), FVector::RightVector, FVector::ForwardVector},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(*Case.Rotation.ToString());
		EXPECT_TRUE(Case.Rotation.RotateVector(Case.Input).Equals(Case.Expected)) << *Case.Rotation.RotateVector(Case.Input).ToString();
		EXPECT_TRUE(Case.Rotation.Vector().Equals(Case.Rotation.Quaternion().GetForwardVector()));
	}
}

TEST(Rotator, QuaternionRoundTrip)
{
	const FRotator Cases[] = {
		FRotator(0, 0, 0), FRotator(30, 45, 60), FRotator(-45, 170, -20), FRotator(10, -120, 179), FRotator(89.9, 10, 5),
		FRotator(90, 30, 0), FRotator(-90, 0, 45), FRotator(0, 720 + 30, 0),
	};
	for (const FRotator& Rotation : Cases)
	{
		SCOPED_TRACE(*Rotation.ToString());
		const FQuat Quat = Rotation.Quaternion();
		EXPECT_NEAR(Quat.Size(), 1.0, 1e-9);
		const FRotator Back = Quat.Rotator();
		// At pitch +-90 yaw and roll trade off, so compare the rotations themselves.
		EXPECT_TRUE(Back.Quaternion().Equals(Quat, 1e-6)) << *Back.ToString();
		// The rows with pitch 89.9, 90 and -90 stop at the quaternion check. Yaw 750 does get here
		// and must equal the 30 that comes back, so Equals has to treat full turns as equal.
		if (FMath::Abs(Rotation.Pitch) < 89.0)
		{
			EXPECT_TRUE(Back.Equals(Rotation, 1e-6)) << *Back.ToString();
		}
	}
}

TEST(Transform, ComposesAndInverts)
{
	const FTransform A(FRotator(0, 90, 0), FVector(100, 0, 0), FVector(2, 2, 2));
	const FTransform B(FRotator(30, 0, 10), FVector(0, 5, -5));
	const FVector Point(1, 2, 3);
	// Scale comes first, then rotation, then translation: (1, 2, 3) doubles to (2, 4, 6), yaw 90
	// turns that to (-4, 2, 6), and adding 100 to X gives (96, 2, 6).
	EXPECT_TRUE(A.TransformPosition(Point).Equals(FVector(96, 2, 6)));
	// In A * B the left transform is applied first.
	EXPECT_TRUE((A * B).TransformPosition(Point).Equals(B.TransformPosition(A.TransformPosition(Point))));
	EXPECT_TRUE(A.InverseTransformPosition(A.TransformPosition(Point)).Equals(Point));
	EXPECT_TRUE(A.Inverse().TransformPosition(A.TransformPosition(Point)).Equals(Point));
}
