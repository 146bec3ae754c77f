/*
 * Replays a recorded input stream in the sample level and checks that the expected events came
 * out. RunSampleInputStage loads the stream, sets up the listener, the Blueprint hooks and the
 * input classes, and hands PlayStream to the play session as a callback. PlayStream prepares the
 * controller and ticks the loop until the stream is used up. Component events and Blueprint calls
 * land in the listener's one list; PlayStream prints it and copies it to Everything, on which the
 * final check runs.
 */
#include "HostInputStage.h"

#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/Character/QuorvaneBaseCharacter.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/QuorvaneBasePlayerController.h"
#include "GameFramework/SwitcherPawnComponent.h"
#include "GameplayTagContainer.h"
#include "HostConsole.h"
#include "HostEngineBlueprintEvents.h"
#include "HostEngineInputInjector.h"
#include "HostEngineLoop.h"
#include "HostPlaySession.h"
#include "Misc/Paths.h"
#include "HostInputListener.h"
#include "HostSampleLevel.h"
#include "Input/QuorvaneInputComponent.h"
#include "Input/QuorvaneInputSubsystem.h"
#include "Kismet/GameplayStatics.h"
#include "Slate/SceneViewport.h"
#include "UObject/StrongObjectPtr.h"

namespace
{
	using HostConsole::Escaped;
	using HostConsole::PrintLine;
	using HostConsole::PrintSection;

	const TCHAR* const SampleController = TEXT("/QuorvanePro/Samples/Blueprints/BP_SamplePlayerController.BP_SamplePlayerController_C");
	const TCHAR* const InfoPoint = TEXT("/QuorvanePro/Samples/Blueprints/BP_InfoPoint.BP_InfoPoint_C");

	/**
	 * The project's input classes are Enhanced Input's while the stage runs, as the twin's input needs them; the
	 * project's own values come back afterwards and nothing is saved.
	 */
	class FScopedEnhancedInputClasses
	{
	public:
		// Members are initialised in declaration order, so Settings must stay the first one
		// declared: the other two read the old classes through it before the body replaces them.
		FScopedEnhancedInputClasses()
			: Settings(GetMutableDefault<UInputSettings>()), PlayerInputClass(Settings->DefaultPlayerInputClass), InputComponentClass(Settings->DefaultInputComponentClass)
		{
			Settings->DefaultPlayerInputClass = TSoftClassPtr<UPlayerInput>(FSoftObjectPath(TEXT("/Script/EnhancedInput.EnhancedPlayerInput")));
			Settings->DefaultInputComponentClass = TSoftClassPtr<UInputComponent>(FSoftObjectPath(TEXT("/Script/EnhancedInput.EnhancedInputComponent")));
		}

		~FScopedEnhancedInputClasses()
		{
			Settings->DefaultPlayerInputClass = PlayerInputClass;
			Settings->DefaultInputComponentClass = InputComponentClass;
		}

	private:
		UInputSettings* Settings;
		TSoftClassPtr<UPlayerInput> PlayerInputClass;
		TSoftClassPtr<UInputComponent> InputComponentClass;
	};

	bool AnyStartsWith(const TArray<FString>& Lines, const TCHAR* Prefix)
	{
		return Lines.ContainsByPredicate([Prefix](const FString& Line) { return Line.StartsWith(Prefix); });
	}

	/** The stream played on the sample level's play world, each input printed with what it caused, as it is delivered. */
	bool PlayStream(UWorld& World, HostEngine::FInputInjector& Injector, UHostInputListener& Received, TArray<FString>& Everything, FString& OutError)
	{
		AQuorvaneBasePlayerController* Controller = Cast<AQuorvaneBasePlayerController>(UGameplayStatics::GetPlayerController(&World, 0));
		UQuorvaneInputSubsystem* Activity = UQuorvaneInputSubsystem::Get(&World);
		if (Controller == nullptr || Controller->QuorvaneInputComponent == nullptr || Activity == nullptr)
		{
			OutError = TEXT("the sample level's player controller is not the twin's base player controller");
			return false;
		}
		PrintLine(FString::Printf(TEXT("Player controller: %s (input mode %s, cursor %s)"), *Controller->GetClass()->GetName(),
			*StaticEnum<EPlayerControllerInputMode>()->GetDisplayNameTextByValue(Controller->PlayerControllerInputMode.GetValue()).ToString(),
			Controller->bShowMouseCursor ? TEXT("shown") : TEXT("hidden")));
		// The switch comes before the GetPawn calls below, so that the pawn printed and the camera
		// blocked are the ones switched to.
		Controller->SwitcherComponent->PossesPawnWithTag(FGameplayTag::RequestGameplayTag(TEXT("Quorvane.Pawn.Orbital")));
		const APawn* Pawn = Controller->GetPawn();
		// The stream is about the controller's input: the camera pawn holds still (its own look input blocked), so that
		// the hover lands where the level puts the info point.
		if (AQuorvaneBaseCharacter* Camera = Cast<AQuorvaneBaseCharacter>(Controller->GetPawn()); Camera && Camera->QuorvaneInputComponent)
		{
			Camera->QuorvaneInputComponent->BlockComponentInputs(true);
		}
		PrintLine(FString::Printf(TEXT("Looking through %s; the screen is 1280 x 720"), Pawn ? *Pawn->GetName() : TEXT("the controller")));
		if (FSceneViewport* Viewport = Controller->GetLocalPlayer()->ViewportClient->GetGameViewport())
		{
			Viewport->SetViewportSize(1280, 720);
		}
		// Bound just before playback, so the component's and the subsystem's events from the setup
		// above stay out of the list.
		Received.Listen(*Controller->QuorvaneInputComponent);
		Received.Listen(*Activity);

		PrintLine(TEXT("Input as delivered, and what it caused:"));
		Injector.Play(&World);
		FHostEngineLoop* Loop = FHostEngineLoop::GetRunning();
		int32 Delivered = 0;
		// Starts at zero, not at the current count, so Blueprint calls noted while the level was
		// starting are printed with the first frame.
		int32 Reported = 0;
		// Simulated seconds to go on after the last event, so that late reactions still count; at
		// 1/60 s a frame this is about 30 frames. It runs down only while nothing is pending, and
		// an empty stream still gets it.
		double Settle = 0.5;
		while (Injector.GetNumPending() > 0 || Settle > 0.0)
		{
			Loop->Tick(1.f / 60.f);
			if (Injector.GetNumPending() == 0)
			{
				Settle -= 1.0 / 60.0;
			}
			const TArray<FString>& Log = Injector.GetDeliveredLog();
			// The index outlives the frame, so each line is printed once. Inputs delivered in a
			// frame come first, then what was noted in it; with several inputs in one frame, the
			// effects follow the whole group.
			for (; Delivered < Log.Num(); ++Delivered)
			{
				PrintLine(FString::Printf(TEXT("  %s"), *Log[Delivered]));
			}
			for (; Reported < Received.Lines.Num(); ++Reported)
			{
				PrintLine(FString::Printf(TEXT("        %s"), *Received.Lines[Reported]));
				Everything.Add(Received.Lines[Reported]);
			}
		}
		return true;
	}
}

bool RunSampleInputStage(FHostStageContext&, FString& OutError)
{
	PrintSection(FString::Printf(TEXT("Recorded input in the sample level %s"), HostSampleLevel::Level));
	const FString StreamFile = FPaths::Combine(QV_HOST_DATA_DIR, TEXT("SampleVisitInput.json"));
	HostEngine::FInputInjector Injector;
	if (!Injector.LoadFromJsonFile(StreamFile, OutError))
	{
		return false;
	}
	PrintLine(FString::Printf(TEXT("Input stream: %s, %d events"), *Escaped(StreamFile), Injector.GetNumPending()));

	// What the Blueprints of the level receive, noted in the order it happens among the input components' events.
	TStrongObjectPtr<UHostInputListener> Listener(NewObject<UHostInputListener>());
	// The strong pointer above keeps the listener from garbage collection while the level runs;
	// the lambdas below use this raw pointer and so depend on Listener staying in scope.
	UHostInputListener* Received = Listener.Get();
	auto Note = [Received](const HostEngine::FBlueprintEventCall& Call, const FString& Arguments)
	{
		// Gives lines such as "InfoPoint: SetFocusActor(True)", the form that the expected list
		// below matches, so the two must change together.
		Received->Lines.Add(FString::Printf(TEXT("%s: %s(%s)"), *Call.GetObject()->GetName(), *Call.GetFunction()->GetName(), *Arguments));
	};
	// Each hook is a named local so that it lasts until the stage returns; a temporary would be
	// gone before the level starts.
	HostEngine::FScopedBlueprintEventListener OnFocus(InfoPoint, TEXT("SetFocusActor"), [Note](const HostEngine::FBlueprintEventCall& Call)
		{ Note(Call, Call.GetParamText(TEXT("bFocus"))); });
	HostEngine::FScopedBlueprintEventListener OnPrimary(InfoPoint, TEXT("DoPrimaryInteraction"), [Note](const HostEngine::FBlueprintEventCall& Call)
		{ Note(Call, FString()); });
	HostEngine::FScopedBlueprintEventListener OnSecondary(InfoPoint, TEXT("DoSecondaryInteraction"), [Note](const HostEngine::FBlueprintEventCall& Call)
		{ Note(Call, FString()); });
	HostEngine::FScopedBlueprintEventListener OnActive(SampleController, TEXT("BP_OnInputActive"), [Note](const HostEngine::FBlueprintEventCall& Call)
		{ Note(Call, Call.GetParamText(TEXT("FirstTimeInputActive"))); });
	HostEngine::FScopedBlueprintEventListener OnInactive(SampleController, TEXT("BP_OnInputInactive"), [Note](const HostEngine::FBlueprintEventCall& Call)
		{ Note(Call, FString()); });

	// Constructed before the level is played and destroyed on each way out from here, a failed
	// session included, which puts the project's classes back.
	const FScopedEnhancedInputClasses EnhancedInput;
	TArray<FString> Everything;
	const auto Play = [&Injector, Received, &Everything, &OutError](UWorld& World)
	{
		return PlayStream(World, Injector, *Received, Everything, OutError);
	};
	if (!HostPlaySession::PlaySampleLevel(Play, OutError))
	{
		return false;
	}

	struct FExpected
	{
		const TCHAR* Prefix;
		const TCHAR* What;
	};
	// Presence is checked, not order, and the first one absent is reported. The focus entry needs
	// True, so a call that takes the focus away does not satisfy it. Secondary clicks, input
	// activity and user activity are printed but not required.
	const FExpected Expected[] = {
		{TEXT("OnTouchTab"), TEXT("the tap")},
		{TEXT("OnOneTouchMove"), TEXT("the drag")},
		{TEXT("OnTouchPinch"), TEXT("the pinch")},
		{TEXT("InfoPoint: SetFocusActor(True)"), TEXT("the hover over the info point")},
		{TEXT("InfoPoint: DoPrimaryInteraction"), TEXT("the click on the info point")},
	};
	for (const FExpected& Each : Expected)
	{
		if (!AnyStartsWith(Everything, Each.Prefix))
		{
			OutError = FString::Printf(TEXT("the recorded input stream did not produce %s (no %s event)"), Each.What, Each.Prefix);
			return false;
		}
	}
	return true;
}
