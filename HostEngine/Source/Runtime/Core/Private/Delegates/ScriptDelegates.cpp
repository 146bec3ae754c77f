/*
 * Handles script bindings by their pair of object and function name. MatchesFunction builds the
 * test that Contains and Remove pass to the base class, and AddUniqueScript adds a binding only if
 * Contains doesn't find it. GetTrimmedMemberFunctionName turns the text of a member function
 * pointer into the bare function name.
 */
#include "Delegates/DynamicDelegates.h"

#include <cctype>
#include <string_view>

namespace
{
	auto MatchesFunction(const UObject* InObject, FName InFunctionName)
	{
		return [InObject, InFunctionName](const IDelegateInstance& Instance)
		{
			return Instance.GetUObject() == InObject && Instance.TryGetBoundFunctionName() == InFunctionName;
		};
	}
}

bool FMulticastScriptDelegate::Contains(const UObject* InObject, FName InFunctionName) const
{
	// A dead binding resolves to null and so never matches.
	return InObject && ContainsMatching(MatchesFunction(InObject, InFunctionName));
}

void FMulticastScriptDelegate::Remove(const UObject* InObject, FName InFunctionName)
{
	// A null object would otherwise match dead bindings.
	if (InObject)
	{
		RemoveMatching(MatchesFunction(InObject, InFunctionName), true);
	}
}

void FMulticastScriptDelegate::AddUniqueScript(const FScriptDelegate& InDelegate)
{
	if (!Contains(InDelegate))
	{
		AddScript(InDelegate);
	}
}

namespace HostEngine::Private::Delegates
{
	FName GetTrimmedMemberFunctionName(const TCHAR* InMacroFunctionName)
	{
		std::string_view Name(InMacroFunctionName);
		// Keeps what follows the last colon: "&AActor::OnHit" becomes "OnHit". Without a colon,
		// the loop below strips the ampersand.
		if (const std::size_t Colon = Name.rfind(':'); Colon != std::string_view::npos)
		{
			Name.remove_prefix(Colon + 1);
		}
		while (!Name.empty() && (Name.front() == '&' || std::isspace(static_cast<unsigned char>(Name.front()))))
		{
			Name.remove_prefix(1);
		}
		while (!Name.empty() && std::isspace(static_cast<unsigned char>(Name.back())))
		{
			Name.remove_suffix(1);
		}
		// The length is passed because the trimmed view need not end at a null.
		return FName(static_cast<int32>(Name.size()), Name.data());
	}
}
