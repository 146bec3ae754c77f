#pragma once

#include "CoreMinimal.h"

/** Whether a Slate widget is shown, takes space, and takes pointer hits (itself, its children). */
struct EVisibility
{
	enum class EKind : uint8
	{
		Visible,
		Collapsed,
		Hidden,
		HitTestInvisible,
		SelfHitTestInvisible
	};

	SLATECORE_API static const EVisibility Visible;
	/** Takes no space. */
	SLATECORE_API static const EVisibility Collapsed;
	/** Takes its space, but is not drawn and takes no hits. */
	SLATECORE_API static const EVisibility Hidden;
	/** Drawn; neither it nor its children take hits. */
	SLATECORE_API static const EVisibility HitTestInvisible;
	/** Drawn; it takes no hits, its children do. */
	SLATECORE_API static const EVisibility SelfHitTestInvisible;

	constexpr EVisibility() = default;
	bool operator==(const EVisibility& Other) const { return Kind == Other.Kind; }
	bool operator!=(const EVisibility& Other) const { return Kind != Other.Kind; }

	bool IsVisible() const { return Kind != EKind::Collapsed && Kind != EKind::Hidden; }
	bool IsHitTestVisible() const { return Kind == EKind::Visible; }
	bool AreChildrenHitTestVisible() const { return Kind == EKind::Visible || Kind == EKind::SelfHitTestInvisible; }
	SLATECORE_API FString ToString() const;

private:
	constexpr explicit EVisibility(EKind InKind) : Kind(InKind) {}
	EKind Kind = EKind::Visible;
};
