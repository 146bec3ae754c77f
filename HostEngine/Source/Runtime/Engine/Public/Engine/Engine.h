#pragma once

#include "CoreMinimal.h"
#include "Containers/IndirectArray.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "EngineGlobals.h"
#include "Subsystems/EngineSubsystem.h"
#include "Subsystems/SubsystemCollection.h"
#include "UObject/Object.h"
#include "Engine.generated.h"

class UWorld;
class UGameInstance;

/** One world the engine runs, with what it is for. */
struct ENGINE_API FWorldContext
{
	TEnumAsByte<EWorldType::Type> WorldType = EWorldType::None;
	/** Unique among the engine's contexts. */
	FName ContextHandle;
	int32 PIEInstance = INDEX_NONE;
	UGameInstance* OwningGameInstance = nullptr;
	/** A travel asked for (OpenLevel), made at the start of the next frame; empty when none is pending. */
	FString TravelURL;
	uint8 TravelType = TRAVEL_Absolute;

	UWorld* World() const { return ThisCurrentWorld; }
	void SetCurrentWorld(UWorld* World);

private:
	UWorld* ThisCurrentWorld = nullptr;
};

/** One line of on-screen debug text. */
struct ENGINE_API FScreenMessageString
{
	uint64 Key = 0;
	FString ScreenMessage;
	FColor DisplayColor;
	float TimeToDisplay = 0.f;
	/** Game time it has been shown; it goes when this reaches TimeToDisplay. */
	float CurrentTimeDisplayed = 0.f;
	FVector2D TextScale = FVector2D::UnitVector;
};

/** The engine: world contexts, engine subsystems and on-screen debug messages. */
UCLASS(Transient)
class ENGINE_API UEngine : public UObject
{
	GENERATED_BODY()

public:
	/** Creates the engine subsystems of every loaded class. */
	virtual void Init();
	/** Runs once the engine and every module of its start-up are in place (the editor finishes starting here). */
	virtual void Start() {}
	/** Deinitialises the engine subsystems, newest first, and destroys the worlds. */
	virtual void PreExit();
	/** Makes the pending travels, then advances every world (UWorld::Tick) and the on-screen messages. */
	virtual void Tick(float DeltaSeconds, bool bIdleMode = false);
	/** Records a travel of the world to NextURL ("/Game/Maps/Lobby?Options"), made at the start of the next frame. */
	void SetClientTravel(UWorld* InWorld, const TCHAR* NextURL, ETravelType InTravelType);

	template <typename TSubsystemClass>
	TSubsystemClass* GetEngineSubsystem() const
	{
		return EngineSubsystemCollection.GetSubsystem<TSubsystemClass>(TSubsystemClass::StaticClass());
	}
	UEngineSubsystem* GetEngineSubsystemBase(UClass* SubsystemClass) const
	{
		return static_cast<UEngineSubsystem*>(EngineSubsystemCollection.GetSubsystemInternal(SubsystemClass));
	}
	template <typename TSubsystemClass>
	TArray<TSubsystemClass*> GetEngineSubsystemArray() const
	{
		return EngineSubsystemCollection.GetSubsystemArray<TSubsystemClass>(TSubsystemClass::StaticClass());
	}

	const TIndirectArray<FWorldContext>& GetWorldContexts() const { return WorldList; }
	/** A context without a world yet; its handle is unique. */
	FWorldContext& CreateNewWorldContext(EWorldType::Type WorldType);
	/** Removes the context holding the world (the world itself is left to its creator). */
	void DestroyWorldContext(UWorld* InWorld);
	FWorldContext* GetWorldContextFromWorld(const UWorld* InWorld);
	const FWorldContext* GetWorldContextFromWorld(const UWorld* InWorld) const;
	FWorldContext& GetWorldContextFromWorldChecked(const UWorld* InWorld);
	FWorldContext* GetWorldContextFromHandle(const FName WorldContextHandle);

	/** The world the object belongs to (through its outers); null, with a log line or an assertion as asked, if none. */
	UWorld* GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const;
	UWorld* GetWorldFromContextObjectChecked(const UObject* Object) const
	{
		return GetWorldFromContextObject(Object, EGetWorldErrorMode::Assert);
	}
	/** The first Game or PIE world, if any. */
	UWorld* GetCurrentPlayWorld(UWorld* InWorld = nullptr) const;

	/** Key -1 always adds a line; any other key replaces the line with that key. */
	void AddOnScreenDebugMessage(uint64 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop = true, const FVector2D& TextScale = FVector2D::UnitVector);
	void AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop = true, const FVector2D& TextScale = FVector2D::UnitVector);
	bool OnScreenDebugMessageExists(uint64 Key);
	void RemoveOnScreenDebugMessage(uint64 Key);
	void ClearOnScreenDebugMessages();

	/** Keyed messages. */
	TMap<int32, FScreenMessageString> ScreenMessages;
	/** Unkeyed (-1) messages, top line first. */
	TArray<FScreenMessageString> PriorityScreenMessages;

	bool bEnableOnScreenDebugMessages = true;

protected:
	void TickOnScreenMessages(float DeltaSeconds);
	/** Makes the context's pending travel, if any. */
	void TickWorldTravel(FWorldContext& WorldContext, float DeltaSeconds);

	FSubsystemCollection<UEngineSubsystem> EngineSubsystemCollection;
	TIndirectArray<FWorldContext> WorldList;
	int32 NextWorldContextHandle = 0;
	int32 ModulesChangedListener = 0;
};

/** The engine class the engine loop creates. */
UCLASS(Transient)
class ENGINE_API UGameEngine : public UEngine
{
	GENERATED_BODY()
};
