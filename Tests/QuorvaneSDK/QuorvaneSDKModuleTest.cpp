/*
 * Checks that the SDK module loads and initialises PDFium when the library is installed, destroys
 * it at shut-down, and still starts when it is absent. A fake library records the calls it
 * receives as text, and a probe in the test reads that text before and after the engine exits.
 */
#include "Modules/ModuleManager.h"
#include "QuorvaneSDK.h"
#include "SDKTestFixture.h"

#include <dlfcn.h>

namespace
{
	/** The test's own reference to the library the module loads: it keeps the recorder alive across shut-down. */
	struct FFakePdfiumProbe
	{
		// Opening a library that is already loaded returns the same instance, so the probe reads
		// the recording the module's own calls produced.
		FFakePdfiumProbe(const FString& Path) : Handle(dlopen(*Path, RTLD_NOW | RTLD_LOCAL)) {}
		~FFakePdfiumProbe()
		{
			if (Handle)
			{
				dlclose(Handle);
			}
		}
		FString Calls() const
		{
			using FCallsFn = const char* (*)();
			// A missing library or symbol yields a marker text, so the comparison fails readably
			// instead of calling a null pointer.
			const auto Fn = Handle ? reinterpret_cast<FCallsFn>(dlsym(Handle, "FakePdfium_Calls")) : nullptr;
			return Fn ? FString(Fn()) : FString(TEXT("<no library>"));
		}
		void* Handle;
	};
}

class FQuorvaneSDKModuleWithPdfium : public FSDKEngineFixture
{
protected:
	bool ShouldInstallPdfium() const override { return true; }
};

TEST_F(FQuorvaneSDKModuleWithPdfium, LoadsAndInitialisesPdfiumThenReleasesItAtShutdown)
{
	const FQuorvaneSDKModule* Module = FModuleManager::GetModulePtr<FQuorvaneSDKModule>(TEXT("QuorvaneSDK"));
	ASSERT_NE(Module, nullptr);
	EXPECT_NE(Module->GetPdfiumHandle(), nullptr);

	const FFakePdfiumProbe Probe(FQuorvaneSDKModule::GetPdfiumLibraryPath(GetPluginDir()));
	ASSERT_NE(Probe.Handle, nullptr);
	EXPECT_EQ(Probe.Calls(), FString(TEXT("Init(version=2,fonts=null,isolate=null,slot=0);")));

	// The engine exits inside the test, while the probe is still in scope, so the Destroy call can
	// be read afterwards.
	Engine.Exit();
	EXPECT_EQ(Probe.Calls(), FString(TEXT("Init(version=2,fonts=null,isolate=null,slot=0);Destroy;")));
}

class FQuorvaneSDKModuleWithoutPdfium : public FSDKEngineFixture
{
};

TEST_F(FQuorvaneSDKModuleWithoutPdfium, StartsWithoutPdfiumAndShutsDownQuietly)
{
	const FQuorvaneSDKModule* Module = FModuleManager::GetModulePtr<FQuorvaneSDKModule>(TEXT("QuorvaneSDK"));
	ASSERT_NE(Module, nullptr);
	EXPECT_EQ(Module->GetPdfiumHandle(), nullptr);
	Engine.Exit();
	// Reaching this point is the check: shutting down with a null handle must not crash.
	SUCCEED();
}

TEST(QuorvaneSDKModule, LooksForPdfiumInThePluginsThirdPartyBinaries)
{
	EXPECT_EQ(FQuorvaneSDKModule::GetPdfiumLibraryPath(TEXT("/p/Plugins/QuorvaneSDK")), FString(TEXT("/p/Plugins/QuorvaneSDK/Binaries/ThirdParty/PDFium/libpdfium.so")));
}
