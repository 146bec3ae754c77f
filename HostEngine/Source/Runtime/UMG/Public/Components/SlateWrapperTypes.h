#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "Layout/Visibility.h"
#include "SlateWrapperTypes.generated.h"

/** Whether a widget is shown, takes space, and takes hits (itself, its children). */
UENUM(BlueprintType)
enum class ESlateVisibility : uint8
{
	/** Shown and takes hits. */
	Visible,
	/** Not shown and takes no space. */
	Collapsed,
	/** Not shown, but takes its space. */
	Hidden,
	/** Shown; neither it nor its children take hits. */
	HitTestInvisible UMETA(DisplayName = "Not Hit-Testable (Self & All Children)"),
	/** Shown; it takes no hits, its children do. */
	SelfHitTestInvisible UMETA(DisplayName = "Not Hit-Testable (Self Only)")
};

/** Whether a box slot takes its content's size or a share of the space left. */
UENUM(BlueprintType)
namespace ESlateSizeRule
{
	enum Type : int
	{
		Automatic,
		Fill,
	};
}

/** The size rule of a box slot, and its share when it fills. */
USTRUCT(BlueprintType)
struct UMG_API FSlateChildSize
{
	GENERATED_BODY()

	FSlateChildSize() = default;
	FSlateChildSize(ESlateSizeRule::Type InSizeRule) : Value(1.f), SizeRule(InSizeRule) {}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	float Value = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	TEnumAsByte<ESlateSizeRule::Type> SizeRule = ESlateSizeRule::Fill;
};

namespace UWidgetVisibility
{
	UMG_API EVisibility ToSlate(ESlateVisibility Visibility);
	UMG_API ESlateVisibility FromSlate(const EVisibility& Visibility);
}
