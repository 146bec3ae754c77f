// Fundamental types, export macros and assertion macros of the engine stand-in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using SIZE_T = std::size_t;
using SSIZE_T = std::ptrdiff_t;
using UPTRINT = std::uintptr_t;
using PTRINT = std::intptr_t;

// Text is UTF-8 throughout: TCHAR is char and TEXT() is the literal itself.
using TCHAR = char;
using ANSICHAR = char;
using UTF8CHAR = char;
#define TEXT(x) x

#define HOSTENGINE_API_EXPORT __attribute__((visibility("default")))













#define FORCEINLINE inline
#define FORCENOINLINE __attribute__((noinline))
#define UE_NODISCARD [[nodiscard]]
#define LINE_TERMINATOR TEXT("\n")
#define PLATFORM_LINUX 1
#define PLATFORM_WINDOWS 0
#define PLATFORM_MAC 0
// An editor build unless the build says otherwise (a game build defines both as 0).
#ifndef WITH_EDITOR
#define WITH_EDITOR 1
#endif
#ifndef WITH_EDITORONLY_DATA
// Follows WITH_EDITOR, so a build that sets only that one gets the same value for both.
#define WITH_EDITORONLY_DATA WITH_EDITOR
#endif
#define UE_BUILD_SHIPPING 0
#define UE_BUILD_DEBUG 0
#define DO_CHECK 1
// Array must be a real array: with a pointer, such as an array parameter, the division no longer
// gives the element count.
#define UE_ARRAY_COUNT(Array) (sizeof(Array) / sizeof((Array)[0]))

enum { INDEX_NONE = -1 };

namespace ESearchCase
{
	enum Type { CaseSensitive, IgnoreCase };
}

namespace ESearchDir
{
	enum Type { FromStart, FromEnd };
}

enum EForceInit { ForceInit, ForceInitToZero };
enum ENoInit { NoInit };

namespace HostEngine::Private
{
	// Being noreturn, it lets the compiler assume a checked condition holds afterwards.
	// EnsureFailed returns, so the caller goes on.
	[[noreturn]] CORE_API void AssertFailed(const char* Expr, const char* File, int Line, const char* Message);
	CORE_API void EnsureFailed(const char* Expr, const char* File, int Line, const char* Message);
}

// The do-while makes the macro one statement that fits an if without braces. The expression is
// evaluated once, whatever DO_CHECK says.
#define check(expr) do { if (!(expr)) { ::HostEngine::Private::AssertFailed(#expr, __FILE__, __LINE__, ""); } } while (0)
// The message is formatted only on failure and cut to fit 1024 bytes with its terminator.
#define checkf(expr, fmt, ...) do { if (!(expr)) { char HE_Buf[1024]; std::snprintf(HE_Buf, sizeof(HE_Buf), fmt, ##__VA_ARGS__); ::HostEngine::Private::AssertFailed(#expr, __FILE__, __LINE__, HE_Buf); } } while (0)
#define checkNoEntry() ::HostEngine::Private::AssertFailed("unreachable", __FILE__, __LINE__, "")
#define checkSlow(expr) check(expr)
#define verify(expr) check(expr)
#define verifyf(expr, fmt, ...) checkf(expr, fmt, ##__VA_ARGS__)
// Unlike check, this is an expression giving true or false, so it can guard a branch: if
// (ensure(Ptr)) { ... }.
#define ensure(expr) ((expr) ? true : (::HostEngine::Private::EnsureFailed(#expr, __FILE__, __LINE__, ""), false))
// The lambda gives the message buffer a scope, since an expression can't declare one.
#define ensureMsgf(expr, fmt, ...) ((expr) ? true : ([&]{ char HE_Buf[1024]; std::snprintf(HE_Buf, sizeof(HE_Buf), fmt, ##__VA_ARGS__); ::HostEngine::Private::EnsureFailed(#expr, __FILE__, __LINE__, HE_Buf); }(), false))
#define ensureAlways(expr) ensure(expr)
#define ensureAlwaysMsgf(expr, fmt, ...) ensureMsgf(expr, fmt, ##__VA_ARGS__)
