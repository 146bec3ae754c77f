/*
 * Gives std::unique_ptr the engine's method names by deriving from it, with MakeUnique to build
 * the object and its owner together.
 */
#pragma once

#include "CoreTypes.h"

#include <memory>

template <typename T, typename Deleter = std::default_delete<T>>
class TUniquePtr : public std::unique_ptr<T, Deleter>
{
	using Base = std::unique_ptr<T, Deleter>;
public:
	using Base::Base;
	TUniquePtr() = default;
	TUniquePtr(Base&& Other) : Base(std::move(Other)) {}
	/* Takes over an object held under another type. The default deleter then deletes through T, so
	   T needs a virtual destructor if U derives from it. */
	template <typename U, typename E>
	TUniquePtr(TUniquePtr<U, E>&& Other) : Base(std::move(static_cast<std::unique_ptr<U, E>&>(Other))) {}

	bool IsValid() const { return this->get() != nullptr; }
	T* Get() const { return this->get(); }
	T* Release() { return this->release(); }
	void Reset(T* NewPtr = nullptr) { this->reset(NewPtr); }
};

template <typename T, typename... ArgsType>
TUniquePtr<T> MakeUnique(ArgsType&&... Args)
{
	return TUniquePtr<T>(new T(std::forward<ArgsType>(Args)...));
}
