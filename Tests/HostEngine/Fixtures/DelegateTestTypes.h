// Listeners for the delegate tests.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "DelegateTestTypes.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FDelegateTestHit, int32, Damage, const FString&, Source);
DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(int32, FDelegateTestQuery, int32, Value);
DECLARE_DYNAMIC_DELEGATE_OneParam(FDelegateTestNotify, int32, Value);

/** Calls of every listener, in the order they happened: "Tag.Function:Value", comma-separated. */
inline FString& GetDelegateTestLog()
{
	static FString Log;
	return Log;
}

/** The log so far, emptied for the next step. */
inline FString TakeDelegateTestLog()
{
	FString Log = GetDelegateTestLog();
	GetDelegateTestLog().Reset();
	return Log;
}

/** The two ways a bound object goes away: marked as garbage, or marked and then collected. */
struct FDelegateTestDeath
{
	const char* Name;
	bool bCollect;
};

inline constexpr FDelegateTestDeath DelegateTestDeaths[] = {{"MarkedAsGarbage", false}, {"Collected", true}};

inline void KillDelegateTestObject(UObject* Object, const FDelegateTestDeath& Death)
{
	Object->MarkAsGarbage();
	if (Death.bCollect)
	{
		CollectGarbage();
	}
}

UCLASS()
class UDelegateTestListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnHit(int32 Damage, const FString& Source)
	{
		Record(TEXT("OnHit"), Damage);
		if (OnHitHook)
		{
			OnHitHook();
		}
	}

	UFUNCTION()
	void OnOtherHit(int32 Damage, const FString& Source) { Record(TEXT("OnOtherHit"), Damage); }

	UFUNCTION()
	int32 Double(int32 Value) const { return Value * 2; }

	UFUNCTION()
	void OnValue(int32 Value) { Record(TEXT("OnValue"), Value); }

	void Record(const TCHAR* Function, int32 Value)
	{
		FString& Log = GetDelegateTestLog();
		Log += (Log.IsEmpty() ? FString() : FString(TEXT(","))) + Tag + TEXT(".") + Function + TEXT(":") + FString::FromInt(Value);
	}

	FString Tag;
	TFunction<void()> OnHitHook;
};
