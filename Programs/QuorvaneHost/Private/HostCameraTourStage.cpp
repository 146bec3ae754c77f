/*
 * Drives the sample level's three visitor cameras one after another and prints where the camera
 * stands after each step. The stage function hands a callback to the play session; the callback
 * finds the visitor's pawn switcher and runs the orbital, walk and panoramic tours in that order,
 * stopping at the first that fails. Each tour possesses its pawn by tag, broadcasts input through
 * the pawn's own input component, as a visitor's gesture would, and advances the engine by hand so
 * that movement can play out. Failures come back as false with the reason in the shared error
 * string.
 */
#include "HostCameraTourStage.h"

#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GameFramework/Character/QuorvaneOrbitalCharacter.h"
#include "GameFramework/Character/QuorvanePanoramicCharacter.h"
#include "GameFramework/Character/QuorvaneWalkCharacter.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/QuorvaneBasePlayerController.h"
#include "GameFramework/SwitcherPawnComponent.h"
#include "HostConsole.h"
#include "HostEngineCameraView.h"
#include "HostEngineLoop.h"
#include "HostPanoramicListener.h"
#include "HostPlaySession.h"
#include "HostSampleLevel.h"
#include "Input/QuorvaneInputComponent.h"
#include "Input/QuorvaneInputSubsystem.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Navigation/PathFollowingComponent.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneProTags.h"

namespace
{
	using HostConsole::PrintLine;
	using HostConsole::PrintSection;

	/** The living room's 360 photograph of the sample project's units, as its CDN serves it. */
	const TCHAR* const PanoramaKeycode = TEXT("img-tilos-living-360");
	// Appended to the CDN root without a separator, so the root has to end with its own slash.
	const TCHAR* const PanoramaPath = TEXT("images/tilos-living-360.jpg");
	/** Long enough for a possession's late restore and lag settings. */
	constexpr float SettleSeconds = 0.6f;
	/** The tour does not wait the kiosk's whole idle time to see the orbit start. */
	constexpr float TourIdleSeconds = 2.f;

	// Holds references to the world, the switcher and the running engine loop, so it must not
	// outlive the play session. The constructor dereferences the running loop, which therefore has
	// to exist already.
	class FCameraTour
	{
	public:
		FCameraTour(UWorld& InWorld, USwitcherPawnComponent& InSwitcher) : World(InWorld), Switcher(InSwitcher), Engine(*FHostEngineLoop::GetRunning()) {}

		// Reads the view through player 0's controller at each call, so the line describes
		// whichever pawn is possessed at that moment. The step name is padded to 22 characters to
		// keep the printed columns aligned.
		void PrintCamera(const TCHAR* Step) const
		{
			const HostEngine::FCameraViewRecord View = HostEngine::ReadCameraView(UGameplayStatics::GetPlayerController(&World, 0));
			PrintLine(FString::Printf(TEXT("  %-22s camera %s"), Step, *View.ToString()));
		}

		// Switches to the pawn of the tag, lets it settle, then checks that player 0's pawn really
		// is a T. Null means failure, and OutError then tells a refused switch from a pawn of the
		// wrong class.
		template <class T>
		T* Possess(const FGameplayTag& Tag, FString& OutError)
		{
			if (!Switcher.PossesPawnWithTag(Tag))
			{
				OutError = FString::Printf(TEXT("no pawn could be possessed by the tag %s"), *Tag.ToString());
				return nullptr;
			}
			Engine.RunFor(SettleSeconds);
			T* Pawn = Cast<T>(UGameplayStatics::GetPlayerPawn(&World, 0));
			if (Pawn == nullptr)
			{
				OutError = FString::Printf(TEXT("the pawn of the tag %s is not a %s"), *Tag.ToString(), *T::StaticClass()->GetName());
			}
			return Pawn;
		}

		bool Orbital(FString& OutError)
		{
			PrintLine(TEXT("Orbital camera:"));
			AQuorvaneOrbitalCharacter* Orbital = Possess<AQuorvaneOrbitalCharacter>(TAG_QuorvanePawnOrbital, OutError);
			if (Orbital == nullptr)
			{
				return false;
			}
			PrintCamera(TEXT("possessed"));
			UQuorvaneInputComponent* Inputs = Orbital->QuorvaneInputComponent;
			// Both zoom steps are sent before any frame runs; the 1.5 s that follow give the
			// camera time to reach the combined zoom before it is printed.
			Inputs->OnZoomAction.Broadcast(1.f);
			Inputs->OnZoomAction.Broadcast(1.f);
			Engine.RunFor(1.5f);
			PrintCamera(TEXT("zoomed in twice"));
			for (int32 Step = 0; Step < 3; ++Step)
			{
				// One look input per frame, as a drag would deliver it: three frames of 20 add up
				// to 60 horizontally.
				Inputs->OnLookAction.Broadcast(FVector2D(20.0, 0.0));
				Engine.Tick(1.f / 60.f);
			}
			Engine.RunFor(1.f);
			PrintCamera(TEXT("orbited to the right"));

			UQuorvaneInputSubsystem* Activity = UQuorvaneInputSubsystem::Get(&World);
			if (Activity == nullptr)
			{
				OutError = TEXT("player 0 has no user-activity subsystem");
				return false;
			}
			Activity->SetInactiveDetectionTime(TourIdleSeconds);
			// Half a second beyond the idle limit, 2.5 s in all, so the check below does not race
			// the moment when idleness is detected.
			Engine.RunFor(TourIdleSeconds + 0.5f);
			if (!Orbital->AutoOrbitSettings.bAutoOrbitEnabled)
			{
				OutError = TEXT("the orbital camera did not start orbiting when the visitor fell idle");
				return false;
			}
			PrintLine(FString::Printf(TEXT("  idle for %.0f s: auto-orbit on"), TourIdleSeconds));
			Engine.RunFor(5.f);
			PrintCamera(TEXT("5 s of auto-orbit"));
			return true;
		}

		bool Walk(FString& OutError)
		{
			PrintLine(TEXT("Walk camera:"));
			AQuorvaneWalkCharacter* Walker = Possess<AQuorvaneWalkCharacter>(TAG_QuorvanePawnWalk, OutError);
			if (Walker == nullptr)
			{
				return false;
			}
			PrintCamera(TEXT("possessed"));
			APlayerController* Controller = UGameplayStatics::GetPlayerController(&World, 0);
			int32 Width = 0;
			int32 Height = 0;
			Controller->GetViewportSize(Width, Height);
			// A tap low in the middle of the screen: the floor a few steps ahead.
			const FVector2D Tap(Width / 2.0, Height * 0.9);
			PrintLine(FString::Printf(TEXT("  tap at (%.0f, %.0f)"), Tap.X, Tap.Y));
			Walker->QuorvaneInputComponent->OnTouchTab.Broadcast(Tap);
			// No frame runs between the tap and this check, so the tap handler must have put path
			// following into the moving state before its broadcast returns.
			const UPathFollowingComponent* PathFollowing = Controller->FindComponentByClass<UPathFollowingComponent>();
			if (PathFollowing == nullptr || PathFollowing->GetStatus() != EPathFollowingStatus::Moving)
			{
				OutError = TEXT("the tap on the floor did not start a walk");
				return false;
			}
			const FVector Goal = PathFollowing->GetCurrentTargetLocation();
			PrintLine(FString::Printf(TEXT("  walking to (%.1f, %.1f, %.1f)"), Goal.X, Goal.Y, Goal.Z));
			// Bounded so that a walk that never ends cannot hang the stage: 60 * 30 is 1800 frames
			// of 1/60 s, or 30 s of engine time.
			for (int32 Frame = 0; Frame < 60 * 30 && PathFollowing->GetStatus() == EPathFollowingStatus::Moving; ++Frame)
			{
				Engine.Tick(1.f / 60.f);
			}
			// Leaving the loop does not prove arrival, since a blocked or aborted move also ends
			// the moving state; the recorded result decides.
			if (PathFollowing->GetLastResult() != EPathFollowingResult::Success)
			{
				OutError = TEXT("the walk to the tapped point did not arrive");
				return false;
			}
			// The camera follows with its lag.
			Engine.RunFor(SettleSeconds);
			PrintCamera(TEXT("arrived"));
			return true;
		}

		bool Panorama(FString& OutError)
		{
			PrintLine(TEXT("Panoramic camera:"));
			UHostPanoramicListener* Listener = NewObject<UHostPanoramicListener>();
			// Only this function's raw pointer refers to the listener, and garbage collection may
			// run during the ticks below. The root keeps it alive until its result has been read.
			Listener->AddToRoot();
			FOnSphereSetUpCompleted OnSetUp;
			OnSetUp.BindDynamic(Listener, &UHostPanoramicListener::OnSetUp);
			FImageObjectData Image;
			Image.keycode = PanoramaKeycode;
			Image.url = UQuorvaneSDKSettings::GetCdnURL() + PanoramaPath;
			AQuorvanePanoramicCharacter* Panoramic = AQuorvanePanoramicCharacter::CreateSetupPanoramicCharacter(&World, EQrvPanoramicType::EPT_360View,
				Image, EImageRequestSize::EIRS_Default, OnSetUp);
			// Measured on the real clock, unlike the walk's frame limit, because a download takes
			// real time however fast the frames are ticked.
			const double Deadline = FPlatformTime::Seconds() + HostConsole::ServiceWaitSeconds();
			while (Panoramic && !Listener->bDone && FPlatformTime::Seconds() < Deadline)
			{
				Engine.Tick(1.f / 60.f);
			}
			// Copied before the listener leaves the root, which happens on success and failure
			// alike. A null pawn skips the wait.
			const bool bShown = Listener->bDone && Listener->bSucceeded;
			Listener->RemoveFromRoot();
			if (!bShown)
			{
				OutError = Panoramic ? FString::Printf(TEXT("the 360 photograph %s could not be shown (see the log above)"), PanoramaKeycode)
									 : FString(TEXT("the panoramic camera could not be spawned"));
				return false;
			}
			// The texture is looked up only for the report: if the parameter holds no 2D texture,
			// the size prints as 0 x 0 and the tour goes on.
			const UTexture2D* Texture = Cast<UTexture2D>(Panoramic->GetDisplayDynInstance()->K2_GetTextureParameterValue(TEXT("SkyboxTexture")));
			PrintLine(FString::Printf(TEXT("  %s spawned at %s showing %s, %d x %d"), *Panoramic->GetName(), *Panoramic->GetActorLocation().ToString(),
				PanoramaKeycode, Texture ? Texture->GetSizeX() : 0, Texture ? Texture->GetSizeY() : 0));
			// Possession comes after the photograph has been shown, so the first camera line
			// describes a finished panorama.
			if (Possess<AQuorvanePanoramicCharacter>(TAG_QuorvanePawnPanoramic, OutError) == nullptr)
			{
				return false;
			}
			PrintCamera(TEXT("possessed"));
			Panoramic->QuorvaneInputComponent->OnLookAction.Broadcast(FVector2D(60.0, 0.0));
			Engine.RunFor(1.f);
			PrintCamera(TEXT("looked right"));
			return true;
		}

	private:
		UWorld& World;
		USwitcherPawnComponent& Switcher;
		FHostEngineLoop& Engine;
	};
}

bool RunCameraTourStage(FHostStageContext&, FString& OutError)
{
	PrintSection(FString::Printf(TEXT("Camera tour of the sample level %s"), HostSampleLevel::Level));
	// Captures OutError by reference, so a reason set inside the tour reaches the stage's caller.
	const auto Tour = [&OutError](UWorld& World)
	{
		AQuorvaneBasePlayerController* Controller = Cast<AQuorvaneBasePlayerController>(UGameplayStatics::GetPlayerController(&World, 0));
		if (!Controller || !Controller->SwitcherComponent)
		{
			OutError = TEXT("the visitor's controller has no pawn switcher");
			return false;
		}
		FCameraTour Steps(World, *Controller->SwitcherComponent);
		// Short-circuiting keeps the first failure's message: a later tour neither runs nor
		// overwrites it.
		return Steps.Orbital(OutError) && Steps.Walk(OutError) && Steps.Panorama(OutError);
	};
	return HostPlaySession::PlaySampleLevel(Tour, OutError, TEXT("Tour ended."));
}
