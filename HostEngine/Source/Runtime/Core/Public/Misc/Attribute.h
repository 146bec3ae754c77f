#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"

/** A value that is either set once or read from a getter each time it is asked for (Slate's bound attributes). */
template <typename ObjectType>
class TAttribute
{
public:
	using FGetter = TDelegate<ObjectType()>;

	TAttribute() = default;
	template <typename OtherType, typename = std::enable_if_t<std::is_constructible_v<ObjectType, OtherType&&>>>
	TAttribute(OtherType&& InValue) : Value(std::forward<OtherType>(InValue)), bIsSet(true)
	{
	}

	static TAttribute Create(const FGetter& InGetter)
	{
		TAttribute Attribute;
		Attribute.Getter = InGetter;
		Attribute.bIsSet = true;
		return Attribute;
	}
	template <typename FunctorType>
	static TAttribute CreateLambda(FunctorType&& InFunctor)
	{
		return Create(FGetter::CreateLambda(std::forward<FunctorType>(InFunctor)));
	}

	/** A getter bound weakly to a shared object: once it is gone the attribute keeps its last value. */
	template <typename UserClass, typename MethodType, typename... VarTypes>
	static TAttribute CreateSP(const TSharedPtr<UserClass>& InUserObject, MethodType InMethod, VarTypes&&... Vars)
	{
		return Create(FGetter::CreateSP(InUserObject, InMethod, std::forward<VarTypes>(Vars)...));
	}
	template <typename UserClass, typename MethodType, typename... VarTypes>
	static TAttribute CreateSP(const TSharedRef<UserClass>& InUserObject, MethodType InMethod, VarTypes&&... Vars)
	{
		return Create(FGetter::CreateSP(InUserObject, InMethod, std::forward<VarTypes>(Vars)...));
	}
	template <typename FunctionType, typename... VarTypes>
	static TAttribute CreateStatic(FunctionType InFunc, VarTypes&&... Vars)
	{
		return Create(FGetter::CreateStatic(InFunc, std::forward<VarTypes>(Vars)...));
	}

	/** The getter's answer when bound, else the value. */
	const ObjectType& Get() const
	{
		if (Getter.IsBound())
		{
			Value = Getter.Execute();
		}
		return Value;
	}
	const ObjectType& Get(const ObjectType& DefaultValue) const { return bIsSet ? Get() : DefaultValue; }
	void Set(const ObjectType& InValue)
	{
		Getter.Unbind();
		Value = InValue;
		bIsSet = true;
	}
	bool IsSet() const { return bIsSet; }
	bool IsBound() const { return Getter.IsBound(); }

private:
	mutable ObjectType Value = ObjectType();
	FGetter Getter;
	bool bIsSet = false;
};

template <typename FunctorType>
auto MakeAttributeLambda(FunctorType&& InFunctor)
{
	using ValueType = std::invoke_result_t<FunctorType>;
	return TAttribute<ValueType>::CreateLambda(std::forward<FunctorType>(InFunctor));
}
