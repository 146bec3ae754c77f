#include "UObject/NameTypes.h"

#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace
{
	/** Global name pool: one entry per exact spelling, one comparison id per case-folded spelling. */
	struct FNamePool
	{
		std::mutex Mutex;
		std::deque<std::string> Spellings;
		std::unordered_map<std::string, uint32> DisplayIds;
		std::unordered_map<std::string, uint32> ComparisonIds;

		FNamePool()
		{
			Spellings.emplace_back("None");
			DisplayIds.emplace("None", 0);
			ComparisonIds.emplace("none", 0);
		}

		static FNamePool& Get()
		{
			static FNamePool* Pool = new FNamePool();
			return *Pool;
		}
	};

	std::string Folded(const char* Text)
	{
		std::string Result(Text);
		for (char& C : Result)
		{
			C = FChar::ToLower(C);
		}
		return Result;
	}
}

FName::FName(const TCHAR* Name, EFindName FindType)
{
	if (Name == nullptr || *Name == 0)
	{
		return;
	}
	FNamePool& Pool = FNamePool::Get();
	std::lock_guard<std::mutex> Lock(Pool.Mutex);
	const std::string FoldedName = Folded(Name);
	auto Comparison = Pool.ComparisonIds.find(FoldedName);
	if (Comparison == Pool.ComparisonIds.end())
	{
		if (FindType == FNAME_Find)
		{
			return;
		}
		Comparison = Pool.ComparisonIds.emplace(FoldedName, static_cast<uint32>(Pool.Spellings.size())).first;
	}
	auto Display = Pool.DisplayIds.find(Name);
	if (Display == Pool.DisplayIds.end())
	{
		Display = Pool.DisplayIds.emplace(Name, static_cast<uint32>(Pool.Spellings.size())).first;
		Pool.Spellings.emplace_back(Name);
	}
	ComparisonIndex = Comparison->second;
	DisplayIndex = Display->second;
}

FString FName::ToString() const
{
	if (IsNone())
	{
		return FString(TEXT("None"));
	}
	FNamePool& Pool = FNamePool::Get();
	std::lock_guard<std::mutex> Lock(Pool.Mutex);
	return FString(Pool.Spellings[DisplayIndex].c_str());
}

bool FName::LexicalLess(const FName& Other) const
{
	return Compare(Other) < 0;
}

int32 FName::Compare(const FName& Other) const
{
	if (ComparisonIndex == Other.ComparisonIndex)
	{
		return 0;
	}
	return FCString::Stricmp(*ToString(), *Other.ToString());
}
