/*
 * Builds a plug-in folder on disk and lets derived fixtures vary it through two hooks: one decides
 * whether a PDF library is put in, the other adds their own files.
 */
#pragma once

#include "EngineFixture.h"
#include "TestPrinters.h"

#include <filesystem>

/** A booted engine with the SDK module loaded from a plug-in folder inside the temporary project. */
class FSDKEngineFixture : public FEngineFixture
{
protected:
	void ConfigureEngine(FHostEngineParams& InOutParams) override
	{
		InOutParams.Modules.Add(TEXT("QuorvaneSDK"));
	}

	void PrepareProject() override
	{
		const std::filesystem::path PluginDir = std::filesystem::path(GetProjectDir().ToStdString()) / "Plugins" / "QuorvaneSDK";
		std::filesystem::create_directories(PluginDir);
		/* Without the overwrite option, copy_file would fail on a descriptor that is already
		   there. */
		std::filesystem::copy_file(QV_SDK_PLUGIN_DESCRIPTOR, PluginDir / "QuorvaneSDK.uplugin", std::filesystem::copy_options::overwrite_existing);
		if (ShouldInstallPdfium())
		{
			const std::filesystem::path LibraryDir = PluginDir / "Binaries" / "ThirdParty" / "PDFium";
			std::filesystem::create_directories(LibraryDir);
			std::filesystem::copy_file(QV_FAKE_PDFIUM_LIBRARY, LibraryDir / "libpdfium.so", std::filesystem::copy_options::overwrite_existing);
		}
		/* Runs last, so an override finds the descriptor and any library already in place and can
		   change them. */
		PrepareSDKProject();
	}

	virtual bool ShouldInstallPdfium() const { return false; }
	virtual void PrepareSDKProject() {}

	FString GetPluginDir() const { return GetProjectDir() / TEXT("Plugins/QuorvaneSDK"); }
};
