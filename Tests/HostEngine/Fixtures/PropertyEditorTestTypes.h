// Types the details panel's handles, rows and transactions are tested with.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "PropertyEditorTestTypes.generated.h"

UENUM()
enum class EHandleTestMode : uint8
{
	First,
	Second,
};

USTRUCT()
struct FHandleTestRecord
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Test")
	EHandleTestMode Mode = EHandleTestMode::First;

	UPROPERTY(EditAnywhere, Category = "Test")
	bool bFlag = false;

	// Hidden at first, because Mode starts as First and the condition wants Second.
	UPROPERTY(EditAnywhere, Category = "Test", meta = (EditCondition = "Mode == EHandleTestMode::Second", EditConditionHides))
	FName Label = TEXT("Start");

	// Without EditConditionHides the row stays visible and is only disabled while bFlag is false.
	UPROPERTY(EditAnywhere, Category = "Test", meta = (EditCondition = "bFlag"))
	float Amount = 1.f;

	// The opposite condition to Amount's: with bFlag false this row shows and Amount is disabled;
	// with bFlag true this one disappears and Amount can be edited.
	UPROPERTY(EditAnywhere, Category = "Test", meta = (EditCondition = "!bFlag", EditConditionHides))
	int32 Count = 0;
};

UCLASS()
class UHandleTestHolder : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Test")
	FHandleTestRecord Record;

	UPROPERTY(EditAnywhere, Category = "Test")
	FString Note;

	UPROPERTY(VisibleAnywhere, Category = "Test")
	FString Locked;

	/** Property names as the object heard them: "pre X" and "post X". */
	TArray<FString> Changes;

	virtual void PreEditChange(FProperty* PropertyAboutToChange) override
	{
		// A null property is recorded as "pre " with nothing after the space.
		Changes.Add(TEXT("pre ") + (PropertyAboutToChange ? PropertyAboutToChange->GetName() : FString()));
	}
	virtual void PostEditChangeProperty(FPropertyChangedEvent& Event) override
	{
		// Writes the changed property and the object's own member that contains it. An event for
		// Count inside Record reads "post Count in Record".
		Changes.Add(TEXT("post ") + Event.GetPropertyName().ToString() + TEXT(" in ") + Event.GetMemberPropertyName().ToString());
	}
};
