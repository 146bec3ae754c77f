// Types that the event graphs of the Blueprint graph tests call, read and bind to.
#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "GameFramework/Actor.h"
#include "GraphTestTypes.generated.h"

USTRUCT(BlueprintType)
struct FGraphTestTicket
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadWrite, Category = "Ticket")
	FString Holder;

	UPROPERTY(BlueprintReadWrite, Category = "Ticket")
	int32 Seat = 0;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnGraphTestRung, int32, Times, const FString&, By);

/** A component whose event a graph binds to. */
UCLASS(BlueprintType)
class UGraphTestBell : public UActorComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintAssignable, Category = "Bell")
	FOnGraphTestRung OnRung;

	UPROPERTY(BlueprintReadWrite, Category = "Bell")
	FString Label;

	UPROPERTY(BlueprintReadOnly, Category = "Bell")
	int32 Rings = 0;

	UFUNCTION(BlueprintCallable, Category = "Bell")
	void Ring(int32 Times, const FString& By)
	{
		Rings += Times;
		OnRung.Broadcast(Times, By);
	}
};

/** The native parent of the graph tests' actor Blueprints. */
UCLASS(Blueprintable)
class AGraphTestStage : public AActor
{
	GENERATED_BODY()

public:
	DECLARE_DYNAMIC_DELEGATE_TwoParams(FOnGraphTestAnswer, bool, bYes, const FString&, Why);

	AGraphTestStage() { Bell = CreateDefaultSubobject<UGraphTestBell>(TEXT("Bell")); }

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Stage")
	TObjectPtr<UGraphTestBell> Bell;

	UPROPERTY(BlueprintReadWrite, Category = "Stage")
	FString Note;

	UPROPERTY(BlueprintReadWrite, Category = "Stage")
	FGraphTestTicket Ticket;

	UPROPERTY(BlueprintReadWrite, Category = "Stage")
	TArray<FString> Lines;

	UPROPERTY(BlueprintReadWrite, Category = "Stage")
	TMap<FString, int32> Scores;

	UPROPERTY()
	FString Secret;

	UFUNCTION(BlueprintImplementableEvent, Category = "Stage")
	void OnVisit(const FString& Visitor, int32 Times, UObject* Item, const FGraphTestTicket& InTicket);

	UFUNCTION(BlueprintImplementableEvent, Category = "Stage")
	int32 Score(int32 Base);

	/** "stage", unless a Blueprint says otherwise. */
	UFUNCTION(BlueprintNativeEvent, Category = "Stage")
	FString Describe();

	UFUNCTION(BlueprintCallable, Category = "Stage")
	void Say(const FString& Line) { Lines.Add(Line); }

	UFUNCTION(BlueprintPure, Category = "Stage")
	int32 Twice(int32 Value) const { return Value * 2; }

	/** The text before and after its first space; false when it has none. */
	UFUNCTION(BlueprintCallable, Category = "Stage")
	bool Split(const FString& Text, FString& Left, FString& Right) { return Text.Split(TEXT(" "), &Left, &Right); }

	UFUNCTION(BlueprintPure, Category = "Stage")
	static FString Shout(const FString& Text) { return Text.ToUpper() + TEXT("!"); }

	/** Keeps the delegate; Answer calls it. */
	UFUNCTION(BlueprintCallable, Category = "Stage")
	void Ask(FOnGraphTestAnswer OnAnswer) { PendingAnswer = OnAnswer; }
	void Answer(bool bYes, const FString& Why) { PendingAnswer.ExecuteIfBound(bYes, Why); }

	UFUNCTION()
	void Hidden() {}

	FOnGraphTestAnswer PendingAnswer;
	int32 NativeDescribeCalls = 0;
};
