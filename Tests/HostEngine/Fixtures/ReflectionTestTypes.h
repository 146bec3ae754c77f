// Types exercising every property kind, the enum forms and an interface with events.
#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "UObject/DirectoryPath.h"
#include "UObject/Interface.h"
#include "UObject/Object.h"
#include "UObject/ScriptInterface.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Templates/SubclassOf.h"
#include "ReflectionTestTypes.generated.h"

// Dynamic delegates find their target by function name, so only UFUNCTIONs can be bound to these
// two. The multicast form holds many listeners, the other one at most one.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FTestValueChanged, int32, NewValue);
DECLARE_DYNAMIC_DELEGATE(FTestSingleCast);

UENUM(BlueprintType)
enum class ETestColor : uint8
{
	Red UMETA(DisplayName = "Bright Red"),
	Green = 5,
	// Continues from Green, so its value is 6; the values 1 to 4 belong to no entry.
	Blue,
};

// An unscoped enum: its entries land in the surrounding scope, where the TOS_ prefix keeps them
// apart from other names. It fixes no underlying type, which is why the property of this type
// below is wrapped in TEnumAsByte.
UENUM()
enum ETestOldStyle
{
	TOS_First = 0,
	TOS_Second = 7 UMETA(DisplayName = "Second one"),
};

// The namespace gives a plain enum scoped names, so the type itself is spelled
// ETestNamespaced::Type. Alpha is 0 and Beta 3.
UENUM()
namespace ETestNamespaced
{
	enum Type : int
	{
		Alpha,
		Beta = 3,
	};
}

USTRUCT(BlueprintType)
struct FTestInner
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Inner")
	int32 Count = 0;

	UPROPERTY()
	FString Label;

	UPROPERTY()
	TObjectPtr<UObject> Ref = nullptr;

	// Ref is compared by identity: two structs that point to different objects are unequal even if
	// those objects hold the same data.
	bool operator==(const FTestInner& Other) const { return Count == Other.Count && Label == Other.Label && Ref == Other.Ref; }
};

// The inherited operator== compares only the base's fields, so two values that differ just in
// Extra compare equal.
USTRUCT()
struct FTestDerived : public FTestInner
{
	GENERATED_BODY()

	UPROPERTY()
	double Extra = 0.5; // "sic: inner // not a comment"
};

// An interface comes as a pair: this class exists for reflection and is what class queries use,
// while ITestSwitchInterface holds the functions and is what implementing classes inherit.
UINTERFACE(MinimalAPI, Blueprintable)
class UTestSwitchInterface : public UInterface
{
	GENERATED_BODY()
};

class ITestSwitchInterface
{
	GENERATED_BODY()

public:
	// As a native event it can be answered by a Blueprint or by C++; the C++ body belongs in
	// CanSwitch_Implementation, as UTestSwitchable shows.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Switch")
	bool CanSwitch(FName Tag, int32 Level = 2);

	UFUNCTION(BlueprintImplementableEvent)
	int32 Score() const;
};

/** Every property kind, in one struct. */
USTRUCT(BlueprintType)
struct FTestAllKinds
{
	GENERATED_USTRUCT_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = "Basic|Numbers", meta = (ClampMin = 0, DisplayName = "The Flag"))
	bool bFlag = false;
	UPROPERTY() int8 I8 = 0;
	UPROPERTY() int16 I16 = 0;
	UPROPERTY() int32 I32 = 0;
	UPROPERTY() int64 I64 = 0;
	UPROPERTY() uint8 U8 = 0;
	UPROPERTY() uint16 U16 = 0;
	UPROPERTY() uint32 U32 = 0;
	UPROPERTY() uint64 U64 = 0;
	UPROPERTY() float F32 = 0.f;
	UPROPERTY() double F64 = 0.0;
	UPROPERTY() FString Str;
	UPROPERTY() FName Name;
	UPROPERTY() FText Text;
	UPROPERTY() ETestColor Color = ETestColor::Red;
	// Starts as TOS_First, which is 0; the wrapper stores the enum in a single byte.
	UPROPERTY() TEnumAsByte<ETestOldStyle> OldStyle = TOS_First;
	UPROPERTY() TEnumAsByte<ETestNamespaced::Type> Namespaced = ETestNamespaced::Alpha;
	UPROPERTY() FTestInner Inner;
	UPROPERTY() FVector Vector = FVector(1.0, 2.0, 3.0);
	UPROPERTY() FLinearColor LinearColor;
	UPROPERTY() UObject* Raw = nullptr;
	UPROPERTY() TObjectPtr<UObject> Ptr;
	UPROPERTY() TWeakObjectPtr<UObject> Weak;
	UPROPERTY() TSoftObjectPtr<UObject> Soft;
	UPROPERTY() TSoftClassPtr<UObject> SoftClass;
	UPROPERTY() TSubclassOf<UObject> Class;
	UPROPERTY() TScriptInterface<ITestSwitchInterface> Interface;
	UPROPERTY() TArray<int32> Ints;
	UPROPERTY() TArray<FTestInner> Inners;
	UPROPERTY() TMap<FString, int32> Counts;
	UPROPERTY() TMap<FString, TArray<int32>> Nested{};
	UPROPERTY() TSet<FName> Tags;
	UPROPERTY() FDirectoryPath Directory;
	UPROPERTY() FSoftObjectPath Path;
	// A fixed array is one property with three elements, not three properties, so code that reads
	// or copies it has to step through every element.
	UPROPERTY() int32 Fixed[3] = {1, 2, 3};
	UPROPERTY(BlueprintAssignable) FTestValueChanged OnValueChanged;
	UPROPERTY() FTestSingleCast Single;
};

// The comma inside the quoted ShortTooltip belongs to the value, so metadata cannot simply be
// split at commas.
UCLASS(BlueprintType, Blueprintable, meta = (DisplayName = "Switchable Thing", ShortTooltip = "a, b"))
class UTestSwitchable : public UObject, public ITestSwitchInterface
{
	GENERATED_BODY()

public:
	// FName comparison ignores case, so "go" matches too. The interface's default Level of 2 just
	// passes the test, while 1 fails.
	virtual bool CanSwitch_Implementation(FName Tag, int32 Level) override { return Tag == FName(TEXT("Go")) && Level > 1; }

	UFUNCTION(BlueprintNativeEvent)
	FString Describe(const FString& Prefix) const;
	// Puts the prefix in front without a separator: "a " gives "a switchable" and an empty prefix
	// gives "switchable".
	virtual FString Describe_Implementation(const FString& Prefix) const { return Prefix + TEXT("switchable"); }

	UFUNCTION(BlueprintImplementableEvent)
	void OnPoked(int32 Times);

	UFUNCTION(BlueprintCallable, Exec, Category = "Test")
	static int32 Twice(int32 Value) { return Value * 2; }

	UPROPERTY(VisibleAnywhere, Instanced)
	TObjectPtr<UObject> Sub;

	int32 GetSecret() const { return Secret; }

private:
	// Private yet reflected: C++ callers go through GetSecret, while reflection can still reach
	// the property. Transient keeps it out of ordinary saving.
	UPROPERTY(Transient)
	int32 Secret = 42;
};

/** A type documented as engine headers are. */
UENUM()
enum class ETestDocumented : uint8
{
	/** The first one. */
	First,
	Second UMETA(ToolTip = "Told outright"),
	Third, // after the code: no tool-tip
};

/**
 * A class whose comments become
 * tool-tips.
 */
UCLASS()
class UTestDocumented : public UObject
{
	GENERATED_BODY()

public:
	/** Read from the doc comment. */
	UPROPERTY(EditAnywhere, Category = "Docs")
	int32 Documented = 0;

	/** Not this one. */
	UPROPERTY(EditAnywhere, Category = "Docs", meta = (ToolTip = "The written-out tool-tip"))
	int32 Explicit = 0;

	/** Separated by a blank line: documents nothing. */

	UPROPERTY(EditAnywhere, Category = "Docs")
	int32 Undocumented = 0; // nor does a comment after the code

	//~ A marked comment is for the source's readers only.
	UPROPERTY(EditAnywhere, Category = "Docs")
	int32 Marked = 0;

	// Line comments count too,
	// one line after the other.
	UFUNCTION(BlueprintCallable, Category = "Docs")
	void Act() {}
};
