/*
 * Hands unit identifiers from the project's data to the unit volumes placed in the open editor
 * level. The unit list is reached through a chain of lookups that starts at the developer user,
 * and a volume takes one entry until volumes or units run out. The result is true once both the
 * list and the level hold something, even if volumes or units are left over.
 */
#include "Editor.h"
#include "Engine/World.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "Kismet/GameplayStatics.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "QuorvaneEditorUtilitiesLibrary.h"

bool UQuorvaneEditorUtilitiesLibrary::AssignRandomUnitsFromDataIntoLevel()
{
	UQuorvaneDeveloperUser* User = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false);
	UQuorvaneProjectRequestManager* Manager = User ? User->GetProjectRequestManager() : nullptr;
	UProjectWrapper* Project = Manager ? Manager->GetProjectWrapper() : nullptr;
	UUnitGroupWrapper* UnitGroup = Project ? Project->GetUnitGroupTarget() : nullptr;
	if (!UnitGroup)
	{
		return false;
	}
	TArray<FUnitData> Units = UnitGroup->GetUnitListData();
	if (Units.Num() == 0)
	{
		return false;
	}
	UWorld* World = GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
	TArray<AActor*> Volumes;
	UGameplayStatics::GetAllActorsOfClass(World, AUnitVolumeActor::StaticClass(), Volumes);
	if (Volumes.Num() == 0)
	{
		return false;
	}
	// From the end of the list, the same every time: the first volume takes the last unit.
	for (AActor* Actor : Volumes)
	{
		if (Units.Num() == 0)
		{
			break;
		}
		// Pop works on the local list, so no entry is handed out twice; with 5 units and 3
		// volumes, entries 5, 4 and 3 are used.
		const FUnitData Unit = Units.Pop();
		AUnitVolumeActor* Volume = CastChecked<AUnitVolumeActor>(Actor);
		Volume->UnitVolumeIdentifier = FUnitVolumeUniqueIdentifier(Unit.volumeId, Unit.keycode);
		Volume->MarkPackageDirty();
		Volume->PostEditChange();
	}
	return true;
}
