// The utilities library's version getters and its notification popup.
#include "Framework/Notifications/NotificationManager.h"
#include "QuorvaneEditorUtilitiesLibrary.h"
#include "QuorvaneProEditorTestFixture.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace
{
	/** The feature plug-in's descriptor carries a pre-release version name beside an unrelated integer version. */
	class FQuorvaneEditorUtilitiesLibraryTest : public FQuorvaneProEditorFixture
	{
	protected:
		// This hook runs before the editor module starts, so the changed values are in place by
		// then. The integer 17 shares nothing with the version name, so a getter that read the
		// wrong field would be caught.
		void PrepareEditorProject() override
		{
			const std::string Path = (GetPluginDir() / TEXT("QuorvanePro.uplugin")).ToStdString();
			std::stringstream Text;
			Text << std::ifstream(Path).rdbuf();
			std::string Descriptor = std::regex_replace(Text.str(), std::regex("\"VersionName\": \"[^\"]*\""), "\"VersionName\": \"2.4.0-beta.3+rc\"");
			// The closing quote after Version keeps this pattern off the VersionName entry.
			Descriptor = std::regex_replace(Descriptor, std::regex("\"Version\": [0-9]+"), "\"Version\": 17");
			// The input stream was a temporary that closed at the end of its statement, so the
			// file can be truncated and written here.
			std::ofstream(Path, std::ios::trunc) << Descriptor;
		}

		void TearDown() override
		{
			FSlateNotificationManager::Get().Reset();
			FQuorvaneProEditorFixture::TearDown();
		}
	};
}

TEST_F(FQuorvaneEditorUtilitiesLibraryTest, VersionsAreTheDescriptorsVersionNamesUnchanged)
{
	EXPECT_EQ(UQuorvaneEditorUtilitiesLibrary::GetQuorvaneProVersion(), FString(TEXT("2.4.0-beta.3+rc")));
	EXPECT_FALSE(UQuorvaneEditorUtilitiesLibrary::GetQuorvaneSDKVersion().IsEmpty());
}

TEST_F(FQuorvaneEditorUtilitiesLibraryTest, APopupShowsItsTextsAndStateForItsTime)
{
	// Start-up can leave popups of its own, so the list is emptied before counting.
	FSlateNotificationManager::Get().Reset();
	UQuorvaneEditorUtilitiesLibrary::NotifyPopup(TEXT("Configurator"), TEXT(""), SNotificationItem::CS_Fail, 10.f);
	TArray<TSharedRef<SNotificationItem>> Shown = FSlateNotificationManager::Get().GetActiveNotifications();
	ASSERT_EQ(Shown.Num(), 1);
	EXPECT_EQ(Shown[0]->GetText().ToString(), FString(TEXT("Configurator")));
	EXPECT_TRUE(Shown[0]->GetSubText().IsEmpty());
	EXPECT_EQ(Shown[0]->GetCompletionState(), SNotificationItem::CS_Fail);
	EXPECT_EQ(Shown[0]->GetImage(), nullptr);
	// 9.5 s lies just inside the 10 s the popup was given; 3 s more bring it to 12.5 s, which
	// leaves room for the fade.
	Engine.RunFor(9.5f, 0.5f);
	EXPECT_EQ(FSlateNotificationManager::Get().GetActiveNotifications().Num(), 1);
	// It then fades out by itself.
	Engine.RunFor(3.f, 0.5f);
	EXPECT_EQ(FSlateNotificationManager::Get().GetActiveNotifications().Num(), 0);

	// Without notifications there is nothing to set a state on.
	FSlateNotificationManager::Get().SetAllowNotifications(false);
	UQuorvaneEditorUtilitiesLibrary::NotifyPopup(TEXT("Gone"), TEXT("Sub"), SNotificationItem::CS_Success, 1.f);
	// The one entry is the earlier "Configurator" popup, which this list still holds; a second
	// would mean that "Gone" had been added.
	EXPECT_EQ(FSlateNotificationManager::Get().GetAllNotifications().Num(), 1);
}
