/*
 * Turns the collision settings into lookup tables for channels, query types and named profiles.
 * LoadProfileConfig builds them from the engine's entries first and the project's after that, and
 * the other methods only read them. Everything goes through the class default object that Get
 * returns, including the static conversions of UEngineTypes. Lookups that find nothing return a
 * None name, a MAX value or false instead of failing.
 */
#include "Engine/CollisionProfile.h"

#include "EngineLog.h"

const FName UCollisionProfile::NoCollision_ProfileName(TEXT("NoCollision"));
const FName UCollisionProfile::BlockAll_ProfileName(TEXT("BlockAll"));
const FName UCollisionProfile::BlockAllDynamic_ProfileName(TEXT("BlockAllDynamic"));
const FName UCollisionProfile::OverlapAll_ProfileName(TEXT("OverlapAll"));
const FName UCollisionProfile::OverlapAllDynamic_ProfileName(TEXT("OverlapAllDynamic"));
const FName UCollisionProfile::Pawn_ProfileName(TEXT("Pawn"));

namespace
{
	// The position is the channel's number, so the order has to follow ECollisionChannel and the
	// count has to match NumEngineChannels.
	const TCHAR* const EngineChannelNames[] = {
		TEXT("WorldStatic"), TEXT("WorldDynamic"), TEXT("Pawn"), TEXT("Visibility"), TEXT("Camera"), TEXT("PhysicsBody"), TEXT("Vehicle"), TEXT("Destructible")};

	// A row sets the responses to the engine's channels only; the project's channels get their
	// configured defaults.
	struct FEngineProfile
	{
		const TCHAR* Name;
		ECollisionEnabled::Type Enabled;
		ECollisionChannel ObjectType;
		ECollisionResponse All;
		/** Visibility's response when it differs from All. */
		ECollisionResponse Visibility;
	};

	const FEngineProfile EngineProfiles[] = {
		{TEXT("NoCollision"), ECollisionEnabled::NoCollision, ECC_WorldStatic, ECR_Ignore, ECR_Ignore},
		{TEXT("BlockAll"), ECollisionEnabled::QueryAndPhysics, ECC_WorldStatic, ECR_Block, ECR_Block},
		{TEXT("OverlapAll"), ECollisionEnabled::QueryOnly, ECC_WorldStatic, ECR_Overlap, ECR_Overlap},
		{TEXT("BlockAllDynamic"), ECollisionEnabled::QueryAndPhysics, ECC_WorldDynamic, ECR_Block, ECR_Block},
		{TEXT("OverlapAllDynamic"), ECollisionEnabled::QueryOnly, ECC_WorldDynamic, ECR_Overlap, ECR_Overlap},
		{TEXT("Pawn"), ECollisionEnabled::QueryAndPhysics, ECC_Pawn, ECR_Block, ECR_Ignore},
		{TEXT("Trigger"), ECollisionEnabled::QueryOnly, ECC_WorldDynamic, ECR_Overlap, ECR_Ignore},
	};

	constexpr int32 NumEngineChannels = 8;

	bool IsEngineTraceChannel(int32 Index)
	{
		return Index == ECC_Visibility || Index == ECC_Camera;
	}
}

UCollisionProfile* UCollisionProfile::Get()
{
	return GetMutableDefault<UCollisionProfile>();
}

void UCollisionProfile::PostInitProperties()
{
	Super::PostInitProperties();
	LoadProfileConfig();
}

// Channel names have to be filled before the profiles, which look their channels up by name. The
// tables are reset on the way, so it can run again, and has to after a change to
// DefaultChannelResponses or Profiles.
void UCollisionProfile::LoadProfileConfig()
{
	for (int32 Index = 0; Index < 32; ++Index)
	{
		ChannelNames[Index] = Index < NumEngineChannels ? FName(EngineChannelNames[Index]) : FName();
	}
	// Block is the response of every channel that no valid entry below changes.
	DefaultResponses = FCollisionResponseContainer(ECR_Block);
	bool bTraceChannel[32] = {};
	bool bUsedChannel[32] = {};
	for (int32 Index = 0; Index < NumEngineChannels; ++Index)
	{
		bUsedChannel[Index] = true;
		bTraceChannel[Index] = IsEngineTraceChannel(Index);
	}
	for (const FCustomChannelSetup& Setup : DefaultChannelResponses)
	{
		const int32 Index = Setup.Channel.GetValue();
		// Only game channels can be set up here, so a project entry cannot rename or retype an
		// engine channel such as Pawn.
		if (Index < ECC_GameTraceChannel1 || Index > ECC_GameTraceChannel18 || Setup.Name.IsNone())
		{
			UE_LOG(LogEngine, Warning, TEXT("Collision settings: a channel entry without a game channel or a name is ignored (%s)"), *Setup.Name.ToString());
			continue;
		}
		// When two entries use the same channel, the later one wins.
		ChannelNames[Index] = Setup.Name;
		DefaultResponses.SetResponse(static_cast<ECollisionChannel>(Index), Setup.DefaultResponse.GetValue());
		bUsedChannel[Index] = true;
		bTraceChannel[Index] = Setup.bTraceType;
	}
	TraceTypeChannels.Reset();
	ObjectTypeChannels.Reset();
	// Walking in channel order fixes the query indices. Visibility and Camera are trace types 0
	// and 1, so the first game trace channel becomes 2. Adding a trace channel with a lower number
	// later moves those after it up by one.
	for (int32 Index = 0; Index < 32; ++Index)
	{
		if (bUsedChannel[Index])
		{
			(bTraceChannel[Index] ? TraceTypeChannels : ObjectTypeChannels).Add(static_cast<ECollisionChannel>(Index));
		}
	}

	ProfileTemplates.Reset();
	for (const FEngineProfile& Engine : EngineProfiles)
	{
		FCollisionResponseTemplate Template;
		Template.Name = FName(Engine.Name);
		Template.CollisionEnabled = Engine.Enabled;
		Template.ObjectType = Engine.ObjectType;
		Template.ObjectTypeName = ChannelNames[Engine.ObjectType];
		// Starting from the defaults leaves the project's channels at their configured response;
		// the loop then overwrites the engine's eight.
		Template.ResponseToChannels = DefaultResponses;
		for (int32 Index = 0; Index < 32; ++Index)
		{
			if (Index < NumEngineChannels)
			{
				Template.ResponseToChannels.SetResponse(static_cast<ECollisionChannel>(Index), Engine.All);
			}
		}
		// Has to follow the loop, which has just given Visibility the common response. Pawn, for
		// one, blocks the other engine channels but ignores this one.
		Template.ResponseToChannels.SetResponse(ECC_Visibility, Engine.Visibility);
		ProfileTemplates.Add(Template);
	}
	// The project's profiles come after the engine's; one of the same name replaces it.
	for (FCollisionResponseTemplate Template : Profiles)
	{
		// Template is a copy, so what is resolved here does not change the configured Profiles.
		if (Template.Name.IsNone())
		{
			continue;
		}
		if (!Template.ObjectTypeName.IsNone())
		{
			const ECollisionChannel ObjectType = ReturnChannelFromName(Template.ObjectTypeName);
			// An unknown type name is only logged: the profile is still added, with the ObjectType
			// it came with.
			if (ObjectType != ECC_MAX)
			{
				Template.ObjectType = ObjectType;
			}
			else
			{
				UE_LOG(LogEngine, Warning, TEXT("Collision profile %s: unknown object type %s"), *Template.Name.ToString(), *Template.ObjectTypeName.ToString());
			}
		}
		// CustomResponses lists only the exceptions, so the rest comes from the defaults. An
		// unknown channel is skipped without losing the other entries.
		Template.ResponseToChannels = DefaultResponses;
		for (const FResponseChannel& Response : Template.CustomResponses)
		{
			const ECollisionChannel Channel = ReturnChannelFromName(Response.Channel);
			if (Channel == ECC_MAX)
			{
				UE_LOG(LogEngine, Warning, TEXT("Collision profile %s: unknown channel %s"), *Template.Name.ToString(), *Response.Channel.ToString());
				continue;
			}
			Template.ResponseToChannels.SetResponse(Channel, Response.Response.GetValue());
		}
		// A replacement takes over the old position and is not merged with the old profile. Two
		// project profiles of one name meet here too, and the later one stays.
		const int32 Existing = ProfileTemplates.IndexOfByPredicate([&Template](const FCollisionResponseTemplate& T) { return T.Name == Template.Name; });
		if (Existing != INDEX_NONE)
		{
			ProfileTemplates[Existing] = Template;
		}
		else
		{
			ProfileTemplates.Add(Template);
		}
	}
}

bool UCollisionProfile::GetProfileTemplate(FName ProfileName, FCollisionResponseTemplate& ProfileData) const
{
	for (const FCollisionResponseTemplate& Template : ProfileTemplates)
	{
		if (Template.Name == ProfileName)
		{
			ProfileData = Template;
			return true;
		}
	}
	// ProfileData is not written when the name is unknown.
	return false;
}

FName UCollisionProfile::ReturnChannelNameFromContainerIndex(int32 ContainerIndex) const
{
	// Channels nobody has set up give None, just like an index out of range.
	return ContainerIndex >= 0 && ContainerIndex < 32 ? ChannelNames[ContainerIndex] : FName();
}

ECollisionChannel UCollisionProfile::ReturnChannelFromName(FName ChannelName) const
{
	// Unused channels are stored as None, so without this test a None name would match the first
	// of them.
	if (ChannelName.IsNone())
	{
		return ECC_MAX;
	}
	for (int32 Index = 0; Index < 32; ++Index)
	{
		if (ChannelNames[Index] == ChannelName)
		{
			return static_cast<ECollisionChannel>(Index);
		}
	}
	return ECC_MAX;
}

ECollisionChannel UCollisionProfile::ConvertToCollisionChannel(bool bTraceType, int32 Index) const
{
	const TArray<ECollisionChannel>& Channels = bTraceType ? TraceTypeChannels : ObjectTypeChannels;
	// Index is a place in the list of that type, not a channel number: object type 3 is
	// PhysicsBody, because the two trace channels before it are not counted.
	return Channels.IsValidIndex(Index) ? Channels[Index] : ECC_MAX;
}

ETraceTypeQuery UCollisionProfile::ConvertToTraceType(ECollisionChannel CollisionChannel) const
{
	// The reverse of ConvertToCollisionChannel. A channel of the other type is not in this list
	// and gives the MAX value.
	const int32 Index = TraceTypeChannels.Find(CollisionChannel);
	return Index == INDEX_NONE ? TraceTypeQuery_MAX : static_cast<ETraceTypeQuery>(Index);
}

EObjectTypeQuery UCollisionProfile::ConvertToObjectType(ECollisionChannel CollisionChannel) const
{
	const int32 Index = ObjectTypeChannels.Find(CollisionChannel);
	return Index == INDEX_NONE ? ObjectTypeQuery_MAX : static_cast<EObjectTypeQuery>(Index);
}

const FCollisionResponseContainer& UCollisionProfile::GetDefaultResponseContainer() const
{
	return DefaultResponses;
}

const FCollisionResponseContainer& FCollisionResponseContainer::GetDefaultResponseContainer()
{
	// Reads the shared profile object, so the result includes the project's own channel defaults.
	return UCollisionProfile::Get()->GetDefaultResponseContainer();
}

ECollisionChannel UEngineTypes::ConvertToCollisionChannel(ETraceTypeQuery TraceType)
{
	// The flag picks the trace list; the overload for object types passes false.
	return UCollisionProfile::Get()->ConvertToCollisionChannel(true, static_cast<int32>(TraceType));
}

ECollisionChannel UEngineTypes::ConvertToCollisionChannel(EObjectTypeQuery ObjectType)
{
	return UCollisionProfile::Get()->ConvertToCollisionChannel(false, static_cast<int32>(ObjectType));
}

ETraceTypeQuery UEngineTypes::ConvertToTraceType(ECollisionChannel CollisionChannel)
{
	return UCollisionProfile::Get()->ConvertToTraceType(CollisionChannel);
}

EObjectTypeQuery UEngineTypes::ConvertToObjectType(ECollisionChannel CollisionChannel)
{
	return UCollisionProfile::Get()->ConvertToObjectType(CollisionChannel);
}
