#pragma once

#include "CoreTypes.h"

#include <functional>

/** Type-erased callable with the engine's interface; unset functions test false. */
template <typename Signature>
class TFunction : public std::function<Signature>
{
	using Base = std::function<Signature>;
public:
	using Base::Base;
	TFunction() = default;
	bool IsSet() const { return static_cast<bool>(*this); }
	void Reset() { *this = nullptr; }
};

template <typename Signature>
using TUniqueFunction = TFunction<Signature>;

template <typename Signature>
using TFunctionRef = TFunction<Signature>;
