#include "HostEngineContentProperties.h"

#include "Content/PackagePropertyReader.h"

namespace HostEngine
{
	UClass* ResolveContentClass(const FString& Name)
	{
		return Private::FPackagePropertyReader::ResolveClass(Name);
	}

	int32 ReadContentProperties(UObject* Object, const FJsonObject& Fields, const FString& FileName, const FString& Label)
	{
		if (!Object)
		{
			return 0;
		}
		Private::FPackagePropertyReader Reader(FileName);
		Reader.ReadObject(Object, Fields, Label);
		for (UObject* Subobject : Reader.GetCreatedSubobjects())
		{
			Subobject->PostLoad();
		}
		return Reader.GetNumErrors();
	}
}
