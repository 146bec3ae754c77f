#pragma once

#include "Containers/UnrealString.h"

#include <sys/stat.h>

/** The permission bits of a file or folder (0777 part of its mode), or -1 when it does not exist. */
inline int FilePermissions(const FString& Path)
{
	struct stat Info;
	return ::stat(*Path, &Info) == 0 ? int(Info.st_mode & 0777) : -1;
}
