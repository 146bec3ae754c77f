/*
 * Exposes std::numeric_limits through two int32 macros and a template.
 */
#pragma once

#include "CoreTypes.h"

#include <limits>

#define MIN_int32 (std::numeric_limits<int32>::min())
#define MAX_int32 (std::numeric_limits<int32>::max())

/** The engine's numeric limits. */
template <typename T>
struct TNumericLimits
{
	/* For floating-point T this is the smallest positive normal value; Lowest gives the most
	   negative. */
	static constexpr T Min() { return std::numeric_limits<T>::min(); }
	static constexpr T Max() { return std::numeric_limits<T>::max(); }
	static constexpr T Lowest() { return std::numeric_limits<T>::lowest(); }
};
