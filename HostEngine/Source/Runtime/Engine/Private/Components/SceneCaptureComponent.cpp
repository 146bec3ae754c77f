/*
 * Chooses which scene captures draw in a frame and draws them. Registered components sit in one
 * list shared by the worlds, and a request or a move puts them in a second, deferred list.
 * UpdateDeferredCaptures draws one world's captures that are due, each through
 * UpdateSceneCaptureContents; CaptureScene calls that directly and skips the queue.
 */
#include "Components/SceneCaptureComponent.h"

#include "Components/SceneCaptureComponent2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "EngineLog.h"
#include "Rendering/FlatSceneRenderer.h"
#include "UObject/WeakObjectPtr.h"

namespace
{
	/** The registered captures, and those asked to render with the next frame, of every world. */
	struct FSceneCaptures
	{
		// Weak pointers, so being listed does not keep a component alive.
		TArray<TWeakObjectPtr<USceneCaptureComponent>> Registered;
		TArray<TWeakObjectPtr<USceneCaptureComponent>> Deferred;
	};

	// The lists are created on first use, so they do not depend on the order in which static
	// objects are initialised.
	FSceneCaptures& GetSceneCaptures()
	{
		static FSceneCaptures Captures;
		return Captures;
	}
}

USceneCaptureComponent::USceneCaptureComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

void USceneCaptureComponent::OnRegister()
{
	Super::OnRegister();
	GetSceneCaptures().Registered.AddUnique(this);
}

void USceneCaptureComponent::OnUnregister()
{
	FSceneCaptures& Captures = GetSceneCaptures();
	Captures.Registered.Remove(this);
	Captures.Deferred.Remove(this);
	Super::OnUnregister();
}

void USceneCaptureComponent::OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	Super::OnUpdateTransform(UpdateTransformFlags, Teleport);
	if (bCaptureOnMovement && IsRegistered())
	{
		CaptureSceneDeferred();
	}
}

void USceneCaptureComponent::CaptureSceneDeferred()
{
	if (GetWorld())
	{
		// Several requests before the next update count as one: a component moved five times is
		// drawn once.
		GetSceneCaptures().Deferred.AddUnique(this);
	}
}

bool USceneCaptureComponent::HasPendingCapture() const
{
	return GetSceneCaptures().Deferred.Contains(const_cast<USceneCaptureComponent*>(this));
}

void USceneCaptureComponent::UpdateDeferredCaptures(UWorld* World)
{
	if (!World)
	{
		return;
	}
	FSceneCaptures& Captures = GetSceneCaptures();
	// Dead entries go first because the code below uses the weak pointers without checking them.
	Captures.Registered.RemoveAll([](const TWeakObjectPtr<USceneCaptureComponent>& Weak) { return !Weak.IsValid(); });
	Captures.Deferred.RemoveAll([](const TWeakObjectPtr<USceneCaptureComponent>& Weak) { return !Weak.IsValid(); });
	TArray<USceneCaptureComponent*> ToRender;
	for (const TWeakObjectPtr<USceneCaptureComponent>& Weak : Captures.Registered)
	{
		USceneCaptureComponent* Capture = Weak.Get();
		// A capture that draws every frame and was also requested is still added once.
		if (Capture->GetWorld() == World && (Capture->bCaptureEveryFrame || Captures.Deferred.Contains(Weak)))
		{
			ToRender.Add(Capture);
		}
	}
	// Requests are cleared before drawing, so one made during drawing waits for the next update
	// instead of being lost. Those of other worlds stay for their own update.
	Captures.Deferred.RemoveAll([World](const TWeakObjectPtr<USceneCaptureComponent>& Weak) { return Weak->GetWorld() == World; });
	for (USceneCaptureComponent* Capture : ToRender)
	{
		Capture->UpdateSceneCaptureContents();
	}
}

USceneCaptureComponent2D::USceneCaptureComponent2D(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

void USceneCaptureComponent2D::CaptureScene()
{
	UpdateSceneCaptureContents();
}

void USceneCaptureComponent2D::UpdateSceneCaptureContents()
{
	UWorld* World = GetWorld();
	if (!World || !TextureTarget)
	{
		return;
	}
	if (ProjectionType != ECameraProjectionMode::Orthographic)
	{
		UE_LOG(LogEngine, Warning, TEXT("%s: the headless renderer draws orthographic captures only; the target is left as it is."), *GetName());
		return;
	}
	HostEngine::RenderOrthographicView(*World, GetComponentTransform(), OrthoWidth, *TextureTarget);
}
