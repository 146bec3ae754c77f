#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Factory.generated.h"

class FFeedbackContext;

/** Makes new assets of its supported class for the content browser and the asset tools. */
UCLASS(Abstract)
class UNREALED_API UFactory : public UObject
{
	GENERATED_BODY()

public:
	virtual UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn);
	virtual UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn,
		FName CallingContext)
	{
		return FactoryCreateNew(InClass, InParent, InName, Flags, Context, Warn);
	}
	virtual bool ShouldShowInNewMenu() const { return bCreateNew; }
	virtual FText GetDisplayName() const;
	UClass* GetSupportedClass() const { return SupportedClass; }
	virtual bool CanCreateNew() const { return bCreateNew; }

	/** The class of the assets it makes. */
	UPROPERTY()
	TSubclassOf<UObject> SupportedClass;

	/** Offered in the content browser's "new asset" menu. */
	uint32 bCreateNew : 1 = 0;
	/** The new asset opens in its editor once made. */
	uint32 bEditAfterNew : 1 = 0;
	uint32 bEditorImport : 1 = 0;
	uint32 bText : 1 = 0;
};
