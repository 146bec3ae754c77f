/*
 * Reads JSON fields into an object the caller already has, and resolves class names for callers.
 * Both reading overloads run the same steps in ReadWith; they differ in whether the reader starts
 * from a file name or reports to the caller's error log. A null object counts as no errors.
 */
#include "HostEngineContentProperties.h"

#include "Content/PackagePropertyReader.h"

namespace HostEngine
{
	UClass* ResolveContentClass(const FString& Name)
	{
		return Private::FPackagePropertyReader::ResolveClass(Name);
	}

	namespace
	{
		int32 ReadWith(Private::FPackagePropertyReader& Reader, UObject* Object, const FJsonObject& Fields, const FString& Label)
		{
			Reader.ReadObject(Object, Fields, Label);
			// Subobjects are finished once all values are in; PostLoad of Object itself is left to
			// the caller.
			for (UObject* Subobject : Reader.GetCreatedSubobjects())
			{
				Subobject->PostLoad();
			}
			return Reader.GetNumErrors();
		}
	}

	int32 ReadContentProperties(UObject* Object, const FJsonObject& Fields, const FString& FileName, const FString& Label)
	{
		if (!Object)
		{
			return 0;
		}
		Private::FPackagePropertyReader Reader(FileName);
		return ReadWith(Reader, Object, Fields, Label);
	}

	int32 ReadContentProperties(UObject* Object, const FJsonObject& Fields, FContentErrorLog& Errors, const FString& Label)
	{
		if (!Object)
		{
			return 0;
		}
		Private::FPackagePropertyReader Reader(Errors);
		return ReadWith(Reader, Object, Fields, Label);
	}
}
