#include "HostConfiguratorStage.h"

#include "HostConsole.h"
#include "Interfaces/IHttpResponse.h"
#include "HostEngineLoop.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorBuilders.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorHandler.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorRequests.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"

#include <cstdio>

namespace
{
	using HostConsole::PrintLine;
	using HostConsole::WaitUntilHandled;

	/** The outcome of one configurator read. */
	struct FReadOutcome
	{
		bool bSuccess = false;
		FResultConfigurator Tree;
		FResultConfiguratorUnitGroup List;
		TArray<int32> Selection;
		FString ErrorMessage;
	};

	FString MessageOf(UQuorvaneErrorHandler* Error)
	{
		int32 Code = 0;
		FString Message;
		if (Error)
		{
			Error->GetError(Code, Message);
		}
		return FString::Printf(TEXT("%d %s"), Code, *Message);
	}

	/** The outcome lives in shared state: a reply arriving after the wait gave up must not write to a dead frame. */
	bool Read(UQuorvaneRequestConfiguratorBuilder* Builder, const TCHAR* What, FReadOutcome& OutOutcome, FString& OutError)
	{
		UQuorvaneConfiguratorRequest* Request = UQuorvaneConfiguratorRequest::CallRequestConfigurator(Builder);
		if (!Request)
		{
			OutError = FString::Printf(TEXT("the %s request could not be created"), What);
			return false;
		}
		const TSharedRef<FReadOutcome> Outcome = MakeShared<FReadOutcome>();
		Request->OnResultNative.BindLambda([Outcome](bool bSuccess, UQuorvaneConfiguratorHandler* Result, UQuorvaneErrorHandler* Error) {
			Outcome->bSuccess = bSuccess && Result;
			if (Result)
			{
				Outcome->Tree = Result->GetRawData();
				Outcome->List = Result->GetRawDataUnitGroup();
				Outcome->Selection = Result->GetRawDataSelection();
			}
			else
			{
				Outcome->ErrorMessage = MessageOf(Error);
			}
		});
		Request->Activate();
		if (!WaitUntilHandled(Request) || !Outcome->bSuccess)
		{
			OutError = FString::Printf(TEXT("the %s could not be read: %s"), What, Outcome->ErrorMessage.IsEmpty() ? TEXT("no reply") : *Outcome->ErrorMessage);
			return false;
		}
		OutOutcome = *Outcome;
		return true;
	}

	bool Save(const FString& UnitKeycode, const TArray<int32>& ProductIds, FString& OutError)
	{
		UQuorvaneConfiguratorSaveRequest* Request = UQuorvaneConfiguratorSaveRequest::CallRequestConfiguratorSave(UQuorvaneRequestConfiguratorSaveBuilder::ConfiguratorSaveSelection(UnitKeycode, ProductIds));
		if (!Request)
		{
			OutError = TEXT("the save request could not be created");
			return false;
		}
		// The save reports only through Blueprint delegates, so its outcome is read from the transfer and the envelope.
		const TSharedRef<int32> Status = MakeShared<int32>(0);
		Request->RequestCompleteHook.BindLambda([Status](FHttpRequestPtr, FHttpResponsePtr Response, bool bSucceeded) {
			*Status = bSucceeded && Response.IsValid() ? Response->GetResponseCode() : 0;
		});
		Request->Activate();
		if (!WaitUntilHandled(Request) || *Status == 0)
		{
			OutError = TEXT("the selection could not be saved: the service did not answer");
			return false;
		}
		const UQuorvaneJsonObject* Envelope = Request->GetResponseObject();
		const FQuorvaneError Reply(Envelope);
		if (*Status >= 300 || Reply.error || !Envelope || !Envelope->IsValidJsonObject())
		{
			OutError = FString::Printf(TEXT("the selection could not be saved: HTTP %d, %d %s"), *Status, Reply.code, *Reply.message);
			return false;
		}
		return true;
	}

	const FQuorvaneConfigProduct* FindProduct(const FQuorvaneConfigUnit& Unit, int32 Id)
	{
		const FQuorvaneConfigProduct* Found = nullptr;
		Unit.ForEachProductItems([&Found, Id](const FQuorvaneConfigProduct& Product) {
			if (!Found && Product.id == Id)
			{
				Found = &Product;
			}
		});
		return Found;
	}

	void PrintTree(const FQuorvaneConfigUnit& Unit)
	{
		for (const FQuorvaneConfigRoom& Room : Unit.ConfigtorRooms)
		{
			PrintLine(Room.displayname);
			for (const FQuorvaneConfigGroup& Group : Room.groups)
			{
				PrintLine(FString::Printf(TEXT("  %s"), *Group.displayname));
				for (const FQuorvaneConfigProduct& Product : Group.products)
				{
					PrintLine(FString::Printf(TEXT("    [%s] %-6d %-40s %10.2f"), Product.isSelected ? TEXT("x") : TEXT(" "), Product.id, *Product.name.Left(40), Product.price));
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
				if (!Pick && Group.products.Num() > 0)
				{
					Pick = &Group.products[0];
				}
				if (Pick)
				{
					Chosen.AddUnique(Pick->id);
				}
			}
		}
		return Chosen;
	}
}

bool RunConfiguratorStage(const FString& UnitGroupKeycode, FString& OutError)
{
	std::printf("\n== Configurator of %s\n", *UnitGroupKeycode);
	const UQuorvaneSDKEngineSubsystem* Subsystem = UQuorvaneSDKEngineSubsystem::Get();
	if (!Subsystem || Subsystem->GetSessionToken().IsEmpty())
	{
		OutError = TEXT("the configurator stage needs a signed-in session");
		return false;
	}

	FReadOutcome ListOutcome;
	if (!Read(UQuorvaneRequestConfiguratorBuilder::ConfiguratorListFromUnitGroup(UnitGroupKeycode), TEXT("configurator list"), ListOutcome, OutError))
	{
		return false;
	}
	const FQuorvaneConfiguratorUnitGroup* Configurator = ListOutcome.List.data.FindByPredicate([](const FQuorvaneConfiguratorUnitGroup& C) {
		return !C.GetValidUnitData().keycode.IsEmpty();
	});
	for (const FQuorvaneConfiguratorUnitGroup& Entry : ListOutcome.List.data)
	{
		PrintLine(FString::Printf(TEXT("%-28s %-24s %3d homes%s%s"), *Entry.keycode, *Entry.name, Entry.homes.Num(), Entry.isPublic ? TEXT(", public") : TEXT(""), Entry.isLocked ? TEXT(", locked") : TEXT("")));
	}
	if (!Configurator)
	{
		PrintLine(TEXT("No configurator of this unit group applies to a unit."));
		return true;
	}

	const FString UnitKeycode = Configurator->GetValidUnitData().keycode;
	FReadOutcome TreeOutcome;
	if (!Read(UQuorvaneRequestConfiguratorBuilder::ConfiguratorFromUnit(UnitKeycode, Configurator->keycode), TEXT("configurator tree"), TreeOutcome, OutError))
	{
		return false;
	}
	const FQuorvaneConfigUnit Unit(UnitKeycode, TreeOutcome.Tree.data);
	PrintLine(FString());
	PrintLine(FString::Printf(TEXT("%s for unit %s:"), *Configurator->name, *UnitKeycode));
	PrintTree(Unit);

	const TArray<int32> Chosen = ChooseOtherProducts(Unit);
	if (Chosen.IsEmpty())
	{
		OutError = FString::Printf(TEXT("the configurator %s offers unit %s no product to choose"), *Configurator->keycode, *UnitKeycode);
		return false;
	}
	PrintLine(FString());
	PrintLine(FString::Printf(TEXT("Saving %d product(s) for %s..."), Chosen.Num(), *UnitKeycode));
	if (!Save(UnitKeycode, Chosen, OutError))
	{
		return false;
	}

	FReadOutcome SelectionOutcome;
	if (!Read(UQuorvaneRequestConfiguratorBuilder::ConfiguratorSelectionFromUnit(UnitKeycode, Configurator->keycode), TEXT("selected products"), SelectionOutcome, OutError))
	{
		return false;
	}
	PrintLine(TEXT("Selected products read back:"));
	for (const int32 Id : SelectionOutcome.Selection)
	{
		const FQuorvaneConfigProduct* Product = FindProduct(Unit, Id);
		PrintLine(FString::Printf(TEXT("  %-6d %s"), Id, Product ? *Product->name : TEXT("(not in the tree)")));
	}

	// One product per group was saved, so the unit's selection is exactly the saved one, in any order.
	TArray<int32> Expected = Chosen;
	TArray<int32> ReadBack = SelectionOutcome.Selection;
	Expected.Sort();
	ReadBack.Sort();
	if (ReadBack != Expected)
	{
		auto Join = [](const TArray<int32>& Ids) {
			FString Text;
			for (const int32 Id : Ids)
			{
				Text += FString::Printf(TEXT("%s%d"), Text.IsEmpty() ? TEXT("") : TEXT(","), Id);
			}
			return Text;
		};
		OutError = FString::Printf(TEXT("unit %s read back [%s] after saving [%s]"), *UnitKeycode, *Join(SelectionOutcome.Selection), *Join(Chosen));
		return false;
	}
	PrintLine(TEXT("The saved selection reads back unchanged."));
	return true;
}
