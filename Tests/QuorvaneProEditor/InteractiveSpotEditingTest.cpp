// A spot edited in the editor: its flags add and remove components and have the editor show the spot again, its
// view configuration reaches the focus component, and the focus component's preview camera comes and goes.
#include "Camera/CameraComponent.h"
#include "Components/WidgetComponent.h"
#include "Editor.h"
#include "Engine/World.h"
#include "Features/InteractSpotPlacement/QrvISPAmenityPoint.h"
#include "Features/InteractSpotPlacement/QrvISPFocusInteractComponent.h"
#include "Features/InteractSpotPlacement/QrvISPPayLoad.h"
#include "GameFramework/Character/QuorvaneViewConfig.h"
#include "QuorvaneProEditorTestFixture.h"
#include "UObject/UnrealType.h"

namespace
{
	class FInteractiveSpotEditingTest : public FQuorvaneProEditorFixture
	{
	protected:
		// Sends the edit notification the details panel would send, without writing a value: the
		// caller sets the field first, then names it here. An unknown name fails the assertion,
		// which leaves only this helper, so the test itself runs on.
		void EditProperty(AActor& Actor, const TCHAR* Name)
		{
			FProperty* Property = Actor.GetClass()->FindPropertyByName(FName(Name));
			ASSERT_NE(Property, nullptr) << Name;
			FPropertyChangedEvent Event(Property);
			Actor.PostEditChangeProperty(Event);
		}

		/** The editor's last selection request, as "<actor> selected notify hidden refresh". */
		static FString LastSelection()
		{
			const TArray<FEditorActorSelectionRequest>& Requests = GEditor->GetActorSelectionRequests();
			if (Requests.IsEmpty())
			{
				return TEXT("none");
			}
			const FEditorActorSelectionRequest& Last = Requests.Last();
			// The flags print as 0 or 1, so "Spot 1 1 1 1" means selected, with notification, even
			// if hidden, with a forced refresh. An actor that has since been destroyed prints as
			// "gone" instead of being dereferenced.
			return FString::Printf(TEXT("%s %d %d %d %d"), Last.Actor.IsValid() ? *Last.Actor->GetName() : TEXT("gone"), Last.bInSelected, Last.bNotify,
				Last.bSelectEvenIfHidden, Last.bForceRefresh);
		}
	};
}

TEST_F(FInteractiveSpotEditingTest, EditingTheFlagsRebuildsTheComponentsAndShowsTheSpotAgain)
{
	ASSERT_NE(GEditor, nullptr);
	FActorSpawnParameters Parameters;
	Parameters.Name = TEXT("Spot");
	AQrvInteractiveSpot* Spot = GEditor->GetEditorWorld()->SpawnActor<AQrvInteractiveSpot>(Parameters);
	ASSERT_NE(Spot, nullptr);
	Spot->SetActorLabel(TEXT("Lobby spot"));
	EXPECT_EQ(Spot->GetActorNameOrLabel(), FString(TEXT("Lobby spot")));

	Spot->ISPActorProperties = static_cast<int32>(EISPActorProperties::EISPAP_Focus | EISPActorProperties::EISPAP_3DWidget);
	EditProperty(*Spot, TEXT("ISPActorProperties"));
	EXPECT_NE(Spot->GetFocusInteractComponent(), nullptr);
	EXPECT_NE(Spot->GetWidgetComponent(), nullptr);
	// The name is the one given in the spawn parameters; the label "Lobby spot" set afterwards
	// does not replace it.
	EXPECT_EQ(LastSelection(), FString(TEXT("Spot 1 1 1 1")));
	EXPECT_EQ(GEditor->GetSelectedActorList(), TArray<AActor*>({Spot})) << "selected even though it is hidden in game";

	// The value is unchanged here: the notification alone must make the spot hand its
	// configuration to the focus component.
	EditProperty(*Spot, TEXT("ViewConfig"));
	EXPECT_EQ(Spot->GetFocusInteractComponent()->ViewConfig, Spot->GetViewConfig()) << "the details panel hands the view on";

	Spot->PlaceCamera();
	UCameraComponent* Preview = Spot->GetFocusInteractComponent()->GetPreviewCamera();
	ASSERT_NE(Preview, nullptr);
	EXPECT_EQ(Preview->GetName(), FString(TEXT("CameraPreview")));
	EXPECT_EQ(Preview->GetAttachParent(), Spot->GetFocusInteractComponent());
	Spot->RemoveCamera();
	EXPECT_EQ(Spot->GetFocusInteractComponent()->GetPreviewCamera(), nullptr);
	// One request comes from the flag edit, one from placing the camera and one from removing it.
	// The ViewConfig edit therefore adds none.
	EXPECT_EQ(GEditor->GetActorSelectionRequests().Num(), 3) << "each camera change refreshes the selection";

	// Clearing every flag is the way back: the same notification that created the two components
	// must now remove them.
	Spot->ISPActorProperties = 0;
	EditProperty(*Spot, TEXT("ISPActorProperties"));
	EXPECT_EQ(Spot->GetFocusInteractComponent(), nullptr);
	EXPECT_EQ(Spot->GetWidgetComponent(), nullptr);
}

TEST_F(FInteractiveSpotEditingTest, AFreshAmenityPointTakesItsViewConfigurationOnlyOnceEdited)
{
	AQrvISPAmenityPoint* Amenity = GEditor->GetEditorWorld()->SpawnActor<AQrvISPAmenityPoint>();
	ASSERT_NE(Amenity, nullptr);
	// Spawning creates the focus component but leaves its view empty. The edit below fills it, so
	// the null check has to come first.
	EXPECT_EQ(Amenity->GetFocusInteractComponent()->ViewConfig, nullptr);
	EXPECT_EQ(Amenity->InstancedPayload->GetOuter(), Amenity);
	EditProperty(*Amenity, TEXT("ViewConfig"));
	EXPECT_EQ(Amenity->GetFocusInteractComponent()->ViewConfig, Amenity->GetViewConfig());
	EXPECT_EQ(Amenity->GetViewConfig()->InitialZoom, 1000.f);
}
