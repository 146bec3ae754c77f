// Receivers of Enhanced Input bindings that write what they get into one list.
#pragma once

#include "CoreMinimal.h"
#include "InputAction.h"
#include "UObject/Object.h"
#include "InputTestTypes.generated.h"

// One list serves every receiver: the function-local static is built on the first call and lasts
// until the program ends, so entries from different objects pile up in call order until a caller
// empties the list through the returned reference.
inline TArray<FString>& InputCalls()
{
	static TArray<FString> Calls;
	return Calls;
}

UCLASS()
class UTestInputReceiver : public UObject
{
	GENERATED_BODY()

public:
	void OnPlain() { InputCalls().Add(TEXT("Plain")); }
	void OnValue(const FInputActionValue& Value) { InputCalls().Add(FString::Printf(TEXT("Value %s"), *Value.ToString())); }
	void OnFinger(const FInputActionValue& Value, bool bActivated, int32 Finger)
	{
		InputCalls().Add(FString::Printf(TEXT("Finger%d %s"), Finger, bActivated ? TEXT("down") : TEXT("up")));
	}
	void OnInstance(const FInputActionInstance& Instance)
	{
		// The trigger event is written as its number, so the expected text depends on the enum's
		// value, not on its name.
		InputCalls().Add(FString::Printf(TEXT("Instance %s %d"), *Instance.GetSourceAction()->GetName(), static_cast<int32>(Instance.GetTriggerEvent())));
	}
};
