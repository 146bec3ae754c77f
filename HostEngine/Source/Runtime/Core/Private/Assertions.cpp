/*
 * Reports failed checks on stderr; AssertFailed then flushes and aborts the process, while
 * EnsureFailed returns, so its caller carries on.
 */
#include "CoreTypes.h"

#include <cstdio>
#include <cstdlib>

namespace HostEngine::Private
{
	void AssertFailed(const char* Expr, const char* File, int Line, const char* Message)
	{
		std::fprintf(stderr, "Assertion failed: %s [%s:%d] %s\n", Expr, File, Line, Message);
		std::fflush(stderr);
		std::abort();
	}

	void EnsureFailed(const char* Expr, const char* File, int Line, const char* Message)
	{
		std::fprintf(stderr, "Ensure condition failed: %s [%s:%d] %s\n", Expr, File, Line, Message);
	}
}
