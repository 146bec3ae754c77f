/*
 * Gathers a company's identity, fiscal details, logos, colours and texts in one value type that
 * C++ and Blueprint can both read and change. It has no methods and checks nothing, so a field
 * nobody fills keeps its default.
 */
#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneSharedRecords.h"
#include "QuorvaneCompanyRecords.generated.h"

/** The company behind a unit group. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FCompanyData
{
	/* Reflected members are known by name: renaming one breaks Blueprint nodes and saved data that
	   use it unless a redirect is added. */
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CompanyData")
	FString keycode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CompanyData")
	FString displayname;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CompanyData")
	FString fiscalVat;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CompanyData")
	FString fiscalRegistration;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CompanyData")
	FString slug;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CompanyData")
	FImageObjectData logoLightTheme;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CompanyData")
	FImageObjectData logoDarkTheme;

	/** Sent as {R, G, B, A} or as an sRGB hex string. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CompanyData")
	FLinearColor colorLight = FLinearColor(0.f, 0.f, 0.f, 1.f);

	/* Starts as opaque black like colorLight, so an unset colour cannot be told from black. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CompanyData")
	FLinearColor colorDark = FLinearColor(0.f, 0.f, 0.f, 1.f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CompanyData")
	FString description;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CompanyData")
	FString website;
};
