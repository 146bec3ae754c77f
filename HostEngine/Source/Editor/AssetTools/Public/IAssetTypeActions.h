#pragma once

#include "CoreMinimal.h"
#include "AssetTypeCategories.h"

/** How the content browser names, colours and files assets of one class. */
class IAssetTypeActions : public TSharedFromThis<IAssetTypeActions>
{
public:
	virtual ~IAssetTypeActions() = default;
	virtual FText GetName() const = 0;
	virtual UClass* GetSupportedClass() const = 0;
	virtual FColor GetTypeColor() const = 0;
	virtual uint32 GetCategories() = 0;
	virtual bool HasActions(const TArray<UObject*>& InObjects) const = 0;
	virtual bool CanFilter() = 0;
};
