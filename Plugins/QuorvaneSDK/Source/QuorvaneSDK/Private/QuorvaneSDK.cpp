/*
 * Registers the notification gameplay tags and ties the native PDFium library to the module's
 * lifetime. StartupModule locates the plugin, loads the shared library and initialises it;
 * ShutdownModule undoes this in reverse order. PdfiumHandle links the two: when it is null,
 * shutdown has nothing to do.
 */
#include "QuorvaneSDK.h"

#include "HAL/PlatformProcess.h"
#include "Interfaces/IPluginManager.h"
#include "Modules/ModuleManager.h"
#include "Misc/Paths.h"
#include "NativeGameplayTags.h"
#include "PDFium/QuorvanePdfiumApi.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationTypes.h"
#include "QuorvaneCommon/QuorvaneSDKLog.h"

UE_DEFINE_GAMEPLAY_TAG_COMMENT(TAG_QuorvaneNotificationPopup, "Quorvane.Notification.Popup", "Allow display notification on popup version");
UE_DEFINE_GAMEPLAY_TAG_COMMENT(TAG_QuorvaneNotificationList, "Quorvane.Notification.List", "Allow display the notification on list version");
UE_DEFINE_GAMEPLAY_TAG_COMMENT(TAG_QuorvaneNotificationCacheLog, "Quorvane.Notification.CacheLog", "Save this notification on cached list");
UE_DEFINE_GAMEPLAY_TAG_COMMENT(TAG_QuorvaneNotificationOutput, "Quorvane.Notification.Output", "Display notification into output log");

// Defined right after the tags so that static initialisation sets them from the registered tags.
FGameplayTag FNotificationItem::Tag_Popup = TAG_QuorvaneNotificationPopup;
FGameplayTag FNotificationItem::Tag_List = TAG_QuorvaneNotificationList;
FGameplayTag FNotificationItem::Tag_CacheLog = TAG_QuorvaneNotificationCacheLog;
FGameplayTag FNotificationItem::Tag_Output = TAG_QuorvaneNotificationOutput;

// Gives Binaries/ThirdParty/PDFium/libpdfium.so below the plugin's base directory, the file name
// of a Linux shared library.
FString FQuorvaneSDKModule::GetPdfiumLibraryPath(const FString& PluginBaseDir)
{
	const FString LibraryDir = FPaths::Combine(PluginBaseDir, TEXT("Binaries/ThirdParty/PDFium"));
	if (LibraryDir.IsEmpty())
	{
		return FString();
	}
	return FPaths::Combine(LibraryDir, FString(TEXT("lib")) + TEXT("pdfium") + TEXT(".so"));
}

void FQuorvaneSDKModule::StartupModule()
{
	// The name must match the plugin's own, or nothing is loaded.
	const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(TEXT("QuorvaneSDK"));
	if (!Plugin.IsValid())
	{
		return;
	}

	const FString LibraryPath = GetPdfiumLibraryPath(Plugin->GetBaseDir());
	if (LibraryPath.IsEmpty())
	{
		return;
	}

	PdfiumHandle = FPlatformProcess::GetDllHandle(*LibraryPath);
	// A library that does not load is not fatal: the module stays up without PDFium.
	if (PdfiumHandle == nullptr)
	{
		return;
	}

	// The function is resolved by name at run time, so the module does not link against PDFium.
	if (const auto InitLibrary = reinterpret_cast<FPDF_InitLibraryWithConfig_Fn>(FPlatformProcess::GetDllExport(PdfiumHandle, TEXT("FPDF_InitLibraryWithConfig"))))
	{
		FPDF_LIBRARY_CONFIG Config = {};
		// Version 2 tells PDFium that the structure carries the isolate and embedder slot fields.
		// Null font paths and a null isolate leave both choices to PDFium.
		Config.version = 2;
		Config.m_pUserFontPaths = nullptr;
		Config.m_pIsolate = nullptr;
		Config.m_v8EmbedderSlot = 0;
		InitLibrary(&Config);
	}
}

void FQuorvaneSDKModule::ShutdownModule()
{
	if (PdfiumHandle == nullptr)
	{
		return;
	}
	// This must come before the handle is freed, because the function's code lives inside the
	// library.
	if (const auto DestroyLibrary = reinterpret_cast<FPDF_DestroyLibrary_Fn>(FPlatformProcess::GetDllExport(PdfiumHandle, TEXT("FPDF_DestroyLibrary"))))
	{
		DestroyLibrary();
	}
	FPlatformProcess::FreeDllHandle(PdfiumHandle);
	// Cleared so that a repeated shutdown returns early instead of freeing the handle twice.
	PdfiumHandle = nullptr;
}

IMPLEMENT_MODULE(FQuorvaneSDKModule, QuorvaneSDK)
