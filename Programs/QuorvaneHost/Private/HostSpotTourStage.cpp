#include "HostSpotTourStage.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Pawn.h"
#include "Features/SectionCutting/CuttingSectionScene.h"
#include "Features/Teleport/AsyncTeleportWithFade.h"
#include "GameFramework/QuorvaneBasePlayerController.h"
#include "GameFramework/SwitcherPawnComponent.h"
#include "HostConsole.h"
#include "HostEngineLoop.h"
#include "HostEnginePlaySession.h"
#include "HostSampleLevel.h"
#include "HostTeleportListener.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetMaterialLibrary.h"
#include "Materials/MaterialParameterCollection.h"
#include "QuorvaneProTags.h"

namespace
{
	using HostConsole::PrintLine;
	using HostConsole::PrintSection;

	const TCHAR* const SampleLevel = HostSampleLevel::Level;
	const TCHAR* const SectionCutName = TEXT("KitchenSectionCut");
	/** The living room's window side of the flat. */
	const FVector TeleportLocation(120.0, -80.0, 100.0);
	const FRotator TeleportRotation(0.0, 90.0, 0.0);

	bool Teleport(UWorld& World, APawn& Pawn, FString& OutError)
	{
		FHostEngineLoop& Engine = *FHostEngineLoop::GetRunning();
		PrintLine(FString::Printf(TEXT("Teleport with fade of %s:"), *Pawn.GetName()));
		UHostTeleportListener* Listener = NewObject<UHostTeleportListener>();
		Listener->AddToRoot();
		Listener->World = &World;
		Listener->Target = &Pawn;
		Listener->StartSeconds = World.GetTimeSeconds();
		UAsyncTeleportWithFade* Action = UAsyncTeleportWithFade::TeleportWithFade(&Pawn, &Pawn, TeleportLocation, TeleportRotation);
		Action->OnPreTeleported.AddDynamic(Listener, &UHostTeleportListener::PreTeleported);
		Action->OnTeleported.AddDynamic(Listener, &UHostTeleportListener::Teleported);
		Action->OnCompleted.AddDynamic(Listener, &UHostTeleportListener::Completed);
		Listener->Print(TEXT("start"));
		Action->Activate();
		Engine.RunFor(1.f, 0.05f);
		Listener->Print(TEXT("done"));
		const bool bCompleted = Listener->bCompleted;
		Listener->RemoveFromRoot();
		if (!bCompleted)
		{
			OutError = TEXT("the teleport with fade did not complete");
			return false;
		}
		const FRotator Control = UGameplayStatics::GetPlayerController(&World, 0)->GetControlRotation();
		PrintLine(FString::Printf(TEXT("  control rotation %s"), *Control.ToString()));
		return true;
	}

	void PrintSlot(UWorld& World, const ACuttingSectionScene& Cut, const TCHAR* Step)
	{
		const int32 Slot = static_cast<int32>(Cut.CuttingSectionId) + 1;
		PrintLine(FString::Printf(TEXT("  %s, slot %d of %s:"), Step, Slot, *Cut.CuttingSectionCollection->GetName()));
		for (const TCHAR* Name : {TEXT("CutOffPosition"), TEXT("CutOffExtend"), TEXT("CutOffRot")})
		{
			const FString Parameter = FString::Printf(TEXT("%s%d"), Name, Slot);
			const FLinearColor Value = UKismetMaterialLibrary::GetVectorParameterValue(&World, Cut.CuttingSectionCollection, FName(*Parameter));
			PrintLine(FString::Printf(TEXT("    %-16s (%.2f, %.2f, %.2f, %.2f)"), *Parameter, Value.R + 0.f, Value.G + 0.f, Value.B + 0.f, Value.A + 0.f));
		}
	}

	bool CutSection(UWorld& World, FString& OutError)
	{
		PrintLine(TEXT("Section cut:"));
		ACuttingSectionScene* Cut = nullptr;
		for (TActorIterator<ACuttingSectionScene> It(&World); It; ++It)
		{
			Cut = It->GetName() == SectionCutName ? *It : Cut;
		}
		if (Cut == nullptr || Cut->CuttingSectionCollection == nullptr)
		{
			OutError = FString::Printf(TEXT("the sample level has no %s with its parameter collection"), SectionCutName);
			return false;
		}
		PrintSlot(World, *Cut, TEXT("at play start"));
		Cut->SetActiveCuttingSection(true);
		PrintSlot(World, *Cut, TEXT("cutting"));
		Cut->SetActiveCuttingSection(false);
		PrintSlot(World, *Cut, TEXT("closed"));
		return true;
	}
}

bool RunSpotTourStage(FString& OutError)
{
	PrintSection(FString::Printf(TEXT("Spot tour of the sample level %s"), SampleLevel));
	HostEngine::FPlaySessionParams Session;
	Session.LevelPackage = SampleLevel;
	Session.GameModeClass = HostSampleLevel::LoadGameMode(OutError);
	if (Session.GameModeClass == nullptr)
	{
		return false;
	}
	UGameInstance* GameInstance = HostEngine::StartPlaySession(Session);
	UWorld* World = GameInstance ? GameInstance->GetWorld() : nullptr;
	if (World == nullptr)
	{
		OutError = FString::Printf(TEXT("play did not start on %s (see the log above)"), SampleLevel);
		return false;
	}
	AQuorvaneBasePlayerController* Controller = Cast<AQuorvaneBasePlayerController>(UGameplayStatics::GetPlayerController(World, 0));
	bool bOk = Controller && Controller->SwitcherComponent && Controller->SwitcherComponent->PossesPawnWithTag(TAG_QuorvanePawnWalk);
	if (!bOk)
	{
		OutError = TEXT("the visitor's controller could not possess the walk camera");
	}
	if (bOk)
	{
		FHostEngineLoop::GetRunning()->RunFor(0.6f);
		APawn* Pawn = UGameplayStatics::GetPlayerPawn(World, 0);
		bOk = Pawn && Teleport(*World, *Pawn, OutError) && CutSection(*World, OutError);
		if (!Pawn)
		{
			OutError = TEXT("player 0 has no pawn");
		}
	}
	HostEngine::EndPlaySession();
	PrintLine(TEXT("Spot tour ended."));
	return bOk;
}
