/*
 * Answers a request for a file of the local CDN folder with its bytes and content type. The path
 * is checked twice: first as text, then on disk after links are resolved. Unsuitable paths,
 * missing files and files over the size limit get the same 404.
 */
#include "CdnFiles.h"

#include "TextUtil.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace QuorvaneLocal::Private
{

namespace
{
constexpr std::uintmax_t MaxFileBytes = 256ull * 1024 * 1024;

bool IsSafeRelativePath(std::string_view Path)
{
	if (Path.empty() || Path.front() == '/' || Path.find('\\') != std::string_view::npos || Path.find('\0') != std::string_view::npos)
	{
		return false;
	}
	size_t Begin = 0;
	// The bound is <= so that a trailing slash yields one last empty segment: "a/" reaches Begin
	// 2, equal to its size, and is refused. "img/a.png" yields "img" and "a.png", then Begin is
	// 10, past the size 9.
	while (Begin <= Path.size())
	{
		const size_t End = std::min(Path.find('/', Begin), Path.size());
		const std::string_view Segment = Path.substr(Begin, End - Begin);
		if (Segment.empty() || Segment == "." || Segment == "..")
		{
			return false;
		}
		Begin = End + 1;
	}
	return true;
}

const char* ContentTypeOf(const std::filesystem::path& File)
{
	struct FType
	{
		const char* Extension;
		const char* ContentType;
	};
	static constexpr FType Types[] = {
		{".png", "image/png"},   {".jpg", "image/jpeg"},       {".jpeg", "image/jpeg"},
		{".webp", "image/webp"}, {".gif", "image/gif"},        {".svg", "image/svg+xml"},
		{".pdf", "application/pdf"}, {".json", "application/json"}, {".txt", "text/plain; charset=utf-8"},
		{".mp4", "video/mp4"},
	};
	const std::string Extension = File.extension().string();
	for (const FType& Type : Types)
	{
		if (EqualsIgnoreCase(Extension, Type.Extension))
		{
			return Type.ContentType;
		}
	}
	return "application/octet-stream";
}

Reply NotFound()
{
	return ErrorReply(404, "File not found", "The CDN has no such file");
}
} // namespace

Reply ServeCdnFile(const std::filesystem::path& CdnDir, std::string_view RelativePath)
{
	if (!IsSafeRelativePath(RelativePath))
	{
		return NotFound();
	}
	std::error_code Error;
	const std::filesystem::path Root = std::filesystem::canonical(CdnDir, Error);
	if (Error)
	{
		return NotFound();
	}
	// Symbolic links inside the folder must not lead out of it either.
	const std::filesystem::path File = std::filesystem::weakly_canonical(Root / std::filesystem::path(RelativePath), Error);
	// Compares whole path components, not characters: with the root /srv/cdn, the file /srv/cdn2/a
	// differs at "cdn2", though the root is a prefix of it as text.
	const bool bInside = !Error && std::mismatch(Root.begin(), Root.end(), File.begin(), File.end()).first == Root.end();
	// weakly_canonical also accepts paths that do not exist, so existence is settled here.
	if (!bInside || !std::filesystem::is_regular_file(File, Error))
	{
		return NotFound();
	}
	const std::uintmax_t Size = std::filesystem::file_size(File, Error);
	// Tested before reading, because the whole file is loaded into memory; exactly 256 MiB still
	// passes.
	if (Error || Size > MaxFileBytes)
	{
		return NotFound();
	}
	std::ifstream In(File, std::ios::binary);
	std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
	if (In.bad())
	{
		return ErrorReply(500, "Internal server error", "The file could not be read");
	}
	return Reply{200, ContentTypeOf(File), std::move(Bytes)};
}

} // namespace QuorvaneLocal::Private
