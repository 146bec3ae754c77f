/*
 * Takes a signed-in visitor through one configurator round over plain service requests, without a
 * level. RunConfiguratorStage signs in, hands the unit group to ConfigureUnitGroup and signs out
 * afterwards. ConfigureUnitGroup reads the list, then the tree of the first configurator that has
 * a valid unit, saves a changed choice and reads the selection back. Read serves the three
 * queries, which differ only in their builder, while Save judges its reply by itself. The tree
 * read before the save is the common source for printing, choosing and naming products.
 */
#include "HostConfiguratorStage.h"

#include "HostConsole.h"
#include "HostFailureLog.h"
#include "HostRequestOutcome.h"
#include "HostStageContext.h"
#include "HostUserStage.h"
#include "Interfaces/IHttpResponse.h"
#include "HostEngineLoop.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorBuilders.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorHandler.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorRequests.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"


namespace
{
	using HostConsole::Escaped;
	using HostConsole::PrintLine;

	/** The outcome of one configurator read. */
	struct FReadOutcome
	{
		// One reply fills all three members from the same handler, and the caller uses the one
		// that matches the builder it passed: the tree, the list or the selected ids.
		FResultConfigurator Tree;
		FResultConfiguratorUnitGroup List;
		TArray<int32> Selection;
	};

	/** The outcome lives in shared state: a reply arriving after the wait gave up must not write to a dead frame. */
	bool Read(UQuorvaneRequestConfiguratorBuilder* Builder, const TCHAR* What, const FHostFailureLog& Failures, FReadOutcome& OutOutcome, FString& OutError)
	{
		UQuorvaneConfiguratorRequest* Request = UQuorvaneConfiguratorRequest::CallRequestConfigurator(Builder);
		if (!Request)
		{
			OutError = FString::Printf(TEXT("the %s request could not be created"), What);
			return false;
		}
		const TSharedRef<FHostRequestOutcome> Outcome = WatchRequest(Request);
		const TSharedRef<FReadOutcome> Read = MakeShared<FReadOutcome>();
		Request->OnResultNative.BindLambda([Outcome, Read](bool bSuccess, UQuorvaneConfiguratorHandler* Result, UQuorvaneErrorHandler* Error) {
			// A success flag without a result counts as a failure, so the copy after the wait is
			// never taken from an unfilled outcome.
			Outcome->Record(bSuccess && Result, Error);
			if (Result)
			{
				Read->Tree = Result->GetRawData();
				Read->List = Result->GetRawDataUnitGroup();
				Read->Selection = Result->GetRawDataSelection();
			}
		});
		if (!RunRequest(Outcome, Failures, FString::Printf(TEXT("the %s request"), What), OutError))
		{
			return false;
		}
		// The caller's outcome is written only after success, by copy, and so no longer depends on
		// the shared state.
		OutOutcome = *Read;
		return true;
	}

	// Sends the product ids as the unit's selection and waits until the exchange is handled.
	// Unlike Read it starts the request itself and works out the result from the HTTP status and
	// the envelope.
	bool Save(const FString& UnitKeycode, const TArray<int32>& ProductIds, const FHostFailureLog& Failures, FString& OutError)
	{
		UQuorvaneConfiguratorSaveRequest* Request = UQuorvaneConfiguratorSaveRequest::CallRequestConfiguratorSave(UQuorvaneRequestConfiguratorSaveBuilder::ConfiguratorSaveSelection(UnitKeycode, ProductIds));
		if (!Request)
		{
			OutError = TEXT("the save request could not be created");
			return false;
		}
		// The save reports only through Blueprint delegates, so its outcome is read from the exchange and the envelope.
		const TSharedRef<FHostRequestOutcome> Outcome = WatchRequest(Request);
		// Marked before Activate, so that the failure description can cover what is logged while
		// the request runs.
		const int32 Mark = Failures.Mark();
		const double Seconds = HostConsole::ServiceWaitSeconds();
		Request->Activate();
		if (!HostConsole::WaitFor([Outcome]() { return Outcome->IsHandled(); }, Seconds))
		{
			OutError = TEXT("the save request ") + HostConsole::TimedOut(Seconds);
			return false;
		}
		const UQuorvaneJsonObject* Envelope = Request->GetResponseObject();
		const FQuorvaneError Reply(Envelope);
		// The status alone does not decide: a 200 whose envelope reports an error fails too, as
		// does one without a valid JSON object. A status of 0 fails even though it is below 300.
		if (Outcome->HttpStatus == 0 || Outcome->HttpStatus >= 300 || Reply.error || !Envelope || !Envelope->IsValidJsonObject())
		{
			// No result callback fills the outcome here, so the envelope's code and message are
			// copied in before Describe builds the reason.
			Outcome->Code = Reply.code;
			Outcome->Message = Reply.message;
			OutError = TEXT("the save request failed: ") + Outcome->Describe(Failures, Mark);
			return false;
		}
		return true;
	}

	// Returns the first product with the id, or null. The pointer outlives the callback, so it
	// relies on the callback being given products stored in Unit, and it is valid only while Unit
	// lives unchanged.
	const FQuorvaneConfigProduct* FindProduct(const FQuorvaneConfigUnit& Unit, int32 Id)
	{
		const FQuorvaneConfigProduct* Found = nullptr;
		Unit.ForEachProductItems([&Found, Id](const FQuorvaneConfigProduct& Product) {
			// The walk goes on after a match, and testing Found keeps a later product with the
			// same id from replacing the first.
			if (!Found && Product.id == Id)
			{
				Found = &Product;
			}
		});
		return Found;
	}

	// Prints rooms, groups and products in the order the tree holds them. The [x] shows the choice
	// at the time the tree was read, so it does not follow a later save.
	void PrintTree(const FQuorvaneConfigUnit& Unit)
	{
		for (const FQuorvaneConfigRoom& Room : Unit.ConfigtorRooms)
		{
			PrintLine(Escaped(Room.displayname));
			for (const FQuorvaneConfigGroup& Group : Room.groups)
			{
				PrintLine(FString::Printf(TEXT("  %s"), *Escaped(Group.displayname)));
				for (const FQuorvaneConfigProduct& Product : Group.products)
				{
					// The name is escaped before it is cut, so the 40 characters count escapes too
					// and the price column stays aligned.
					PrintLine(FString::Printf(TEXT("    [%s] %-6d %-40s %10.2f"), Product.isSelected ? TEXT("x") : TEXT(" "), Product.id, *Escaped(Product.name).Left(40), Product.price));
				}
			}
		}
	}

	/** Per group, the first product that is not the current choice; a group with one product keeps it. */
	TArray<int32> ChooseOtherProducts(const FQuorvaneConfigUnit& Unit)
	{
		TArray<int32> Chosen;
		for (const FQuorvaneConfigRoom& Room : Unit.ConfigtorRooms)
		{
			for (const FQuorvaneConfigGroup& Group : Room.groups)
			{
				const FQuorvaneConfigProduct* Pick = Group.products.FindByPredicate([](const FQuorvaneConfigProduct& P) { return !P.isSelected; });
				// Also covers a group whose products are all selected. With products 11 (selected)
				// and 12 the pick is 12; with only 11 it is 11 again; an empty group adds nothing.
				if (!Pick && Group.products.Num() > 0)
				{
					Pick = &Group.products[0];
				}
				if (Pick)
				{
					// A product that is the pick of two groups is sent once. A repeated id would
					// also make the sorted comparison after the save fail if the service returned
					// it once.
					Chosen.AddUnique(Pick->id);
				}
			}
		}
		return Chosen;
	}
}

/** The configurator part, run after a session token has been stored. */
static bool ConfigureUnitGroup(const FString& UnitGroupKeycode, const FHostFailureLog& Failures, FString& OutError)
{
	HostConsole::PrintSection(FString::Printf(TEXT("Configurator of %s"), *Escaped(UnitGroupKeycode)));
	const UQuorvaneSDKEngineSubsystem* Subsystem = UQuorvaneSDKEngineSubsystem::Get();
	// Checked before any request is made, so a missing session is reported as such and not as a
	// failed read.
	if (!Subsystem || Subsystem->GetSessionToken().IsEmpty())
	{
		OutError = TEXT("the configurator stage needs a signed-in session");
		return false;
	}

	FReadOutcome ListOutcome;
	if (!Read(UQuorvaneRequestConfiguratorBuilder::ConfiguratorListFromUnitGroup(UnitGroupKeycode), TEXT("configurator list"), Failures, ListOutcome, OutError))
	{
		return false;
	}
	// The pointer leads into ListOutcome's array, so ListOutcome must stay alive and unchanged
	// until the last use of Configurator.
	const FQuorvaneConfiguratorUnitGroup* Configurator = ListOutcome.List.data.FindByPredicate([](const FQuorvaneConfiguratorUnitGroup& C) {
		return !C.GetValidUnitData().keycode.IsEmpty();
	});
	for (const FQuorvaneConfiguratorUnitGroup& Entry : ListOutcome.List.data)
	{
		PrintLine(FString::Printf(TEXT("%-28s %-24s %3d homes%s%s"), *Escaped(Entry.keycode), *Escaped(Entry.name), Entry.homes.Num(), Entry.isPublic ? TEXT(", public") : TEXT(""), Entry.isLocked ? TEXT(", locked") : TEXT("")));
	}
	// Having nothing to configure is not a failure: the stage goes on to the sign-out. The list
	// has been printed by then.
	if (!Configurator)
	{
		PrintLine(TEXT("No configurator of this unit group applies to a unit."));
		return true;
	}

	const FString UnitKeycode = Configurator->GetValidUnitData().keycode;
	FReadOutcome TreeOutcome;
	if (!Read(UQuorvaneRequestConfiguratorBuilder::ConfiguratorFromUnit(UnitKeycode, Configurator->keycode), TEXT("configurator tree"), Failures, TreeOutcome, OutError))
	{
		return false;
	}
	// Holds the tree as it was before the save; the names printed for the ids read back are looked
	// up in it.
	const FQuorvaneConfigUnit Unit(UnitKeycode, TreeOutcome.Tree.data);
	PrintLine(FString());
	PrintLine(FString::Printf(TEXT("%s for unit %s:"), *Escaped(Configurator->name), *Escaped(UnitKeycode)));
	PrintTree(Unit);

	const TArray<int32> Chosen = ChooseOtherProducts(Unit);
	if (Chosen.IsEmpty())
	{
		OutError = FString::Printf(TEXT("the configurator %s offers unit %s no product to choose"), *Escaped(Configurator->keycode), *Escaped(UnitKeycode));
		return false;
	}
	PrintLine(FString());
	PrintLine(FString::Printf(TEXT("Saving %d product(s) for %s..."), Chosen.Num(), *Escaped(UnitKeycode)));
	if (!Save(UnitKeycode, Chosen, Failures, OutError))
	{
		return false;
	}

	FReadOutcome SelectionOutcome;
	if (!Read(UQuorvaneRequestConfiguratorBuilder::ConfiguratorSelectionFromUnit(UnitKeycode, Configurator->keycode), TEXT("selected products"), Failures, SelectionOutcome, OutError))
	{
		return false;
	}
	PrintLine(TEXT("Selected products read back:"));
	for (const int32 Id : SelectionOutcome.Selection)
	{
		const FQuorvaneConfigProduct* Product = FindProduct(Unit, Id);
		PrintLine(FString::Printf(TEXT("  %-6d %s"), Id, Product ? *Escaped(Product->name) : TEXT("(not in the tree)")));
	}

	// One product per group was saved, so the unit's selection is exactly the saved one, in any order.
	TArray<int32> Expected = Chosen;
	// Sorted copies are compared, so [12, 7] matches [7, 12], while the error text below still
	// shows both lists in their own order.
	TArray<int32> ReadBack = SelectionOutcome.Selection;
	Expected.Sort();
	ReadBack.Sort();
	if (ReadBack != Expected)
	{
		// Puts a comma before each id but the first, as in 7,12; an empty list gives an empty
		// text.
		auto Join = [](const TArray<int32>& Ids) {
			FString Text;
			for (const int32 Id : Ids)
			{
				Text += FString::Printf(TEXT("%s%d"), Text.IsEmpty() ? TEXT("") : TEXT(","), Id);
			}
			return Text;
		};
		OutError = FString::Printf(TEXT("unit %s read back [%s] after saving [%s]"), *Escaped(UnitKeycode), *Join(SelectionOutcome.Selection), *Join(Chosen));
		return false;
	}
	PrintLine(TEXT("The saved selection reads back unchanged."));
	return true;
}

// The order is fixed: the configurator part refuses to run without a session token, so the login
// comes first and the logout last.
bool RunConfiguratorStage(FHostStageContext& Context, FString& OutError)
{
	HostConsole::PrintSection(TEXT("Signed-in visitor and the configurator"));
	UQuorvaneSDKEngineSubsystem* Subsystem = UQuorvaneSDKEngineSubsystem::Get();
	UQuorvaneUser* User = Subsystem ? Subsystem->GetQuorvaneUser() : nullptr;
	FString Email, Password;
	// Find has to come first because it fills the email and password the login uses; if it fails,
	// no login is tried.
	if (!Context.Credentials.Find(false, Email, Password, OutError) || !RunUserLogin(User, Email, Password, Context.Failures, OutError))
	{
		return false;
	}
	if (!ConfigureUnitGroup(Context.FirstUnitGroup, Context.Failures, OutError) || !RunUserLogout(User, OutError))
	{
		return false;
	}
	HostConsole::PrintSection(TEXT("Notifications"));
	PrintNotifications();
	return true;
}
