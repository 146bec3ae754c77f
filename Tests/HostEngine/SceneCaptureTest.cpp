// Scene captures render the world's simple shapes top-down into render targets, flat in their material colours.
#include "Components/BoxComponent.h"
#include "Components/SceneCaptureComponent2D.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "HAL/FileManager.h"
#include "ImageUtils.h"
#include "Kismet/KismetRenderingLibrary.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Misc/Paths.h"
#include "PlaySessionFixture.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

namespace
{
	// The colour of a pixel that nothing was drawn on. Its alpha of 0 sets it apart from an opaque
	// black shape, and reads outside a target return it as well.
	const FColor Empty(0, 0, 0, 0);

	// Gives each test a running play world and the cube mesh. With the captures made here, the
	// column is the centre plus world Y divided by the units per pixel, and the row is the centre
	// minus world X divided by the same number.
	class FSceneCaptureTest : public FPlaySessionFixture
	{
	protected:
		void SetUp() override
		{
			FPlaySessionFixture::SetUp();
			World = StartPlay();
			// A fatal failure in SetUp keeps googletest from running the test body, so the tests
			// use World and Cube without checking them again.
			ASSERT_NE(World, nullptr);
			Cube = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/EditorMeshes/EditorCube.EditorCube"));
			ASSERT_NE(Cube, nullptr);
		}

		UMaterial* MakeMaterial(const FLinearColor& Color)
		{
			UMaterial* Material = NewObject<UMaterial>(GetTransientPackage());
			// The colour is linear, whereas target pixels are sRGB bytes. Expected values
			// therefore go through ToFColor(true).
			Material->BaseColor = Color;
			return Material;
		}

		/** A cube of 100 units scaled by Scale, at Location, in the material. */
		AStaticMeshActor* PlaceCube(const FVector& Location, const FVector& Scale, UMaterialInterface* Material, const FRotator& Rotation = FRotator::ZeroRotator)
		{
			AStaticMeshActor* Actor = World->SpawnActor<AStaticMeshActor>(Location, Rotation);
			Actor->GetStaticMeshComponent()->SetStaticMesh(Cube);
			// The scale multiplies the mesh's 100 units, so (8, 8, 0.1) gives a slab of 800 by 800
			// by 10 units centred on Location.
			Actor->GetStaticMeshComponent()->SetWorldScale3D(Scale);
			Actor->GetStaticMeshComponent()->SetMaterial(0, Material);
			return Actor;
		}

		/** A capture looking straight down from Location over OrthoWidth units into a new target of the size. */
		USceneCaptureComponent2D* PlaceCapture(const FVector& Location, float OrthoWidth, int32 SizeX, int32 SizeY)
		{
			AActor* Holder = World->SpawnActor<AActor>(Location, FRotator::ZeroRotator);
			USceneCaptureComponent2D* Capture = NewObject<USceneCaptureComponent2D>(Holder, TEXT("Capture"));
			// A plain actor has no root component to hold a location. Making the capture the root
			// lets a later SetActorLocation on the holder move the capture, which the movement
			// test depends on.
			Holder->SetRootComponent(Capture);
			Capture->RegisterComponent();
			// A pitch of -90 turns the view straight down. With yaw and roll at 0, world +X then
			// points to the top of the image and +Y to its right.
			Capture->SetWorldLocationAndRotation(Location, FRotator(-90.0, 0.0, 0.0));
			Capture->ProjectionType = ECameraProjectionMode::Orthographic;
			Capture->OrthoWidth = OrthoWidth;
			// Both automatic triggers are off, so a render happens only when a test asks for it
			// and the render counts stay predictable.
			Capture->bCaptureEveryFrame = false;
			Capture->bCaptureOnMovement = false;
			Capture->TextureTarget = UKismetRenderingLibrary::CreateRenderTarget2D(World, SizeX, SizeY);
			return Capture;
		}

		UWorld* World = nullptr;
		UStaticMesh* Cube = nullptr;
	};
}

TEST_F(FSceneCaptureTest, AKnownBoxIsDrawnWhereItStandsAndNothingElsewhere)
{
	const FColor Red = FLinearColor::Red.ToFColor(true);
	PlaceCube(FVector::ZeroVector, FVector::OneVector, MakeMaterial(FLinearColor::Red));
	// 1000 units over 100 pixels: the cube's 100 units are 10 pixels, 45 .. 54 around the centre.
	USceneCaptureComponent2D* Capture = PlaceCapture(FVector(0, 0, 500), 1000.f, 100, 100);
	Capture->CaptureScene();
	const UTextureRenderTarget2D* Target = Capture->TextureTarget;
	EXPECT_EQ(Target->GetRenderCount(), 1);

	struct FCase
	{
		const char* Name;
		int32 X;
		int32 Y;
		FColor Expected;
	};
	// The cube spans -50 to 50 units. Its left edge lies at (500 - 50) / 10 = 45 and its right
	// edge at (500 + 50) / 10 = 55, which is the first column outside. The cases sit in pairs on
	// both sides of an edge, so a shift of one pixel fails.
	const FCase Cases[] = {
		{"centre", 50, 50, Red},
		{"first covered column", 45, 50, Red},
		{"last covered column", 54, 50, Red},
		{"just left of the box", 44, 50, Empty},
		{"just right of the box", 55, 50, Empty},
		{"just above the box", 50, 44, Empty},
		{"a corner of the target", 0, 0, Empty},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(Target->GetPixel(Case.X, Case.Y), Case.Expected);
	}
}

TEST_F(FSceneCaptureTest, WorldXPointsUpAndWorldYRightInATopDownView)
{
	const FColor Green = FLinearColor::Green.ToFColor(true);
	const FColor Blue = FLinearColor::Blue.ToFColor(true);
	// Two colours on two axes tell a swap of X and Y from a mirrored image: a swap would exchange
	// green and blue, and a mirrored view would fill the opposite pixels that are expected to be
	// empty.
	PlaceCube(FVector(300, 0, 0), FVector::OneVector, MakeMaterial(FLinearColor::Green));
	PlaceCube(FVector(0, 300, 0), FVector::OneVector, MakeMaterial(FLinearColor::Blue));
	USceneCaptureComponent2D* Capture = PlaceCapture(FVector(0, 0, 500), 1000.f, 100, 100);
	Capture->CaptureScene();
	EXPECT_EQ(Capture->TextureTarget->GetPixel(50, 20), Green) << "300 units along +X is 30 pixels above the centre";
	EXPECT_EQ(Capture->TextureTarget->GetPixel(80, 50), Blue) << "300 units along +Y is 30 pixels right of the centre";
	EXPECT_EQ(Capture->TextureTarget->GetPixel(50, 80), Empty);
	EXPECT_EQ(Capture->TextureTarget->GetPixel(20, 50), Empty);
}

TEST_F(FSceneCaptureTest, NearerSurfacesCoverFartherOnesAndWhatIsAboveTheViewIsLeftOut)
{
	const FColor Red = FLinearColor::Red.ToFColor(true);
	const FColor Grey = FLinearColor(0.2f, 0.2f, 0.2f).ToFColor(true);
	// Placed first, so that level order alone would draw the floor last.
	PlaceCube(FVector(0, 0, 50), FVector::OneVector, MakeMaterial(FLinearColor::Red));
	// The floor is 800 units wide, 10 thick, and has its top at -5. It covers pixels 10 to 89 both
	// ways, and the red box's top at 100 is nearer to the view at 150.
	PlaceCube(FVector(0, 0, -10), FVector(8, 8, 0.1), MakeMaterial(FLinearColor(0.2f, 0.2f, 0.2f)));
	// A ceiling wholly above the view, and a box the view is inside of, cut at its plane.
	PlaceCube(FVector(0, 0, 800), FVector(10, 10, 0.1), MakeMaterial(FLinearColor::White));
	// This box is 400 units tall and reaches from -50 to 350, around the view at 150. It stands
	// 300 units along -X and so appears around row 80. The ceiling spans the full 1000 units of
	// the view, so drawing it by mistake would turn the pixels white.
	PlaceCube(FVector(-300, 0, 150), FVector(1, 1, 4), MakeMaterial(FLinearColor::Yellow));
	USceneCaptureComponent2D* Capture = PlaceCapture(FVector(0, 0, 150), 1000.f, 100, 100);
	Capture->CaptureScene();
	const UTextureRenderTarget2D* Target = Capture->TextureTarget;
	EXPECT_EQ(Target->GetPixel(50, 50), Red) << "the box stands on the floor";
	EXPECT_EQ(Target->GetPixel(60, 50), Grey) << "the floor beside the box";
	EXPECT_EQ(Target->GetPixel(50, 80), FLinearColor::Yellow.ToFColor(true)) << "the box around the view's height";
	// The pixel must lie outside the floor, which begins at pixel 10. Only the ceiling could give
	// it a colour.
	EXPECT_EQ(Target->GetPixel(5, 5), Empty) << "the ceiling above the view is not drawn";
}

TEST_F(FSceneCaptureTest, ShapesFollowTheirRotationScaleVisibilityAndMaterialParameters)
{
	UMaterial* Base = MakeMaterial(FLinearColor::White);
	// The parameter named here feeds the base colour. Base keeps white for it and only the
	// instance sets green, so a green pixel shows that the instance's own value was used.
	Base->BaseColorParameter = TEXT("Color");
	Base->VectorParameterValues.Add(TEXT("Color"), FLinearColor::White);
	UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Base, nullptr);
	Instance->SetVectorParameterValue(TEXT("Color"), FLinearColor::Green);
	// A cube turned by 45 degrees: a diamond, its corners 70.7 units from the centre along the axes.
	PlaceCube(FVector::ZeroVector, FVector::OneVector, Instance, FRotator(0.0, 45.0, 0.0));
	// A long box scaled along Y, hidden in play, then a visible shape component.
	AStaticMeshActor* Hidden = PlaceCube(FVector(300, 0, 0), FVector(1, 4, 1), MakeMaterial(FLinearColor::Red));
	Hidden->GetStaticMeshComponent()->SetHiddenInGame(true);
	AActor* BoxHolder = World->SpawnActor<AActor>(FVector(-300, 0, 0), FRotator::ZeroRotator);
	UBoxComponent* Box = NewObject<UBoxComponent>(BoxHolder, TEXT("Box"));
	BoxHolder->SetRootComponent(Box);
	Box->RegisterComponent();
	Box->SetWorldLocation(FVector(-300, 0, 0));
	// The extent is half the size: 200 along Y makes a box 400 units wide, columns 30 to 69, the
	// same width as the hidden cube with its scale of 4.
	Box->SetBoxExtent(FVector(50, 200, 50));
	Box->ShapeColor = FColor(10, 20, 200, 255);

	USceneCaptureComponent2D* Capture = PlaceCapture(FVector(0, 0, 500), 1000.f, 100, 100);
	Capture->CaptureScene();
	const UTextureRenderTarget2D* Target = Capture->TextureTarget;
	const FColor Green = FLinearColor::Green.ToFColor(true);
	// The centre of pixel (50, 43) is 65 units up and 5 to the side. The two add up to 70, just
	// under the diamond's 70.7. For pixel (45, 45) the sum is 45 + 45 = 90, which is outside,
	// although an unturned cube would cover it.
	EXPECT_EQ(Target->GetPixel(50, 43), Green) << "the diamond's upper corner reaches 7 pixels up";
	EXPECT_EQ(Target->GetPixel(45, 45), Empty) << "the unturned square's corner is outside the diamond";
	EXPECT_EQ(Target->GetPixel(50, 20), Empty) << "a shape hidden in play is not drawn";
	EXPECT_EQ(Target->GetPixel(50, 80), Empty) << "collision shapes are hidden in play by default";

	Box->SetHiddenInGame(false);
	Hidden->GetStaticMeshComponent()->SetHiddenInGame(false);
	// The target keeps its pixels until the next render, so changing the visibility flags shows
	// nothing before this call.
	Capture->CaptureScene();
	EXPECT_EQ(Target->GetPixel(50, 80), FColor(10, 20, 200, 255));
	EXPECT_EQ(Target->GetPixel(31, 80), FColor(10, 20, 200, 255)) << "the box's extent reaches 20 pixels to each side";
	EXPECT_EQ(Target->GetPixel(50, 20), FLinearColor::Red.ToFColor(true));
	// The centre of column 69 is 195 units from the middle and so within the 200 the cube reaches.
	// Column 71 is at 215 and stays empty.
	EXPECT_EQ(Target->GetPixel(69, 20), FLinearColor::Red.ToFColor(true)) << "the cube scaled by 4 along Y";
	EXPECT_EQ(Target->GetPixel(71, 20), Empty);
}

TEST_F(FSceneCaptureTest, EachCaptureDrawsWhatIsRegisteredThenAndEqualDepthsKeepTheLevelsOrder)
{
	const FColor Red = FLinearColor::Red.ToFColor(true);
	const FColor Yellow = FLinearColor::Yellow.ToFColor(true);
	AStaticMeshActor* Centre = PlaceCube(FVector::ZeroVector, FVector::OneVector, MakeMaterial(FLinearColor::Red));
	USceneCaptureComponent2D* Capture = PlaceCapture(FVector(0, 0, 500), 1000.f, 100, 100);
	const UTextureRenderTarget2D* Target = Capture->TextureTarget;
	Capture->CaptureScene();
	EXPECT_EQ(Target->GetPixel(50, 50), Red);

	// Two actors' cubes in one place at one height: the later actor's is drawn over the earlier's, and stays so when
	// the earlier actor registers another cube there after it.
	AStaticMeshActor* Earlier = PlaceCube(FVector(300, 0, 0), FVector::OneVector, MakeMaterial(FLinearColor::Blue));
	PlaceCube(FVector(300, 0, 0), FVector::OneVector, MakeMaterial(FLinearColor::Yellow));
	Capture->CaptureScene();
	EXPECT_EQ(Target->GetPixel(50, 20), Yellow) << "a cube spawned after the last capture is drawn";
	// The component belongs to the earlier actor but registers last. Drawing in registration order
	// would put green on top, while going through the level actor by actor still ends with the
	// later actor's yellow cube.
	UStaticMeshComponent* Added = NewObject<UStaticMeshComponent>(Earlier, TEXT("Added"));
	Added->SetStaticMesh(Cube);
	Added->SetMaterial(0, MakeMaterial(FLinearColor::Green));
	Added->RegisterComponent();
	Added->SetWorldLocation(FVector(300, 0, 0));
	Capture->CaptureScene();
	EXPECT_EQ(Target->GetPixel(50, 20), Yellow) << "equal depths are drawn in level order, not in the order they registered";

	// With the blue cube unregistered and the green one moved away, yellow stands alone at its
	// place. The green cube is not registered again after its move, so the capture has to read its
	// current transform.
	Earlier->GetStaticMeshComponent()->UnregisterComponent();
	Added->SetWorldLocation(FVector(0, 300, 0));
	Capture->CaptureScene();
	EXPECT_EQ(Target->GetPixel(80, 50), FLinearColor::Green.ToFColor(true)) << "a registered component is drawn where it now stands";

	Centre->Destroy();
	Capture->CaptureScene();
	EXPECT_EQ(Target->GetPixel(50, 50), Empty) << "a destroyed actor's cube is gone";
	// The captures before and after the collection test different things: first that a destroyed
	// actor is skipped while its objects may still be in memory, then that drawing still works
	// once they can have been freed.
	CollectGarbage();
	Capture->CaptureScene();
	EXPECT_EQ(Target->GetPixel(50, 50), Empty);
	EXPECT_EQ(Target->GetPixel(50, 20), Yellow) << "what remains is drawn after a collection";
}

TEST_F(FSceneCaptureTest, NonSquareTargetsKeepSquarePixels)
{
	// The rows tell the scale: 200 / 5 = 40 pixels above the centre row 50 is row 10. If the 1000
	// units were stretched over the height as well, this cube would be centred on row 30 and would
	// miss the pixel checked. Along the width, 400 / 5 = 80 pixels from column 100 gives column
	// 180.
	PlaceCube(FVector(200, 0, 0), FVector::OneVector, MakeMaterial(FLinearColor::Red));
	PlaceCube(FVector(0, 400, 0), FVector::OneVector, MakeMaterial(FLinearColor::Red));
	// 1000 units over 200 pixels: 5 units a pixel both ways, so the view is 500 units tall.
	USceneCaptureComponent2D* Capture = PlaceCapture(FVector(0, 0, 500), 1000.f, 200, 100);
	Capture->CaptureScene();
	EXPECT_EQ(Capture->TextureTarget->GetPixel(100, 10), FLinearColor::Red.ToFColor(true));
	EXPECT_EQ(Capture->TextureTarget->GetPixel(180, 50), FLinearColor::Red.ToFColor(true));
}

TEST_F(FSceneCaptureTest, DeferredMovementAndEveryFrameCapturesRenderWithTheFrame)
{
	PlaceCube(FVector::ZeroVector, FVector::OneVector, MakeMaterial(FLinearColor::Red));
	// Only render counts are checked from here on, so a target of 20 by 20 pixels is enough.
	USceneCaptureComponent2D* Capture = PlaceCapture(FVector(0, 0, 500), 1000.f, 20, 20);
	const UTextureRenderTarget2D* Target = Capture->TextureTarget;

	// A deferred request only marks the capture as pending. The second call finds it marked
	// already, and the first tick uses up the mark.
	Capture->CaptureSceneDeferred();
	Capture->CaptureSceneDeferred();
	EXPECT_EQ(Target->GetRenderCount(), 0) << "nothing before the frame";
	EXPECT_TRUE(Capture->HasPendingCapture());
	Engine.Tick(1.f / 60.f);
	EXPECT_EQ(Target->GetRenderCount(), 1) << "two requests, one render";
	Engine.Tick(1.f / 60.f);
	EXPECT_EQ(Target->GetRenderCount(), 1) << "no request, no render";

	Capture->GetOwner()->SetActorLocation(FVector(0, 0, 600));
	Engine.Tick(1.f / 60.f);
	EXPECT_EQ(Target->GetRenderCount(), 1) << "a move renders only with capture on movement";
	// The flag is set after the tick, so the earlier move is not made up for. Only the move that
	// follows adds a render.
	Capture->bCaptureOnMovement = true;
	Capture->GetOwner()->SetActorLocation(FVector(0, 0, 500));
	Engine.Tick(1.f / 60.f);
	EXPECT_EQ(Target->GetRenderCount(), 2) << "moving the owner moves the capture";

	Capture->bCaptureEveryFrame = true;
	Engine.Tick(1.f / 60.f);
	Engine.Tick(1.f / 60.f);
	// One render for each of the two ticks on top of the 2 so far. The capture does not move here,
	// so the movement flag adds nothing.
	EXPECT_EQ(Target->GetRenderCount(), 4);

	// Switched off so that the tick below could render only because of the deferred request.
	// Detached keeps the target within reach, since its count must be read after the capture has
	// let go of it.
	Capture->bCaptureEveryFrame = false;
	UTextureRenderTarget2D* Detached = Capture->TextureTarget;
	Capture->TextureTarget = nullptr;
	Capture->CaptureScene();
	Capture->CaptureSceneDeferred();
	Engine.Tick(1.f / 60.f);
	EXPECT_EQ(Detached->GetRenderCount(), 4) << "without a target nothing renders";

	Capture->TextureTarget = Detached;
	Capture->ProjectionType = ECameraProjectionMode::Perspective;
	// The target is back in place, so the projection type is the only thing left that can stop
	// this capture.
	Capture->CaptureScene();
	EXPECT_EQ(Detached->GetRenderCount(), 4) << "perspective views are not rendered";
}

TEST_F(FSceneCaptureTest, RenderTargetsResizeReadAndExportAsPng)
{
	// A target of 4 by 2 has columns 0 to 3 and rows 0 to 1, so (3, 1) is its last pixel and x = 4
	// is one past the end. It holds the clear colour from its creation, without a capture.
	UTextureRenderTarget2D* Target = UKismetRenderingLibrary::CreateRenderTarget2D(World, 4, 2, RTF_RGBA8, FLinearColor::Red);
	ASSERT_NE(Target, nullptr);
	EXPECT_EQ(UKismetRenderingLibrary::ReadRenderTargetPixel(World, Target, 3, 1), FLinearColor::Red.ToFColor(true));
	EXPECT_EQ(UKismetRenderingLibrary::ReadRenderTargetPixel(World, Target, 4, 0), Empty) << "outside the target";
	EXPECT_EQ(UKismetRenderingLibrary::ReadRenderTargetPixel(World, nullptr, 0, 0), Empty);
	EXPECT_EQ(UKismetRenderingLibrary::CreateRenderTarget2D(World, 0, 4), nullptr);

	Target->ResizeTarget(0, 8);
	EXPECT_EQ(Target->SizeX, 4) << "a size out of range is refused";
	Target->ResizeTarget(3, 5);
	EXPECT_EQ(Target->GetPixels().Num(), 15);
	// Pixels are stored row by row, so the index is y * width + x: 1 * 3 + 2 = 5 is column 2 of
	// row 1. Unequal channel values make a swap of red and blue visible after the round trip.
	Target->GetMutablePixels()[1 * 3 + 2] = FColor(1, 2, 3, 255);

	const FString Folder = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("SceneCaptureTest"));
	UKismetRenderingLibrary::ExportRenderTarget(World, Target, Folder, TEXT("Target.png"));
	UTexture2D* Read = UKismetRenderingLibrary::ImportFileAsTexture2D(World, FPaths::Combine(Folder, TEXT("Target.png")));
	ASSERT_NE(Read, nullptr);
	EXPECT_EQ(Read->GetSizeX(), 3);
	EXPECT_EQ(Read->GetSizeY(), 5);
	const uint8* Bytes = static_cast<const uint8*>(Read->GetPlatformData()->Mips[0].BulkData.LockReadOnly());
	// The imported mip uses 4 bytes per pixel, so the same index 5 starts at byte 20. The bytes
	// are in the order blue, green, red, alpha, which is why red is read from Pixel[2].
	const uint8* Pixel = Bytes + (1 * 3 + 2) * 4;
	EXPECT_EQ(FColor(Pixel[2], Pixel[1], Pixel[0], Pixel[3]), FColor(1, 2, 3, 255));
	// The unlock pairs with LockReadOnly, and Pixel must not be read after it.
	Read->GetPlatformData()->Mips[0].BulkData.Unlock();
	// Removes the folder with everything in it, without treating an absent folder as an error.
	IFileManager::Get().DeleteDirectory(*Folder, false, true);
}
