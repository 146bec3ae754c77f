/*
 * Drives the sample widget Blueprints the way a visitor would and reports what they show. The
 * stage signs in through the login form in the game world, then plays the sample level, where it
 * creates the other five screens and works through the unit filters, the unit list and the
 * configurator. Progress goes to the console and pictures to the output directory, while a step
 * that fails fills OutError and returns false. Marks taken on the request and failure logs tie
 * each wait to the action before it. Created widgets are rooted and their Slate widgets kept in
 * Shown, so both must be released at the end.
 */
#include "HostScreensStage.h"

#include "Blueprint/UserWidget.h"
#include "Components/EditableText.h"
#include "Components/Image.h"
#include "Components/ListView.h"
#include "Components/TextBlock.h"
#include "Configurator/QrvConfiguratorList.h"
#include "Configurator/QrvConfiguratorListElement.h"
#include "Configurator/QrvConfiguratorResume.h"
#include "Components/PanelWidget.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Features/Configurator/QuorvaneConfiguratorDataAsset.h"
#include "Features/Configurator/QuorvaneLevelVariantSetsActor.h"
#include "Features/Configurator/QuorvaneVariantHandler.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "GameFramework/PlayerController.h"
#include "Features/UnitVolume/UnitVolumesManager.h"
#include "HAL/FileManager.h"
#include "HostConsole.h"
#include "HostEngineBlueprintEvents.h"
#include "HostEngineLoop.h"
#include "HostConsoleVariableGuard.h"
#include "HostPlaySession.h"
#include "HostStageContext.h"
#include "HostEngineSlate.h"
#include "HostEngineWidgetSnapshot.h"
#include "HostFailureLog.h"
#include "HostSampleLevel.h"
#include "HostServiceRequests.h"
#include "HostUserStage.h"
#include "Misc/Paths.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "Units/QrvExteriorUnitList.h"
#include "Units/QrvExteriorUnitListObject.h"
#include "Units/QrvFilterComponent.h"
#include "Units/QrvFilterPanel.h"
#include "User/QrvUserDataDisplay.h"
#include "User/QrvUserLogin.h"
#include "Widgets/Input/SEditableText.h"
#include "Widgets/QrvButton.h"

namespace
{
	using HostConsole::Escaped;
	using HostConsole::PrintLine;

	// Must end with a slash, because CreateScreen puts the screen's name straight after it.
	const TCHAR* const Screens = TEXT("/QuorvanePro/Samples/UI/Screens/");
	using HostSampleLevel::MinPrice;
	using HostSampleLevel::MaxPrice;
	using HostSampleLevel::MinRooms;
	using HostSampleLevel::MaxRooms;
	// Has to match at least one unit of the sample level: RunUnits picks the first row found and
	// fails when there is none.
	const TCHAR* const Search = TEXT("bajo");
	// Must differ from the account's real password, since SignIn expects this attempt to be
	// refused.
	const TCHAR* const WrongPassword = TEXT("not-the-password");
	// Serves both the layout in RowLabels and the snapshot, so the printed rows and the picture
	// come from the same size. A smaller height shows fewer rows and so prints fewer.
	const FIntPoint UnitListSize(320, 360);
	const FIntPoint ConfiguratorListSize(420, 220);

	/** The Slate widgets of the screens shown, held as a viewport holds them: their widgets stay constructed. */
	TArray<TSharedRef<SWidget>> Shown;

	// Owner must be a player controller or a world; anything else ends in the same error as a
	// class that failed to load. On success the widget is rooted, and the caller has to call
	// RemoveFromRoot once done with it.
	template <typename T>
	T* CreateScreen(UObject* Owner, const TCHAR* Name, FString& OutError)
	{
		// "WBP_LoginSample" becomes
		// "/QuorvanePro/Samples/UI/Screens/WBP_LoginSample.WBP_LoginSample_C"; the _C suffix names
		// the class generated from the Blueprint, not the Blueprint asset itself.
		const FString Path = FString::Printf(TEXT("%s%s.%s_C"), Screens, Name, Name);
		UClass* Class = LoadClass<UUserWidget>(nullptr, *Path);
		T* Widget = nullptr;
		if (APlayerController* Player = Cast<APlayerController>(Owner))
		{
			Widget = Class ? CreateWidget<T>(Player, Class) : nullptr;
		}
		else if (UWorld* World = Cast<UWorld>(Owner))
		{
			Widget = Class ? CreateWidget<T>(World, Class) : nullptr;
		}
		if (Widget == nullptr)
		{
			OutError = FString::Printf(TEXT("the sample screen %s could not be created (see the log above)"), *Path);
			return nullptr;
		}
		// The stage holds the widget only by plain pointers, which the garbage collector does not
		// see, so the root set keeps it alive.
		Widget->AddToRoot();
		// TakeWidget builds the Slate side, and the user widget itself keeps only a weak reference
		// to it. Without this entry it would be destroyed at once and the screen destructed.
		Shown.Add(Widget->TakeWidget());
		return Widget;
	}

	// Returns an empty string for a null widget, an unknown name or a widget that is no text
	// block, so callers can pass unchecked widgets but cannot tell a missing block from a blank
	// one.
	FString TextOf(const UUserWidget* Widget, const TCHAR* Name)
	{
		const UTextBlock* Block = Widget ? Cast<UTextBlock>(Widget->GetWidgetFromName(Name)) : nullptr;
		return Block ? Block->GetText().ToString() : FString();
	}

	/** Types into the field as a visitor does: every keystroke's change, then Enter. */
	void Type(UEditableText* Field, const FString& Text)
	{
		// A null field, or one whose Slate widget is not built, is skipped silently. Callers that
		// depend on the typing check their fields first, as SignIn and HasBounds do.
		if (TSharedPtr<SEditableText> Slate = Field ? Field->GetSlateEditableText() : nullptr)
		{
			Slate->TypeText(FText::FromString(Text));
			Slate->CommitText(ETextCommit::OnEnter);
		}
	}

	/** Clicks the button with the pointer, laid out on its own. */
	void Click(UQrvButton& Button)
	{
		// The button is laid out at 110x32 so that the pointer position (55, 16) is its centre.
		// The move comes before the press so that the button is hovered when the press and release
		// arrive.
		const TSharedRef<SWidget> Slate = Button.TakeWidget();
		HostEngine::LayoutWidgetTree(Slate, FVector2D(110, 32));
		HostEngine::FSlatePointerInput Pointer(Slate);
		Pointer.MouseMove(FVector2D(55, 16));
		Pointer.MouseButtonDown(EKeys::LeftMouseButton);
		Pointer.MouseButtonUp(EKeys::LeftMouseButton);
	}

	// The count covers everything recorded for the object so far. To wait for a new event, take
	// the count first and wait until it grows; comparing with zero only works for a widget that
	// has just been created.
	int32 CountEvents(const UObject* Object, const TCHAR* Event)
	{
		int32 Count = 0;
		for (const HostEngine::FRecordedBlueprintEvent& Call : HostEngine::GetRecordedBlueprintEvents())
		{
			Count += Call.ObjectPath == Object->GetPathName() && Call.EventName == FName(Event) ? 1 : 0;
		}
		return Count;
	}

	/** The rows a list shows, as their entry widgets' labels read, once its screen is laid out at Size as it is painted. */
	TArray<FString> RowLabels(UUserWidget& Screen, const UListView* List, const FIntPoint& Size)
	{
		// A list view makes entry widgets only for rows in view, and only when it is laid out.
		// Reading without this pass would return the rows from before the last click, filter or
		// search.
		HostEngine::LayoutWidgetTree(Screen.TakeWidget(), FVector2D(Size));
		TArray<FString> Labels;
		for (const UUserWidget* Entry : List->GetDisplayedEntryWidgets())
		{
			FString Label = TextOf(Entry, TEXT("Label"));
			const FString Price = TextOf(Entry, TEXT("Price"));
			// The label is padded to 36 characters and the price right-aligned in 10, so "A1" with
			// "250" gives a line of 47 characters, including the blank between the columns.
			// Entries without a price give the bare label.
			Labels.Add(Price.IsEmpty() ? Label : FString::Printf(TEXT("%-36s %10s"), *Label, *Price));
		}
		return Labels;
	}

	void PrintRows(const TArray<FString>& Rows)
	{
		for (const FString& Row : Rows)
		{
			PrintLine(TEXT("    ") + Escaped(Row));
		}
	}

	// Creates the output directory with its parents when needed. What names the picture in the
	// success line and in the error alike, and OutError is set only on failure.
	bool Snapshot(UWidget* Widget, const FIntPoint& Size, const FString& OutputDir, const TCHAR* File, const TCHAR* What, FString& OutError)
	{
		IFileManager::Get().MakeDirectory(*OutputDir, true);
		const FString Path = FPaths::Combine(OutputDir, File);
		if (!HostEngine::PaintWidgetSnapshot(Widget, Size, Path))
		{
			OutError = FString::Printf(TEXT("the %s's snapshot could not be written to %s"), What, *Path);
			return false;
		}
		PrintLine(FString::Printf(TEXT("%s (%dx%d) written to %s"), What, Size.X, Size.Y, *Path));
		return true;
	}

	/** Submits the form with its button and waits for the answer; the form's status line afterwards. */
	bool Submit(UQrvUserLogin& Form, const TCHAR* ButtonName, FString& OutStatus, FString& OutError)
	{
		UQrvButton* Button = Cast<UQrvButton>(Form.GetWidgetFromName(ButtonName));
		if (Button == nullptr)
		{
			OutError = FString::Printf(TEXT("the login form has no %s"), ButtonName);
			return false;
		}
		// Taken before the click, so an answer that arrives during the click still counts as new.
		// SignIn submits the same form twice: with one answer already recorded, the second submit
		// waits for the count to pass 1.
		const int32 Before = CountEvents(&Form, TEXT("OnReceivedLoginResult"));
		Click(*Button);
		const double Seconds = HostConsole::ServiceWaitSeconds();
		if (!HostConsole::WaitFor([&Form, Before]() { return CountEvents(&Form, TEXT("OnReceivedLoginResult")) > Before; }, Seconds))
		{
			OutError = TEXT("the login form got no answer: ") + HostConsole::TimedOut(Seconds);
			return false;
		}
		// Read only after the wait, as the text on the form before then cannot stem from this
		// answer.
		OutStatus = TextOf(&Form, TEXT("Status"));
		return true;
	}

	// Makes two attempts on one form: a wrong password, which must leave a message and an empty
	// password field, and then the real one. The second is made only if the first behaved so.
	bool SignIn(UWorld* World, const FHostFailureLog& Failures, const FHostServiceRequests& Requests, const FString& Email, const FString& Password, const FString& OutputDir,
		FString& OutError)
	{
		UQrvUserLogin* Form = CreateScreen<UQrvUserLogin>(World, TEXT("WBP_LoginSample"), OutError);
		if (Form == nullptr)
		{
			return false;
		}
		UEditableText* EmailField = Cast<UEditableText>(Form->GetWidgetFromName(TEXT("Email")));
		UEditableText* PasswordField = Cast<UEditableText>(Form->GetWidgetFromName(TEXT("Password")));
		bool bOk = EmailField && PasswordField;
		// Moved forward just before the real attempt, so that the refusal provoked by the wrong
		// password is not counted as a failure of the sign-in.
		int32 SignInMark = Requests.Mark();
		if (bOk)
		{
			PrintLine(FString::Printf(TEXT("Login form: e-mail \"%s\", remember me %s"), *Escaped(EmailField->GetText().ToString()),
				Form->GetRememberMeOption() ? TEXT("on") : TEXT("off")));
			Type(EmailField, Email);
			Type(PasswordField, WrongPassword);
			FString Status;
			// Limits the reason printed below to failures logged by this attempt.
			const int32 WrongMark = Failures.Mark();
			bOk = Submit(*Form, TEXT("Btn_Login"), Status, OutError);
			if (bOk)
			{
				// The form says only that the sign-in failed; the service's reason is in the session's failure log.
				const FString Reason = Failures.DescribeSince(WrongMark);
				PrintLine(FString::Printf(TEXT("Sign-in with a wrong password: \"%s\""), *Escaped(Reason.IsEmpty() ? Status : Reason)));
				PrintLine(FString::Printf(TEXT("Password field after the submit: %s"), PasswordField->GetText().IsEmpty() ? TEXT("empty") : TEXT("NOT EMPTY")));
				// Both are required: a message that tells the visitor of the failure, and a
				// password that does not stay in the field.
				bOk = !Status.IsEmpty() && PasswordField->GetText().IsEmpty();
				if (!bOk)
				{
					OutError = TEXT("the login form kept the password or showed no message after a failed sign-in");
				}
			}
			if (bOk)
			{
				// The e-mail is not typed again; only the password field was emptied by the first
				// attempt.
				Type(PasswordField, Password);
				SignInMark = Requests.Mark();
				bOk = Submit(*Form, TEXT("Btn_Login"), Status, OutError);
			}
		}
		else
		{
			OutError = TEXT("the login form has no e-mail or password field");
		}
		const UQuorvaneUser* User = UQuorvaneSDKEngineSubsystem::Get() ? UQuorvaneSDKEngineSubsystem::Get()->GetQuorvaneUser() : nullptr;
		// A token alone does not tell: a guest session's stays when the sign-in's request fails.
		const FString Failed = Requests.DescribeFailuresSince(SignInMark);
		// Checking bOk first keeps the message of an earlier failure. Otherwise a missing user, a
		// missing valid token or any failed request since SignInMark counts as a failed sign-in.
		if (bOk && (User == nullptr || !User->HasValidToken() || !Failed.IsEmpty()))
		{
			OutError = FString::Printf(TEXT("the sign-in through the login form failed: \"%s\"%s"), *Escaped(TextOf(Form, TEXT("Status"))),
				Failed.IsEmpty() ? TEXT("") : *(TEXT(" (") + Failed + TEXT(")")));
			bOk = false;
		}
		if (bOk)
		{
			PrintLine(FString::Printf(TEXT("Signed in through the form; password field %s"), PasswordField->GetText().IsEmpty() ? TEXT("empty") : TEXT("NOT EMPTY")));
			bOk = Snapshot(Form, FIntPoint(300, 250), OutputDir, TEXT("ui-screen-login.png"), TEXT("Login form"), OutError);
		}
		// Reached on success and failure alike. The form is the only screen at this point, so
		// emptying the whole array releases just its Slate widget, before the form itself is given
		// up to garbage collection.
		Shown.Empty();
		Form->RemoveFromRoot();
		return bOk;
	}

	/** Types a range into the component's two bounds, as a visitor does; each commit refilters. */
	void SetRange(UQrvFilterComponent& Component, float Min, float Max)
	{
		// The fields take whole numbers, so 2.6 is typed as "3". The Min commit refilters while
		// the old Max is still in place, so results are worth reading only after both calls.
		Type(Cast<UEditableText>(Component.GetWidgetFromName(TEXT("Min"))), FString::Printf(TEXT("%.0f"), Min));
		Type(Cast<UEditableText>(Component.GetWidgetFromName(TEXT("Max"))), FString::Printf(TEXT("%.0f"), Max));
	}

	// Has to hold before SetRange is called, because Type would pass over a missing field without
	// a word and the filter would stay unchanged.
	bool HasBounds(const UQrvFilterComponent* Component)
	{
		return Component && Cast<UEditableText>(Component->GetWidgetFromName(TEXT("Min"))) && Cast<UEditableText>(Component->GetWidgetFromName(TEXT("Max")));
	}

	// Runs the filters, the search and the selection in both directions between list and level.
	// PlayMark dates from before the level was started, so the wait for the units also takes in
	// requests sent while it was starting.
	bool RunUnits(UQrvFilterPanel& Panel, UQrvExteriorUnitList& List, AUnitVolumesManager& Manager, const FHostServiceRequests& Requests,
		int32 PlayMark, const FString& OutputDir, FString& OutError)
	{
		if (!Requests.WaitFor(PlayMark, [&Manager]() { return !Manager.GetUnitDataFromManager().IsEmpty(); }, TEXT("loading the sample level's units"), OutError))
		{
			return false;
		}
		UListView* Rows = List.ListViewContainer;
		UQrvFilterComponent* PriceFilter = Cast<UQrvFilterComponent>(Panel.GetWidgetFromName(TEXT("PriceFilter")));
		UQrvFilterComponent* RoomsFilter = Cast<UQrvFilterComponent>(Panel.GetWidgetFromName(TEXT("RoomsFilter")));
		if (!HasBounds(PriceFilter) || !HasBounds(RoomsFilter))
		{
			OutError = TEXT("the filter panel has no price and rooms components with their bounds");
			return false;
		}
		PrintLine(FString::Printf(TEXT("%d unit(s) received; the unit list shows %d row(s) until the first filter change"), Manager.GetUnitDataFromManager().Num(),
			Rows->GetNumItems()));
		PrintLine(FString::Printf(TEXT("Filter panel: %s %s, %s %s"), *TextOf(PriceFilter, TEXT("Label")), *TextOf(PriceFilter, TEXT("Range")),
			*TextOf(RoomsFilter, TEXT("Label")), *TextOf(RoomsFilter, TEXT("Range"))));

		SetRange(*PriceFilter, MinPrice, MaxPrice);
		PrintLine(FString::Printf(TEXT("Price %.0f to %.0f: %s; the list shows %s"), MinPrice, MaxPrice, *TextOf(&Panel, TEXT("Result")), *TextOf(&List, TEXT("Count"))));
		SetRange(*RoomsFilter, MinRooms, MaxRooms);
		PrintLine(FString::Printf(TEXT("Rooms %.0f to %.0f: %s; the list shows %s"), MinRooms, MaxRooms, *TextOf(&Panel, TEXT("Result")), *TextOf(&List, TEXT("Count"))));
		// An empty result fails even when both counts are 0, since two empty lists would show
		// nothing about the filter reaching the list. A list of 4 rows for a result of 5 fails as
		// well.
		if (Rows->GetNumItems() == 0 || Rows->GetNumItems() != Panel.GetUnitVolumeActorsFromFilters().Num())
		{
			OutError = FString::Printf(TEXT("the unit list shows %d row(s) for a filter result of %d"), Rows->GetNumItems(), Panel.GetUnitVolumeActorsFromFilters().Num());
			return false;
		}
		if (!Snapshot(&Panel, FIntPoint(320, 200), OutputDir, TEXT("ui-screen-filters.png"), TEXT("Filter panel"), OutError))
		{
			return false;
		}

		Type(List.SearchBox, Search);
		PrintLine(FString::Printf(TEXT("Search \"%s\": %s"), Search, *TextOf(&List, TEXT("Count"))));
		PrintRows(RowLabels(List, Rows, UnitListSize));
		// An empty list, an item of another class and an item without a volume all end in a null
		// Volume, and so in the one error below.
		UQrvExteriorUnitListObject* Picked = Cast<UQrvExteriorUnitListObject>(Rows->GetItemAt(0));
		AUnitVolumeActor* Volume = Picked ? Picked->UnitVolumeActorRef.Get() : nullptr;
		if (Volume == nullptr)
		{
			OutError = FString::Printf(TEXT("the search for \"%s\" found no unit"), Search);
			return false;
		}
		Rows->ClickItem(Picked);
		PrintLine(FString::Printf(TEXT("Picked %s: its volume is %s"), *Escaped(Volume->GetUnitVolumeSceneData().displayname),
			Volume->IsSelectedUnitVolume() ? TEXT("selected") : TEXT("NOT selected")));
		// Checked straight after the click with no wait, so the list has to select the volume
		// within the click itself.
		if (!Volume->IsSelectedUnitVolume())
		{
			OutError = TEXT("picking a unit in the list did not select its volume");
			return false;
		}
		if (!Snapshot(&List, UnitListSize, OutputDir, TEXT("ui-screen-unit-list.png"), TEXT("Unit list"), OutError))
		{
			return false;
		}

		// The other way round: a volume selected in the level selects its row, once the search shows it again.
		List.ClearSearchFilter();
		// Read after the search is cleared, because the row count and the last row depend on which
		// units the list shows.
		UQrvExteriorUnitListObject* Last = Cast<UQrvExteriorUnitListObject>(Rows->GetItemAt(Rows->GetNumItems() - 1));
		if (Last && Last->UnitVolumeActorRef)
		{
			Last->UnitVolumeActorRef->SelectUnitVolume(true);
			// This direction is reported rather than required: another selected row is printed,
			// and the stage goes on.
			PrintLine(FString::Printf(TEXT("Selected %s in the level: the list selects %s"), *Escaped(Last->UnitVolumeActorRef->GetUnitVolumeSceneData().displayname),
				Rows->GetSelectedItem() == Last ? TEXT("its row") : TEXT("ANOTHER ROW")));
		}
		return true;
	}

	/** The lines the summary shows. */
	TArray<FString> SummaryLines(const UQrvConfiguratorResume& Summary)
	{
		// Lines come in the order of the panel's children, and children that are not text blocks
		// are left out. A missing panel gives an empty array, which RunConfigurator reports as a
		// summary without a choice.
		TArray<FString> Lines;
		if (const UPanelWidget* Panel = Cast<UPanelWidget>(Summary.GetWidgetFromName(TEXT("Lines"))))
		{
			for (UWidget* Child : Panel->GetAllChildren())
			{
				if (const UTextBlock* Line = Cast<UTextBlock>(Child))
				{
					Lines.Add(Line->GetText().ToString());
				}
			}
		}
		return Lines;
	}

	// Walks from the categories through Kitchen and Worktop to a finish that is not selected yet,
	// waits until that choice is saved, and then checks that the summary has lines.
	bool RunConfigurator(UWorld* World, UQrvConfiguratorList& List, UQrvConfiguratorResume& Summary, const FHostServiceRequests& Requests,
		int32 PlayMark, const FString& OutputDir, FString& OutError)
	{
		bool bValid = false;
		AQuorvaneLevelVariantSetsActor* Actor = AQuorvaneLevelVariantSetsActor::GetQrvLevelVariantSetsActor(World, bValid);
		// Each lookup passes a null on to the next, so the single test of Asset covers a missing
		// actor, handler or configurator.
		UQuorvaneVariantHandler* Handler = Actor ? Actor->GetVariantWrapper() : nullptr;
		UQuorvaneConfiguratorDataAsset* Asset = Handler ? Handler->GetVariantConfigurator() : nullptr;
		if (Asset == nullptr)
		{
			OutError = TEXT("the sample level has no configurator");
			return false;
		}
		if (!Requests.WaitFor(PlayMark, [Asset]() { return Asset->IsLoadedConfigurator(); }, TEXT("loading the sample level's configurator"), OutError))
		{
			return false;
		}
		UListView* Rows = List.ListDisplay;
		// Done only once the configurator is loaded, so that the walk starts at the categories
		// whatever level the list stood at.
		List.ResetToFirstLevel();
		PrintLine(TEXT("Configurator list, categories:"));
		PrintRows(RowLabels(List, Rows, ConfiguratorListSize));
		// The order matters: clicking Kitchen brings up the items among which Worktop is then
		// looked for, so the items are read afresh on each pass.
		for (const TCHAR* Choice : {TEXT("Kitchen"), TEXT("Worktop")})
		{
			UObject* Item = nullptr;
			for (UObject* Each : Rows->GetListItems())
			{
				Item = Cast<UQrvConfiguratorListElement>(Each)->ItemData.ItemID == FName(Choice) ? Each : Item;
			}
			if (Item == nullptr)
			{
				OutError = FString::Printf(TEXT("the configurator list offers no %s"), Choice);
				return false;
			}
			Rows->ClickItem(Item);
			PrintLine(FString::Printf(TEXT("Clicked %s:"), Choice));
			PrintRows(RowLabels(List, Rows, ConfiguratorListSize));
		}
		UObject* Other = nullptr;
		for (UObject* Each : Rows->GetListItems())
		{
			UQrvConfiguratorListElement* Element = Cast<UQrvConfiguratorListElement>(Each);
			// Keeps the first item that is not selected: with A selected and B and C not, it picks
			// B. Clicking the selected finish would not make a new choice whose saving could be
			// checked.
			Other = Other == nullptr && !Element->IsProductSelected() ? Each : Other;
		}
		if (Other == nullptr)
		{
			OutError = TEXT("the worktop offers no other finish to choose");
			return false;
		}
		// Copied before the click, because the click may refill the list, and the name is still
		// needed to check the change list.
		const FName Chosen = Cast<UQrvConfiguratorListElement>(Other)->ItemData.ItemID;
		// Taken before the click, so that a save request sent during the click falls after the
		// mark and is waited for.
		const int32 ChoiceMark = Requests.Mark();
		Rows->ClickItem(Other);
		PrintLine(FString::Printf(TEXT("Chose %s; the level shows %s:"), *Escaped(Chosen.ToString()), *Escaped(Handler->GetVariantActivated(TEXT("Kitchen"), TEXT("Worktop")).ToString())));
		PrintRows(RowLabels(List, Rows, ConfiguratorListSize));
		// Comes before the wait: a choice that is not in the change list is not saved, so waiting
		// for answers would say nothing about it.
		if (!HostSampleLevel::ChangeListHolds(*Handler, TEXT("Kitchen"), TEXT("Worktop"), Chosen))
		{
			OutError = FString::Printf(TEXT("the choice %s did not reach the change list, so it is not saved (see the warning above)"), *Escaped(Chosen.ToString()));
			return false;
		}
		if (!Requests.WaitForAnswers(ChoiceMark, TEXT("saving the choice"), OutError))
		{
			return false;
		}
		if (!Snapshot(&List, ConfiguratorListSize, OutputDir, TEXT("ui-screen-configurator.png"), TEXT("Configurator list"), OutError))
		{
			return false;
		}
		// The unit's name sits in a nested user widget with its own widget tree, so it is looked
		// up in two steps. If the nested widget is missing, the name prints as empty.
		const UUserWidget* Target = Cast<UUserWidget>(Summary.GetWidgetFromName(TEXT("TargetUnit")));
		PrintLine(FString::Printf(TEXT("Summary for %s:"), *Escaped(TextOf(Target, TEXT("UnitName")))));
		const TArray<FString> Lines = SummaryLines(Summary);
		PrintRows(Lines);
		if (Lines.IsEmpty())
		{
			OutError = TEXT("the summary shows no choice");
			return false;
		}
		return Snapshot(&Summary, FIntPoint(620, 160), OutputDir, TEXT("ui-screen-summary.png"), TEXT("Summary"), OutError);
	}

	/** What the display's image shows once the graph's picture request answered: "loaded WxH", or "none". */
	FString DescribePicture(const UQrvUserDataDisplay& Display)
	{
		// A missing image, an empty brush and a brush that holds something other than a texture
		// all read as "none". A 64 by 64 texture reads as "loaded 64x64".
		const UImage* Avatar = Cast<UImage>(Display.GetWidgetFromName(TEXT("Avatar")));
		const UTexture2D* Texture = Avatar ? Cast<UTexture2D>(Avatar->Brush.GetResourceObject()) : nullptr;
		return Texture ? FString::Printf(TEXT("loaded %dx%d"), Texture->GetSizeX(), Texture->GetSizeY()) : FString(TEXT("none"));
	}

	// Creates the level's screens and hands them to the caller through Held, then runs the user
	// display, unit and configurator steps in turn. The caller has to unroot what is in Held,
	// whatever this returns.
	bool RunInLevel(UWorld* World, const FHostServiceRequests& Requests, int32 PlayMark, const FString& OutputDir, TArray<UUserWidget*>& Held,
		FString& OutError)
	{
		APlayerController* Player = World->GetFirstPlayerController();
		AUnitVolumesManager* Manager = AUnitVolumesManager::GetUnitVolumesManager(World);
		if (Player == nullptr || Manager == nullptr)
		{
			OutError = TEXT("the sample level has no player or no unit volumes manager");
			return false;
		}
		// The screens come up with the level, before its units arrive, as a game's HUD does.
		UQrvUserDataDisplay* Display = CreateScreen<UQrvUserDataDisplay>(Player, TEXT("WBP_UserDisplaySample"), OutError);
		// Each screen is created only if the one before it was, so OutError keeps the first
		// failure and a non-null Summary means that all five exist. If the filter panel fails, the
		// list, configurator and summary stay null too.
		UQrvFilterPanel* Panel = Display ? CreateScreen<UQrvFilterPanel>(Player, TEXT("WBP_FilterPanelSample"), OutError) : nullptr;
		UQrvExteriorUnitList* List = Panel ? CreateScreen<UQrvExteriorUnitList>(Player, TEXT("WBP_UnitListSample"), OutError) : nullptr;
		UQrvConfiguratorList* Configurator = List ? CreateScreen<UQrvConfiguratorList>(Player, TEXT("WBP_ConfiguratorListSample"), OutError) : nullptr;
		UQrvConfiguratorResume* Summary = Configurator ? CreateScreen<UQrvConfiguratorResume>(Player, TEXT("WBP_ConfiguratorSummarySample"), OutError) : nullptr;
		// Appended before the check below, so that screens made before a failure are still
		// released. Held may therefore contain nulls.
		Held.Append({Display, Panel, List, Configurator, Summary});
		if (Summary == nullptr)
		{
			return false;
		}

		PrintLine(FString::Printf(TEXT("User display: %s (signed in: %s, guest: %s)"), *Escaped(TextOf(Display, TEXT("UserName"))), Display->IsUserLogged() ? TEXT("yes") : TEXT("no"),
			Display->IsGuestUser() ? TEXT("yes") : TEXT("no")));
		// The display's graph asks for the picture once it hears of the user; its answer is an event of the display.
		if (!Requests.WaitFor(PlayMark, [Display]() { return CountEvents(Display, TEXT("OnUserPicture")) > 0; }, TEXT("showing the user's picture"), OutError))
		{
			return false;
		}
		// A user without a picture is no failure: the wait needs only an answer, and "none" is
		// printed as it stands.
		PrintLine(FString::Printf(TEXT("User picture: %s"), *DescribePicture(*Display)));
		if (!Snapshot(Display, FIntPoint(260, 60), OutputDir, TEXT("ui-screen-user.png"), TEXT("User display"), OutError))
		{
			return false;
		}
		// The configurator steps run only if the unit steps succeeded, so OutError holds the
		// message of the part that stopped the run.
		return RunUnits(*Panel, *List, *Manager, Requests, PlayMark, OutputDir, OutError)
			&& RunConfigurator(World, *Configurator, *Summary, Requests, PlayMark, OutputDir, OutError);
	}
}

// Signs in, plays the level with its screens, and then cleans up and logs out. Once the sign-in
// has been tried, the cleanup below runs whatever the outcome, so new steps should set bOk rather
// than return early.
bool RunScreensStage(FHostStageContext& Context, FString& OutError)
{
	const FHostFailureLog& Failures = Context.Failures;
	const FHostServiceRequests& Requests = *Context.Requests;
	const FString& OutputDir = Context.OutputDir;
	FString Email, Password;
	if (!Context.Credentials.Find(false, Email, Password, OutError))
	{
		return false;
	}
	HostConsole::PrintSection(FString::Printf(TEXT("Visitor's screens in the sample level %s"), HostSampleLevel::Level));
	UQuorvaneSDKEngineSubsystem* Subsystem = UQuorvaneSDKEngineSubsystem::Get();
	UQuorvaneUser* User = Subsystem ? Subsystem->GetQuorvaneUser() : nullptr;
	FHostEngineLoop* Engine = FHostEngineLoop::GetRunning();
	UWorld* GameWorld = Engine ? Engine->GetGameWorld() : nullptr;
	if (User == nullptr || GameWorld == nullptr)
	{
		OutError = TEXT("no SDK user or no game world for the screens");
		return false;
	}
	// Comes before the level is played, so that the screens there come up with the user already
	// signed in.
	bool bOk = SignIn(GameWorld, Failures, Requests, Email, Password, OutputDir, OutError);

	// Declared outside the callback, so that the widgets can be unrooted after the play session
	// has returned, even if it failed.
	TArray<UUserWidget*> Held;
	if (bOk)
	{
		// Taken after the sign-in, which keeps the deliberately refused request out of the waits
		// in the level.
		const int32 PlayMark = Requests.Mark();
		bOk = HostPlaySession::PlaySampleLevel([&Requests, PlayMark, &OutputDir, &Held, &OutError](UWorld& World)
			{
				// The filter manager's per-unit trace lines would drown the screens' lines.
				const FHostConsoleVariableGuard Quieter(TEXT("QuorvanePro.Log.VerboseLevel"), TEXT("3"));
				// The result is kept in a variable so that the Slate widgets can be released
				// before the callback returns, while World is still there for the screens'
				// teardown.
				const bool bShown = RunInLevel(&World, Requests, PlayMark, OutputDir, Held, OutError);
				Shown.Empty();
				return bShown;
			}, OutError);
	}
	Shown.Empty();
	for (UUserWidget* Widget : Held)
	{
		// Screens that were never created are in Held as nulls.
		if (Widget)
		{
			Widget->RemoveFromRoot();
		}
	}
	// Kept apart from OutError, so that a failed logout cannot replace the message of an earlier
	// failure.
	FString LogoutError;
	// The order of the conditions matters: the logout is tried whenever a valid token is left,
	// even after a failed run, and bOk, tested last, only decides whether its failure is reported.
	if (User->HasValidToken() && !RunUserLogout(User, LogoutError) && bOk)
	{
		OutError = LogoutError;
		bOk = false;
	}
	return bOk;
}
