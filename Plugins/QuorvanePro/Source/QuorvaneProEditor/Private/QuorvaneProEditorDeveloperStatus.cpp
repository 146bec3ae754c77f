/*
 * Builds the developer block of the toolbar menu and opens the developer panel. One of two layouts
 * is picked from the sign-in state when the widget is made, so a widget already on screen does not
 * switch layout later. Both layouts are a single button leading to the same panel, an editor
 * utility widget that is loaded from an asset path and shown in a tab.
 */
#include "EditorAssetLibrary.h"
#include "Editor.h"
#include "EditorUtilitySubsystem.h"
#include "EditorUtilityWidgetBlueprint.h"
#include "QuorvaneProEditor.h"
#include "QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneUser.h"
#include "Styling/AppStyle.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	// The path has the form package.object, so the asset's name appears twice; moving or renaming
	// the asset means changing it here.
	const TCHAR* const DeveloperPanelPath = TEXT("/QuorvanePro/EditorHelpers/DeveloperPanel/QuorvaneDeveloperPanel.QuorvaneDeveloperPanel");

	// Used when there is no user or no valid token. The click handler is bound as a static
	// function, so the widget holds no pointer to the module.
	TSharedRef<SWidget> MakeNotSignedInLayout()
	{
		return SNew(SBox)
			.MinDesiredWidth(150.f)
			.MinDesiredHeight(40.f)
			.HAlign(HAlign_Center)
			.VAlign(VAlign_Center)
			[
				SNew(SButton)
				.HAlign(HAlign_Fill)
				.VAlign(VAlign_Center)
				.OnClicked(FOnClicked::CreateStatic(&FQuorvaneProEditorModule::OpenDeveloperPanel))
				[
					SNew(SVerticalBox)
					+ SVerticalBox::Slot()
					.FillHeight(0.1f)
					.VAlign(VAlign_Top)
					.Padding(FMargin(0.f, 3.f, 0.f, 3.f))
					[
						SNew(STextBlock).Text(FText::FromString(TEXT("Developer not registered")))
					]
					+ SVerticalBox::Slot()
					.AutoHeight()
					.HAlign(HAlign_Center)
					[
						SNew(SBox)
						.MinDesiredHeight(30.f)
						[
							SNew(SHorizontalBox)
							+ SHorizontalBox::Slot()
							.AutoWidth()
							[
								SNew(SBox)
								.WidthOverride(20.f)
								.HeightOverride(20.f)
								.HAlign(HAlign_Center)
								.VAlign(VAlign_Center)
								[
									SNew(SImage).Image(FAppStyle::GetBrush(TEXT("MainFrame.OpenProject")))
								]
							]
							+ SHorizontalBox::Slot()
							.AutoWidth()
							.VAlign(VAlign_Center)
							.HAlign(HAlign_Fill)
							[
								SNew(STextBlock).Text(FText::FromString(TEXT("Login")))
							]
						]
					]
				]
			];
	}

	// Takes a reference because the caller has already ruled out null. Name and email are turned
	// into FText while the layout is built, so the widget keeps no link to the user object.
	TSharedRef<SWidget> MakeSignedInLayout(const UQuorvaneUser& User)
	{
		return SNew(SBox)
			.MaxDesiredWidth(400.f)
			.MinDesiredHeight(50.f)
			.Padding(FMargin(15.f, 0.f, 15.f, 0.f))
			[
				SNew(SVerticalBox)
				+ SVerticalBox::Slot()
				.AutoHeight()
				[
					SNew(SButton)
					.HAlign(HAlign_Center)
					.VAlign(VAlign_Center)
					.OnClicked(FOnClicked::CreateStatic(&FQuorvaneProEditorModule::OpenDeveloperPanel))
					[
						SNew(SHorizontalBox)
						+ SHorizontalBox::Slot()
						.AutoWidth()
						.VAlign(VAlign_Center)
						.Padding(FMargin(0.f, 0.f, 5.f, 0.f))
						[
							SNew(SBox)
							.MinAspectRatio(1.f)
							.MaxAspectRatio(1.f)
							.HAlign(HAlign_Center)
							.VAlign(VAlign_Center)
							[
								SNew(SImage).Image(FAppStyle::GetBrush(TEXT("ShowFlagsMenu.SubMenu.Developer")))
							]
						]
						+ SHorizontalBox::Slot()
						.FillWidth(1.f)
						.VAlign(VAlign_Center)
						[
							SNew(SVerticalBox)
							+ SVerticalBox::Slot()
							.AutoHeight()
							.HAlign(HAlign_Left)
							[
								SNew(STextBlock).Text(FText::FromString(User.GetUserInfo().UserDisplayName))
							]
							+ SVerticalBox::Slot()
							.AutoHeight()
							.HAlign(HAlign_Left)
							[
								SNew(STextBlock).Text(FText::FromString(User.GetUserInfo().UserEmail))
							]
						]
					]
				]
			];
	}
}

TSharedRef<SWidget> FQuorvaneProEditorModule::MakeDeveloperStatusWidget()
{
	UQuorvaneSDKEngineSubsystem::EnsureUserEditorContext();
	// Without the SDK's subsystem or its developer user there is nobody signed in.
	const UQuorvaneSDKEngineSubsystem* Subsystem = UQuorvaneSDKEngineSubsystem::Get();
	const UQuorvaneUser* User = Subsystem ? Subsystem->GetQuorvaneUser() : nullptr;
	// A user object alone is not enough: one without a valid token gets the login layout.
	if (User && User->HasValidToken())
	{
		return MakeSignedInLayout(*User);
	}
	return MakeNotSignedInLayout();
}

// Each step needs the one before it: the subsystem, then the widget blueprint, then the tab. The
// first failure is logged and returned as Unhandled, and Handled means that the tab was opened.
FReply FQuorvaneProEditorModule::OpenDeveloperPanel()
{
	UEditorUtilitySubsystem* EditorUtilitySubsystem = GEditor ? GEditor->GetEditorSubsystem<UEditorUtilitySubsystem>() : nullptr;
	if (!EditorUtilitySubsystem)
	{
		UE_LOG(LogTemp, Error, TEXT("Failed to get Editor Utility Subsystem."));
		return FReply::Unhandled();
	}
	// LoadAsset returns a plain UObject, so the cast also turns an asset of another type into
	// null, and the check below reports it as a load failure.
	UEditorUtilityWidgetBlueprint* WidgetBlueprint = Cast<UEditorUtilityWidgetBlueprint>(UEditorAssetLibrary::LoadAsset(DeveloperPanelPath));
	if (!WidgetBlueprint)
	{
		UE_LOG(LogTemp, Error, TEXT("Failed to load widget blueprint."));
		return FReply::Unhandled();
	}
	if (!EditorUtilitySubsystem->SpawnAndRegisterTab(WidgetBlueprint))
	{
		UE_LOG(LogTemp, Error, TEXT("Failed to spawn and register widget tab."));
		return FReply::Unhandled();
	}
	UE_LOG(LogTemp, Log, TEXT("Editor widget launched successfully."));
	return FReply::Handled();
}
