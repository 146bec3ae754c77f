/*
 * Narrows down which components could overlap a given one, by sorting them into a grid of cells
 * per world. Update files a component under the cells its bounds reach, Remove takes it out, and
 * FindNeighbours collects what shares a cell with it. Sharing a cell is no proof of overlap, so
 * the exact test is left to the caller. Entries remembers the cells a component was filed under,
 * which is how it is found again after it has moved.
 */
#include "Collision/OverlapIndex.h"

#include "CollisionShape.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "UObject/WeakObjectPtr.h"

#include <algorithm>
#include <cmath>

namespace HostEngine::Private
{
	namespace
	{
		/** About a room: a unit's volume or a pawn reaches into a few cells. */
		constexpr double CellSize = 1000.0;
		// Moved up by 2^20, a cell coordinate fits the 21 bits CellKey has for it.
		constexpr int64 CellLimit = int64(1) << 20;
		/** A shape over more cells than this (a floor, a level-wide trigger) is a neighbour of every component instead. */
		constexpr int64 MaxCells = 4096;

		struct FCellRange
		{
			// Max below Min makes a fresh range empty, so ForEachCell visits nothing.
			int64 Min[3] = {0, 0, 0};
			int64 Max[3] = {-1, -1, -1};
			bool bEverywhere = false;

			bool operator==(const FCellRange& Other) const
			{
				return bEverywhere == Other.bEverywhere && std::equal(Min, Min + 3, Other.Min) && std::equal(Max, Max + 3, Other.Max);
			}
		};

		struct FWorldIndex
		{
			TMap<uint64, TArray<TWeakObjectPtr<UPrimitiveComponent>>> Cells;
			// The raw pointers serve as keys only and are not followed, so an entry may outlive
			// its component.
			TMap<const UPrimitiveComponent*, FCellRange> Entries;
			/** The components whose shapes are too large (or not finite) to place in cells. */
			TArray<TWeakObjectPtr<UPrimitiveComponent>> Everywhere;
		};

		TMap<const UWorld*, FWorldIndex>& Worlds()
		{
			static TMap<const UWorld*, FWorldIndex> Indexes;
			return Indexes;
		}

		uint64 CellKey(int64 X, int64 Y, int64 Z)
		{
			// Three fields of 21 bits: X from bit 42, Y from bit 21 and Z from bit 0. Distinct
			// cells within the limit get distinct keys.
			return (static_cast<uint64>(X + CellLimit) << 42) | (static_cast<uint64>(Y + CellLimit) << 21) | static_cast<uint64>(Z + CellLimit);
		}

		int64 CellOf(double Coordinate)
		{
			// Rounds down rather than towards zero: -1 is in cell -1 and 999 in cell 0, where a
			// plain cast would put both in 0.
			return FMath::Clamp(static_cast<int64>(std::floor(Coordinate / CellSize)), -CellLimit + 1, CellLimit - 1);
		}

		/** The cells the shape's axis-aligned bounds reach; false when the component has no volume to overlap with. */
		bool CellsOf(const UPrimitiveComponent& Component, FCellRange& Out)
		{
			const FCollisionShape Shape = Component.GetCollisionShape();
			if (Shape.IsLine())
			{
				return false;
			}
			const FTransform& Transform = Component.GetComponentTransform();
			const FVector Centre = Transform.GetLocation();
			FVector Half;
			if (Shape.IsSphere())
			{
				Half = FVector(Shape.Extent.X);
			}
			else
			{
				// A capsule is bounded by an upright box, its radius on X and Y and its half
				// height on Z.
				const FVector Extent = Shape.IsBox() ? Shape.Extent : FVector(Shape.Extent.X, Shape.Extent.X, Shape.Extent.Z);
				const FQuat Rotation = Transform.GetRotation();
				const FVector AxisX = Rotation.RotateVector(FVector(Extent.X, 0.0, 0.0));
				const FVector AxisY = Rotation.RotateVector(FVector(0.0, Extent.Y, 0.0));
				const FVector AxisZ = Rotation.RotateVector(FVector(0.0, 0.0, Extent.Z));
				// Adding the absolute parts of the three rotated half axes gives the world bounds.
				// A box of extent (100, 10, 10) turned 90 degrees about Z gets (10, 100, 10).
				Half = FVector(FMath::Abs(AxisX.X) + FMath::Abs(AxisY.X) + FMath::Abs(AxisZ.X), FMath::Abs(AxisX.Y) + FMath::Abs(AxisY.Y) + FMath::Abs(AxisZ.Y),
					FMath::Abs(AxisX.Z) + FMath::Abs(AxisY.Z) + FMath::Abs(AxisZ.Z));
			}
			const double Low[3] = {Centre.X - Half.X, Centre.Y - Half.Y, Centre.Z - Half.Z};
			const double High[3] = {Centre.X + Half.X, Centre.Y + Half.Y, Centre.Z + Half.Z};
			int64 Cells = 1;
			for (int32 Axis = 0; Axis < 3; ++Axis)
			{
				if (!std::isfinite(Low[Axis]) || !std::isfinite(High[Axis]))
				{
					Out.bEverywhere = true;
					return true;
				}
				Out.Min[Axis] = CellOf(Low[Axis]);
				Out.Max[Axis] = CellOf(High[Axis]);
				Cells *= Out.Max[Axis] - Out.Min[Axis] + 1;
				// Tested after each axis, which also keeps the product small. A floor of 100000 by
				// 100000 units reaches at least 100 * 100 = 10000 cells and goes to Everywhere.
				if (Cells > MaxCells)
				{
					Out.bEverywhere = true;
					return true;
				}
			}
			return true;
		}

		template <typename FunctionType>
		void ForEachCell(const FCellRange& Range, FunctionType&& Function)
		{
			// Both ends are included, so a shape within one cell visits exactly that one.
			for (int64 X = Range.Min[0]; X <= Range.Max[0]; ++X)
			{
				for (int64 Y = Range.Min[1]; Y <= Range.Max[1]; ++Y)
				{
					for (int64 Z = Range.Min[2]; Z <= Range.Max[2]; ++Z)
					{
						Function(CellKey(X, Y, Z));
					}
				}
			}
		}

		void Unlink(FWorldIndex& Index, const UPrimitiveComponent& Component, const FCellRange& Range)
		{
			// Takes out dead references along with the component. Range has to be the one it was
			// filed under, not its present one.
			const auto IsComponent = [&Component](const TWeakObjectPtr<UPrimitiveComponent>& Weak) { return Weak.Get() == &Component || !Weak.IsValid(); };
			if (Range.bEverywhere)
			{
				Index.Everywhere.RemoveAll(IsComponent);
				return;
			}
			ForEachCell(Range, [&](uint64 Key)
			{
				if (TArray<TWeakObjectPtr<UPrimitiveComponent>>* Cell = Index.Cells.Find(Key))
				{
					Cell->RemoveAll(IsComponent);
					if (Cell->IsEmpty())
					{
						// Empty cells are dropped, or the map would keep one for every place a
						// component has passed through.
						Index.Cells.Remove(Key);
					}
				}
			});
		}
	}

	namespace OverlapIndex
	{
		void Update(UPrimitiveComponent& Component)
		{
			const UWorld* World = Component.GetWorld();
			FCellRange Range;
			// A component that can no longer overlap is taken out, so the same call serves for
			// moving, unregistering and losing its shape.
			if (World == nullptr || !Component.IsRegistered() || !CellsOf(Component, Range))
			{
				Remove(Component);
				return;
			}
			FWorldIndex& Index = Worlds().FindOrAdd(World);
			if (FCellRange* Previous = Index.Entries.Find(&Component))
			{
				// Movement within the same cells ends here, without touching any list.
				if (*Previous == Range)
				{
					return;
				}
				// Comes before the new range is stored, because Previous points at the entry that
				// Add overwrites.
				Unlink(Index, Component, *Previous);
			}
			Index.Entries.Add(&Component, Range);
			const TWeakObjectPtr<UPrimitiveComponent> Weak(&Component);
			if (Range.bEverywhere)
			{
				Index.Everywhere.Add(Weak);
				return;
			}
			ForEachCell(Range, [&](uint64 Key) { Index.Cells.FindOrAdd(Key).Add(Weak); });
		}

		void Remove(const UPrimitiveComponent& Component)
		{
			// Every world is searched, as the component may no longer report the world it was
			// filed under.
			for (TPair<const UWorld*, FWorldIndex>& Pair : Worlds())
			{
				FCellRange Range;
				if (Pair.Value.Entries.RemoveAndCopyValue(&Component, Range))
				{
					Unlink(Pair.Value, Component, Range);
					return;
				}
			}
		}

		void FindNeighbours(const UPrimitiveComponent& Component, TArray<UPrimitiveComponent*>& OutNeighbours)
		{
			OutNeighbours.Reset();
			const UWorld* World = Component.GetWorld();
			FWorldIndex* Index = World ? Worlds().Find(World) : nullptr;
			const FCellRange* Range = Index ? Index->Entries.Find(&Component) : nullptr;
			// A component that was never filed has no neighbours, even if others are close by.
			if (Range == nullptr)
			{
				return;
			}
			// A large component is listed in several cells but should be returned once.
			TSet<const UPrimitiveComponent*> Seen;
			const auto Take = [&](TArray<TWeakObjectPtr<UPrimitiveComponent>>& Listed)
			{
				// Runs backwards because RemoveAtSwap fills the gap with the last element, which
				// has been visited already.
				for (int32 Position = Listed.Num() - 1; Position >= 0; --Position)
				{
					UPrimitiveComponent* Other = Listed[Position].Get();
					if (Other == nullptr)
					{
						// Gone without unregistering (its world was torn down): forget it here.
						Listed.RemoveAtSwap(Position);
						continue;
					}
					if (Other != &Component && Other->GetWorld() == World && !Seen.Contains(Other))
					{
						Seen.Add(Other);
						OutNeighbours.Add(Other);
					}
				}
			};
			// Oversized components are in no cell, so they are added for everyone.
			Take(Index->Everywhere);
			if (Range->bEverywhere)
			{
				// An oversized component in turn has no cells to look in, so it takes the contents
				// of all of them.
				for (TPair<uint64, TArray<TWeakObjectPtr<UPrimitiveComponent>>>& Cell : Index->Cells)
				{
					Take(Cell.Value);
				}
				return;
			}
			ForEachCell(*Range, [&](uint64 Key)
			{
				if (TArray<TWeakObjectPtr<UPrimitiveComponent>>* Cell = Index->Cells.Find(Key))
				{
					Take(*Cell);
				}
			});
		}

		void ForgetWorld(const UWorld& World)
		{
			// Worlds are keyed by address: an index left behind could be picked up by a later
			// world created at the same place.
			Worlds().Remove(&World);
		}
	}
}
