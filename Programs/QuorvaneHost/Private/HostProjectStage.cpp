/*
 * Fetches the project data, then the unit groups, and for each group its company and its units,
 * printing a table per group. The requests run one after another: each is created, watched, given
 * a completion lambda and only then run, and the first failure ends the stage. On the way it fills
 * the context with a unit group, some images and a brochure for other stages.
 */
#include "HostProjectStage.h"

#include "HostConsole.h"
#include "HostRequestOutcome.h"
#include "HostStageContext.h"

#include "QuorvaneAPI/QuorvaneRequestBuilders.h"
#include "QuorvaneAPI/QuorvaneRequests.h"
#include "QuorvaneAPI/QuorvaneResultHandlers.h"

namespace
{
	using HostConsole::Escaped;
	using HostConsole::PrintLine;
	using HostConsole::PrintSection;
}

bool RunProjectStage(FHostStageContext& Context, FString& OutError)
{
	const FHostFailureLog& Failures = Context.Failures;
	TArray<FImageObjectData>& MediaImages = Context.MediaImages;
	FFilesPDFData& Brochure = Context.Brochure;
	FString& FirstUnitGroup = Context.FirstUnitGroup;
	PrintSection(TEXT("Project"));
	URequestProjectData* ProjectRequest = URequestProjectData::CallRequestProjectsDataByProject(FProject());
	const TSharedRef<FHostRequestOutcome> ProjectOutcome = WatchRequest(ProjectRequest);
	// The lambda shares ownership of this array, so an answer that comes after the wait has given
	// up still has somewhere to write.
	const TSharedRef<TArray<FProjectData>> Projects = MakeShared<TArray<FProjectData>>();
	// The outcome must be recorded even on failure: RunRequest reads the success flag and the
	// error from it.
	ProjectRequest->OnResultNative.BindLambda([ProjectOutcome, Projects](bool bSuccess, UQuorvaneProjectDataResultHandler* Result, UQuorvaneErrorHandler* Error, FProject&) {
		ProjectOutcome->Record(bSuccess, Error);
		if (bSuccess && Result)
		{
			*Projects = Result->GetRawData().data;
		}
	});
	// The request is activated in here, after its lambda is bound, so the completion cannot be
	// missed.
	if (!RunRequest(ProjectOutcome, Failures, TEXT("the project data request"), OutError))
	{
		return false;
	}
	PrintLine(FString::Printf(TEXT("%d unit group(s) in the project data"), Projects->Num()));

	URequestUnitGroup* GroupRequest = URequestUnitGroup::CallRequestUnitGroup(UQuorvaneRequestUnitGroup::UnitGroupListBuilder(nullptr, {}, FString()));
	const TSharedRef<FHostRequestOutcome> GroupOutcome = WatchRequest(GroupRequest);
	const TSharedRef<TArray<FUnitGroupData>> Groups = MakeShared<TArray<FUnitGroupData>>();
	GroupRequest->OnResultNative.BindLambda([GroupOutcome, Groups](bool bSuccess, UQuorvaneUnitGroupResultHandler* Result, UQuorvaneErrorHandler* Error) {
		GroupOutcome->Record(bSuccess, Error);
		if (bSuccess && Result)
		{
			*Groups = Result->GetRawData().data;
		}
	});
	if (!RunRequest(GroupOutcome, Failures, TEXT("the unit-group request"), OutError))
	{
		return false;
	}

	const UEnum* Availability = StaticEnum<EAvailabilityState>();
	for (const FUnitGroupData& Group : *Groups)
	{
		URequestCompany* CompanyRequest = URequestCompany::CallRequestCompany(UQuorvaneRequestCompany::CompanyFromUnitGroup(Group.keycode));
		const TSharedRef<FHostRequestOutcome> CompanyOutcome = WatchRequest(CompanyRequest);
		const TSharedRef<FString> CompanyName = MakeShared<FString>(TEXT("(none)"));
		CompanyRequest->OnResultNative.BindLambda([CompanyOutcome, CompanyName](bool bSuccess, UQuorvaneCompanyResultHandler* Result, UQuorvaneErrorHandler* Error) {
			CompanyOutcome->Record(bSuccess, Error);
			// The list may be empty on a successful answer; the name then stays "(none)".
			if (bSuccess && Result && Result->GetRawData().data.Num() > 0)
			{
				*CompanyName = Result->GetRawData().data[0].displayname;
			}
		});
		if (!RunRequest(CompanyOutcome, Failures, FString::Printf(TEXT("the company request of %s"), *Escaped(Group.keycode)), OutError))
		{
			return false;
		}

		URequestUnit* UnitRequest = URequestUnit::CallRequestUnit(UQuorvaneRequestUnit::UnitListFromUnitGroupBuilder(Group.keycode, nullptr, {}));
		const TSharedRef<FHostRequestOutcome> UnitOutcome = WatchRequest(UnitRequest);
		const TSharedRef<TArray<FUnitData>> Units = MakeShared<TArray<FUnitData>>();
		UnitRequest->OnResultNative.BindLambda([UnitOutcome, Units](bool bSuccess, UQuorvaneUnitResultHandler* Result, UQuorvaneErrorHandler* Error) {
			UnitOutcome->Record(bSuccess, Error);
			if (bSuccess && Result)
			{
				*Units = Result->GetUnitDataArray();
			}
		});
		if (!RunRequest(UnitOutcome, Failures, FString::Printf(TEXT("the unit request of %s"), *Escaped(Group.keycode)), OutError))
		{
			return false;
		}

		// The first group in the order of the answer is taken, unless the context already holds
		// one.
		if (FirstUnitGroup.IsEmpty())
		{
			FirstUnitGroup = Group.keycode;
		}
		for (const FUnitData& Unit : *Units)
		{
			// At most one image per unit is taken, up to four in the list. With an empty list,
			// units holding 3, 0 and 2 images add two entries.
			if (MediaImages.Num() < 4 && Unit.images.Num() > 0)
			{
				MediaImages.Add(Unit.images[0]);
			}
			// The url marks whether a brochure has been found, so a PDF with an empty url is
			// replaced by that of a later unit.
			if (Brochure.url.IsEmpty() && Unit.files.pdfs.Num() > 0)
			{
				Brochure = Unit.files.pdfs[0];
			}
		}

		PrintSection(FString::Printf(TEXT("%s (%s), company %s: %d units"), *Escaped(Group.displayname), *Escaped(Group.keycode), *Escaped(*CompanyName), Units->Num()));
		PrintLine(FString::Printf(TEXT("%-14s %-28s %5s  %-16s %12s"), TEXT("keycode"), TEXT("name"), TEXT("floor"), TEXT("availability"), TEXT("price")));
		for (const FUnitData& Unit : *Units)
		{
			const FString State = Availability ? Availability->GetNameStringByValue(static_cast<int64>(Unit.availability)) : FString();
			// The field widths only pad and do not cut, so Left trims long texts to 14 and 28
			// characters to keep the columns aligned.
			PrintLine(FString::Printf(TEXT("%-14s %-28s %5d  %-16s %12.2f"), *Escaped(Unit.keycode).Left(14), *Escaped(Unit.displayname).Left(28), Unit.homeAddress.floor, *State, Unit.price));
		}
	}
	return true;
}
