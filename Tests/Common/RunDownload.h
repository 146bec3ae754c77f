#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintAsyncActionBase.h"
#include "TickUntil.h"

namespace HostTest
{
	/** How one download went: the reports its listeners received, and whether one came inside Activate. */
	struct FDownloadRun
	{
		int32 Reports = 0;
		bool bReportedInsideActivate = false;
	};

	/**
	 * Runs one download whose listeners are bound: keeps it in the root set, activates it, ticks until a report arrives
	 * (Reports counts them), then until the HTTP layer is idle and a few frames of delayed work have run, so that a
	 * second, late report would be counted too.
	 */
	inline FDownloadRun RunDownload(FHostEngineLoop& Engine, UBlueprintAsyncActionBase* Download, const TFunction<int32()>& Reports)
	{
		FDownloadRun Run;
		const int32 Before = Reports();
		Download->AddToRoot();
		Download->Activate();
		Run.bReportedInsideActivate = Reports() > Before;
		TickUntil(Engine, [&Reports, Before]() { return Reports() > Before; });
		DrainHttp(Engine);
		Engine.RunFor(0.05f);
		Download->RemoveFromRoot();
		Run.Reports = Reports() - Before;
		return Run;
	}
}
