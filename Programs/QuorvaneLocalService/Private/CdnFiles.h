#pragma once

#include "Reply.h"

#include <filesystem>
#include <string_view>

namespace QuorvaneLocal::Private
{

/** The file at RelativePath (already URL-decoded) under CdnDir. Paths that would leave CdnDir are not found. */
Reply ServeCdnFile(const std::filesystem::path& CdnDir, std::string_view RelativePath);

} // namespace QuorvaneLocal::Private
