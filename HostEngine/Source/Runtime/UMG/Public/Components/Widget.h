#pragma once

#include "CoreMinimal.h"
#include "Components/SlateWrapperTypes.h"
#include "Components/Visual.h"
#include "Layout/Clipping.h"
#include "Layout/Geometry.h"
#include "Widget.generated.h"

class APlayerController;
class SWidget;
class ULocalPlayer;
class UPanelSlot;
class UPanelWidget;
struct FWidgetStateBitfield;

/** Where a widget is being shown: in a game, or in the widget designer (and what the designer asks of it). */
enum class EWidgetDesignFlags : uint8
{
	None = 0,
	Designing = 1 << 0,
	ShowOutline = 1 << 1,
	ExecutePreConstruct = 1 << 2
};

/** The render transform of a widget: moves, scales, shears and turns it as drawn and hit, not as laid out. */
USTRUCT(BlueprintType)
struct UMG_API FWidgetTransform
{
	GENERATED_BODY()

	FWidgetTransform() = default;
	FWidgetTransform(const FVector2D& InTranslation, const FVector2D& InScale, const FVector2D& InShear, float InAngle)
		: Translation(InTranslation), Scale(InScale), Shear(InShear), Angle(InAngle)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Transform)
	FVector2D Translation = FVector2D(0.0, 0.0);
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Transform)
	FVector2D Scale = FVector2D(1.0, 1.0);
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Transform)
	FVector2D Shear = FVector2D(0.0, 0.0);
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Transform)
	float Angle = 0.f;

	bool IsIdentity() const { return Translation == FVector2D(0.0, 0.0) && Scale == FVector2D(1.0, 1.0) && Shear == FVector2D(0.0, 0.0) && Angle == 0.f; }
};

/**
 * The base of the widget model: an object with properties that builds its Slate widget on demand (RebuildWidget),
 * pushes its properties onto it (SynchronizeProperties) and lets it go (ReleaseSlateResources). It sits in a slot of
 * its parent panel.
 */
UCLASS(Abstract, BlueprintType)
class UMG_API UWidget : public UVisual
{
	GENERATED_BODY()

public:
	/** The slot that holds the widget in its parent panel; none at the top. */
	UPROPERTY(Instanced, BlueprintReadOnly, Category = Layout)
	TObjectPtr<UPanelSlot> Slot;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Behavior)
	bool bIsEnabled = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Behavior)
	ESlateVisibility Visibility = ESlateVisibility::Visible;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Render Transform")
	FWidgetTransform RenderTransform;

	/** The point the transform scales and turns about, as fractions of the widget's size. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Render Transform")
	FVector2D RenderTransformPivot = FVector2D(0.5, 0.5);

	/** Whether what the widget and its children draw is cut to its bounds. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	EWidgetClipping Clipping = EWidgetClipping::Inherit;

	/** Whether the designer exposes the widget as a variable of its user widget. */
	UPROPERTY()
	bool bIsVariable = true;

	/** The Slate widget: built (and synchronised) on first call, the same one after. */
	TSharedRef<SWidget> TakeWidget();
	/** The Slate widget if it is built and alive. */
	TSharedPtr<SWidget> GetCachedWidget() const { return MyWidget.Pin(); }

	/** Pushes the widget's properties onto its Slate widget. */
	virtual void SynchronizeProperties();
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

	UFUNCTION(BlueprintCallable, Category = "Widget")
	virtual void SetVisibility(ESlateVisibility InVisibility);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Widget")
	ESlateVisibility GetVisibility() const { return Visibility; }
	/** Shown (visible, or not hit-testable but drawn). */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Widget")
	bool IsVisible() const;
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void SetRenderOpacity(float InOpacity);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Widget")
	float GetRenderOpacity() const { return RenderOpacity; }
	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	void SetRenderTransform(FWidgetTransform InTransform);
	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	void SetRenderTranslation(FVector2D Translation);
	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	void SetRenderScale(FVector2D Scale);
	/** Turns the widget by Angle degrees, clockwise on screen. */
	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	void SetRenderTransformAngle(float Angle);
	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	float GetRenderTransformAngle() const { return RenderTransform.Angle; }
	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	void SetRenderTransformPivot(FVector2D Pivot);
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void SetClipping(EWidgetClipping InClipping);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Widget")
	EWidgetClipping GetClipping() const { return Clipping; }
	UFUNCTION(BlueprintCallable, Category = "Widget")
	virtual void SetIsEnabled(bool bInIsEnabled);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Widget")
	bool GetIsEnabled() const { return bIsEnabled; }
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Widget")
	bool IsHovered() const;

	/** Takes the widget out of its parent panel, or off the viewport. */
	UFUNCTION(BlueprintCallable, Category = "Widget")
	virtual void RemoveFromParent();
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Widget")
	UPanelWidget* GetParent() const;

	/** Where the last layout placed the widget (empty before it was shown). */
	const FGeometry& GetCachedGeometry() const;
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Widget")
	FVector2D GetDesiredSize() const;
	/** Computes the desired sizes of the widget and its children now. */
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void ForceLayoutPrepass();

	/** Whether it is shown in the widget designer rather than in a game. */
	bool IsDesignTime() const { return (static_cast<uint8>(DesignerFlags) & static_cast<uint8>(EWidgetDesignFlags::Designing)) != 0; }
	bool HasAnyDesignerFlags(EWidgetDesignFlags FlagsToCheck) const { return (static_cast<uint8>(DesignerFlags) & static_cast<uint8>(FlagsToCheck)) != 0; }
	virtual void SetDesignerFlags(EWidgetDesignFlags NewFlags) { DesignerFlags = NewFlags; }
	EWidgetDesignFlags GetDesignerFlags() const { return DesignerFlags; }
	/** The palette group the designer lists the widget under. */
	virtual const FText GetPaletteCategory();

	/** The player that owns the user widget the widget is in (or the widget itself). */
	APlayerController* GetOwningPlayer() const;
	ULocalPlayer* GetOwningLocalPlayer() const;
	virtual UWorld* GetWorld() const override;

	/** The widget, the binary states that changed, and their new value. */
	DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnWidgetBinaryStateChanged, UWidget*, const FWidgetStateBitfield&, bool);
	/** Tells the listeners of the widget's states that StateChange now holds bInValue. */
	void BroadcastBinaryPostStateChange(const FWidgetStateBitfield& StateChange, bool bInValue);
	FOnWidgetBinaryStateChanged& OnWidgetBinaryStateChanged() { return BinaryStateChanged; }
#if WITH_EDITOR
	/** Edits in the designer show at once: the widget re-synchronises. */
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
#endif
protected:
	/** Builds the Slate widget; the engine synchronises it right after. */
	virtual TSharedRef<SWidget> RebuildWidget();
	/** Called after each rebuild and its synchronisation. */
	virtual void OnWidgetRebuilt() {}

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Behavior, meta = (UIMin = "0", UIMax = "1"))
	float RenderOpacity = 1.f;

	/** The Slate widget; its parent (or the viewport) holds it. */
	TWeakPtr<SWidget> MyWidget;
	EWidgetDesignFlags DesignerFlags = EWidgetDesignFlags::None;

private:
	FOnWidgetBinaryStateChanged BinaryStateChanged;
};
