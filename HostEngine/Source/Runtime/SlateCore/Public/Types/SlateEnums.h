#pragma once

#include "CoreMinimal.h"
#include "SlateEnums.generated.h"

/** How a child is placed across the width its slot gives it. */
UENUM(BlueprintType)
enum EHorizontalAlignment : int
{
	HAlign_Fill UMETA(DisplayName = "Fill"),
	HAlign_Left UMETA(DisplayName = "Left"),
	HAlign_Center UMETA(DisplayName = "Center"),
	HAlign_Right UMETA(DisplayName = "Right"),
};

/** How a child is placed across the height its slot gives it. */
UENUM(BlueprintType)
enum EVerticalAlignment : int
{
	VAlign_Fill UMETA(DisplayName = "Fill"),
	VAlign_Top UMETA(DisplayName = "Top"),
	VAlign_Center UMETA(DisplayName = "Center"),
	VAlign_Bottom UMETA(DisplayName = "Bottom"),
};

UENUM(BlueprintType)
enum EOrientation : int
{
	Orient_Horizontal,
	Orient_Vertical,
};

/** Where the lines of a text sit within its width. */
UENUM(BlueprintType)
namespace ETextJustify
{
	enum Type : int
	{
		Left,
		Center,
		Right,
	};
}

/** Why an editable text's text was committed. */
UENUM(BlueprintType)
namespace ETextCommit
{
	enum Type : int
	{
		Default,
		OnEnter,
		OnUserMovedFocus,
		OnCleared,
	};
}

/** How a selection was made. */
UENUM(BlueprintType)
namespace ESelectInfo
{
	enum Type : int
	{
		/** By a key. */
		OnKeyPress,
		/** By moving through the items. */
		OnNavigation,
		/** By a click. */
		OnMouseClick,
		/** By a program. */
		Direct,
	};
}
