/*
 * Connects the level's unit volumes with the unit records of the user's project. BeginPlay creates
 * the filter manager, collects the volumes and then either requests the units or waits until the
 * request manager is ready. When the units arrive, FillUnitDataAndAssign stores them, writes them
 * to the matching volumes, hands the list to the filter manager and broadcasts it. Selection and
 * visibility run beside this: volumes report selection through a delegate, UnitVolumeSelection
 * holds the selected ones, and UnitVolumesVisible holds the set that the turn-on and turn-off
 * calls act on.
 */
#include "Features/UnitVolume/UnitVolumesManager.h"

#include "Components/BillboardComponent.h"
#include "Components/PostProcessComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/Engine.h"
#include "Engine/Texture2D.h"
#include "EngineUtils.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "Features/UnitVolume/UnitVolumeMatching.h"
#include "GameFramework/QuorvaneLevelConfiguration.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInterface.h"
#include "QuorvaneAPI/QuorvaneResultHandlers.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationTypes.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "QuorvaneProLog.h"
#include "UObject/ConstructorHelpers.h"

namespace
{
	// Gives null when the engine subsystem is missing, so callers test the result before they use
	// it.
	UQuorvaneProjectRequestManager* GetUserRequestManager()
	{
		UQuorvaneSDKEngineSubsystem* Subsystem = UQuorvaneSDKEngineSubsystem::Get();
		return Subsystem ? Subsystem->GetUserRequestManager() : nullptr;
	}

	void PushUnitNotification(const TCHAR* Main, const TCHAR* Description, ENotificationType Type)
	{
		UQuorvaneSDKEngineSubsystem::PushNotificationSDK(FNotificationItem(Main, Description, Type, FGameplayTagContainer(), nullptr));
	}
}

AUnitVolumesManager::AUnitVolumesManager(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	// No work is done per frame: delegates and direct calls drive everything, so ticking stays
	// off.
	PrimaryActorTick.bCanEverTick = false;
	PrimaryActorTick.bStartWithTickEnabled = false;

	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("RootComponent"));

	UBillboardComponent* IconVisualization = CreateDefaultSubobject<UBillboardComponent>(TEXT("IconVisualization"));
	IconVisualization->SetupAttachment(RootComponent);
	IconVisualization->SetRelativeLocation(FVector(0.0, 0.0, 50.0));
	IconVisualization->SetRelativeScale3D(FVector(0.7));
	// FObjectFinder may only be used while a constructor runs. If the asset is missing, the
	// billboard keeps the sprite it was created with.
	ConstructorHelpers::FObjectFinder<UTexture2D> Icon(
		TEXT("/QuorvanePro/EditorHelpers/BillboardsIcons/Icon_Ed_UnitVolumesManager.Icon_Ed_UnitVolumesManager"));
	if (Icon.Succeeded())
	{
		IconVisualization->Sprite = Icon.Object;
	}

	PostProcessComponent = CreateDefaultSubobject<UPostProcessComponent>(TEXT("HighlightSelectionPostProccess"));
	PostProcessComponent->SetupAttachment(RootComponent);
	ConstructorHelpers::FObjectFinder<UMaterialInterface> Highlight(
		TEXT("/QuorvanePro/Features/HighlightPostProcess/MB_Post_Highlight_Inst.MB_Post_Highlight_Inst"));
	if (Highlight.Succeeded())
	{
		// The weight of 1 blends the highlight material in at full strength.
		PostProcessComponent->Settings.AddBlendable(Highlight.Object, 1.f);
	}
}

AUnitVolumesManager* AUnitVolumesManager::GetUnitVolumesManager(const UObject* WorldContext)
{
	// Searches the world on each call, so code that needs the manager often should keep the
	// pointer. With several managers placed, it returns whichever the search meets first.
	AUnitVolumesManager* Manager = Cast<AUnitVolumesManager>(UGameplayStatics::GetActorOfClass(WorldContext, AUnitVolumesManager::StaticClass()));
	if (Manager == nullptr)
	{
		const FString Message = TEXT("UnitVolumeManager : Need to place a UnitVolumeManager into level");
		UE_LOG(LogQuorvanePro, Error, TEXT("%s"), *Message);
		if (GEngine)
		{
			// Key -1 adds a new line for each call and does not replace an earlier message.
			GEngine->AddOnScreenDebugMessage(-1, 10.f, FColor::Red, Message);
		}
	}
	return Manager;
}

void AUnitVolumesManager::BeginPlay()
{
	Super::BeginPlay();
	// The order matters: the filter manager must exist before the refresh hands it the volumes,
	// and the volumes must be listed before unit data can be assigned to them.
	InitializeFilterManager();
	RefreshUnitVolumeScenesReferences();
	InitializedUnitData();
}

void AUnitVolumesManager::InitializeFilterManager()
{
	// A second call keeps the existing filter manager, because a new one would lose the registered
	// collections, the stored units and the last result.
	if (FilterManager)
	{
		return;
	}
	FilterManager = UUnitsFilterManager::CreateUnitsFilterManager();
	FilterManager->OnFilterResultChanged.AddDynamic(this, &AUnitVolumesManager::Received_FilterManagerResultChanged);
}

void AUnitVolumesManager::RefreshUnitVolumeScenesReferences()
{
	// The list is rebuilt from nothing, so this can be called again after volumes were added or
	// removed. AddUniqueDynamic below keeps one binding per volume over repeated calls.
	UnitVolumeScenes.Empty();
	if (UWorld* World = GetWorld())
	{
		for (TActorIterator<AUnitVolumeActor> It(World); It; ++It)
		{
			AUnitVolumeActor* Volume = *It;
			if (Volume == nullptr || Volume->IsActorBeingDestroyed() || Volume->bExcludeVolumeFromManager)
			{
				continue;
			}
			UnitVolumeScenes.Add(Volume);
			Volume->OnUnitVolumeSelection.AddUniqueDynamic(this, &AUnitVolumesManager::SelectUnitVolume);
		}
	}
	// The filter manager keeps its own copy of the list, so each rebuild has to be passed on to
	// it.
	if (FilterManager)
	{
		FilterManager->SetUnitVolumeScene(UnitVolumeScenes);
	}
}

// Runs up to twice: if the request manager is not ready, it only binds to the state change, and
// Received_ProjectManagerStateChanged calls it again once the state is ready.
void AUnitVolumesManager::InitializedUnitData_Implementation()
{
	UQuorvaneProjectRequestManager* RequestManager = GetUserRequestManager();
	if (RequestManager && RequestManager->GetStateProcess() == EProjectManagerState::EPMS_Ready)
	{
		UProjectWrapper* Project = RequestManager->GetProjectWrapper();
		const AQuorvaneLevelConfiguration* LevelConfiguration =
			Cast<AQuorvaneLevelConfiguration>(UGameplayStatics::GetActorOfClass(this, AQuorvaneLevelConfiguration::StaticClass()));
		// A keycode set in the level replaces the project's current target; an empty one leaves
		// the target as it was.
		if (Project && LevelConfiguration && !LevelConfiguration->UnitGroupKeycode.IsEmpty())
		{
			Project->SetUnitGroupTarget(LevelConfiguration->UnitGroupKeycode);
		}
		// Bound before the request goes out, so that an answer cannot arrive unheard. It is also
		// bound when no target is set yet, so a later unit group update still reaches the volumes.
		RequestManager->OnManagerDataUpdated.AddUniqueDynamic(this, &AUnitVolumesManager::Received_UpdateData);
		if (Project && Project->HasUnitGroupTarget())
		{
			RequestManager->RequestUnitsFromUnitGroupSelected();
		}
		else
		{
			UE_LOG(LogQuorvanePro, Warning, TEXT("AUnitVolumesManager :: ProjectManager UnitGroupTarget not set. Aborted UnitVolume assignation"));
		}
		return;
	}
	UE_LOG(LogQuorvanePro, Warning, TEXT("AUnitVolumesManager :: Project Request Manager is not ready. Wait until receive data completation"));
	if (RequestManager)
	{
		RequestManager->OnProjectManagerStateChanged.AddUniqueDynamic(this, &AUnitVolumesManager::Received_ProjectManagerStateChanged);
	}
	else
	{
		UE_LOG(LogQuorvanePro, Error,
			TEXT("AUnitVolumesManager :: Project Request Manager not found. ProjectRequestManager is mandatory to assign data to UnitVolumes"));
	}
}

void AUnitVolumesManager::Received_ProjectManagerStateChanged(EProjectManagerState NewState)
{
	if (NewState != EProjectManagerState::EPMS_Ready)
	{
		return;
	}
	if (UQuorvaneProjectRequestManager* RequestManager = GetUserRequestManager())
	{
		// Unbinding makes this a one-time wait: a later return to the ready state does not request
		// the units again from here.
		RequestManager->OnProjectManagerStateChanged.RemoveDynamic(this, &AUnitVolumesManager::Received_ProjectManagerStateChanged);
	}
	InitializedUnitData();
}

void AUnitVolumesManager::Received_UpdateData(EUpdateRequestDataType DataType, EUpdateRequestType RequestType)
{
	// Other kinds of project data arrive through the same delegate and must not trigger a new
	// assignment.
	if (DataType != EUpdateRequestDataType::EURP_UnitGroup)
	{
		return;
	}
	PushUnitNotification(TEXT("AUnitVolumesManager || UnitGroup Data Update"), TEXT("QuorvaneProjectRequestManager has updated UnitGroup to be used"),
		ENotificationType::ENT_Notification);
	FillUnitDataAndAssign();
}

void AUnitVolumesManager::FillUnitDataAndAssign()
{
	// Any missing link (no user, no project, no target yet) counts as an empty list: the volumes keep their data.
	const UQuorvaneProjectRequestManager* RequestManager = GetUserRequestManager();
	const UProjectWrapper* Project = RequestManager ? RequestManager->GetProjectWrapper() : nullptr;
	const UUnitGroupWrapper* UnitGroup = Project ? Project->GetUnitGroupTarget() : nullptr;
	UnitDataArray = UnitGroup ? UnitGroup->GetUnitListData() : TArray<FUnitData>();
	// UnitDataArray is already overwritten at this point. After an empty answer it is empty too,
	// while the filter manager still holds the list it was given before.
	if (UnitDataArray.IsEmpty())
	{
		UE_LOG(LogQuorvanePro, Error, TEXT("AUnitVolumesManager :: Error Unit Data Array is Empty"));
		PushUnitNotification(TEXT("AUnitVolumesManager || UnitList is empty"),
			TEXT("QuorvaneProjectRequestManager doesn't have a updated list to be use in level. Make sure the request process has valid data"),
			ENotificationType::ENT_Warning);
		return;
	}
	// Volumes and filter manager are updated before the broadcast, so listeners already find the
	// new data in both. SetUnitData only stores the list; it does not start a filter pass.
	AssignUnitDataToVolume(UnitDataArray);
	if (FilterManager)
	{
		FilterManager->SetUnitData(UnitDataArray);
	}
	if (OnUnitDataReceive.IsBound())
	{
		OnUnitDataReceive.Broadcast(UnitDataArray);
	}
}

void AUnitVolumesManager::AssignUnitDataToVolume(const TArray<FUnitData>& InUnitDataArray)
{
	// The matcher refers to the list and stores indices into it, so the list must not change until
	// the loop ends. If a volume's id matches unit 3 and its keycode matches unit 1, it gets unit
	// 1, the lower index.
	const FUnitVolumeMatcher Matcher(InUnitDataArray);
	for (AUnitVolumeActor* Volume : UnitVolumeScenes)
	{
		if (!IsValid(Volume))
		{
			continue;
		}
		const FUnitVolumeUniqueIdentifier& Identifier = Volume->UnitVolumeIdentifier;
		// A volume with neither an id nor a keycode can match nothing, so the look-ups are
		// skipped.
		if (Identifier.UnitVolumeID == -1 && !Identifier.HasValidKeycode())
		{
			continue;
		}
		// Only the first matching unit counts: when it has no keycode the volume keeps what it had.
		const FUnitData* Unit = Matcher.FindFirstUnit(Identifier);
		if (Unit && Unit->IsValid())
		{
			Volume->SetUnitVolumeSceneData(*Unit);
		}
	}
}

// Takes units from a result handler instead of the project. An error leaves the stored list and
// the volumes untouched; an empty or missing result clears the stored list, but the volumes keep
// their data.
void AUnitVolumesManager::OnResponseUnitData(UQuorvaneUnitResultHandler* ResultData, UQuorvaneErrorHandler* Error)
{
	if (Error && Error->HasError())
	{
		Error->PrintError(4.f, EErrorDisplayMode::EEDM_Warning, FString());
		return;
	}
	UnitDataArray = ResultData ? ResultData->GetUnitDataArray() : TArray<FUnitData>();
	if (UnitDataArray.IsEmpty())
	{
		UE_LOG(LogQuorvanePro, Error, TEXT("AUnitVolumesManager :: Error Unit Data Array is Empty"));
		return;
	}
	AssignUnitDataToVolume(UnitDataArray);
	if (OnUnitDataReceive.IsBound())
	{
		OnUnitDataReceive.Broadcast(UnitDataArray);
	}
}

void AUnitVolumesManager::SelectUnitVolume(AUnitVolumeActor* UnitVolume, bool bSelection)
{
	if (bSelection)
	{
		// In single mode the earlier selection makes room first: with A selected, choosing B
		// unselects A, empties the list and broadcasts a list holding only B.
		if (UnitVolumeSelectionMode == EUnitVolumeSelectionMode::EHVSM_Single && !UnitVolumeSelection.IsEmpty())
		{
			if (AUnitVolumeActor* Previous = UnitVolumeSelection[0])
			{
				Previous->UnSelectUnitVolume(false);
			}
			UnitVolumeSelection.Empty();
		}
		UnitVolumeSelection.Add(UnitVolume);
	}
	else
	{
		// Removing a volume that is not in the list changes nothing, yet the broadcast below still
		// goes out.
		UnitVolumeSelection.Remove(UnitVolume);
	}
	OnUnitVolumeSelectionChange.Broadcast(UnitVolumeSelection);
}

void AUnitVolumesManager::ClearUnitVolumeSelection()
{
	for (AUnitVolumeActor* Volume : UnitVolumeSelection)
	{
		if (IsValid(Volume))
		{
			Volume->UnSelectUnitVolume(false);
		}
	}
	UnitVolumeSelection.Empty();
	// Clearing announces itself through this delegate and not through OnUnitVolumeSelectionChange,
	// so a listener that tracks the selection needs both.
	if (OnUnitVolumeSelectionClear.IsBound())
	{
		OnUnitVolumeSelectionClear.Broadcast();
	}
}

AUnitVolumeActor* AUnitVolumesManager::GetSelectedUnitVolumeActor() const
{
	// When several volumes are selected, this is the one that was added first among those still in
	// the list.
	return UnitVolumeSelection.IsEmpty() ? nullptr : UnitVolumeSelection[0];
}

bool AUnitVolumesManager::ApplyVisibilityToUnitVolumeList(const TArray<AUnitVolumeActor*>& List, bool bVisible, bool bResetAllVisibility)
{
	// With a reset, everything is hidden before the list is applied: for volumes A, B and C and a
	// list of B with bVisible true, only B ends up shown. Without it, A and C keep their state.
	// The selection is cleared so that no hidden volume stays selected.
	if (bResetAllVisibility)
	{
		ClearUnitVolumeSelection();
		for (AUnitVolumeActor* Volume : UnitVolumeScenes)
		{
			if (IsValid(Volume))
			{
				Volume->SetUnitVolumeVisibility(false);
			}
		}
	}
	for (AUnitVolumeActor* Volume : List)
	{
		if (IsValid(Volume))
		{
			Volume->SetUnitVolumeVisibility(bVisible);
		}
	}
	// The list is remembered as given, even when bVisible is false, so TurnOnUnitVolumesVisibility
	// can show these volumes later.
	UnitVolumesVisible = List;
	return true;
}

bool AUnitVolumesManager::ApplyVisibilityByIndexList(const TArray<int32>& IndexList, bool bVisible, bool bResetAllVisibility)
{
	if (IndexList.IsEmpty())
	{
		return false;
	}
	// The set makes this one look-up per volume. Ids that no volume has are ignored; if none
	// match, the empty list is still applied, so a reset then hides every valid volume and the
	// result is true.
	const TSet<int32> Ids(IndexList);
	TArray<AUnitVolumeActor*> Listed;
	for (AUnitVolumeActor* Volume : UnitVolumeScenes)
	{
		if (IsValid(Volume) && Ids.Contains(Volume->UnitVolumeIdentifier.UnitVolumeID))
		{
			Listed.Add(Volume);
		}
	}
	return ApplyVisibilityToUnitVolumeList(Listed, bVisible, bResetAllVisibility);
}

bool AUnitVolumesManager::ApplyVisibilityByKeycodeList(const TArray<FString>& KeycodeList, bool bVisible, bool bResetAllVisibility)
{
	if (KeycodeList.IsEmpty())
	{
		return false;
	}
	// A set of FString hashes and compares without regard to case, as the matcher does: "ab12" in
	// the list finds a volume with "AB12".
	const TSet<FString> Keycodes(KeycodeList);
	TArray<AUnitVolumeActor*> Listed;
	for (AUnitVolumeActor* Volume : UnitVolumeScenes)
	{
		if (IsValid(Volume) && Keycodes.Contains(Volume->UnitVolumeIdentifier.UnitVolumeKeycode))
		{
			Listed.Add(Volume);
		}
	}
	return ApplyVisibilityToUnitVolumeList(Listed, bVisible, bResetAllVisibility);
}

void AUnitVolumesManager::TurnOffUnitVolumesVisibility()
{
	// The visible list is kept while its volumes are hidden, so TurnOnUnitVolumesVisibility brings
	// the same set back. The selection cleared here is not restored.
	ClearUnitVolumeSelection();
	for (AUnitVolumeActor* Volume : UnitVolumesVisible)
	{
		if (IsValid(Volume))
		{
			Volume->SetUnitVolumeVisibility(false);
		}
	}
}

void AUnitVolumesManager::TurnOnUnitVolumesVisibility()
{
	for (AUnitVolumeActor* Volume : UnitVolumesVisible)
	{
		if (IsValid(Volume))
		{
			Volume->SetUnitVolumeVisibility(true);
		}
	}
}

void AUnitVolumesManager::Received_FilterManagerResultChanged(const FUnitsFilterResult& FilterResult)
{
	if (bApplyFilterManagerChanges && FilterManager)
	{
		FilterManager->ApplyFilterResultToUnitActors();
	}
	// Rebuilt from the real state of the volumes, which is why it comes after the filter result is
	// applied. With bApplyFilterManagerChanges off, it simply records what is visible at the
	// moment.
	UnitVolumesVisible.Reset();
	for (AUnitVolumeActor* Volume : UnitVolumeScenes)
	{
		if (IsValid(Volume) && Volume->IsUnitVolumeVisible())
		{
			UnitVolumesVisible.Add(Volume);
		}
	}
}
