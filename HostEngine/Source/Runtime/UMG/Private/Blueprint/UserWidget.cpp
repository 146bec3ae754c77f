/*
 * Turns a widget class into a live widget and carries it through its Slate life.
 * CreateWidgetInstance picks an outer and a player, then CreateInstanceInternal makes the object
 * and runs Initialize, which builds the designer tree and fills the bound members from it.
 * RebuildWidget later wraps the root's Slate widget in an SObjectWidget, after which
 * OnWidgetRebuilt and HandleSlateWidgetDestroyed pair construct with destruct through
 * bConstructed. bInViewport tells RemoveFromParent whether the viewport or a parent panel has to
 * let go of the widget.
 */
#include "Blueprint/UserWidget.h"

#include "Blueprint/WidgetDesignerTree.h"
#include "Blueprint/WidgetTree.h"
#include "Components/NamedSlot.h"
#include "Components/PanelWidget.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Slate/SObjectWidget.h"
#include "UMGLog.h"
#include "Animation/WidgetAnimationPlays.h"
#include "Widgets/SOverlay.h"

namespace
{
	FString ClassDisplayName(const UClass* Class)
	{
		return Class ? Class->GetName() : FString(TEXT("None"));
	}
}

// After one success, later calls return true at once. False means that a required binding found no
// fitting widget or animation; the delegates and NativeOnInitialized have then not run.
bool UUserWidget::Initialize()
{
	if (bInitialized)
	{
		return true;
	}
	if (!WidgetTree)
	{
		WidgetTree = NewObject<UWidgetTree>(this, FName(TEXT("WidgetTree")), RF_Transient);
	}
	// A designer tree that holds a widget of its own class (at any depth) would build forever.
	static TArray<const UClass*> ClassesBeingBuilt;
	TSharedPtr<HostEngine::Private::FWidgetDesignerTree> Tree = HostEngine::Private::FWidgetDesignerTree::Find(GetClass());
	// The check goes by the class that owns the tree, so a subclass that borrows its parent's tree
	// is caught too. If A holds B and B holds A, the list is [A, B] when the inner A arrives, and
	// that A gets no root.
	if (Tree && ClassesBeingBuilt.Contains(Tree->GetClass()))
	{
		UE_LOG(LogUMG, Error, TEXT("%s: the designer tree of %s holds a widget of its own class; that widget stays empty"), *Tree->GetClass()->SourceFile,
			*Tree->GetClass()->GetPathName());
		Tree.Reset();
	}
	if (Tree)
	{
		// Build initializes nested user widgets before it returns, so the class must be listed
		// beforehand. It must come off afterwards, or the next widget of the class would be
		// refused its tree.
		ClassesBeingBuilt.Add(Tree->GetClass());
		WidgetTree->RootWidget = Tree->Build(*this);
		ClassesBeingBuilt.Remove(Tree->GetClass());
		// The animations must exist before the binding pass below, because BindAnimation searches
		// WidgetAnimations.
		for (const HostEngine::Private::FWidgetDesignerTree::FAnimation& Entry : Tree->GetAnimations())
		{
			UWidgetAnimation* Animation = NewObject<UWidgetAnimation>(this, Entry.Name, RF_Transient);
			Animation->Length = Entry.Length;
			WidgetAnimations.Add(Animation);
		}
	}

	// Members marked BindWidget take the widget of their name; a required one that finds none fails the widget.
	bool bBound = true;
	// The iterator also visits the properties of parent classes, so bindings declared in a native
	// base class are filled as well.
	for (TFieldIterator<FObjectPropertyBase> It(GetClass()); It; ++It)
	{
		FObjectPropertyBase* Property = *It;
		if (Property->HasMetaData(TEXT("BindWidgetAnim")) || Property->HasMetaData(TEXT("BindWidgetAnimOptional")))
		{
			// With &= the call still runs after an earlier failure, so the member is set and a
			// missing animation is logged.
			bBound &= BindAnimation(*Property, Property->HasMetaData(TEXT("BindWidgetAnim")));
			continue;
		}
		const bool bRequired = Property->HasMetaData(TEXT("BindWidget"));
		const bool bOptional = Property->HasMetaData(TEXT("BindWidgetOptional"));
		if (!bRequired && !bOptional)
		{
			continue;
		}
		UWidget* Found = WidgetTree->FindWidget(Property->GetFName());
		// A widget of the wrong type counts as missing. If a UButton member shares its name with a
		// text block, the member becomes null; the widget fails only if the member is marked
		// BindWidget.
		if (Found && Property->PropertyClass && !Found->IsA(Property->PropertyClass))
		{
			UE_LOG(LogUMG, Error, TEXT("%s: The widget \"%s\" is a %s, but the binding requires a %s."), *GetClass()->GetPathName(),
				*Property->GetName(), *ClassDisplayName(Found->GetClass()), *ClassDisplayName(Property->PropertyClass));
			Found = nullptr;
			bBound = bBound && !bRequired;
		}
		else if (!Found && bRequired)
		{
			UE_LOG(LogUMG, Error, TEXT("%s: A required widget binding \"%s\" of type %s was not found."), *GetClass()->GetPathName(),
				*Property->GetName(), *ClassDisplayName(Property->PropertyClass));
			bBound = false;
		}
		// Written even when nothing fitted, so an unmatched member ends up null and does not keep
		// an earlier value.
		Property->SetObjectPropertyValue_InContainer(this, Found);
	}
	// Tested after the loop, so that one run logs all the bad bindings and not just the first.
	if (!bBound)
	{
		return false;
	}
	// Set before the delegates and the hook run, so that a call to Initialize from inside
	// OnInitialized returns at once and does not build a second tree.
	bInitialized = true;
	UBlueprintGeneratedClass::BindDynamicDelegates(GetClass(), this);
	NativeOnInitialized();
	return true;
}

// Matches on the object name, which Initialize took from the designer tree's entry; the first
// match wins. A missing optional animation sets the member to null and still returns true.
bool UUserWidget::BindAnimation(FObjectPropertyBase& Property, bool bRequired)
{
	UWidgetAnimation* Found = nullptr;
	for (UWidgetAnimation* Animation : WidgetAnimations)
	{
		if (Animation && Animation->GetFName() == Property.GetFName())
		{
			Found = Animation;
			break;
		}
	}
	if (!Found && bRequired)
	{
		UE_LOG(LogUMG, Error, TEXT("%s: A required widget animation binding \"%s\" was not found."), *GetClass()->GetPathName(), *Property.GetName());
	}
	Property.SetObjectPropertyValue_InContainer(this, Found);
	return Found || !bRequired;
}

// Adds an entry to the recorded plays and does no more: no time advances here and no widget
// changes. A null animation is ignored.
void UUserWidget::PlayAnimation(UWidgetAnimation* InAnimation, float StartAtTime, int32 NumLoopsToPlay, EUMGSequencePlayMode::Type PlayMode,
	float PlaybackSpeed, bool bRestoreState)
{
	if (InAnimation)
	{
		HostEngine::Private::RecordWidgetAnimationPlay({this, InAnimation->GetFName(), StartAtTime, NumLoopsToPlay, PlayMode, PlaybackSpeed});
	}
}

void UUserWidget::NativeOnInitialized()
{
	OnInitialized();
}

void UUserWidget::NativePreConstruct()
{
	PreConstruct(IsDesignTime());
}

void UUserWidget::NativeConstruct()
{
	Construct();
}

void UUserWidget::NativeDestruct()
{
	Destruct();
}

TSharedRef<SWidget> UUserWidget::RebuildWidget()
{
	// Covers a widget that did not come through CreateInstanceInternal; for one already
	// initialized it does nothing.
	Initialize();
	TSharedRef<SWidget> Content = SNullWidget::NullWidget;
	if (WidgetTree && WidgetTree->RootWidget)
	{
		Content = WidgetTree->RootWidget->TakeWidget();
	}
	TSharedRef<SObjectWidget> ObjectWidget = MakeShared<SObjectWidget>();
	ObjectWidget->SetTypeName(FName(TEXT("SObjectWidget")));
	ObjectWidget->Construct(SObjectWidget::FArguments()[Content], this);
	return ObjectWidget;
}

// PreConstruct runs before Construct. At design time Construct is skipped and bConstructed stays
// false, so no Destruct follows when the Slate widget goes.
void UUserWidget::OnWidgetRebuilt()
{
	if (!IsDesignTime())
	{
		NativePreConstruct();
		bConstructed = true;
		NativeConstruct();
	}
	else if (HasAnyDesignerFlags(EWidgetDesignFlags::ExecutePreConstruct))
	{
		NativePreConstruct();
	}
}

void UUserWidget::HandleSlateWidgetDestroyed()
{
	bInViewport = false;
	if (bConstructed)
	{
		// Cleared before the call, so that a second notice during or after NativeDestruct does not
		// destruct again.
		bConstructed = false;
		NativeDestruct();
	}
}

void UUserWidget::TickFromSlate(const FGeometry& MyGeometry, float InDeltaTime)
{
	NativeTick(MyGeometry, InDeltaTime);
}

void UUserWidget::ReleaseSlateResources(bool bReleaseChildren)
{
	// The Slate wrapper may outlive this object inside a parent's Slate tree; it must not call back.
	if (const TSharedPtr<SWidget> Widget = MyWidget.Pin())
	{
		// The cast holds because RebuildWidget returns an SObjectWidget; an override that returned
		// another type would break it.
		StaticCastSharedPtr<SObjectWidget>(Widget)->ResetWidget();
	}
	Super::ReleaseSlateResources(bReleaseChildren);
	if (bReleaseChildren && WidgetTree && WidgetTree->RootWidget)
	{
		WidgetTree->RootWidget->ReleaseSlateResources(bReleaseChildren);
	}
}

// Accepts only a widget that is neither on the viewport nor in a panel. RemoveFromParent relies on
// this when it handles one case and skips the other.
void UUserWidget::AddToViewport(int32 ZOrder)
{
	UWorld* World = GetWorld();
	UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
	UGameViewportClient* Viewport = GameInstance ? GameInstance->GetGameViewportClient() : nullptr;
	if (!Viewport)
	{
		UE_LOG(LogUMG, Error, TEXT("AddToViewport: %s has no game viewport to be shown on"), *GetPathName());
		return;
	}
	if (bInViewport)
	{
		UE_LOG(LogUMG, Warning, TEXT("AddToViewport: %s is already on the viewport"), *GetPathName());
		return;
	}
	if (GetParent())
	{
		UE_LOG(LogUMG, Warning, TEXT("AddToViewport: %s is already in a panel; it is not added"), *GetPathName());
		return;
	}
	Viewport->AddViewportWidgetContent(TakeWidget(), ZOrder);
	bInViewport = true;
}

bool UUserWidget::IsInViewport() const
{
	return bInViewport;
}

void UUserWidget::RemoveFromParent()
{
	if (bInViewport)
	{
		bInViewport = false;
		UWorld* World = GetWorld();
		UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
		UGameViewportClient* Viewport = GameInstance ? GameInstance->GetGameViewportClient() : nullptr;
		// The pinned pointer keeps the wrapper alive through the removal, so the destruct can come
		// no earlier than the return below.
		const TSharedPtr<SWidget> Widget = MyWidget.Pin();
		if (Viewport && Widget)
		{
			// Dropping the viewport's hold destroys the Slate wrapper, which destructs this widget.
			Viewport->RemoveViewportWidgetContent(Widget.ToSharedRef());
		}
		return;
	}
	Super::RemoveFromParent();
}

APlayerController* UUserWidget::GetOwningPlayer() const
{
	return OwningPlayer.Get();
}

// Changes this widget only. Nested user widgets were given their player when the tree was built,
// so set it before Initialize if they are to share it.
void UUserWidget::SetOwningPlayer(APlayerController* LocalPlayerController)
{
	OwningPlayer = LocalPlayerController;
}

// The owning player's world comes first, so a widget whose outer leads to no world can still find
// one.
UWorld* UUserWidget::GetWorld() const
{
	if (APlayerController* Player = OwningPlayer.Get())
	{
		return Player->GetWorld();
	}
	return Super::GetWorld();
}

UWidget* UUserWidget::GetWidgetFromName(const FName& Name) const
{
	return WidgetTree ? WidgetTree->FindWidget(Name) : nullptr;
}

UWidget* UUserWidget::GetRootWidget() const
{
	return WidgetTree ? WidgetTree->RootWidget.Get() : nullptr;
}

UNamedSlot* UUserWidget::FindNamedSlot(FName SlotName) const
{
	return WidgetTree ? WidgetTree->FindWidget<UNamedSlot>(SlotName) : nullptr;
}

// Returns false when the tree has no named slot of that name; Content is then not placed anywhere.
bool UUserWidget::SetContentForSlot(FName SlotName, UWidget* Content)
{
	UNamedSlot* NamedSlot = FindNamedSlot(SlotName);
	if (!NamedSlot)
	{
		return false;
	}
	NamedSlot->SetContent(Content);
	return true;
}

UWidget* UUserWidget::GetContentForSlot(FName SlotName) const
{
	const UNamedSlot* NamedSlot = FindNamedSlot(SlotName);
	return NamedSlot ? NamedSlot->GetContent() : nullptr;
}

// The default handlers report the event as unhandled, which lets Slate offer it to the widgets
// further up. An override returns a handled reply to stop it there.
FReply UUserWidget::NativeOnMouseButtonDown(const FGeometry&, const FPointerEvent&) { return FReply::Unhandled(); }
FReply UUserWidget::NativeOnMouseButtonUp(const FGeometry&, const FPointerEvent&) { return FReply::Unhandled(); }
FReply UUserWidget::NativeOnMouseButtonDoubleClick(const FGeometry&, const FPointerEvent&) { return FReply::Unhandled(); }
FReply UUserWidget::NativeOnMouseMove(const FGeometry&, const FPointerEvent&) { return FReply::Unhandled(); }
FReply UUserWidget::NativeOnMouseWheel(const FGeometry&, const FPointerEvent&) { return FReply::Unhandled(); }
void UUserWidget::NativeOnMouseEnter(const FGeometry&, const FPointerEvent&) {}
void UUserWidget::NativeOnMouseLeave(const FPointerEvent&) {}
FReply UUserWidget::NativeOnTouchStarted(const FGeometry&, const FPointerEvent&) { return FReply::Unhandled(); }
FReply UUserWidget::NativeOnTouchMoved(const FGeometry&, const FPointerEvent&) { return FReply::Unhandled(); }
FReply UUserWidget::NativeOnTouchEnded(const FGeometry&, const FPointerEvent&) { return FReply::Unhandled(); }

UUserWidget* UUserWidget::CreateInstanceInternal(UObject* Outer, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName, APlayerController* Player)
{
	UClass* Class = UserWidgetClass.Get();
	// An abstract class is refused here, before NewObject is asked for an instance of it.
	if (!Class || !Class->IsChildOf(UUserWidget::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogUMG, Error, TEXT("CreateWidget: %s is not a widget class that can be created"), Class ? *Class->GetPathName() : TEXT("None"));
		return nullptr;
	}
	UUserWidget* Widget = NewObject<UUserWidget>(Outer, Class, WidgetName, RF_Transactional);
	// Must come before Initialize, which hands this player on to the user widgets nested in the
	// tree.
	Widget->SetOwningPlayer(Player);
	if (!Widget->Initialize())
	{
		UE_LOG(LogUMG, Error, TEXT("CreateWidget: %s failed to initialise; no widget is created"), *Class->GetPathName());
		// The half-built object is given up, so callers get either an initialized widget or null.
		Widget->MarkAsGarbage();
		return nullptr;
	}
	return Widget;
}

UUserWidget* UUserWidget::CreateWidgetInstance(UWidget& OwningWidget, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName)
{
	UUserWidget* OwningUserWidget = Cast<UUserWidget>(&OwningWidget);
	// A user widget's tree is the preferred outer, which puts the new widget beside the
	// designer-built ones; other widgets, or one without a tree yet, become the outer themselves.
	UObject* Outer = OwningUserWidget && OwningUserWidget->WidgetTree ? static_cast<UObject*>(OwningUserWidget->WidgetTree) : static_cast<UObject*>(&OwningWidget);
	return CreateInstanceInternal(Outer, UserWidgetClass, WidgetName, OwningWidget.GetOwningPlayer());
}

UUserWidget* UUserWidget::CreateWidgetInstance(UWidgetTree& OwningWidgetTree, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName)
{
	// The tree itself has no player, so it is taken from the widget that owns the tree, if there
	// is one.
	const UWidget* Owner = Cast<UWidget>(OwningWidgetTree.GetOuter());
	return CreateInstanceInternal(&OwningWidgetTree, UserWidgetClass, WidgetName, Owner ? Owner->GetOwningPlayer() : nullptr);
}

UUserWidget* UUserWidget::CreateWidgetInstance(APlayerController& OwnerPC, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName)
{
	UWorld* World = OwnerPC.GetWorld();
	UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
	// The game instance is the outer when it can be reached, otherwise the controller; the
	// controller is the owning player either way.
	return CreateInstanceInternal(GameInstance ? static_cast<UObject*>(GameInstance) : static_cast<UObject*>(&OwnerPC), UserWidgetClass, WidgetName, &OwnerPC);
}

UUserWidget* UUserWidget::CreateWidgetInstance(UGameInstance& GameInstance, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName)
{
	return CreateInstanceInternal(&GameInstance, UserWidgetClass, WidgetName, GameInstance.GetFirstLocalPlayerController());
}

UUserWidget* UUserWidget::CreateWidgetInstance(UWorld& World, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName)
{
	if (UGameInstance* GameInstance = World.GetGameInstance())
	{
		// Goes through the game instance so that its first local player becomes the owner; without
		// one the world is the outer and there is no player.
		return CreateWidgetInstance(*GameInstance, UserWidgetClass, WidgetName);
	}
	return CreateInstanceInternal(&World, UserWidgetClass, WidgetName, nullptr);
}
