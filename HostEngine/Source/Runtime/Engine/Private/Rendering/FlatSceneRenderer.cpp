#include "Rendering/FlatSceneRenderer.h"

#include "Components/PrimitiveComponent.h"
#include "Components/ShapeComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Materials/MaterialInterface.h"
#include "Rendering/ScenePrimitives.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace HostEngine
{
	namespace
	{
		struct FPoint2
		{
			double X = 0.0;
			double Y = 0.0;
		};

		/** One primitive as the view sees it: a convex outline or a disc, in pixels, with its colour and depth. */
		struct FFootprint
		{
			FPoint2 Hull[8];
			int32 HullCount = 0;
			FPoint2 DiscCentre;
			double DiscRadius = -1.0;
			/** How far in front of the view its nearest point is (0 when the view is inside it). */
			double Depth = 0.0;
			FColor Color;
		};

		/** The view's axes and how world units become pixels. */
		struct FViewProjection
		{
			FVector Origin;
			FVector Forward;
			FVector Right;
			FVector Up;
			double PixelsPerUnitX = 1.0;
			double PixelsPerUnitY = 1.0;
			double HalfWidth = 0.0;
			double HalfHeight = 0.0;

			FPoint2 ToPixel(const FVector& World) const
			{
				const FVector Local = World - Origin;
				return {HalfWidth + FVector::DotProduct(Local, Right) * PixelsPerUnitX, HalfHeight - FVector::DotProduct(Local, Up) * PixelsPerUnitY};
			}
			double DepthOf(const FVector& World) const { return FVector::DotProduct(World - Origin, Forward); }
		};

		double Cross(const FPoint2& O, const FPoint2& A, const FPoint2& B)
		{
			return (A.X - O.X) * (B.Y - O.Y) - (A.Y - O.Y) * (B.X - O.X);
		}

		/** The convex hull of up to eight points (monotone chain); returns how many points it keeps. */
		int32 ConvexHull(FPoint2 (&Points)[8], int32 Count, FPoint2 (&OutHull)[8])
		{
			std::sort(Points, Points + Count, [](const FPoint2& A, const FPoint2& B) { return A.X < B.X || (A.X == B.X && A.Y < B.Y); });
			FPoint2 Chain[16];
			int32 K = 0;
			for (int32 I = 0; I < Count; ++I)
			{
				while (K >= 2 && Cross(Chain[K - 2], Chain[K - 1], Points[I]) <= 0.0)
				{
					--K;
				}
				Chain[K++] = Points[I];
			}
			for (int32 I = Count - 2, Lower = K + 1; I >= 0; --I)
			{
				while (K >= Lower && Cross(Chain[K - 2], Chain[K - 1], Points[I]) <= 0.0)
				{
					--K;
				}
				Chain[K++] = Points[I];
			}
			const int32 HullCount = FMath::Min(FMath::Max(K - 1, 0), 8);
			for (int32 I = 0; I < HullCount; ++I)
			{
				OutHull[I] = Chain[I];
			}
			return HullCount;
		}

		FLinearColor SurfaceColor(const Private::ScenePrimitives::FEntry& Entry)
		{
			if (Entry.Surface == Private::ScenePrimitives::ESurface::Mesh)
			{
				if (const UMaterialInterface* Material = static_cast<const UStaticMeshComponent*>(Entry.Primitive)->GetMaterial(0))
				{
					return Material->GetFlatSurfaceColor();
				}
			}
			else if (Entry.Surface == Private::ScenePrimitives::ESurface::Shape)
			{
				return FLinearColor(static_cast<const UShapeComponent*>(Entry.Primitive)->ShapeColor);
			}
			return FLinearColor(0.5f, 0.5f, 0.5f, 1.f);
		}

		/**
		 * Surface colours as the target stores them. A scene has few distinct colours among many surfaces, so each is
		 * converted (gamma and all) once per capture.
		 */
		class FSurfaceColors
		{
		public:
			FColor ToTarget(const FLinearColor& Linear)
			{
				for (int32 Index = 0; Index < Known.Num(); ++Index)
				{
					const FLinearColor& Seen = Known[Index].Key;
					if (Seen.R == Linear.R && Seen.G == Linear.G && Seen.B == Linear.B && Seen.A == Linear.A)
					{
						return Known[Index].Value;
					}
				}
				FColor Color = Linear.ToFColor(true);
				// Surfaces are opaque: a colour's alpha says nothing about coverage here.
				Color.A = 255;
				if (Known.Num() < MaxKnown)
				{
					Known.Add(TPair<FLinearColor, FColor>(Linear, Color));
				}
				return Color;
			}

		private:
			static constexpr int32 MaxKnown = 16;
			TArray<TPair<FLinearColor, FColor>> Known;
		};

		bool IsDrawn(const UPrimitiveComponent& Primitive, bool bGameWorld)
		{
			const AActor* Owner = Primitive.GetOwner();
			return Primitive.IsRegistered() && !Primitive.IsBeingDestroyed() && Primitive.IsVisible() && !(bGameWorld && Primitive.bHiddenInGame)
				&& !(bGameWorld && Owner && Owner->IsHidden());
		}

		/** The footprint of a primitive; false when it has no volume or lies wholly behind the view. */
		bool MakeFootprint(const UPrimitiveComponent& Primitive, const FViewProjection& View, FFootprint& Out)
		{
			const FCollisionShape Shape = Primitive.GetCollisionShape();
			const FTransform& Transform = Primitive.GetComponentTransform();
			const FVector Centre = Transform.GetLocation();
			if (Shape.IsSphere())
			{
				const double Radius = Shape.GetSphereRadius();
				const double CentreDepth = View.DepthOf(Centre);
				if (Radius <= 0.0 || CentreDepth + Radius <= 0.0)
				{
					return false;
				}
				Out.DiscCentre = View.ToPixel(Centre);
				Out.DiscRadius = Radius * View.PixelsPerUnitX;
				Out.Depth = FMath::Max(CentreDepth - Radius, 0.0);
				return true;
			}
			FVector Extent;
			if (Shape.IsBox())
			{
				Extent = Shape.GetBox();
			}
			else if (Shape.IsCapsule())
			{
				Extent = FVector(Shape.GetCapsuleRadius(), Shape.GetCapsuleRadius(), Shape.GetCapsuleHalfHeight());
			}
			else
			{
				return false;
			}
			if (Extent.X <= 0.0 && Extent.Y <= 0.0 && Extent.Z <= 0.0)
			{
				return false;
			}
			const FQuat Rotation = Transform.GetRotation();
			FPoint2 Corners[8];
			double NearDepth = std::numeric_limits<double>::max();
			double FarDepth = -std::numeric_limits<double>::max();
			for (int32 Index = 0; Index < 8; ++Index)
			{
				const FVector Local((Index & 1) ? Extent.X : -Extent.X, (Index & 2) ? Extent.Y : -Extent.Y, (Index & 4) ? Extent.Z : -Extent.Z);
				const FVector Corner = Centre + Rotation.RotateVector(Local);
				const double Depth = View.DepthOf(Corner);
				NearDepth = FMath::Min(NearDepth, Depth);
				FarDepth = FMath::Max(FarDepth, Depth);
				Corners[Index] = View.ToPixel(Corner);
			}
			if (FarDepth <= 0.0)
			{
				return false;
			}
			Out.HullCount = ConvexHull(Corners, 8, Out.Hull);
			Out.Depth = FMath::Max(NearDepth, 0.0);
			return Out.HullCount >= 3;
		}

		/**
		 * The footprints of a capture and their drawing order, kept from one capture to the next: a large scene's would
		 * otherwise be allocated and faulted in anew by every capture. Captures render on the game thread, one at a time.
		 */
		struct FDrawScratch
		{
			TArray<FFootprint> Footprints;
			TArray<TPair<double, int32>> Order;
		};

		FDrawScratch& DrawScratch()
		{
			static FDrawScratch Scratch;
			return Scratch;
		}

		void FillSpan(TArray<FColor>& Pixels, int32 Width, int32 Row, double Left, double Right, const FColor& Color)
		{
			// A pixel is covered when its centre is.
			const int32 First = FMath::Max(static_cast<int32>(FMath::CeilToDouble(Left - 0.5)), 0);
			const int32 Last = FMath::Min(static_cast<int32>(FMath::FloorToDouble(Right - 0.5)), Width - 1);
			FColor* RowPixels = Pixels.GetData() + static_cast<int64>(Row) * Width;
			for (int32 X = First; X <= Last; ++X)
			{
				RowPixels[X] = Color;
			}
		}

		void Rasterise(const FFootprint& Shape, TArray<FColor>& Pixels, int32 Width, int32 Height)
		{
			if (Shape.DiscRadius >= 0.0)
			{
				const double R = Shape.DiscRadius;
				const int32 FirstRow = FMath::Max(static_cast<int32>(FMath::CeilToDouble(Shape.DiscCentre.Y - R - 0.5)), 0);
				const int32 LastRow = FMath::Min(static_cast<int32>(FMath::FloorToDouble(Shape.DiscCentre.Y + R - 0.5)), Height - 1);
				for (int32 Row = FirstRow; Row <= LastRow; ++Row)
				{
					const double Dy = Row + 0.5 - Shape.DiscCentre.Y;
					const double Half = FMath::Sqrt(FMath::Max(R * R - Dy * Dy, 0.0));
					FillSpan(Pixels, Width, Row, Shape.DiscCentre.X - Half, Shape.DiscCentre.X + Half, Shape.Color);
				}
				return;
			}
			double Top = std::numeric_limits<double>::max();
			double Bottom = -std::numeric_limits<double>::max();
			for (int32 I = 0; I < Shape.HullCount; ++I)
			{
				Top = FMath::Min(Top, Shape.Hull[I].Y);
				Bottom = FMath::Max(Bottom, Shape.Hull[I].Y);
			}
			const int32 FirstRow = FMath::Max(static_cast<int32>(FMath::CeilToDouble(Top - 0.5)), 0);
			const int32 LastRow = FMath::Min(static_cast<int32>(FMath::FloorToDouble(Bottom - 0.5)), Height - 1);
			for (int32 Row = FirstRow; Row <= LastRow; ++Row)
			{
				const double Y = Row + 0.5;
				double Left = std::numeric_limits<double>::max();
				double Right = -std::numeric_limits<double>::max();
				for (int32 I = 0; I < Shape.HullCount; ++I)
				{
					const FPoint2& A = Shape.Hull[I];
					const FPoint2& B = Shape.Hull[(I + 1) % Shape.HullCount];
					if ((A.Y <= Y && B.Y >= Y) || (B.Y <= Y && A.Y >= Y))
					{
						const double X = A.Y == B.Y ? FMath::Min(A.X, B.X) : A.X + (Y - A.Y) / (B.Y - A.Y) * (B.X - A.X);
						const double XOther = A.Y == B.Y ? FMath::Max(A.X, B.X) : X;
						Left = FMath::Min(Left, X);
						Right = FMath::Max(Right, XOther);
					}
				}
				if (Left <= Right)
				{
					FillSpan(Pixels, Width, Row, Left, Right, Shape.Color);
				}
			}
		}
	}

	void RenderOrthographicView(const UWorld& World, const FTransform& ViewTransform, float OrthoWidth, UTextureRenderTarget2D& Target)
	{
		const int32 Width = Target.SizeX;
		const int32 Height = Target.SizeY;
		TArray<FColor>& Pixels = Target.GetMutablePixels();
		if (Width <= 0 || Height <= 0 || OrthoWidth <= 0.f)
		{
			return;
		}
		// Transparent black is all zero bytes: one clear of the memory rather than a store per pixel.
		Pixels.SetNumUninitialized(Width * Height, false);
		std::memset(static_cast<void*>(Pixels.GetData()), 0, static_cast<size_t>(Pixels.Num()) * sizeof(FColor));

		FViewProjection View;
		View.Origin = ViewTransform.GetLocation();
		View.Forward = ViewTransform.GetUnitAxis(0);
		View.Right = ViewTransform.GetUnitAxis(1);
		View.Up = ViewTransform.GetUnitAxis(2);
		View.PixelsPerUnitX = Width / static_cast<double>(OrthoWidth);
		// Square pixels: the view's height follows the target's aspect.
		View.PixelsPerUnitY = View.PixelsPerUnitX;
		View.HalfWidth = Width / 2.0;
		View.HalfHeight = Height / 2.0;

		const bool bGameWorld = World.IsGameWorld();
		FDrawScratch& Scratch = DrawScratch();
		TArray<FFootprint>& Footprints = Scratch.Footprints;
		Footprints.Reset();
		FSurfaceColors Colors;
		for (const Private::ScenePrimitives::FEntry& Entry : Private::ScenePrimitives::Get(World))
		{
			const AActor* Owner = Entry.Primitive->GetOwner();
			FFootprint Footprint;
			if (!(Owner && Owner->IsActorBeingDestroyed()) && IsDrawn(*Entry.Primitive, bGameWorld) && MakeFootprint(*Entry.Primitive, View, Footprint))
			{
				Footprint.Color = Colors.ToTarget(SurfaceColor(Entry));
				Footprints.Add(Footprint);
			}
		}
		// Farther surfaces first, so that nearer ones cover them; equal depths keep the level's order. The order is sorted
		// rather than the footprints themselves, and a top-down view of a floor is often in order already.
		TArray<TPair<double, int32>>& Order = Scratch.Order;
		Order.Reset(Footprints.Num());
		for (int32 Index = 0; Index < Footprints.Num(); ++Index)
		{
			Order.Add(TPair<double, int32>(Footprints[Index].Depth, Index));
		}
		const auto Farther = [](const TPair<double, int32>& A, const TPair<double, int32>& B) { return A.Key > B.Key; };
		if (!std::is_sorted(Order.GetData(), Order.GetData() + Order.Num(), Farther))
		{
			std::stable_sort(Order.GetData(), Order.GetData() + Order.Num(), Farther);
		}
		for (const TPair<double, int32>& Each : Order)
		{
			Rasterise(Footprints[Each.Value], Pixels, Width, Height);
		}
		Target.NotifyRendered();
	}
}
