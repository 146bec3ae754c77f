/*
 * Turns asset paths into loaded objects or classes for finders used in constructors, and reports
 * failures to the log. The load functions complete the path in place, so the caller sees the full
 * name afterwards. They do not remove a quoted class prefix, so StripObjectClass has to run before
 * them.
 */
#include "UObject/ConstructorHelpers.h"

#include "CoreUObjectPrivate.h"
#include "Misc/OutputDeviceRedirector.h"

using namespace HostEngine::Private;

namespace
{
	/** "/Game/A/B" -> "/Game/A/B.B" + Suffix; paths that already name an object stay. */
	void CompleteObjectName(FString& PathName, const TCHAR* Suffix)
	{
		int32 Dot = INDEX_NONE;
		if (PathName.FindChar('.', Dot))
		{
			return;
		}
		int32 Slash = INDEX_NONE;
		if (PathName.FindLastChar('/', Slash))
		{
			PathName += TEXT(".") + PathName.Mid(Slash + 1) + Suffix;
		}
	}
}

void ConstructorHelpers::StripObjectClass(FString& PathName, bool bAssertOnBadPath)
{
	int32 Quote = INDEX_NONE;
	if (!PathName.FindChar('\'', Quote))
	{
		return;
	}
	if (PathName.EndsWith(TEXT("'")) && Quote < PathName.Len() - 1)
	{
		// For "T'/G/A'" the length is 7 and the quote sits at 1, so 4 characters from index 2
		// remain: "/G/A".
		PathName = PathName.Mid(Quote + 1, PathName.Len() - Quote - 2);
	}
	else if (bAssertOnBadPath)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("Bad path name: %s, missing ' or an incorrect format"), *PathName);
	}
}

UObject* ConstructorHelpers::FindOrLoadObject(FString& PathName, UClass* Class, uint32 LoadFlags)
{
	CompleteObjectName(PathName, TEXT(""));
	if (Class)
	{
		Class->GetDefaultObject();
	}
	UObject* Object = StaticLoadObject(Class, nullptr, *PathName, nullptr, LoadFlags);
	if (Object)
	{
		// Joining the root set keeps the object through garbage collection even if nothing else
		// refers to it.
		Object->AddToRoot();
	}
	return Object;
}

UClass* ConstructorHelpers::FindOrLoadClass(FString& PathName, UClass* BaseClass)
{
	CompleteObjectName(PathName, TEXT("_C"));
	UClass* Class = StaticLoadClass(BaseClass, nullptr, *PathName);
	if (Class)
	{
		Class->AddToRoot();
	}
	return Class;
}

void ConstructorHelpers::FailedToFind(const TCHAR* ObjectToFind)
{
	UObject* Current = CurrentObjectUnderConstruction();
	// Falls back to "Unknown" when no object is being constructed.
	const FString ClassName = Current && Current->GetClass() ? Current->GetClass()->GetName() : FString(TEXT("Unknown"));
	const FString Message = FString::Printf(TEXT("CDO Constructor (%s): Failed to find %s"), *ClassName, ObjectToFind ? ObjectToFind : TEXT(""));
	if (GLog)
	{
		GLog->Log(ELogVerbosity::Error, *Message);
	}
}

bool ConstructorHelpers::CheckIfIsInConstructor(const TCHAR* ObjectToFind)
{
	if (CurrentObjectUnderConstruction())
	{
		return true;
	}
	UE_LOG(LogUObjectGlobals, Error, TEXT("FObjectFinders can't be used outside of constructors to find %s"), ObjectToFind ? ObjectToFind : TEXT(""));
	return false;
}
