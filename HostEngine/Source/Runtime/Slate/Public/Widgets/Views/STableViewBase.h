#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"

/** How the items of a tile view's line share the line's width. */
enum class EListItemAlignment : uint8
{
	EvenlyDistributed,
	EvenlyWide,
	LeftAligned,
	RightAligned,
	CenterAligned,
	Fill,
};

namespace ESelectionMode
{
	enum Type : int
	{
		None,
		Single,
		SingleToggle,
		Multi,
	};
}

/** What every table view shares: the scroll offset and the pending refresh of its generated rows. */
class SLATE_API STableViewBase : public SCompoundWidget
{
public:
	/** Asks for the rows to be generated again on the next tick (headlessly: the next GetGeneratedRows). */
	void RequestListRefresh() { bRefreshPending = true; }
	bool IsRefreshPending() const { return bRefreshPending; }
	void ScrollToTop() { ScrollOffset = 0.f; }
	float GetScrollOffset() const { return ScrollOffset; }

protected:
	float ScrollOffset = 0.f;
	bool bRefreshPending = true;
};
