#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "HttpModule.h"
#include "HostEngineLoop.h"
#include "ScriptedHttpTransport.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

/**
 * A project service behind the scripted HTTP transport: every request is held until the test releases it, and is
 * then answered from a small in-memory project (unit groups with units, a company and configurators each) unless a
 * fault was scripted for it. Installs itself as the HTTP transport for its lifetime.
 */
class FScriptedProjectService
{
public:
	struct FConfigurator
	{
		std::string Keycode;
		std::string Name;
		std::vector<std::string> Homes;
	};
	struct FUnit
	{
		std::string Keycode;
		int32 Availability = 1;
	};
	struct FUnitGroup
	{
		std::string Keycode;
		std::string DisplayName;
		std::vector<FUnit> Units;
		std::string Company;
		std::vector<FConfigurator> Configurators;
	};

	/** One request as the service understood it: the route and the keycode it asks about. */
	struct FCall
	{
		uint64 RequestId = 0;
		FString Route;
		FString Keycode;
		/** "/configurator/u" only: the unit the tree is asked for. */
		FString Unit;

		FString ToString() const { return Unit.IsEmpty() ? Route + TEXT(" ") + Keycode : Route + TEXT(" ") + Keycode + TEXT("@") + Unit; }
	};

	enum class EOrder
	{
		Oldest,
		Newest,
		Shuffled,
	};

	/** Two buildings, three homes, one configurator per building. */
	static std::vector<FUnitGroup> TwoBuildings()
	{
		return {
			{"ug-a", "Building A", {{"a-1", 1}, {"a-2", 3}}, "co-a", {{"cfg-a", "Kitchen A", {"a-2"}}}},
			{"ug-b", "Building B", {{"b-1", 2}}, "co-b", {{"cfg-b", "Kitchen B", {"b-1"}}}},
		};
	}

	explicit FScriptedProjectService(std::vector<FUnitGroup> InUnitGroups = TwoBuildings())
		: UnitGroups(std::move(InUnitGroups))
		, Transport(MakeShared<FScriptedHttpTransport>())
	{
		Transport->SetHoldReplies(true);
		FHttpModule::Get().SetTransportForTesting(Transport.ToSharedPtr());
	}

	~FScriptedProjectService() { FHttpModule::Get().SetTransportForTesting(nullptr); }

	/** Every request to Route (and, when Keycode is given, about that keycode) gets Reply instead. */
	void SetFault(const FString& Route, const FString& Keycode, FScriptedHttpResponse Reply)
	{
		Faults.push_back({Route, Keycode, MoveTemp(Reply)});
	}

	static FScriptedHttpResponse ErrorEnvelope(int32 Code)
	{
		return FScriptedHttpResponse::Make(Code, FString::Printf(TEXT("{\"error\":true,\"code\":%d,\"message\":\"Scripted error\",\"content\":{}}"), Code));
	}

	/** The route part of a request URL, from the last path segment that names a service route. */
	static FString RouteOf(const FString& URL)
	{
		static const TCHAR* const Routes[] = {TEXT("/configurator/ug"), TEXT("/configurator/u"), TEXT("/unitgroup/"), TEXT("/unit/"), TEXT("/company/"), TEXT("/project")};
		for (const TCHAR* Route : Routes)
		{
			if (URL.EndsWith(Route))
			{
				return Route;
			}
		}
		return URL;
	}

	static FCall Describe(const FRecordedHttpRequest& Request)
	{
		FCall Call;
		Call.RequestId = Request.RequestId;
		Call.Route = RouteOf(Request.URL);
		TSharedPtr<FJsonObject> Body;
		FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Request.GetContentAsString()), Body);
		if (!Body.IsValid())
		{
			return Call;
		}
		auto FirstOf = [&Body](const TCHAR* Field)
		{
			const TArray<TSharedPtr<FJsonValue>>* Values = nullptr;
			return Body->TryGetArrayField(Field, Values) && Values->Num() > 0 ? (*Values)[0]->AsString() : FString();
		};
		if (Call.Route == TEXT("/unitgroup/"))
		{
			Call.Keycode = FirstOf(TEXT("keycodes"));
		}
		else if (Call.Route == TEXT("/company/") || Call.Route == TEXT("/unit/"))
		{
			Body->TryGetStringField(TEXT("homegroup_keycode"), Call.Keycode);
		}
		else if (Call.Route == TEXT("/configurator/ug"))
		{
			Body->TryGetStringField(TEXT("keycode"), Call.Keycode);
		}
		else if (Call.Route == TEXT("/configurator/u"))
		{
			Call.Keycode = FirstOf(TEXT("configuratorKeycodes"));
			Body->TryGetStringField(TEXT("keycode"), Call.Unit);
		}
		return Call;
	}

	/** Every request sent so far, in the order sent. */
	TArray<FCall> GetCalls() const
	{
		TArray<FCall> Calls;
		for (const FRecordedHttpRequest& Request : Transport->GetRecordedRequests())
		{
			Calls.Add(Describe(Request));
		}
		return Calls;
	}

	TArray<FString> GetCallTexts() const
	{
		TArray<FString> Texts;
		for (const FCall& Call : GetCalls())
		{
			Texts.Add(Call.ToString());
		}
		return Texts;
	}

	int32 NumHeld() const { return Transport->GetHeldRequestIds().Num(); }

	/** Answers one held request chosen by Order and ticks once so that its completion is handled. False when none is held. */
	bool ReleaseOne(FHostEngineLoop& Engine, EOrder Order)
	{
		const TArray<uint64> Held = Transport->GetHeldRequestIds();
		if (Held.Num() == 0)
		{
			return false;
		}
		int32 Index = 0;
		if (Order == EOrder::Newest)
		{
			Index = Held.Num() - 1;
		}
		else if (Order == EOrder::Shuffled)
		{
			Index = static_cast<int32>(std::uniform_int_distribution<int32>(0, Held.Num() - 1)(Random));
		}
		const uint64 RequestId = Held[Index];
		for (const FRecordedHttpRequest& Request : Transport->GetRecordedRequests())
		{
			if (Request.RequestId == RequestId)
			{
				Transport->Release(RequestId, Answer(Describe(Request)));
				break;
			}
		}
		Engine.Tick(1.f / 60.f);
		return true;
	}

	/** Releases until nothing is held; calls BeforeEach before every release. Returns how many were released. */
	int32 ReleaseAll(FHostEngineLoop& Engine, EOrder Order, const std::function<void()>& BeforeEach = nullptr)
	{
		int32 Released = 0;
		while (NumHeld() > 0)
		{
			if (BeforeEach)
			{
				BeforeEach();
			}
			ReleaseOne(Engine, Order);
			++Released;
		}
		return Released;
	}

	/** The reply the service gives to a call. */
	FScriptedHttpResponse Answer(const FCall& Call) const
	{
		for (const FFault& Fault : Faults)
		{
			if (Fault.Route == Call.Route && (Fault.Keycode.IsEmpty() || Fault.Keycode == Call.Keycode))
			{
				return Fault.Reply;
			}
		}
		const std::string Key = Call.Keycode.ToStdString();
		std::string Data;
		auto Append = [&Data](const std::string& Item) { Data += (Data.empty() ? "" : ",") + Item; };
		for (const FUnitGroup& Group : UnitGroups)
		{
			const bool bThisGroup = Key == Group.Keycode;
			if (Call.Route == TEXT("/project"))
			{
				Append("{\"id\":1,\"homeGroup\":" + UnitGroupJson(Group) + "}");
			}
			else if (Call.Route == TEXT("/unitgroup/") && bThisGroup)
			{
				Append(UnitGroupJson(Group));
			}
			else if (Call.Route == TEXT("/company/") && bThisGroup)
			{
				Append("{\"keycode\":\"" + Group.Company + "\",\"displayname\":\"Company " + Group.Company + "\"}");
			}
			else if (Call.Route == TEXT("/unit/") && bThisGroup)
			{
				for (const FUnit& Unit : Group.Units)
				{
					Append(UnitJson(Unit, Group));
				}
			}
			else if (Call.Route == TEXT("/configurator/ug") && bThisGroup)
			{
				for (const FConfigurator& Configurator : Group.Configurators)
				{
					std::string Homes;
					for (const std::string& Home : Configurator.Homes)
					{
						Homes += (Homes.empty() ? "" : ",") + std::string("{\"keycode\":\"") + Home + "\"}";
					}
					Append("{\"keycode\":\"" + Configurator.Keycode + "\",\"name\":\"" + Configurator.Name + "\",\"homes\":[" + Homes + "]}");
				}
			}
			else if (Call.Route == TEXT("/configurator/u"))
			{
				for (const FConfigurator& Configurator : Group.Configurators)
				{
					if (Configurator.Keycode == Key)
					{
						Append("{\"id\":1,\"instance\":{\"name\":\"Room of " + Configurator.Name + "\"},\"children\":[]}");
					}
				}
			}
		}
		const std::string Body = "{\"error\":false,\"code\":200,\"message\":\"OK\",\"content\":{\"data\":[" + Data + "]}}";
		return FScriptedHttpResponse::Make(200, FString(Body));
	}

	std::vector<FUnitGroup> UnitGroups;
	TSharedRef<FScriptedHttpTransport> Transport;
	std::mt19937 Random{20261217u};

private:
	struct FFault
	{
		FString Route;
		FString Keycode;
		FScriptedHttpResponse Reply;
	};

	static std::string UnitJson(const FUnit& Unit, const FUnitGroup& Group)
	{
		return "{\"keycode\":\"" + Unit.Keycode + "\",\"name\":\"Home " + Unit.Keycode + "\",\"availability\":" + std::to_string(Unit.Availability) +
			",\"homeGroup\":{\"keycode\":\"" + Group.Keycode + "\"}}";
	}

	static std::string UnitGroupJson(const FUnitGroup& Group)
	{
		std::string Homes;
		for (const FUnit& Unit : Group.Units)
		{
			Homes += (Homes.empty() ? "" : ",") + std::string("{\"keycode\":\"") + Unit.Keycode + "\"}";
		}
		return "{\"keycode\":\"" + Group.Keycode + "\",\"displayname\":\"" + Group.DisplayName + "\",\"homes\":[" + Homes + "]}";
	}

	std::vector<FFault> Faults;
};
