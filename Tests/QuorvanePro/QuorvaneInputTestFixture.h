#pragma once

#include "Framework/Application/SlateApplication.h"
#include "GameFramework/QuorvaneBasePlayerController.h"
#include "HostEngineInputInjector.h"
#include "QuorvaneInputTestTypes.h"
#include "QuorvaneProTestFixture.h"

/**
 * The runtime module with the project's input on Enhanced Input, playing with the twin's base player controller
 * (AInputTestGameMode unless a test names another game mode); Recorder listens to what a test binds it to.
 */
class FQuorvaneInputFixture : public FQuorvaneProFixture
{
protected:
	void ConfigureEngine(FHostEngineParams& InOutParams) override
	{
		FQuorvaneProFixture::ConfigureEngine(InOutParams);
		InOutParams.Modules.Add(TEXT("EnhancedInput"));
	}

	void PrepareProProject() override
	{
		WriteConfigFile(TEXT("DefaultInput.ini"), TEXT("[/Script/Engine.InputSettings]\n"
													   "DefaultPlayerInputClass=/Script/EnhancedInput.EnhancedPlayerInput\n"
													   "DefaultInputComponentClass=/Script/EnhancedInput.EnhancedInputComponent\n"));
		PrepareInputProject();
	}

	/** Runs before the engine starts, with the plug-ins and the input settings in place. */
	virtual void PrepareInputProject() {}

	void SetUp() override
	{
		FQuorvaneProFixture::SetUp();
		Recorder = NewObject<UInputEventRecorder>();
		Recorder->AddToRoot();
	}

	void TearDown() override
	{
		Recorder->RemoveFromRoot();
		FQuorvaneProFixture::TearDown();
	}

	/** Starts play; null when it could not start. */
	AQuorvaneBasePlayerController* Play(TSubclassOf<AGameModeBase> GameMode = AInputTestGameMode::StaticClass(),
		TFunction<void(UWorld&)> PlaceActors = nullptr)
	{
		HostEngine::FPlaySessionParams Session;
		Session.GameModeClass = GameMode;
		Session.PlaceActors = MoveTemp(PlaceActors);
		World = StartPlay(Session);
		return Cast<AQuorvaneBasePlayerController>(GetPlayerController());
	}

	AQuorvaneBasePlayerController* Controller() const { return Cast<AQuorvaneBasePlayerController>(GetPlayerController()); }

	static FSlateApplication& App() { return FSlateApplication::Get(); }

	void MouseMove(const FVector2D& To)
	{
		App().ProcessMouseMoveEvent(FPointerEvent(0, To, MousePosition, TSet<FKey>(), EKeys::Invalid, 0.f, FModifierKeysState()));
		MousePosition = To;
	}

	/** A press and a release of the button, each followed by a frame. */
	void Click(const FKey& Button = EKeys::LeftMouseButton)
	{
		const FPointerEvent Event(0, MousePosition, MousePosition, TSet<FKey>(), Button, 0.f, FModifierKeysState());
		App().ProcessMouseButtonDownEvent(Event);
		Frame();
		App().ProcessMouseButtonUpEvent(Event);
		Frame();
	}

	void Finger(int32 Finger, ETouchType::Type Phase, const FVector2D& At)
	{
		const FPointerEvent Touch(0, static_cast<uint32>(Finger - 1), At, At, Phase == ETouchType::Ended ? 0.f : 1.f, Phase != ETouchType::Ended);
		if (Phase == ETouchType::Began)
		{
			App().ProcessTouchStartedEvent(Touch);
		}
		else if (Phase == ETouchType::Ended)
		{
			App().ProcessTouchEndedEvent(Touch);
		}
		else
		{
			App().ProcessTouchMovedEvent(Touch);
		}
	}

	void Frame(float Seconds = 0.05f) { Engine.Tick(Seconds); }

	UWorld* World = nullptr;
	UInputEventRecorder* Recorder = nullptr;
	FVector2D MousePosition = FVector2D::ZeroVector;
};
