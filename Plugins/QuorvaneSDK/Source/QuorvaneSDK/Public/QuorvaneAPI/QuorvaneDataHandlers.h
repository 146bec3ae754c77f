#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneCompanyRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneReplyRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitGroupRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "QuorvaneCommon/Media/QuorvaneImageTypes.h"
#include "UObject/Object.h"
#include "QuorvaneDataHandlers.generated.h"

class UTagContainerHandler;

/** A user's two names, as Blueprints read them. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FUserName
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UserName")
	FString Name;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UserName")
	FString Surname;
};

/**
 * Holds one record and splits it into plain values for Blueprints, so that graphs do not depend on the
 * record's layout. Getters whose outputs depend on validity leave them as passed when the record is not valid.
 */
UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneDataHandlerBase : public UObject
{
	GENERATED_BODY()
};

UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneCompanyHandler : public UQuorvaneDataHandlerBase
{
	GENERATED_BODY()

public:
	/** A new handler in the transient package holding a copy of the company. */
	static UQuorvaneCompanyHandler* ConstructHandler(const FCompanyData& InCompanyData);

	void SetRawData(const FCompanyData& InCompanyData) { CompanyData = InCompanyData; }

	/** A company without a display name is not valid, whatever its keycode. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerCompanyData")
	bool IsValidInfo() const;

	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerCompanyData")
	void GetCompanyInfo(FString& CompanyKeycode, FString& CompanyName, FString& Description, FString& Slug, FString& Website) const;

	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerCompanyData")
	void GetCompanyFiscalData(FString& VAT, FString& FiscalRegistration) const;

	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerCompanyData")
	void GetCompanyCustomization(FImageObjectData& LogoDark, FImageObjectData& LogoLight, FLinearColor& ColorDark, FLinearColor& ColorLight) const;

	/** The whole record, valid or not. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerCompanyData")
	FCompanyData GetRawData() const { return CompanyData; }

private:
	FCompanyData CompanyData;
};

UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneUnitGroupHandler : public UQuorvaneDataHandlerBase
{
	GENERATED_BODY()

public:
	/** A new handler in the transient package holding a copy of the unit group. */
	static UQuorvaneUnitGroupHandler* ConstructHandler(const FUnitGroupData& InUnitGroupData);

	void SetRawData(const FUnitGroupData& InUnitGroupData) { UnitGroupData = InUnitGroupData; }

	/** Keycode and display name both set. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerUnitGroupData")
	bool IsValidInfo() const;

	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerUnitGroupData")
	void GetUnitGroupDeveloperInfo(FString& UnitGroupKeycode, FString& Name, FString& Slug, bool& Enabled) const;

	/** The record has no video URL nor construction date: those two outputs keep what was passed. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerUnitGroupData")
	void GetUnitGroupUserInfo(FString& Description, FAddress& Address, FString& VideoURL, FString& ConstructionDate) const;

	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerUnitGroupData")
	void GetUnitGroupImages(TArray<FImageObjectData>& Images) const;

	/** The group's logo; the record has no colours, so the two colour outputs keep what was passed. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerUnitGroupData")
	void GetUnitGroupCustomization(FImageObjectData& LogoMain, FLinearColor& ColorMain, FLinearColor& ColorSecundary) const;

	/** A new handler over a copy of the group's tags. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerUnitGroupData")
	UTagContainerHandler* GetFeatureContainerTag() const;

	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerUnitGroupData")
	FUnitGroupData GetRawData() const { return UnitGroupData; }

	/** The record's file wrappers are not reflected fields of the handler; they are kept alive from here. */
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

private:
	FUnitGroupData UnitGroupData;
};

UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneUnitHandler : public UQuorvaneDataHandlerBase
{
	GENERATED_BODY()

public:
	UQuorvaneUnitHandler() = default;
	explicit UQuorvaneUnitHandler(const FUnitData& InUnitData);

	/** A new handler in the transient package holding a copy of the unit. */
	static UQuorvaneUnitHandler* Create(const FUnitData& InUnitData);

	void SetRawData(const FUnitData& InUnitData) { UnitData = InUnitData; }

	/** Keycode and display name both set. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerUnitData")
	bool IsValidInfo() const;

	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerUnitData")
	void GetUnitDeveloperInfo(FString& UnitKeycode, FString& ExternalId, int32& IdVolume, FString& Name, FString& Reference, FString& UnitGroupKeycode) const;

	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerUnitData")
	void GetUnitAddressInfo(FString& FullAddress, FString& Building, FString& Staircase, int32& Floor, FString& Letter) const;

	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerUnitData")
	void GetUnitStatusInfo(EAvailabilityState& Availability, FString& Phase, FString& DateReservation, FString& DateSold) const;

	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerUnitData")
	void GetUnitUserInfo(FString& Description, EUnitBuildingType& HomeType, float& Price, float& TotalArea, float& BuiltArea, float& UsefulArea, float& CommonArea, float& TerraceArea, int32& Rooms, int32& Bathrooms) const;

	/** Delivered also for a unit that is not valid. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerUnitData")
	void GetUnitImageCollection(TArray<FImageObjectData>& ImageCollection) const;

	/** A new handler over a copy of the unit's tags. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerUnitData")
	UTagContainerHandler* GetFeatureContainerTag() const;

	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|HandlerUnitData")
	FUnitData GetRawData() const { return UnitData; }

private:
	FUnitData UnitData;
};

/** The signed-in user of a login or token reply. */
UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneUserHandler : public UQuorvaneDataHandlerBase
{
	GENERATED_BODY()

public:
	void SetUserInfo(const FResultLogin& InLoginResult) { LoginResult = InLoginResult; }

	/** At least one of name, surname and display name set. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|User")
	bool IsValidInfo() const;

	/** "None" for a user without any name. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|User")
	void GetDisplayedName(FString& UserDisplayname) const;

	/** "None" in both for a user without any name. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|User")
	void GetUserName(FUserName& UserName) const;

	/** False, with both outputs as passed, for a user without a name or without a thumbnail URL. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|User")
	bool GetProfileImageURL(EImageRequestSize ImageSize, FString& ImageURL, FImageObjectData& ImageObject) const;

	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|User")
	FString GetUserSessionToken() const { return LoginResult.data.token; }

	/** A login reply never comes from the editor's developer user. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|User")
	bool IsDeveloperUser() const { return false; }

	UFUNCTION(BlueprintPure, Category = "Quorvane|Handler|User")
	FResultLogin GetRawData() const { return LoginResult; }

private:
	FResultLogin LoginResult;
};

UCLASS()
class QUORVANESDK_API UQuorvaneUserDataModel : public UObject
{
	GENERATED_BODY()
};

UCLASS()
class QUORVANESDK_API UQuorvaneUserHandlers : public UObject
{
	GENERATED_BODY()
};
