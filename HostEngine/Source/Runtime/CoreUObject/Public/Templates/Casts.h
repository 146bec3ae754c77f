#pragma once

#include "CoreTypes.h"
#include "UObject/Object.h"

#include <type_traits>

namespace HostEngine::Private
{
	template <typename T>
	constexpr bool TIsUObjectClass = std::is_base_of_v<UObject, std::remove_cv_t<T>>;

	COREUOBJECT_API void CastCheckedFailed(const UObject* Object, const TCHAR* ToType);
}

/**
 * Object cast: null when the object is null or not of T. T may be a UObject class (checked through
 * reflection) or a native interface class (IFoo).
 */
template <typename To, typename From>
To* Cast(From* Src)
{
	if (!Src)
	{
		return nullptr;
	}
	if constexpr (HostEngine::Private::TIsUObjectClass<To> && HostEngine::Private::TIsUObjectClass<From>)
	{
		return Src->IsA(std::remove_cv_t<To>::StaticClass()) ? static_cast<To*>(Src) : nullptr;
	}
	else
	{
		return dynamic_cast<To*>(Src);
	}
}

template <typename To, typename From>
To* Cast(const TObjectPtr<From>& Src)
{
	return Cast<To>(Src.Get());
}

/** Cast that fails loudly when the object is not of T (null passes through). */
template <typename To, typename From>
To* CastChecked(From* Src)
{
	To* Result = Cast<To>(Src);
	if (Src && !Result)
	{
		if constexpr (HostEngine::Private::TIsUObjectClass<From>)
		{
			HostEngine::Private::CastCheckedFailed(Src, typeid(To).name());
		}
		else
		{
			HostEngine::Private::CastCheckedFailed(nullptr, typeid(To).name());
		}
	}
	return Result;
}

template <typename To, typename From>
To* CastChecked(const TObjectPtr<From>& Src)
{
	return CastChecked<To>(Src.Get());
}

/** Cast that accepts only objects whose class is exactly T. */
template <typename To, typename From>
To* ExactCast(From* Src)
{
	return Src && Src->GetClass() == std::remove_cv_t<To>::StaticClass() ? static_cast<To*>(Src) : nullptr;
}
