#pragma once

#include "QuorvaneProUITestFixture.h"
#include "QrvScreensTestTypes.h"

#include "Blueprint/UserWidget.h"
#include "HostEngineBlueprintEvents.h"

/**
 * The UI module with the SDK and the runtime module, for the visitor's screens: widget Blueprints written as test
 * content and created for the visitor's player, the Blueprint events they raise, and objects held for the test.
 */
class FQrvScreensFixture : public FQuorvaneProUIFixture
{
protected:
	void ConfigureEngine(FHostEngineParams& InOutParams) override
	{
		InOutParams.Modules.Add(TEXT("QuorvaneSDK"));
		InOutParams.Modules.Add(TEXT("QuorvanePro"));
		FQuorvaneProUIFixture::ConfigureEngine(InOutParams);
	}

	void SetUp() override
	{
		FQuorvaneProUIFixture::SetUp();
		Recorder = Hold(NewObject<UQrvScreensRecorder>());
		HostEngine::ClearRecordedBlueprintEvents();
	}

	void TearDown() override
	{
		Constructed.Empty();
		Overrides.Empty();
		for (UObject* Object : Held)
		{
			Object->RemoveFromRoot();
		}
		FQuorvaneProUIFixture::TearDown();
	}

	template <typename T>
	T* Hold(T* Object)
	{
		if (Object)
		{
			Object->AddToRoot();
			Held.Add(Object);
		}
		return Object;
	}

	/** The widget Blueprint /Game/UI/<Name> of ParentClass with the designer tree's root node, written once. */
	UClass* WidgetClass(const TCHAR* Name, const TCHAR* ParentClass, const FString& RootNode)
	{
		const FString Json = FString::Printf(TEXT(R"({ "Blueprint": { "ParentClass": "%s", "DesignerTree": { "Root": %s } } })"), ParentClass, *RootNode);
		EXPECT_TRUE(WriteContentPackage(FString(TEXT("UI/")) + Name, Json));
		return LoadClass<UUserWidget>(nullptr, *FString::Printf(TEXT("/Game/UI/%s.%s_C"), Name, Name));
	}

	/** A widget of Class for the visitor's player of the play world (initialised, not yet constructed). */
	template <typename T>
	T* MakeWidget(UClass* Class)
	{
		APlayerController* Player = GetPlayerController();
		return Hold(Player && Class ? CreateWidget<T>(Player, Class) : nullptr);
	}

	/** Builds the widget's Slate widget and keeps it, as a screen on the viewport is kept: the widget stays constructed. */
	void Construct(UWidget* Widget)
	{
		if (Widget)
		{
			Constructed.Add(Widget->TakeWidget());
		}
	}

	/** Makes the Blueprint event run Override on objects of the class at ClassPath, for the rest of the test. */
	void Override(const FString& ClassPath, const TCHAR* Event, HostEngine::FBlueprintEventOverride Body)
	{
		Overrides.Add(MakeUnique<HostEngine::FScopedBlueprintEventOverride>(ClassPath, FName(Event), MoveTemp(Body)));
	}

	/** The calls of the event since the test began (or the last ForgetEvents), as "Event(arguments...)" of Object. */
	TArray<FString> EventsOf(const UObject* Object, const TCHAR* Event = nullptr) const
	{
		TArray<FString> Calls;
		for (const HostEngine::FRecordedBlueprintEvent& Call : HostEngine::GetRecordedBlueprintEvents())
		{
			if (Call.ObjectPath != Object->GetPathName() || (Event && Call.EventName != FName(Event)))
			{
				continue;
			}
			TArray<FString> Values;
			for (const TPair<FName, FString>& Argument : Call.Arguments)
			{
				Values.Add(Argument.Value);
			}
			Calls.Add(FString::Printf(TEXT("%s(%s)"), *Call.EventName.ToString(), *FString::Join(Values, TEXT(", "))));
		}
		return Calls;
	}

	void ForgetEvents() { HostEngine::ClearRecordedBlueprintEvents(); }

	UQrvScreensRecorder* Recorder = nullptr;
	TArray<UObject*> Held;
	TArray<TUniquePtr<HostEngine::FScopedBlueprintEventOverride>> Overrides;
	TArray<TSharedRef<SWidget>> Constructed;
};

/** The smallest designer tree a widget Blueprint can have: one text block. */
inline const TCHAR* const LeafTree = TEXT(R"({ "Class": "TextBlock", "Name": "Label" })");
