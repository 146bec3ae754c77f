/*
 * Creates and holds the user widget of a component. BeginPlay makes it from WidgetClass unless one
 * was set before, SetWidgetClass replaces it during play, and EndPlay lets it go.
 */
#include "Components/WidgetComponent.h"

#include "Engine/World.h"

UWidgetComponent::UWidgetComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	bGenerateOverlapEvents = false;
}

void UWidgetComponent::BeginPlay()
{
	InitWidget();
	Super::BeginPlay();
}

void UWidgetComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	SetWidget(nullptr);
}

void UWidgetComponent::InitWidget()
{
	UWorld* World = GetWorld();
	if (WidgetClass && Widget == nullptr && World && !World->IsTearingDown())
	{
		Widget = CreateWidget(World, WidgetClass);
	}
}

void UWidgetComponent::SetWidget(UUserWidget* InWidget)
{
	Widget = InWidget;
}

void UWidgetComponent::SetWidgetClass(TSubclassOf<UUserWidget> InWidgetClass)
{
	// The same class again keeps the current widget and its state.
	if (WidgetClass == InWidgetClass)
	{
		return;
	}
	WidgetClass = InWidgetClass;
	UWorld* World = GetWorld();
	// Before play only the class is stored; BeginPlay then makes the widget from it.
	if (HasBegunPlay() && World && !World->IsTearingDown())
	{
		SetWidget(WidgetClass ? CreateWidget(World, WidgetClass) : nullptr);
	}
}

void UWidgetComponent::SetDrawSize(FVector2D Size)
{
	// The casts cut fractions off: (100.9, 50.2) gives 100 by 50.
	DrawSize = FIntPoint(static_cast<int32>(Size.X), static_cast<int32>(Size.Y));
}
