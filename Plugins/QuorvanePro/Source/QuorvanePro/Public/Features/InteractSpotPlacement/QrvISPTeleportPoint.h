#pragma once

#include "CoreMinimal.h"
#include "Features/InteractSpotPlacement/QrvInteractiveSpot.h"
#include "Kismet/KismetSystemLibrary.h"
#include "QrvISPTeleportPoint.generated.h"

class UMinimapElementComponent;

/**
 * A place the visitor can jump to: a screen-space marker shown only while the visitor can see it and sized by
 * distance, an icon on the minimap, and a teleport behind a camera fade when the icon is clicked or TriggerTeleport
 * is called.
 */
UCLASS(Config = Engine, meta = (DisplayName = "ISP Teleport Point", PrioritizeCategories = "Interact Spot"))
class QUORVANEPRO_API AQrvISPTeleportPoint : public AQrvInteractiveSpot
{
	GENERATED_BODY()

public:
	AQrvISPTeleportPoint(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Seconds of the fade to colour before the move. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ISP TeleportPoint|Teleport")
	float FadeInTime = 0.2f;

	/** Seconds between the move and the fade back. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ISP TeleportPoint|Teleport")
	float DelayAfterTeleport = 0.5f;

	/** Seconds of the fade back to the scene. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ISP TeleportPoint|Teleport")
	float FadeOutTime = 0.2f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ISP TeleportPoint|Teleport")
	FLinearColor FadeColor = FLinearColor(1.f, 1.f, 1.f, 1.f);

	/** How far the side traces of the vision test start from the marker. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ISP TeleportPoint|WidgetScreen|Vision")
	float VisionOffset = 50.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ISP TeleportPoint|WidgetScreen|Vision")
	TEnumAsByte<ETraceTypeQuery> VisionChannel = TraceTypeQuery1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ISP TeleportPoint|WidgetScreen|Vision")
	TEnumAsByte<EDrawDebugTrace::Type> DebugDrawLine = EDrawDebugTrace::None;

	/** The near (X) and far (Y) distance of the marker's size mapping. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ISP TeleportPoint|WidgetScreen|Size")
	FVector2D WidgetWorldDistance = FVector2D(20.0, 300.0);

	/** The marker's size at the near (X) and far (Y) distance. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ISP TeleportPoint|WidgetScreen|Size")
	FVector2D WidgetSize = FVector2D(300.0, 70.0);

	/** Moves player 0's pawn to the point behind a camera fade; nothing without a pawn. */
	UFUNCTION(BlueprintCallable, Category = "ISPTeleportPoint")
	void TriggerTeleport();

	/** For hover effects; raised by nothing in the system. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "ISPTeleportPoint")
	void OnTeleportPointHover(bool bIsHovered);

	/** Just before the visitor is moved. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "ISPTeleportPoint")
	void OnPreTeleported();

	/** Right after the visitor was moved. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "ISPTeleportPoint")
	void OnTeleported();

	/** The fade back to the scene starts. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "ISPTeleportPoint")
	void OnTeleportCompleted();

	virtual void OnTeleportPointHover_Implementation(bool bIsHovered) {}
	virtual void OnPreTeleported_Implementation() {}
	virtual void OnTeleported_Implementation() {}
	virtual void OnTeleportCompleted_Implementation() {}

	UMinimapElementComponent* GetMinimapElementComponent() const { return MinimapElementComponent; }

#if WITH_EDITOR
	virtual void PostEditChangeChainProperty(FPropertyChangedChainEvent& PropertyChangedEvent) override;
#endif
	/** Shows the marker while the visitor can see it, sized by the visitor's distance. */
	virtual void Tick(float DeltaSeconds) override;

protected:
	virtual void BeginPlay() override;

	/** The minimap icon's handler: teleports. */
	UFUNCTION()
	void OnIconElementInteract();

	/** Whether one of five traces from the marker (its centre and four offsets) towards the visitor's camera reaches the pawn first. */
	bool CheckVisionWithPawn(float Offset, EDrawDebugTrace::Type DebugMode) const;
	/** The marker's draw size, from the visitor's distance mapped onto WidgetSize. */
	void SetWidgetDrawSizeByDistance() const;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "ISPTeleportPoint")
	TObjectPtr<UMinimapElementComponent> MinimapElementComponent;
};
