#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/PrimitiveComponent.h"
#include "Math/IntPoint.h"
#include "WidgetComponent.generated.h"

/** Where a widget component draws its widget: in the world on a quad, or on the screen over its location. */
UENUM(BlueprintType)
enum class EWidgetSpace : uint8
{
	World,
	Screen,
};

/**
 * Shows a user widget in the level: the component creates a widget of WidgetClass when it begins play (and again
 * whenever the class changes during play) and holds it. Drawing is left to the renderer; the widget, its space and
 * its draw size are what the component keeps.
 */
UCLASS(Blueprintable, ClassGroup = "UserInterface", meta = (BlueprintSpawnableComponent))
class UMG_API UWidgetComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UWidgetComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	/** Creates the widget of the widget class when there is none yet and the component is in a world. */
	virtual void InitWidget();

	/** The user widget the component holds; null before it begins play or without a class. */
	UFUNCTION(BlueprintCallable, Category = "UserInterface")
	UUserWidget* GetUserWidgetObject() const { return Widget; }
	UFUNCTION(BlueprintCallable, Category = "UserInterface")
	UUserWidget* GetWidget() const { return Widget; }
	/** Holds InWidget in place of the current one (null lets it go). */
	UFUNCTION(BlueprintCallable, Category = "UserInterface")
	virtual void SetWidget(UUserWidget* InWidget);

	/** During play a new class replaces the held widget with one of that class (none for a null class). */
	UFUNCTION(BlueprintCallable, Category = "UserInterface")
	void SetWidgetClass(TSubclassOf<UUserWidget> InWidgetClass);
	UFUNCTION(BlueprintCallable, Category = "UserInterface")
	TSubclassOf<UUserWidget> GetWidgetClass() const { return WidgetClass; }

	UFUNCTION(BlueprintCallable, Category = "UserInterface")
	EWidgetSpace GetWidgetSpace() const { return Space; }
	UFUNCTION(BlueprintCallable, Category = "UserInterface")
	void SetWidgetSpace(EWidgetSpace NewSpace) { Space = NewSpace; }

	/** The size the widget is drawn at, in pixels (whole numbers). */
	UFUNCTION(BlueprintCallable, Category = "UserInterface")
	FVector2D GetDrawSize() const { return FVector2D(DrawSize.X, DrawSize.Y); }
	UFUNCTION(BlueprintCallable, Category = "UserInterface")
	void SetDrawSize(FVector2D Size);

	/** Whether the widget is drawn at its own desired size instead of DrawSize. */
	UFUNCTION(BlueprintCallable, Category = "UserInterface")
	bool GetDrawAtDesiredSize() const { return bDrawAtDesiredSize; }
	UFUNCTION(BlueprintCallable, Category = "UserInterface")
	void SetDrawAtDesiredSize(bool bInDrawAtDesiredSize) { bDrawAtDesiredSize = bInDrawAtDesiredSize; }

protected:
	UPROPERTY(EditAnywhere, Category = "UserInterface")
	EWidgetSpace Space = EWidgetSpace::World;

	UPROPERTY(EditAnywhere, Category = "UserInterface")
	TSubclassOf<UUserWidget> WidgetClass;

	UPROPERTY(EditAnywhere, Category = "UserInterface")
	FIntPoint DrawSize = FIntPoint(500, 500);

	UPROPERTY(EditAnywhere, Category = "UserInterface")
	bool bDrawAtDesiredSize = false;

	UPROPERTY(Transient, DuplicateTransient)
	TObjectPtr<UUserWidget> Widget;
};
