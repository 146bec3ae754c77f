#pragma once

#include "CoreMinimal.h"

#include <filesystem>
#include <initializer_list>

namespace HostTest
{
	/**
	 * The plug-ins inside a temporary project as the engine finds them there: the SDK's descriptor, and the feature
	 * plug-in's descriptor with copies of some of its folders, so that a test can change or take away a file before the
	 * engine starts.
	 */
	class FPluginProjectCopy
	{
	public:
		/** Folders of the feature plug-in that the copy holds ("Content", "Resources"). */
		explicit FPluginProjectCopy(std::initializer_list<const char*> InFolders) : Folders(InFolders) {}

		/** Puts both plug-ins into ProjectDir/Plugins. */
		void Install(const FString& ProjectDir)
		{
			namespace fs = std::filesystem;
			PluginDir = ProjectDir / TEXT("Plugins/QuorvanePro");
			const fs::path Plugins = fs::path(ProjectDir.ToStdString()) / "Plugins";
			fs::create_directories(Plugins / "QuorvaneSDK");
			fs::copy_file(QV_SDK_PLUGIN_DESCRIPTOR, Plugins / "QuorvaneSDK" / "QuorvaneSDK.uplugin", fs::copy_options::overwrite_existing);
			const fs::path Source(QV_PRO_PLUGIN_DIR);
			fs::create_directories(Plugins / "QuorvanePro");
			fs::copy_file(Source / "QuorvanePro.uplugin", Plugins / "QuorvanePro" / "QuorvanePro.uplugin", fs::copy_options::overwrite_existing);
			for (const char* Folder : Folders)
			{
				fs::copy(Source / Folder, Plugins / "QuorvanePro" / Folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
			}
		}

		/** The feature plug-in's folder in the project. */
		const FString& GetPluginDir() const { return PluginDir; }

		/** The file of the package /QuorvanePro/<PackagePath> in the project's copy. */
		FString GetContentFile(const FString& PackagePath) const { return PluginDir / TEXT("Content") / PackagePath + TEXT(".json"); }

	private:
		TArray<const char*> Folders;
		FString PluginDir;
	};
}
