// A floor capture at the minimap's largest size: a 1024 x 1024 top-down orthographic capture of a floor with 1,000
// boxes of several materials, against the anchor: filling the same target once with a plain loop (the memory-bandwidth
// floor of any capture, which must at least clear its target).
#include "Components/SceneCaptureComponent2D.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "HostEngineLoop.h"
#include "Kismet/KismetRenderingLibrary.h"
#include "Materials/Material.h"
#include "Misc/HostEnginePaths.h"
#include "PlainFill.h"
#include "RatioReporter.h"
#include "UObject/Package.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
	// Sets up a fixed scene once, then times two ways of writing its render target. The entry
	// point starts an engine with a game world, BuildFloor spawns the boxes and leaves the capture
	// component in GCapture, and both benchmark bodies reach the target through that pointer.
	// BuildFloor therefore has to succeed before either body runs. Sharing one target keeps the
	// pixel count equal on both sides of the ratio.
	constexpr int32 TargetSize = 1024;
	constexpr int32 Boxes = 1000;
	constexpr float FloorWidth = 2000.f;

	USceneCaptureComponent2D* GCapture = nullptr;

	void FloorCapture(benchmark::State& State)
	{
		UTextureRenderTarget2D* Target = GCapture->TextureTarget;
		for (auto _ : State)
		{
			// BuildFloor turns the automatic captures off, so this call is the one that renders in
			// each iteration.
			GCapture->CaptureScene();
			benchmark::DoNotOptimize(Target->GetPixels().GetData());
		}
		State.SetItemsProcessed(State.iterations() * Boxes);
	}

	void PlainFill(benchmark::State& State)
	{
		FillPlainly(State, GCapture->TextureTarget->GetMutablePixels());
	}

	/** A fixed scatter of boxes over the floor: rooms and furniture from 20 to 140 units wide, some turned. */
	bool BuildFloor(UWorld* World)
	{
		UStaticMesh* Cube = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/EditorMeshes/EditorCube.EditorCube"));
		if (!Cube)
		{
			return false;
		}
		TArray<UMaterial*> Materials;
		for (int32 Index = 0; Index < 8; ++Index)
		{
			UMaterial* Material = NewObject<UMaterial>(GetTransientPackage());
			// Red rises and blue falls by 0.1 a step, so index 7 gives (0.7, 0.5, 0.3) and no two
			// materials share a colour.
			Material->BaseColor = FLinearColor(0.1f * Index, 0.5f, 1.f - 0.1f * Index);
			Materials.Add(Material);
		}
		uint32 Seed = 12345;
		auto Next = [&Seed]() {
			// Unsigned arithmetic wraps at 32 bits, and dropping the low 8 bits leaves 24, so the
			// division gives a value from 0 up to but not including 1. The first draw turns 12345
			// into 87628868, then 342300, or about 0.0204.
			Seed = Seed * 1664525u + 1013904223u;
			return static_cast<double>(Seed >> 8) / static_cast<double>(1u << 24);
		};
		for (int32 Index = 0; Index < Boxes; ++Index)
		{
			const FVector Location((Next() - 0.5) * FloorWidth, (Next() - 0.5) * FloorWidth, Next() * 200.0);
			// Only every fourth box draws a yaw. The others use up no number, so changing this
			// test shifts the values of all later boxes.
			const FRotator Rotation(0.0, Index % 4 == 0 ? Next() * 90.0 : 0.0, 0.0);
			AStaticMeshActor* Actor = World->SpawnActor<AStaticMeshActor>(Location, Rotation);
			UStaticMeshComponent* Mesh = Actor->GetStaticMeshComponent();
			Mesh->SetStaticMesh(Cube);
			Mesh->SetWorldScale3D(FVector(0.2 + Next() * 1.2, 0.2 + Next() * 1.2, 0.5 + Next()));
			Mesh->SetMaterial(0, Materials[Index % Materials.Num()]);
		}
		AActor* Anchor = World->SpawnActor<AActor>();
		GCapture = NewObject<USceneCaptureComponent2D>(Anchor, TEXT("FloorCapture"));
		Anchor->SetRootComponent(GCapture);
		GCapture->RegisterComponent();
		GCapture->SetWorldLocationAndRotation(FVector(0, 0, 400), FRotator(-90.0, 0.0, 0.0));
		GCapture->ProjectionType = ECameraProjectionMode::Orthographic;
		// The view spans the whole scatter: 2,000 units over 1,024 pixels, about 1.95 units a
		// pixel.
		GCapture->OrthoWidth = FloorWidth;
		GCapture->bCaptureEveryFrame = false;
		GCapture->bCaptureOnMovement = false;
		GCapture->TextureTarget = UKismetRenderingLibrary::CreateRenderTarget2D(World, TargetSize, TargetSize);
		return GCapture->TextureTarget != nullptr;
	}
}

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
	{
		return 1;
	}
	HostEngine::FScopedTempProjectDir Project;
	FHostEngineLoop Engine;
	FHostEngineParams Params;
	Params.ProjectDir = Project.GetDir();
	Params.bCreateGameWorld = true;
	if (!Engine.Init(Params) || Engine.GetGameWorld() == nullptr)
	{
		std::fprintf(stderr, "the engine did not start\n");
		return 1;
	}
	if (!BuildFloor(Engine.GetGameWorld()))
	{
		std::fprintf(stderr, "the floor could not be built\n");
		return 1;
	}
	benchmark::RegisterBenchmark("FloorCapture", &FloorCapture)->Unit(benchmark::kMicrosecond);
	benchmark::RegisterBenchmark("PlainFill", &PlainFill)->Unit(benchmark::kMicrosecond);

	FRatioReporter Reporter;
	Reporter.PrintRatio("FloorCapture", "PlainFill", "1024 x 1024 capture of a floor with 1,000 boxes / one plain fill of the target", 20.0);
	benchmark::Shutdown();
	Engine.Exit();
	return 0;
}
