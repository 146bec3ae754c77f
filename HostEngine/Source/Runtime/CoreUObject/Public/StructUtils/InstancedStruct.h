#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "InstancedStruct.generated.h"

/**
 * A value of any reflected struct type chosen at run time: it owns a copy of the struct, copies it deeply and
 * compares by type and value. Empty until initialised.
 */
USTRUCT(BlueprintType)
struct COREUOBJECT_API FInstancedStruct
{
	GENERATED_BODY()

public:
	FInstancedStruct() = default;
	explicit FInstancedStruct(const UScriptStruct* InScriptStruct) { InitializeAs(InScriptStruct, nullptr); }
	FInstancedStruct(const FInstancedStruct& Other) { InitializeAs(Other.ScriptStruct, Other.StructMemory); }
	FInstancedStruct(FInstancedStruct&& Other) noexcept : ScriptStruct(Other.ScriptStruct), StructMemory(Other.StructMemory)
	{
		Other.ScriptStruct = nullptr;
		Other.StructMemory = nullptr;
	}
	~FInstancedStruct() { Reset(); }

	FInstancedStruct& operator=(const FInstancedStruct& Other)
	{
		if (this != &Other)
		{
			InitializeAs(Other.ScriptStruct, Other.StructMemory);
		}
		return *this;
	}
	FInstancedStruct& operator=(FInstancedStruct&& Other) noexcept
	{
		if (this != &Other)
		{
			Reset();
			ScriptStruct = Other.ScriptStruct;
			StructMemory = Other.StructMemory;
			Other.ScriptStruct = nullptr;
			Other.StructMemory = nullptr;
		}
		return *this;
	}

	bool operator==(const FInstancedStruct& Other) const;
	bool operator!=(const FInstancedStruct& Other) const { return !(*this == Other); }

	template <typename T>
	static FInstancedStruct Make(const T& Value)
	{
		FInstancedStruct Result;
		Result.InitializeAs(T::StaticStruct(), reinterpret_cast<const uint8*>(&Value));
		return Result;
	}

	/** Becomes a copy of the struct at InStructMemory, or the type's defaults without it; empty for a null type. */
	void InitializeAs(const UScriptStruct* InScriptStruct, const uint8* InStructMemory = nullptr);
	template <typename T>
	void InitializeAs(const T& Value)
	{
		InitializeAs(T::StaticStruct(), reinterpret_cast<const uint8*>(&Value));
	}
	void Reset();

	bool IsValid() const { return ScriptStruct != nullptr && StructMemory != nullptr; }
	const UScriptStruct* GetScriptStruct() const { return ScriptStruct; }
	const uint8* GetMemory() const { return StructMemory; }
	uint8* GetMutableMemory() { return StructMemory; }

	/** The value when it is a T (or derives from it), else null. */
	template <typename T>
	const T* GetPtr() const
	{
		return IsValid() && ScriptStruct->IsChildOf(T::StaticStruct()) ? reinterpret_cast<const T*>(StructMemory) : nullptr;
	}
	template <typename T>
	T* GetMutablePtr()
	{
		return IsValid() && ScriptStruct->IsChildOf(T::StaticStruct()) ? reinterpret_cast<T*>(StructMemory) : nullptr;
	}
	/** The value, which must be a T. */
	template <typename T>
	const T& Get() const
	{
		const T* Value = GetPtr<T>();
		check(Value);
		return *Value;
	}

private:
	const UScriptStruct* ScriptStruct = nullptr;
	uint8* StructMemory = nullptr;
};

template <>
struct TStructOpsTypeTraits<FInstancedStruct> : public TStructOpsTypeTraitsBase2<FInstancedStruct>
{
	enum
	{
		WithCopy = true,
		WithIdenticalViaEquality = true,
	};
};
