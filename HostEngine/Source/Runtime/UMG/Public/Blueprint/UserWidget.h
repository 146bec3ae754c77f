#pragma once

#include "CoreMinimal.h"
#include "Animation/WidgetAnimation.h"
#include "Components/Widget.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "UserWidget.generated.h"

class APlayerController;
class UGameInstance;
class UNamedSlot;
class UWidgetTree;

/**
 * A widget made of other widgets: its tree comes from its class's designer tree (a widget Blueprint), and members
 * marked BindWidget (or BindWidgetOptional) get the widget of their name from it; members marked BindWidgetAnim (or
 * BindWidgetAnimOptional) get the designer's animation of their name ("Animations": [{"Name", "Length"}]). It is created with CreateWidget,
 * shown with AddToViewport or inside another widget, and goes through initialised, pre-construct, construct and
 * destruct as its Slate widget is built and let go.
 */
UCLASS(Abstract, Blueprintable)
class UMG_API UUserWidget : public UWidget
{
	GENERATED_BODY()

public:
	/** The widgets of this widget; built by Initialize. */
	UPROPERTY(Transient)
	TObjectPtr<UWidgetTree> WidgetTree;

	/** The designer's animations; built by Initialize. */
	UPROPERTY(Transient)
	TArray<TObjectPtr<UWidgetAnimation>> WidgetAnimations;

	/**
	 * Builds the tree from the class's designer tree, binds the BindWidget members and runs NativeOnInitialized,
	 * once. False (with an error line) when a required binding finds no widget of its name and class.
	 */
	virtual bool Initialize();
	bool IsInitialized() const { return bInitialized; }

	/** Shows the widget on its owner's game viewport (higher z-orders on top). */
	UFUNCTION(BlueprintCallable, Category = "User Interface|Viewport")
	void AddToViewport(int32 ZOrder = 0);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "User Interface|Viewport")
	bool IsInViewport() const;
	/** Off the viewport, or out of its parent panel. */
	virtual void RemoveFromParent() override;

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Player")
	APlayerController* GetOwningPlayer() const;
	void SetOwningPlayer(APlayerController* LocalPlayerController);

	/** Plays one of the widget's animations (recorded headless); nothing for none. */
	UFUNCTION(BlueprintCallable, Category = "User Interface|Animation")
	void PlayAnimation(UWidgetAnimation* InAnimation, float StartAtTime = 0.0f, int32 NumLoopsToPlay = 1,
		EUMGSequencePlayMode::Type PlayMode = EUMGSequencePlayMode::Forward, float PlaybackSpeed = 1.0f, bool bRestoreState = false);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Widget")
	UWidget* GetWidgetFromName(const FName& Name) const;
	UWidget* GetRootWidget() const;
	/** Puts content into the named slot of the tree; false when there is no such slot. */
	UFUNCTION(BlueprintCallable, Category = "Widget")
	bool SetContentForSlot(FName SlotName, UWidget* Content);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Widget")
	UWidget* GetContentForSlot(FName SlotName) const;

	virtual UWorld* GetWorld() const override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

	/** Runs when the Slate widget goes (off the viewport, out of its parent); the Slate wrapper calls it. */
	void HandleSlateWidgetDestroyed();
	/** Per frame while shown; the Slate wrapper calls it. */
	void TickFromSlate(const FGeometry& MyGeometry, float InDeltaTime);

	// Pointer events, from the Slate wrapper; unhandled unless a subclass handles them.
	virtual FReply NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
	virtual FReply NativeOnMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
	virtual FReply NativeOnMouseButtonDoubleClick(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
	virtual FReply NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
	virtual FReply NativeOnMouseWheel(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
	virtual void NativeOnMouseEnter(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
	virtual void NativeOnMouseLeave(const FPointerEvent& InMouseEvent);
	virtual FReply NativeOnTouchStarted(const FGeometry& InGeometry, const FPointerEvent& InGestureEvent);
	virtual FReply NativeOnTouchMoved(const FGeometry& InGeometry, const FPointerEvent& InGestureEvent);
	virtual FReply NativeOnTouchEnded(const FGeometry& InGeometry, const FPointerEvent& InGestureEvent);

	// Creation, by owner; use CreateWidget.
	static UUserWidget* CreateWidgetInstance(UWidget& OwningWidget, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName);
	static UUserWidget* CreateWidgetInstance(UWidgetTree& OwningWidgetTree, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName);
	static UUserWidget* CreateWidgetInstance(APlayerController& OwnerPC, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName);
	static UUserWidget* CreateWidgetInstance(UGameInstance& GameInstance, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName);
	static UUserWidget* CreateWidgetInstance(UWorld& World, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName);

protected:
	/** Once, after the tree is built and bound. */
	virtual void NativeOnInitialized();
	/** Before each construction (and in the designer when it asks). */
	virtual void NativePreConstruct();
	/** Each time the Slate widget is built for showing. */
	virtual void NativeConstruct();
	/** Each time the Slate widget goes. */
	virtual void NativeDestruct();
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) {}

	UFUNCTION(BlueprintImplementableEvent, Category = "User Interface")
	void OnInitialized();
	UFUNCTION(BlueprintImplementableEvent, Category = "User Interface")
	void PreConstruct(bool IsDesignTime);
	UFUNCTION(BlueprintImplementableEvent, Category = "User Interface")
	void Construct();
	UFUNCTION(BlueprintImplementableEvent, Category = "User Interface")
	void Destruct();

	virtual TSharedRef<SWidget> RebuildWidget() override;
	virtual void OnWidgetRebuilt() override;

private:
	/** Sets a BindWidgetAnim member to the animation of its name; false when a required one finds none. */
	bool BindAnimation(FObjectPropertyBase& Property, bool bRequired);
	static UUserWidget* CreateInstanceInternal(UObject* Outer, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName, APlayerController* OwningPlayer);
	UNamedSlot* FindNamedSlot(FName SlotName) const;

	TWeakObjectPtr<APlayerController> OwningPlayer;
	bool bInitialized = false;
	bool bConstructed = false;
	bool bInViewport = false;
};

/** Creates a user widget of UserWidgetClass owned by a widget, widget tree, player controller, game instance or world. */
template <typename WidgetT = UUserWidget, typename OwnerType = UObject*>
WidgetT* CreateWidget(OwnerType OwningObject, TSubclassOf<UUserWidget> UserWidgetClass = WidgetT::StaticClass(), FName WidgetName = NAME_None)
{
	if (!OwningObject)
	{
		return nullptr;
	}
	return Cast<WidgetT>(UUserWidget::CreateWidgetInstance(*OwningObject, UserWidgetClass, WidgetName));
}
