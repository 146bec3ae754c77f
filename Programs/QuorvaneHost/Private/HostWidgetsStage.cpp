/*
 * Exercises the library's widgets in a real play session by driving them as a visitor would. The
 * stage starts play and creates the sample panel, then shows an image, drags two widgets and zooms
 * a gallery with synthetic Slate mouse events, and paints the viewport to a file. The order
 * matters: geometry is read from the last painted frame, so a frame has to run between adding the
 * panel and moving the pointer. Positions and scales are printed for the reader, not checked; the
 * result depends on play, the panel, the image and the snapshot.
 */
#include "HostWidgetsStage.h"
#include "HostStageContext.h"

#include "Blueprint/UserWidget.h"
#include "Components/CanvasPanelSlot.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Engine/GameViewportClient.h"
#include "Engine/Texture2D.h"
#include "Framework/Application/SlateApplication.h"
#include "HostConsole.h"
#include "HostEnginePlaySession.h"
#include "HostEngineWidgetSnapshot.h"
#include "HostWidgetListener.h"
#include "Kismet/GameplayStatics.h"
#include "HAL/FileManager.h"
#include "Misc/Paths.h"
#include "Widgets/QrvImage.h"
#include "Widgets/QrvMovableArea.h"
#include "Widgets/QrvMovableUserWidget.h"
#include "Widgets/QrvZoomyArea.h"

namespace
{
	// The _C suffix names the class generated from the Blueprint, which is what LoadClass needs,
	// not the Blueprint asset.
	const TCHAR* const MediaPanelClass = TEXT("/QuorvanePro/Samples/UI/WBP_MediaSample.WBP_MediaSample_C");
	const FIntPoint PanelSize(640, 280);
	/** Long enough for the zoomable area's easing to land on its target. */
	constexpr float SettleSeconds = 1.5f;

	/** The visitor's mouse, as the platform reports it to the application. */
	struct FVisitorPointer
	{
		// Kept between calls because a pointer event carries both the new and the previous
		// position.
		FVector2D Position = FVector2D::ZeroVector;
		TSet<FKey> Buttons;

		// The event is built before Position changes; the other way round both positions would be
		// equal and the widgets would see a move of zero.
		void MoveTo(const FVector2D& To)
		{
			const FPointerEvent Event(0, To, Position, Buttons, EKeys::Invalid, 0.f, FModifierKeysState());
			Position = To;
			FSlateApplication::Get().ProcessMouseMoveEvent(Event);
		}
		// The button joins the held set before the event is built, so the moves that follow report
		// it as down, which makes them a drag.
		void Press(const FKey& Button)
		{
			Buttons.Add(Button);
			FSlateApplication::Get().ProcessMouseButtonDownEvent(FPointerEvent(0, Position, Position, Buttons, Button, 0.f, FModifierKeysState()));
		}
		// The button leaves the set first, so the release event no longer lists it as held but
		// still names it as the button that changed.
		void Release(const FKey& Button)
		{
			Buttons.Remove(Button);
			FSlateApplication::Get().ProcessMouseButtonUpEvent(FPointerEvent(0, Position, Position, Buttons, Button, 0.f, FModifierKeysState()));
		}
		void Wheel(float Delta)
		{
			FSlateApplication::Get().ProcessMouseWheelOrGestureEvent(FPointerEvent(0, Position, Position, Buttons, EKeys::Invalid, Delta, FModifierKeysState()), nullptr);
		}
	};

	FString Vector(const FVector2D& Value)
	{
		return FString::Printf(TEXT("(%.0f, %.0f)"), Value.X, Value.Y);
	}

	FString StateName(EImageDownloaderState State)
	{
		switch (State)
		{
		case EImageDownloaderState::EID_Downloading: return TEXT("Downloading");
		case EImageDownloaderState::EID_Downloaded: return TEXT("Downloaded");
		case EImageDownloaderState::EID_FailedDownload: return TEXT("Failed Download");
		default: return TEXT("None");
		}
	}

	// Runs engine frames for the given time, so that layout, ticks and easing can advance. Without
	// a running loop it returns at once.
	void Settle(float Seconds)
	{
		if (FHostEngineLoop* Engine = FHostEngineLoop::GetRunning())
		{
			Engine->RunFor(Seconds);
		}
	}

	/** Shows the image twice: the first time from the CDN (a size the media pass did not fetch), then from the cache. */
	bool ShowImage(UQrvImage& Image, UHostWidgetListener& Listener, const FImageObjectData& UnitImage, FString& OutError)
	{
		for (const TCHAR* Pass : {TEXT("first"), TEXT("again")})
		{
			// Cleared on both passes, so the counts and the last state below belong to this
			// request alone.
			Listener.ImageStates.Reset();
			Image.SetImageFromData(UnitImage, EImageRequestSize::EIRS_Large);
			// Sampled before the wait: two states by now mean the answer came within the call
			// itself, while fewer mean it has to come later.
			const bool bAnsweredInside = Listener.ImageStates.Num() >= 2;
			// Two states make a full answer, the start and the outcome, such as Downloading ->
			// Downloaded. Waiting for one would stop at the start.
			if (!HostConsole::WaitFor([&Listener]() { return Listener.ImageStates.Num() >= 2; }))
			{
				OutError = FString::Printf(TEXT("the downloading image of %s %s"), *HostConsole::Escaped(UnitImage.url), *HostConsole::TimedOut(HostConsole::ServiceWaitSeconds()));
				return false;
			}
			TArray<FString> States;
			for (const EImageDownloaderState State : Listener.ImageStates)
			{
				States.Add(StateName(State));
			}
			// The brush may hold no texture or another kind of resource; the cast then gives null
			// and the size prints as 0 x 0.
			const UTexture2D* Texture = Cast<UTexture2D>(Image.Brush.GetResourceObject());
			HostConsole::PrintLine(FString::Printf(TEXT("Downloading image %s, large (%s): %s, %d x %d, %s"), *HostConsole::Escaped(UnitImage.keycode), Pass,
				*FString::Join(States, TEXT(" -> ")), Texture ? Texture->GetSizeX() : 0, Texture ? Texture->GetSizeY() : 0,
				bAnsweredInside ? TEXT("from the disk cache before the call returned") : TEXT("after the CDN's reply")));
			// The wait has ensured at least two entries, so Last() has one to read.
			if (Listener.ImageStates.Last() != EImageDownloaderState::EID_Downloaded)
			{
				OutError = FString::Printf(TEXT("the downloading image could not show %s"), *HostConsole::Escaped(UnitImage.url));
				return false;
			}
		}
		return true;
	}

	void DragWidgets(UQrvMovableArea& Card, UQrvMovableUserWidget& Badge, FVisitorPointer& Pointer)
	{
		// The card's strip is its top; the pointer grabs it and drags it in two steps.
		const FGeometry CardGeometry = Card.GetCachedGeometry();
		// Slate's pointer events take absolute coordinates, so the local point is converted. For a
		// card 200 wide it is (100, 8): the middle of the strip, 8 units below the top edge.
		const FVector2D Grab = CardGeometry.LocalToAbsolute(FVector2D(CardGeometry.GetLocalSize().X / 2.0, 8.0));
		Pointer.MoveTo(Grab);
		Pointer.Press(EKeys::LeftMouseButton);
		Pointer.MoveTo(Grab + FVector2D(-40.0, 30.0));
		// Both offsets count from Grab, not from the step before: this move adds (-50, 40) to the
		// first (-40, 30), giving (-90, 70) in all.
		Pointer.MoveTo(Grab + FVector2D(-90.0, 70.0));
		Pointer.Release(EKeys::LeftMouseButton);
		HostConsole::PrintLine(FString::Printf(TEXT("Movable area \"Card\": dragged from %s by %s, render translation %s"), *Vector(Grab), *Vector(FVector2D(-90.0, 70.0)),
			*Vector(Card.RenderTransform.Translation)));

		// The badge moves through its canvas slot, unlike the card, which moves by render
		// translation. Outside a canvas panel there is no such slot, and both positions print as
		// (0, 0).
		UCanvasPanelSlot* BadgeSlot = Cast<UCanvasPanelSlot>(Badge.Slot);
		const FVector2D From = BadgeSlot ? BadgeSlot->GetPosition() : FVector2D::ZeroVector;
		const FVector2D Press = Badge.GetCachedGeometry().LocalToAbsolute(FVector2D(20.0, 10.0));
		Pointer.MoveTo(Press);
		Pointer.Press(EKeys::LeftMouseButton);
		Pointer.MoveTo(Press + FVector2D(60.0, 40.0));
		// The widget follows at the next frame; the release then lands on it and ends the drag.
		Settle(1.f / 30.f);
		Pointer.Release(EKeys::LeftMouseButton);
		HostConsole::PrintLine(FString::Printf(TEXT("Movable widget \"Badge\": canvas position %s -> %s, %s"), *Vector(From),
			*Vector(BadgeSlot ? BadgeSlot->GetPosition() : FVector2D::ZeroVector), Badge.bWidgetMovingWidget ? TEXT("still following") : TEXT("released")));
	}

	void ZoomGallery(UQrvZoomyArea& Gallery, FVisitorPointer& Pointer)
	{
		const FGeometry Geometry = Gallery.GetCachedGeometry();
		const FVector2D Centre = Geometry.LocalToAbsolute(Geometry.GetLocalSize() / 2.0);
		const UWidget* Content = Gallery.GetContent();
		Pointer.MoveTo(Centre);
		// Three notches up and one down show both directions, ending a net two notches above the
		// start unless the area limits the zoom.
		for (const float Notch : {1.f, 1.f, 1.f, -1.f})
		{
			Pointer.Wheel(Notch);
			// Read straight after the wheel, before any frame runs, so the printed line can set
			// this value beside the content's scale once easing is over.
			const float Target = Gallery.GetZoomValue();
			Settle(SettleSeconds);
			HostConsole::PrintLine(FString::Printf(TEXT("Zoomable area \"Gallery\": wheel %s -> zoom %.2f, content scale %.2f after easing"), Notch > 0.f ? TEXT("up") : TEXT("down"),
				Target, Content ? Content->RenderTransform.Scale.X : 0.0));
		}
		// The pointer has not moved since the wheel turns, so the pan starts at the gallery's
		// centre.
		Pointer.Press(EKeys::LeftMouseButton);
		Pointer.MoveTo(Centre + FVector2D(-40.0, -20.0));
		Pointer.Release(EKeys::LeftMouseButton);
		Settle(SettleSeconds);
		HostConsole::PrintLine(FString::Printf(TEXT("Zoomable area \"Gallery\": panned by (-40, -20), content translation %s"),
			*Vector(Content ? Content->RenderTransform.Translation : FVector2D::ZeroVector)));
	}

	bool RunInPlay(UGameInstance& GameInstance, const FImageObjectData* UnitImage, const FString& OutputDir, FString& OutError)
	{
		UGameViewportClient* Viewport = GameInstance.GetGameViewportClient();
		UClass* PanelClass = LoadClass<UUserWidget>(nullptr, MediaPanelClass);
		APlayerController* Player = UGameplayStatics::GetPlayerController(GameInstance.GetWorld(), 0);
		// A missing player, class or panel leaves the pointers after it null, so the single check
		// below covers the whole chain.
		UUserWidget* Panel = Player && PanelClass ? CreateWidget<UUserWidget>(Player, PanelClass) : nullptr;
		UQrvImage* Image = Panel ? Cast<UQrvImage>(Panel->GetWidgetFromName(TEXT("UnitImage"))) : nullptr;
		UQrvZoomyArea* Gallery = Panel ? Cast<UQrvZoomyArea>(Panel->GetWidgetFromName(TEXT("Gallery"))) : nullptr;
		UQrvMovableArea* Card = Panel ? Cast<UQrvMovableArea>(Panel->GetWidgetFromName(TEXT("Card"))) : nullptr;
		UQrvMovableUserWidget* Badge = Panel ? Cast<UQrvMovableUserWidget>(Panel->GetWidgetFromName(TEXT("Badge"))) : nullptr;
		if (Viewport == nullptr || !Image || !Gallery || !Card || !Badge)
		{
			OutError = FString::Printf(TEXT("the media panel %s could not be shown with its image, zoomable area, movable area and movable widget"), MediaPanelClass);
			return false;
		}
		Viewport->SetViewportSize(PanelSize);
		Panel->AddToViewport();
		UHostWidgetListener* Listener = NewObject<UHostWidgetListener>();
		// Dynamic delegates do not keep their target alive, and the engine runs frames while the
		// image loads and the widgets settle. The root holds the listener until the end.
		Listener->AddToRoot();
		Image->OnImageStateChanged.AddDynamic(Listener, &UHostWidgetListener::OnImageState);

		bool bOk = true;
		// A project without images is not a failure: bOk stays true and the pointer steps still
		// run.
		if (UnitImage)
		{
			bOk = ShowImage(*Image, *Listener, *UnitImage, OutError);
		}
		else
		{
			HostConsole::PrintLine(TEXT("Downloading image: the project has no unit image to show"));
		}
		if (bOk)
		{
			// One frame at 30 per second lays the panel out, so that the cached geometry read by
			// DragWidgets and ZoomGallery is filled in.
			Settle(1.f / 30.f);
			FVisitorPointer Pointer;
			DragWidgets(*Card, *Badge, Pointer);
			ZoomGallery(*Gallery, Pointer);

			IFileManager::Get().MakeDirectory(*OutputDir, true);
			const FString File = FPaths::Combine(OutputDir, TEXT("ui-media-sample.png"));
			// Painted after the drags and the zoom, so the picture shows the widgets where the
			// pointer left them.
			bOk = HostEngine::PaintViewportSnapshot(Viewport, File);
			if (bOk)
			{
				HostConsole::PrintLine(FString::Printf(TEXT("Widgets (%dx%d) written to %s"), PanelSize.X, PanelSize.Y, *File));
			}
			else
			{
				OutError = FString::Printf(TEXT("the widgets' snapshot could not be written to %s"), *File);
			}
		}
		// Reached after success and failure alike, so the listener leaves the root and the panel
		// the viewport before play ends.
		Listener->RemoveFromRoot();
		Panel->RemoveFromParent();
		return bOk;
	}
}

bool RunWidgetsStage(FHostStageContext& Context, FString& OutError)
{
	// Points into the context's array, which must not be changed while the stage runs.
	const FImageObjectData* UnitImage = Context.MediaImages.IsEmpty() ? nullptr : &Context.MediaImages[0];
	const FString& OutputDir = Context.OutputDir;
	HostConsole::PrintSection(TEXT("Widgets: downloading image, movable widgets, zoomable area"));
	UGameInstance* GameInstance = HostEngine::StartPlaySession(HostEngine::FPlaySessionParams());
	if (GameInstance == nullptr)
	{
		OutError = TEXT("play did not start for the widgets (see the log above)");
		return false;
	}
	const bool bOk = RunInPlay(*GameInstance, UnitImage, OutputDir, OutError);
	// Play ends whatever the result; the game instance must not be used after this.
	HostEngine::EndPlaySession();
	return bOk;
}
