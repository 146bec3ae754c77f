#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "UObject/Object.h"
#include "CollisionProfile.generated.h"

/** A profile's response to one channel, the channel named as the settings name it ("Visibility", "UnitVolume"). */
USTRUCT()
struct ENGINE_API FResponseChannel
{
	GENERATED_BODY()

	UPROPERTY()
	FName Channel;

	UPROPERTY()
	TEnumAsByte<ECollisionResponse> Response = ECR_Block;
};

/** One of the project's own channels: which game channel, its name, its default response, trace or object type. */
USTRUCT()
struct ENGINE_API FCustomChannelSetup
{
	GENERATED_BODY()

	UPROPERTY()
	TEnumAsByte<ECollisionChannel> Channel = ECC_MAX;

	UPROPERTY()
	TEnumAsByte<ECollisionResponse> DefaultResponse = ECR_Block;

	UPROPERTY()
	bool bTraceType = false;

	UPROPERTY()
	bool bStaticObject = false;

	UPROPERTY()
	FName Name;
};

/** A named collision profile: enabled state, object type and the responses that differ from the defaults. */
USTRUCT()
struct ENGINE_API FCollisionResponseTemplate
{
	GENERATED_BODY()

	UPROPERTY()
	FName Name;

	UPROPERTY()
	TEnumAsByte<ECollisionEnabled::Type> CollisionEnabled = ECollisionEnabled::QueryAndPhysics;

	UPROPERTY()
	TEnumAsByte<ECollisionChannel> ObjectType = ECC_WorldStatic;

	/** The object type by channel name; empty keeps ObjectType. */
	UPROPERTY()
	FName ObjectTypeName;

	UPROPERTY()
	TArray<FResponseChannel> CustomResponses;

	UPROPERTY()
	FString HelpMessage;

	UPROPERTY()
	bool bCanModify = true;

	/** Every channel's response, worked out from the defaults and CustomResponses. */
	FCollisionResponseContainer ResponseToChannels;
};

/**
 * The project's collision settings ([/Script/Engine.CollisionProfile] of DefaultEngine.ini): its own channels
 * (DefaultChannelResponses) and profiles (Profiles) beside the engine's. Read once, when the engine starts; the
 * channel names, the trace and object type queries of Blueprints and the profiles all come from here.
 */
UCLASS(Config = Engine, DefaultConfig)
class ENGINE_API UCollisionProfile : public UObject
{
	GENERATED_BODY()

public:
	static const FName NoCollision_ProfileName;
	static const FName BlockAll_ProfileName;
	static const FName BlockAllDynamic_ProfileName;
	static const FName OverlapAll_ProfileName;
	static const FName OverlapAllDynamic_ProfileName;
	static const FName Pawn_ProfileName;

	/** The settings as the engine read them. */
	static UCollisionProfile* Get();

	/** False (ProfileData untouched) for a name neither the engine nor the project has. */
	bool GetProfileTemplate(FName ProfileName, FCollisionResponseTemplate& ProfileData) const;
	/** The channel's name: the engine's ("Visibility") or the project's; None for an unused channel. */
	FName ReturnChannelNameFromContainerIndex(int32 ContainerIndex) const;
	/** The channel of that name; ECC_MAX for a name no channel has. */
	ECollisionChannel ReturnChannelFromName(FName ChannelName) const;

	ECollisionChannel ConvertToCollisionChannel(bool bTraceType, int32 Index) const;
	ETraceTypeQuery ConvertToTraceType(ECollisionChannel CollisionChannel) const;
	EObjectTypeQuery ConvertToObjectType(ECollisionChannel CollisionChannel) const;
	/** Block for every channel, except the project's channels, which have their default responses. */
	const FCollisionResponseContainer& GetDefaultResponseContainer() const;

	virtual void PostInitProperties() override;

	UPROPERTY(Config)
	TArray<FCollisionResponseTemplate> Profiles;

	UPROPERTY(Config)
	TArray<FCustomChannelSetup> DefaultChannelResponses;

private:
	/** Works the tables out of the config values. */
	void LoadProfileConfig();

	TArray<FCollisionResponseTemplate> ProfileTemplates;
	FName ChannelNames[32];
	TArray<ECollisionChannel> TraceTypeChannels;
	TArray<ECollisionChannel> ObjectTypeChannels;
	FCollisionResponseContainer DefaultResponses;
};
