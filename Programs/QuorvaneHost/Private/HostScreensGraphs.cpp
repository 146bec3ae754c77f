/*
 * Supplies in C++ what the sample screens' widgets do on their events. Register attaches a body to
 * each named event of a widget class; the body reads the call's parameters and writes the result
 * into child widgets found by name. The login form, the state of each range filter and the summary
 * lines are kept on the object between events. A range set through SetRange is stored per
 * component and becomes a filter when GetBuildUnitFilter is called. Register has to come before
 * the events it should answer, and Unregister removes the same overrides.
 */
#include "HostScreensGraphs.h"

#include "Components/CheckBox.h"
#include "Components/EditableText.h"
#include "Components/Image.h"
#include "Components/ListView.h"
#include "Components/PanelWidget.h"
#include "Components/TextBlock.h"
#include "Configurator/QrvConfiguratorList.h"
#include "Configurator/QrvConfiguratorListElement.h"
#include "Configurator/QrvConfiguratorResume.h"
#include "Engine/Texture2D.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "Features/UnitVolume/UnitsFilterManager.h"
#include "HostEngineBlueprintEvents.h"
#include "HostFailureLog.h"
#include "Units/QrvExteriorUnitList.h"
#include "Units/QrvExteriorUnitListObject.h"
#include "Units/QrvFilterComponent.h"
#include "Units/QrvFilterPanel.h"
#include "User/QrvUserDataDisplay.h"
#include "User/QrvUserLogin.h"
#include "Widgets/QrvButton.h"
#include "Widgets/QrvText.h"

namespace
{
	using HostEngine::FBlueprintEventCall;

	const TCHAR* const Screens = TEXT("/QuorvanePro/Samples/UI/Screens/");

	// Builds the path of the generated class, with the asset name used twice: WBP_LoginSample
	// gives /QuorvanePro/Samples/UI/Screens/WBP_LoginSample.WBP_LoginSample_C.
	FString SampleClass(const TCHAR* Name)
	{
		return FString::Printf(TEXT("%s%s.%s_C"), Screens, Name, Name);
	}

	// Does nothing when the widget is null, or when the named child is missing or not a text
	// block, so callers can pass the result of a cast unchecked.
	void SetText(const UUserWidget* Widget, const TCHAR* Name, const FString& Text)
	{
		if (UTextBlock* Block = Widget ? Cast<UTextBlock>(Widget->GetWidgetFromName(Name)) : nullptr)
		{
			Block->SetText(FText::FromString(Text));
		}
	}

	UEditableText* Field(const UUserWidget* Widget, const TCHAR* Name)
	{
		return Widget ? Cast<UEditableText>(Widget->GetWidgetFromName(Name)) : nullptr;
	}

	// A negative bound on either side means that no range is chosen, and the bounds of the units
	// are shown instead. With Min -1, Lowest 100 and Highest 500 the text is "any (100 to 500)";
	// with Min 200 and Max 300 it is "200 to 300".
	FString RangeText(const FHostRangeFilterState& State)
	{
		if (State.Min < 0.f || State.Max < 0.f)
		{
			return FString::Printf(TEXT("any (%.0f to %.0f)"), State.Lowest, State.Highest);
		}
		return FString::Printf(TEXT("%.0f to %.0f"), State.Min, State.Max);
	}
}

// Keeps a pointer to the failure log, not a copy, so the log has to live until Unregister clears
// it. Most bodies need only the call; those that capture this also use state of the object, so it
// must outlive its overrides.
void UHostScreensGraphs::Register(const FHostFailureLog& InFailures)
{
	Failures = &InFailures;
	// Notes each class and event as it is registered, so Unregister can take back exactly these
	// without a second list to maintain.
	const auto On = [this](const FString& ClassPath, const TCHAR* Event, HostEngine::FBlueprintEventOverride Body) {
		HostEngine::RegisterBlueprintEventOverride(ClassPath, FName(Event), MoveTemp(Body));
		Registered.Add(TPair<FString, FName>(ClassPath, FName(Event)));
	};

	// The login form: its buttons submit, its check box keeps the choice; after a submit the password field is emptied.
	const FString Login = SampleClass(TEXT("WBP_LoginSample"));
	On(Login, TEXT("Construct"), [this](FBlueprintEventCall& Call) {
		LoginForm = Cast<UQrvUserLogin>(Call.GetObject());
		for (const TCHAR* Name : {TEXT("Btn_Login"), TEXT("Btn_Guest")})
		{
			if (UQrvButton* Button = Cast<UQrvButton>(LoginForm->GetWidgetFromName(Name)))
			{
				// Construct can run again for the same widget when it is added to the screen
				// again; the unique binding keeps one click from submitting twice.
				Button->OnClickWithID.AddUniqueDynamic(this, &UHostScreensGraphs::OnLoginButton);
			}
		}
		if (UCheckBox* Remember = Cast<UCheckBox>(LoginForm->GetWidgetFromName(TEXT("RememberMe"))))
		{
			Remember->OnCheckStateChanged.AddUniqueDynamic(this, &UHostScreensGraphs::OnRememberMeChanged);
		}
	});
	On(Login, TEXT("OnLoadRememberOptions"), [](FBlueprintEventCall& Call) {
		const UUserWidget* Form = Cast<UUserWidget>(Call.GetObject());
		const FQuorvaneUserInformation& Info = Call.Param<FQuorvaneUserInformation>(TEXT("UserInfo"));
		// When the user did not ask to be remembered, the form keeps what it shows.
		if (!Info.bRememberUser)
		{
			return;
		}
		if (UEditableText* Email = Field(Form, TEXT("Email")))
		{
			Email->SetText(FText::FromString(Info.UserEmail));
		}
		if (UCheckBox* Remember = Cast<UCheckBox>(Form->GetWidgetFromName(TEXT("RememberMe"))))
		{
			Remember->SetIsChecked(Info.bRememberUser);
		}
	});
	On(Login, TEXT("OnLoginInProcess"), [](FBlueprintEventCall& Call) {
		// Only the start is shown here; the text is replaced when the login result arrives.
		if (Call.Param<bool>(TEXT("bInProgress")))
		{
			SetText(Cast<UUserWidget>(Call.GetObject()), TEXT("Status"), TEXT("Signing in..."));
		}
	});
	On(Login, TEXT("OnReceivedLoginResult"), [this](FBlueprintEventCall& Call) {
		const bool bSuccess = Call.Param<bool>(TEXT("bSuccessful"));
		// LoginMark was set when the button was clicked, so only failures since that click are
		// given as the cause. An empty cause falls back to a general message.
		const FString Cause = Failures ? Failures->DescribeSince(LoginMark) : FString();
		SetText(Cast<UUserWidget>(Call.GetObject()), TEXT("Status"),
			bSuccess ? FString() : (Cause.IsEmpty() ? FString(TEXT("The sign-in failed.")) : Cause));
	});

	// The user display: the name, or who is there instead.
	const FString Display = SampleClass(TEXT("WBP_UserDisplaySample"));
	On(Display, TEXT("OnUserLogged"), [](FBlueprintEventCall& Call) {
		const FLoginInfo& Info = Call.Param<FLoginInfo>(TEXT("UserInfo"));
		SetText(Cast<UUserWidget>(Call.GetObject()), TEXT("UserName"), Info.displayname.IsEmpty() ? FString(TEXT("Guest")) : Info.displayname);
	});
	On(Display, TEXT("OnUserLogout"), [](FBlueprintEventCall& Call) { SetText(Cast<UUserWidget>(Call.GetObject()), TEXT("UserName"), TEXT("Signed out")); });

	// The unit list: its rows name their unit, its count follows the rows shown.
	On(SampleClass(TEXT("WBP_UnitRowSample")), TEXT("OnListItemObjectSet"), [](FBlueprintEventCall& Call) {
		const UQrvExteriorUnitListObject* Row = Cast<UQrvExteriorUnitListObject>(Call.Param<UObject*>(TEXT("ListItemObject")));
		const AUnitVolumeActor* Volume = Row ? Row->UnitVolumeActorRef.Get() : nullptr;
		// A row without a live unit volume shows the empty unit's values instead of reading
		// through a null pointer.
		const FUnitData Unit = Volume ? Volume->GetUnitVolumeSceneData() : FUnitData();
		SetText(Cast<UUserWidget>(Call.GetObject()), TEXT("Label"), FString::Printf(TEXT("%s   %.0f"), *Unit.displayname, Unit.price));
	});
	On(SampleClass(TEXT("WBP_UnitListSample")), TEXT("OnRefreshListViewNum"), [](FBlueprintEventCall& Call) {
		const UQrvExteriorUnitList* List = Cast<UQrvExteriorUnitList>(Call.GetObject());
		SetText(List, TEXT("Count"), FString::Printf(TEXT("%d unit(s)"), List->ListViewContainer ? List->ListViewContainer->GetNumItems() : 0));
	});

	// The filter panel: it gathers its two range components; each offers the units' bounds and builds its filter.
	On(SampleClass(TEXT("WBP_FilterPanelSample")), TEXT("OnInitialized"), [this](FBlueprintEventCall& Call) {
		UQrvFilterPanel* Panel = Cast<UQrvFilterPanel>(Call.GetObject());
		UQrvFilterComponent* PriceFilter = Cast<UQrvFilterComponent>(Panel->GetWidgetFromName(TEXT("PriceFilter")));
		UQrvFilterComponent* RoomsFilter = Cast<UQrvFilterComponent>(Panel->GetWidgetFromName(TEXT("RoomsFilter")));
		// The states are entered before the panel receives the components, because the range
		// handlers below skip a component that has no entry, and it would then offer no filter.
		Ranges.Add(PriceFilter, FHostRangeFilterState{EUnitPropertyNumberFilter::EHPNF_Price, TEXT("Price")});
		Ranges.Add(RoomsFilter, FHostRangeFilterState{EUnitPropertyNumberFilter::EHPNF_Rooms, TEXT("Rooms")});
		Panel->SetFiltersWidgets({PriceFilter, RoomsFilter});
	});
	On(SampleClass(TEXT("WBP_FilterPanelSample")), TEXT("OnFilterDataUpdated"), [](FBlueprintEventCall& Call) {
		SetText(Cast<UUserWidget>(Call.GetObject()), TEXT("Result"),
			FString::Printf(TEXT("%d of %d units"), Call.Param<int32>(TEXT("SelectionNum")), Call.Param<int32>(TEXT("TotalNum"))));
	});
	const FString Range = SampleClass(TEXT("WBP_RangeFilterSample"));
	On(Range, TEXT("OnFilterUnitData"), [this](FBlueprintEventCall& Call) {
		UQrvFilterComponent* Component = Cast<UQrvFilterComponent>(Call.GetObject());
		if (FHostRangeFilterState* State = Ranges.Find(Component))
		{
			// Fills Lowest and Highest from the units passed in. They serve the label only; the
			// chosen Min and Max are not touched.
			UUnitsFilterManager::GetUnitDataNumberRange(Call.Param<TArray<FUnitData>>(TEXT("UpdateData")), State->Property, State->Lowest, State->Highest);
			SetText(Component, TEXT("Label"), State->Label);
			SetText(Component, TEXT("Range"), RangeText(*State));
		}
	});
	On(Range, TEXT("GetBuildUnitFilter"), [this](FBlueprintEventCall& Call) {
		const FHostRangeFilterState* State = Ranges.Find(Cast<UQrvFilterComponent>(Call.GetObject()));
		UUnitFilter* Filter = nullptr;
		// Zero is a valid bound, only negative values mean "not set". A range of 2 to 3 gives a
		// filter, while after a reset to -1 the null filter is returned.
		if (State && State->Min >= 0.f && State->Max >= 0.f)
		{
			Filter = UUnitFilter::FilterNumberRange(State->Property, EUnitFilterPassType::EHFPT_Explicid, State->Min, State->Max);
		}
		Call.SetReturnValue<UUnitFilter*>(Filter);
	});
	On(Range, TEXT("OnFilterReset"), [this](FBlueprintEventCall& Call) {
		UQrvFilterComponent* Component = Cast<UQrvFilterComponent>(Call.GetObject());
		if (FHostRangeFilterState* State = Ranges.Find(Component))
		{
			// Returns to the "not set" mark, so the text shows "any" again and no filter is built.
			State->Min = State->Max = -1.f;
			SetText(Component, TEXT("Range"), RangeText(*State));
		}
	});

	// The configurator list: a sub-category opens its products, a product is applied and the products shown again.
	On(SampleClass(TEXT("WBP_ConfiguratorRowSample")), TEXT("OnListItemObjectSet"), [](FBlueprintEventCall& Call) {
		UQrvConfiguratorListElement* Element = Cast<UQrvConfiguratorListElement>(Call.Param<UObject*>(TEXT("ListItemObject")));
		const UUserWidget* Row = Cast<UUserWidget>(Call.GetObject());
		if (Element == nullptr)
		{
			return;
		}
		// An item without a display text is shown by its ID, so that no row is left blank.
		const FString Name = Element->ItemData.DisplayText.IsEmpty() ? Element->ItemData.ItemID.ToString() : Element->ItemData.DisplayText.ToString();
		FQuorvaneConfigProduct Product;
		const bool bProduct = Element->GetProductDataFromVariant(Product);
		// Only products have a selection mark and a price: a selected one reads "[x] Name", while
		// a category shows its plain name and an empty price.
		SetText(Row, TEXT("Label"), bProduct ? FString::Printf(TEXT("[%s] %s"), Element->IsProductSelected() ? TEXT("x") : TEXT(" "), *Name) : Name);
		SetText(Row, TEXT("Price"), bProduct ? FString::Printf(TEXT("%.2f"), Product.price) : FString());
	});
	On(SampleClass(TEXT("WBP_ConfiguratorListSample")), TEXT("OnConfiguratorElementSelected"), [](FBlueprintEventCall& Call) {
		UQrvConfiguratorList* List = Cast<UQrvConfiguratorList>(Call.GetObject());
		UQrvConfiguratorListElement* Element = Call.Param<UQrvConfiguratorListElement*>(TEXT("ItemSelected"));
		// Choosing a sub-category first generates its product elements, then switches the list to
		// products. Other element types than these two are ignored.
		if (Element->ConfiguratorElementType == EConfiguratorListElementType::ECLET_SubCategory)
		{
			UQrvConfiguratorListElement* Selected = nullptr;
			Element->GenerateProductListElementsFromSubCategory(Selected);
			List->SetElementType(EConfiguratorListElementType::ECLET_Product);
		}
		else if (Element->ConfiguratorElementType == EConfiguratorListElementType::ECLET_Product)
		{
			Element->SetItemHasSelected();
			// Setting the same type again shows the products anew, so that their marks follow the
			// selection just made.
			List->SetElementType(EConfiguratorListElementType::ECLET_Product);
		}
	});

	// The summary: one line per category with its products, and the unit being configured.
	On(SampleClass(TEXT("WBP_ConfiguratorSummarySample")), TEXT("OnConfiguratorChangesListUpdate"), [this](FBlueprintEventCall& Call) {
		UQrvConfiguratorResume* Summary = Cast<UQrvConfiguratorResume>(Call.GetObject());
		const TMap<FName, FConfiguratorFilterValues> Grouped = Summary->FilterCatValues(Call.Param<TMap<FName, FQuorvaneConfigProduct>>(TEXT("ChangeList")));
		UPanelWidget* Lines = Cast<UPanelWidget>(Summary->GetWidgetFromName(TEXT("Lines")));
		// The lines are rebuilt from the full change list at every update. They are kept here even
		// when the widget has no "Lines" panel to show them in.
		SummaryLines.Empty();
		if (Lines)
		{
			Lines->ClearChildren();
		}
		for (const TPair<FName, FConfiguratorFilterValues>& Entry : Grouped)
		{
			TArray<FString> Names;
			float Total = 0.f;
			for (const FQuorvaneConfigProduct& Product : Entry.Value.Product)
			{
				Names.Add(Product.name);
				Total += Product.price;
			}
			// Sorting makes the line independent of the order of the products: Oak at 100 and Ash
			// at 50.5 under Floor give "Floor: Ash, Oak (150.50)".
			Names.Sort();
			SummaryLines.Add(FString::Printf(TEXT("%s: %s (%.2f)"), *Entry.Key.ToString(), *FString::Join(Names, TEXT(", ")), Total));
			if (Lines)
			{
				UQrvText* Line = NewObject<UQrvText>(Summary);
				Line->SetText(FText::FromString(SummaryLines.Last()));
				Lines->AddChild(Line);
			}
		}
	});
	On(SampleClass(TEXT("WBP_TargetUnitSample")), TEXT("OnConfiguratorUnitTarget"), [](FBlueprintEventCall& Call) {
		const FUnitData& Unit = Call.Param<FUnitData>(TEXT("UnitTargetData"));
		SetText(Cast<UUserWidget>(Call.GetObject()), TEXT("UnitName"), FString::Printf(TEXT("Unit %s (%s)"), *Unit.displayname, *Unit.keycode));
	});
}

void UHostScreensGraphs::Unregister()
{
	for (const TPair<FString, FName>& Entry : Registered)
	{
		HostEngine::UnregisterBlueprintEventOverride(Entry.Key, Entry.Value);
	}
	Registered.Empty();
	// The handlers test this pointer before using it, so a late login result gets the general
	// message instead of reading a log that may be gone.
	Failures = nullptr;
}

// Sets the range as a user would through the component; one without a registered state is ignored.
// A negative bound clears the filter.
void UHostScreensGraphs::SetRange(UQrvFilterComponent* Component, float Min, float Max)
{
	if (FHostRangeFilterState* State = Ranges.Find(Component))
	{
		State->Min = Min;
		State->Max = Max;
		SetText(Component, TEXT("Range"), RangeText(*State));
		// Told last, so that a filter built in answer to the change already reads the new bounds.
		Component->FilterValueHasChange();
	}
}

void UHostScreensGraphs::OnLoginButton(FName ButtonID)
{
	if (LoginForm == nullptr)
	{
		return;
	}
	// Marked before the request goes out, so that its own failures fall after the mark.
	LoginMark = Failures ? Failures->Mark() : 0;
	UEditableText* Email = Field(LoginForm, TEXT("Email"));
	UEditableText* Password = Field(LoginForm, TEXT("Password"));
	if (ButtonID == FName(TEXT("Guest")))
	{
		LoginForm->RequestGuestLogin();
	}
	else if (Email && Password)
	{
		LoginForm->RequestUserLogin(Email->GetText().ToString(), Password->GetText().ToString());
	}
	// The password leaves the form with the request.
	if (Password)
	{
		Password->SetText(FText::GetEmpty());
	}
}

void UHostScreensGraphs::OnRememberMeChanged(bool bIsChecked)
{
	if (LoginForm)
	{
		LoginForm->SetRememberMeOption(bIsChecked);
	}
}

// Adds one entry per answer, in order of arrival. A failed load and an image that is not a 2D
// texture both count as "none".
void UHostScreensGraphs::OnUserImage(bool bSuccess, UObject* Image)
{
	const UTexture2D* Texture = Cast<UTexture2D>(Image);
	AvatarAnswers.Add(bSuccess && Texture ? FString::Printf(TEXT("loaded %dx%d"), Texture->GetSizeX(), Texture->GetSizeY()) : FString(TEXT("none")));
}
