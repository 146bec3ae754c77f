#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

namespace HostEngine
{
	/**
	 * Moves every project folder of FPaths (Config/, Content/, Saved/, Plugins/...) under Dir; a relative Dir is taken
	 * from the working directory. The root folder becomes Dir's parent and the engine folder Root/Engine/, unless
	 * they were set on their own.
	 */
	CORE_API void SetProjectDir(const FString& Dir);
	CORE_API void SetEngineDir(const FString& Dir);
	CORE_API void SetRootDir(const FString& Dir);

	/**
	 * The folder the engine's libraries were installed in, ending with '/': the parent of Binaries/ (in a build,
	 * <build>/Engine/). Its Content/ and Plugins/ hold the engine's own content and plug-ins, whatever project runs.
	 */
	CORE_API FString GetEngineInstallDir();

	/** A fresh empty project folder under the user's temp folder for a scope (tests); removed with its contents at the end. */
	class FScopedTempProjectDir
	{
	public:
		CORE_API FScopedTempProjectDir();
		CORE_API ~FScopedTempProjectDir();
		FScopedTempProjectDir(const FScopedTempProjectDir&) = delete;
		FScopedTempProjectDir& operator=(const FScopedTempProjectDir&) = delete;

		/** The folder, ending with '/'. */
		const FString& GetDir() const { return Dir; }

	private:
		FString Dir;
		FString PreviousProjectDir;
		FString PreviousEngineDir;
		FString PreviousRootDir;
	};
}
