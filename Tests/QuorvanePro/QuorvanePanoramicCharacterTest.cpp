// The panoramic pawn: its two set-ups, its view limits, and the photograph downloaded from the CDN onto its display.
#include "CameraCharacterTestFixture.h"
#include "CameraCharacterTestTypes.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "GameFramework/Character/PanoramicViewConfig.h"
#include "GameFramework/Character/QuorvanePanoramicCharacter.h"
#include "GameFramework/SpringArmComponent.h"
#include "Logging/HostEngineLog.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneLocal/LocalService.h"
#include "QuorvaneProTags.h"
#include "TickUntil.h"

#include <memory>

namespace
{
	// Checks the panoramic pawn with its photograph fetched over HTTP from a service started for
	// the test. A set-up call hands over the pawn, the image data and the OnSetUp delegate; the
	// download goes on while the engine ticks, and the delegate adds true or false to the
	// recorder. Tests wait with WaitForSetUps, whose count is a running total for the test, so a
	// second set-up waits for 2. The service must be up before the SDK's CDN address is pointed at
	// it, and must stay up until outstanding requests have drained.
	constexpr const TCHAR* Panorama = TEXT("images/tilos-living-360.jpg");

	// Owns the service, the recorder and the bound delegate for one test. Play has already begun
	// when the test body starts.
	class FQuorvanePanoramicCharacterTest : public FCameraCharacterFixture
	{
	protected:
		void SetUp() override
		{
			QuorvaneLocal::ServiceOptions Options;
			Options.DataDir = QV_LOCAL_SERVICE_DATA_DIR;
			Service = std::make_unique<QuorvaneLocal::LocalService>(Options);
			std::string Error;
			ASSERT_TRUE(Service->Start(&Error)) << Error;
			FCameraCharacterFixture::SetUp();
			// CdnURL is a static setting shared by the whole process, so the old value is kept
			// here and put back in TearDown.
			SavedCdnRoot = UQuorvaneSDKSettings::CdnURL;
			UQuorvaneSDKSettings::CdnURL = Service->CdnRoot().c_str();
			Recorder = NewObject<UPanoramicSetUpRecorder>();
			// The fixture is no UObject, so the garbage collector does not see its pointer, and a
			// dynamic delegate holds its target only weakly. Rooting keeps the recorder alive,
			// also through the forced collection in one of the tests.
			Recorder->AddToRoot();
			OnSetUp.BindDynamic(Recorder, &UPanoramicSetUpRecorder::OnSetUp);
			ASSERT_NE(Play(), nullptr);
		}

		void TearDown() override
		{
			// The order matters: play ends first so that it starts no more downloads, then the
			// requests under way finish while the recorder and the service still exist. Only after
			// that is the recorder released and the service stopped.
			HostEngine::EndPlaySession();
			HostTest::DrainHttp(Engine);
			Recorder->RemoveFromRoot();
			UQuorvaneSDKSettings::CdnURL = SavedCdnRoot;
			FCameraCharacterFixture::TearDown();
			Service->Stop();
		}

		FImageObjectData Image(const FString& Path, const TCHAR* Keycode = TEXT("img-tilos-living-360")) const
		{
			FImageObjectData Data;
			Data.keycode = Keycode;
			// Root and path are joined as they are. The paths used here have no leading slash, so
			// the root has to bring it.
			Data.url = FString(Service->CdnRoot().c_str()) + Path;
			return Data;
		}

		/** Ticks until the recorder has heard of Count set-ups. */
		bool WaitForSetUps(int32 Count)
		{
			// At least Count, not exactly, since more than one result can arrive between two looks
			// at the list.
			return HostTest::TickUntil(Engine, [this, Count]() { return Recorder->Results.Num() >= Count; });
		}

		int32 CdnRequests() const
		{
			int32 Count = 0;
			for (const QuorvaneLocal::RecordedRequest& Request : Service->Requests())
			{
				// Counts only paths under /cdn/, so other requests to the service do not disturb
				// the cache check.
				Count += Request.Path.starts_with("/cdn/") ? 1 : 0;
			}
			return Count;
		}

		static UTexture* Photograph(const AQuorvanePanoramicCharacter& Pawn)
		{
			const UMaterialInstanceDynamic* Instance = Pawn.GetDisplayDynInstance();
			// Null when the display has no dynamic instance, otherwise whatever texture its skybox
			// parameter holds.
			return Instance ? Instance->K2_GetTextureParameterValue(TEXT("SkyboxTexture")) : nullptr;
		}

		std::unique_ptr<QuorvaneLocal::LocalService> Service;
		FString SavedCdnRoot;
		UPanoramicSetUpRecorder* Recorder = nullptr;
		FOnSphereSetUpCompleted OnSetUp;
	};
}

TEST_F(FQuorvanePanoramicCharacterTest, EachViewTypeShowsItsMeshInItsPlaceWithItsLimits)
{
	AQuorvanePanoramicCharacter* Pawn = Spawn<AQuorvanePanoramicCharacter>(*GetPlayWorld(), TEXT("Panorama"));
	ASSERT_NE(Pawn, nullptr);
	UMaterialInstanceDynamic* FirstInstance = Pawn->GetDisplayDynInstance();
	ASSERT_NE(FirstInstance, nullptr);
	// A freshly spawned pawn shows the 180 view, before any view type has been chosen.
	EXPECT_EQ(FirstInstance->Parent->GetName(), TEXT("M_Display180Material"));
	EXPECT_TRUE(Pawn->ViewConfig->IsA<UPanoramicViewConfig>());

	struct FCase
	{
		EQrvPanoramicType ViewType;
		const TCHAR* Mesh;
		FVector Location;
		FRotator Rotation;
		float Up, Down, Left, Right;
	};
	// The 360 view comes first because the pawn starts in the 180 view; that way both rows are
	// real changes.
	const FCase Cases[] = {
		{EQrvPanoramicType::EPT_360View, TEXT("Sphere"), FVector::ZeroVector, FRotator::ZeroRotator, 85.f, 85.f, 0.f, 358.f},
		{EQrvPanoramicType::EPT_180View, TEXT("PanoramicMesh"), FVector(1340.0, 0.0, 0.0), FRotator(0.0, 90.0, 90.0), 10.f, 10.f, 75.f, 75.f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Mesh);
		Pawn->ChangeViewType(Case.ViewType);
		ASSERT_NE(Pawn->DisplayViewMesh->GetStaticMesh(), nullptr);
		EXPECT_EQ(Pawn->DisplayViewMesh->GetStaticMesh()->GetName(), Case.Mesh);
		EXPECT_EQ(Pawn->DisplayViewMesh->GetRelativeLocation(), Case.Location);
		EXPECT_TRUE(Pawn->DisplayViewMesh->GetRelativeRotation().Equals(Case.Rotation, 1e-6));
		const FClampSettings& Limits = Pawn->ViewConfig->ClampSettings;
		// Packs the four limits into one vector, so a failure prints them together.
		EXPECT_EQ(FVector4(Limits.UpClampAngle, Limits.DownClampAngle, Limits.LeftClampAngle, Limits.RightClampAngle),
			FVector4(Case.Up, Case.Down, Case.Left, Case.Right));
		EXPECT_EQ(Pawn->GetDisplayDynInstance(), FirstInstance) << "the instance stays until the next download";
		EXPECT_EQ(Pawn->DisplayViewMesh->GetMaterial(0), FirstInstance);
	}

	// The loop ended on the 180 view. With its entry gone, the change to the 360 view has no mesh
	// to put in, and the old one must remain.
	Pawn->SetupByView.Remove(EQrvPanoramicType::EPT_360View);
	Pawn->ChangeViewType(EQrvPanoramicType::EPT_360View);
	EXPECT_EQ(Pawn->DisplayViewMesh->GetStaticMesh()->GetName(), TEXT("PanoramicMesh")) << "no set-up, no change of mesh";
}

TEST_F(FQuorvanePanoramicCharacterTest, PossessedThe180ViewLimitsPitchAndYawAroundTheView)
{
	AQuorvanePanoramicCharacter* Pawn = Spawn<AQuorvanePanoramicCharacter>(*GetPlayWorld(), TEXT("Panorama"), FVector::ZeroVector, FRotator(0.0, 30.0, 0.0));
	ASSERT_TRUE(Switcher()->PossesPawnWithTag(TAG_QuorvanePawnPanoramic));
	Engine.RunFor(0.1f);
	const APlayerCameraManager* Camera = GetPlayerController()->PlayerCameraManager;
	EXPECT_FLOAT_EQ(Camera->ViewPitchMin, -10.f);
	EXPECT_FLOAT_EQ(Camera->ViewPitchMax, 10.f);
	// The limits lie around the pawn's own yaw of 30: 30 - 75 = -45, which is 315 as a positive
	// angle, and 30 + 75 = 105. The minimum is larger than the maximum because the range runs
	// through zero.
	EXPECT_FLOAT_EQ(Camera->ViewYawMin, 315.f);
	EXPECT_FLOAT_EQ(Camera->ViewYawMax, 105.f);
	EXPECT_EQ(Pawn->DisplayViewMesh->GetAttachParent(), nullptr) << "the display stays put while the pawn turns";

	ClearRotationInput();
	Pawn->QuorvaneInputComponent->OnLookAction.Broadcast(FVector2D(4.0, 0.0));
	Pawn->QuorvaneInputComponent->OnZoomAction.Broadcast(1.f);
	Pawn->QuorvaneInputComponent->OnMoveAction.Broadcast(FVector2D(1.0, 0.0));
	// A look of 4 turns into a yaw input of 1. Were the handler bound twice, it would be 2.
	EXPECT_NEAR(RotationInput().Yaw, 1.0, 1e-6) << "looked once";
	EXPECT_TRUE(EventsNamed(TEXT("Zooming")).IsEmpty());
	EXPECT_TRUE(EventsNamed(TEXT("MoveCharacter")).IsEmpty());

	GetPlayerController()->UnPossess();
	// Possession took the display off the pawn; giving the pawn up must attach it to the root
	// again.
	EXPECT_EQ(Pawn->DisplayViewMesh->GetAttachParent(), Pawn->GetRootComponent());

	ASSERT_TRUE(Switcher()->PossesPawnWithTag(TAG_QuorvanePawnPanoramic));
	// Possessing a second time would double the input to 2 if the first possession's binding were
	// still there.
	ClearRotationInput();
	Pawn->QuorvaneInputComponent->OnLookAction.Broadcast(FVector2D(4.0, 0.0));
	EXPECT_NEAR(RotationInput().Yaw, 1.0, 1e-6) << "possessed again, it still looks once";
}

TEST_F(FQuorvanePanoramicCharacterTest, TheFactoryPlacesAPawnBelowTheLevelAndPutsThePhotographOnIt)
{
	AQuorvanePanoramicCharacter* Pawn = AQuorvanePanoramicCharacter::CreateSetupPanoramicCharacter(GetPlayWorld(), EQrvPanoramicType::EPT_360View,
		Image(Panorama), EImageRequestSize::EIRS_Default, OnSetUp);
	ASSERT_NE(Pawn, nullptr);
	EXPECT_EQ(Pawn->GetActorLocation(), FVector(0.0, 0.0, -10000.0));
	// Checked before any tick or download, so the 360 material comes from the view type alone and
	// not from the photograph's arrival.
	EXPECT_EQ(Pawn->GetDisplayDynInstance()->Parent->GetName(), TEXT("M_Display360Material")) << "play began with the view type applied";

	// Nothing but the download itself holds its downloader while the photograph is on its way.
	CollectGarbage(RF_NoFlags);
	ASSERT_TRUE(WaitForSetUps(1));
	EXPECT_EQ(Recorder->Results, TArray<bool>({true}));
	UTexture2D* Texture = Cast<UTexture2D>(Photograph(*Pawn));
	ASSERT_NE(Texture, nullptr);
	EXPECT_EQ(Texture->GetSizeX(), 2 * Texture->GetSizeY()) << "an equirectangular photograph";
	EXPECT_EQ(Pawn->DisplayViewMesh->GetMaterial(0), Pawn->GetDisplayDynInstance());
	EXPECT_EQ(CdnRequests(), 1);

	// Asks for the same image again. The recorder must reach two results while the service still
	// counts one request.
	AQuorvanePanoramicCharacter::SetUpPanoramicCharacter(Pawn, Image(Panorama), EImageRequestSize::EIRS_Default, OnSetUp);
	ASSERT_TRUE(WaitForSetUps(2));
	EXPECT_EQ(Recorder->Results, TArray<bool>({true, true}));
	EXPECT_EQ(CdnRequests(), 1) << "the second download came from the cache";
}

TEST_F(FQuorvanePanoramicCharacterTest, AFailedDownloadReportsFalseAndKeepsThePhotographShown)
{
	AQuorvanePanoramicCharacter* Pawn = Spawn<AQuorvanePanoramicCharacter>(*GetPlayWorld(), TEXT("Panorama"));
	AQuorvanePanoramicCharacter::SetUpPanoramicCharacter(Pawn, Image(Panorama), EImageRequestSize::EIRS_Default, OnSetUp);
	ASSERT_TRUE(WaitForSetUps(1));
	// Kept to compare by pointer later: after the failed download the very same texture must still
	// be on the display.
	UTexture* Shown = Photograph(*Pawn);
	ASSERT_NE(Shown, nullptr);

	FLogCapture Log(false);
	// The path has no image behind it, and the keycode differs from the default so that the log
	// line can be tied to this request.
	AQuorvanePanoramicCharacter::SetUpPanoramicCharacter(Pawn, Image(TEXT("images/missing-360.jpg"), TEXT("img-missing")), EImageRequestSize::EIRS_Default,
		OnSetUp);
	ASSERT_TRUE(WaitForSetUps(2));
	EXPECT_EQ(Recorder->Results, TArray<bool>({true, false}));
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogTemp: Error: AQuorvane360Character: Image with keycode img-missing was downloaded but is null when used.")))
		<< *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
	EXPECT_EQ(Photograph(*Pawn), Shown);

	AQuorvanePanoramicCharacter::SetUpPanoramicCharacter(nullptr, Image(Panorama), EImageRequestSize::EIRS_Default, OnSetUp);
	// A null pawn gives no result at all, not even false, so there is nothing to wait for. The
	// test lets a fixed time pass and checks that the count is still 2.
	Engine.RunFor(0.2f);
	EXPECT_EQ(Recorder->Results.Num(), 2) << "no pawn, no download";
}

TEST_F(FQuorvanePanoramicCharacterTest, WithoutAMaterialTheDisplayGetsNoPhotographAndTheSetUpFails)
{
	AQuorvanePanoramicCharacter* Pawn = Spawn<AQuorvanePanoramicCharacter>(*GetPlayWorld(), TEXT("Panorama"));
	// The pawn starts in the 180 view, so this removes the material of the view on display.
	Pawn->SetupByView[EQrvPanoramicType::EPT_180View].DisplayMaterial = nullptr;
	// Sets a texture directly while there is no material to receive it; the call has to get
	// through that.
	Pawn->SetBackgroundTexture(UTexture2D::CreateTransient(2, 1));
	// The image is the same one that succeeds in the other tests, so the false result comes from
	// the missing material and not from the download.
	AQuorvanePanoramicCharacter::SetUpPanoramicCharacter(Pawn, Image(Panorama), EImageRequestSize::EIRS_Default, OnSetUp);
	ASSERT_TRUE(WaitForSetUps(1));
	EXPECT_EQ(Recorder->Results, TArray<bool>({false}));
}
