/*
 * Checks and picks apart URLs and header text before they are used. IsSupportedHttpURL leaves the
 * parsing to libcurl's URL API, while the redaction and query lookup work directly on the bytes.
 * The functions share no state, and rejected input is reported through return values, with a
 * reason in OutError for URLs.
 */
#include "HttpValidation.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace HostEngine::Private
{
	namespace
	{
		struct FCurlUrlDeleter
		{
			void operator()(CURLU* Handle) const { curl_url_cleanup(Handle); }
		};

		// Strings returned by curl_url_get belong to the caller and must be freed with curl_free,
		// not delete.
		struct FCurlStringDeleter
		{
			void operator()(char* Text) const { curl_free(Text); }
		};

		int HexValue(char C)
		{
			if (C >= '0' && C <= '9') { return C - '0'; }
			if (C >= 'a' && C <= 'f') { return C - 'a' + 10; }
			if (C >= 'A' && C <= 'F') { return C - 'A' + 10; }
			return -1;
		}

		// Decodes "a%20b+c" to "a b c". A percent sign without two hex digits after it is kept as
		// it stands, so "100%" comes back unchanged.
		std::string DecodeQueryComponent(std::string_view Text)
		{
			std::string Result;
			Result.reserve(Text.size());
			for (size_t Index = 0; Index < Text.size(); ++Index)
			{
				const char C = Text[Index];
				if (C == '+')
				{
					Result += ' ';
				}
				else if (C == '%' && Index + 2 < Text.size() && HexValue(Text[Index + 1]) >= 0 && HexValue(Text[Index + 2]) >= 0)
				{
					// For "%41" this is 4 * 16 + 1 = 65, the letter A.
					Result += static_cast<char>(HexValue(Text[Index + 1]) * 16 + HexValue(Text[Index + 2]));
					Index += 2;
				}
				else
				{
					Result += C;
				}
			}
			return Result;
		}
	}

	bool IsSupportedHttpURL(const FString& URL, FString& OutError)
	{
		const std::string& Text = URL.ToStdString();
		if (Text.empty())
		{
			OutError = TEXT("empty URL");
			return false;
		}
		// Runs before libcurl sees the text, because c_str() would end at an embedded NUL and only
		// the part before it would be parsed. Unsigned bytes let UTF-8 values from 0x80 up pass
		// this test.
		for (const unsigned char C : Text)
		{
			if (C <= 0x20 || C == 0x7f)
			{
				OutError = TEXT("URL contains spaces or control characters");
				return false;
			}
		}

		std::unique_ptr<CURLU, FCurlUrlDeleter> Handle(curl_url());
		if (!Handle)
		{
			OutError = TEXT("out of memory");
			return false;
		}
		// Without CURLU_GUESS_SCHEME or a default scheme, a URL with no scheme is refused rather than guessed.
		if (curl_url_set(Handle.get(), CURLUPART_URL, Text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
		{
			OutError = TEXT("malformed URL");
			return false;
		}

		char* RawScheme = nullptr;
		if (curl_url_get(Handle.get(), CURLUPART_SCHEME, &RawScheme, 0) != CURLUE_OK || !RawScheme)
		{
			OutError = TEXT("URL has no scheme");
			return false;
		}
		const std::unique_ptr<char, FCurlStringDeleter> Scheme(RawScheme);
		// CURLU_NON_SUPPORT_SCHEME lets libcurl parse schemes it does not handle, so one such as
		// "foo" is refused here by name instead of as a malformed URL.
		if (FCString::Stricmp(Scheme.get(), "http") != 0 && FCString::Stricmp(Scheme.get(), "https") != 0)
		{
			OutError = FString(TEXT("unsupported scheme '")) + Scheme.get() + TEXT("' (only http and https)");
			return false;
		}

		char* RawHost = nullptr;
		if (curl_url_get(Handle.get(), CURLUPART_HOST, &RawHost, 0) != CURLUE_OK || !RawHost)
		{
			OutError = TEXT("URL has no host");
			return false;
		}
		const std::unique_ptr<char, FCurlStringDeleter> Host(RawHost);
		if (Host.get()[0] == '\0')
		{
			OutError = TEXT("URL has no host");
			return false;
		}
		return true;
	}

	bool IsHttpToken(const FString& Text)
	{
		if (Text.IsEmpty())
		{
			return false;
		}
		for (const unsigned char C : Text.ToStdString())
		{
			const bool bAlnum = (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
			const bool bSymbol = C != '\0' && std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(C)) != std::string_view::npos;
			if (!bAlnum && !bSymbol)
			{
				return false;
			}
		}
		return true;
	}

	bool IsValidHeaderValue(const FString& Value)
	{
		// The length 3 is needed: without it the view would end at the NUL and that byte would not
		// be searched for.
		return Value.ToStdString().find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
	}

	FString RedactURLForLog(const FString& URL)
	{
		std::string Text = URL.ToStdString();
		// Cut first, so that an '@' or "://" inside the query or fragment cannot disturb the
		// searches below.
		Text = Text.substr(0, Text.find_first_of("?#"));
		const size_t SchemeEnd = Text.find("://");
		const size_t AuthorityStart = SchemeEnd == std::string::npos ? 0 : SchemeEnd + 3;
		const size_t AuthorityEnd = Text.find('/', AuthorityStart);
		const size_t At = Text.rfind('@', AuthorityEnd == std::string::npos ? std::string::npos : AuthorityEnd);
		if (At != std::string::npos && At >= AuthorityStart)
		{
			Text.erase(AuthorityStart, At + 1 - AuthorityStart);
		}
		// A log line stays one line, whatever the caller put in the URL.
		for (char& C : Text)
		{
			if (static_cast<unsigned char>(C) < 0x20 || C == 0x7f)
			{
				C = '?';
			}
		}
		return FString(std::move(Text));
	}

	// Names are compared after decoding and with case. With "?a=1&b&a=2", "a" gives "1" and "b"
	// gives an empty string, the same as an absent name.
	FString FindURLParameter(const FString& URL, const FString& ParameterName)
	{
		const std::string& Text = URL.ToStdString();
		const size_t QueryStart = Text.find('?');
		if (QueryStart == std::string::npos)
		{
			return FString();
		}
		const size_t QueryEnd = Text.find('#', QueryStart);
		const std::string_view Query = std::string_view(Text).substr(QueryStart + 1, QueryEnd == std::string::npos ? std::string::npos : QueryEnd - QueryStart - 1);

		size_t Position = 0;
		// Position may equal the size after a trailing '&', which gives one empty pair that is
		// skipped. The last pair sets Position to size + 1, which ends the loop.
		while (Position <= Query.size())
		{
			const size_t PairEnd = std::min(Query.find('&', Position), Query.size());
			const std::string_view Pair = Query.substr(Position, PairEnd - Position);
			const size_t Equals = Pair.find('=');
			const std::string Name = DecodeQueryComponent(Pair.substr(0, Equals));
			if (!Pair.empty() && Name == ParameterName.ToStdString())
			{
				// Only the first '=' separates, so "a=b=c" gives "b=c".
				return FString(Equals == std::string_view::npos ? std::string() : DecodeQueryComponent(Pair.substr(Equals + 1)));
			}
			Position = PairEnd + 1;
		}
		return FString();
	}
}
