#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/QuorvaneFilterPetitions.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "QuorvaneCommon/Json/QuorvaneJsonValue.h"
#include "UObject/Object.h"
#include "QuorvaneRequestBuilders.generated.h"

class UQuorvaneCompanyHandler;
class UQuorvaneUnitGroupHandler;

/** Holds the JSON body of one service call, so that its keys are written in one place. */
UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneRequestBuilder : public UObject
{
	GENERATED_BODY()

public:
	UQuorvaneRequestBuilder();

	UQuorvaneJsonObject* GetRequestObject() const { return RequestJsonObject; }

	/** Stores the filters; they reach the body only when merged. */
	void SetFilterArray(TArray<UQuorvaneFilterPetition*> InFilters, bool bIncludeFilters);

	/** Sets every entry of every stored filter at the top of the body, in order; later entries win. */
	void IncludeFilters();

	void SetMapValues(TMap<FString, UQuorvaneJsonValue*> InValues) const;

	static bool CheckItem(const UObject* Item);
	static bool CheckNumber(int32 Number);
	static bool CheckNumber(float Number);
	static bool CheckString(const FString& String);

protected:
	/** The entries of a valid keycode list, or nothing. */
	void WriteKeycodeList(const UFilterKeycodeList* KeycodeList) const;
	void WriteKeycodeArray(const FString& Keycode) const;
	void MergeExtraFilters(const TArray<UQuorvaneFilterPetition*>& ExtraFilters, bool bOnlyWhenNotEmpty);

private:
	UPROPERTY()
	TArray<UQuorvaneFilterPetition*> FiltersRequest;

	UPROPERTY()
	UQuorvaneJsonObject* RequestJsonObject = nullptr;
};

UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneRequestCompany : public UQuorvaneRequestBuilder
{
	GENERATED_BODY()

public:
	/** "homegroup_keycode", written also when empty. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|RequestBuilder")
	static UQuorvaneRequestCompany* CompanyFromUnitGroup(const FString& UnitGroupKeycode);
};

UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneRequestUnitGroup : public UQuorvaneRequestBuilder
{
	GENERATED_BODY()

public:
	/** "company" with the handler's company keycode when it has one. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|RequestBuilder")
	static UQuorvaneRequestUnitGroup* UnitGroupIntoCompany(const UQuorvaneCompanyHandler* CompanyHandler, TArray<UQuorvaneFilterPetition*> ExtraFilters);

	/** The keycode list's entries, then "company" when given. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|RequestBuilder", meta = (AdvancedDisplay = "CompanyKeycode"))
	static UQuorvaneRequestUnitGroup* UnitGroupListBuilder(const UFilterKeycodeList* UnitGroupKeycodes, TArray<UQuorvaneFilterPetition*> ExtraFilters, const FString& CompanyKeycode);

	/** "keycodes" holding the one keycode, also when empty. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|RequestBuilder")
	static UQuorvaneRequestUnitGroup* UnitGroupUniqueBuilder(FString UnitGroupKeycode, TArray<UQuorvaneFilterPetition*> ExtraFilters);

	UFUNCTION(BlueprintPure, Category = "Quorvane|RequestBuilder")
	static UQuorvaneRequestUnitGroup* UnitGroupsAvailableList();
};

UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneRequestUnit : public UQuorvaneRequestBuilder
{
	GENERATED_BODY()

public:
	/** "UnitGroup" (so capitalised) with the handler's keycode, also when empty. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|RequestBuilder")
	static UQuorvaneRequestUnit* UnitIntoUnitGroupBuilder(const UQuorvaneUnitGroupHandler* UnitGroupHandler, TArray<UQuorvaneFilterPetition*> ExtraFilters);

	/** The keycode list's entries, then "homegroup_keycode" when given. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|RequestBuilder", meta = (AdvancedDisplay = "UnitGroupKeycode"))
	static UQuorvaneRequestUnit* UnitListBuilder(const UFilterKeycodeList* UnitsKeycodes, TArray<UQuorvaneFilterPetition*> ExtraFilters, const FString& UnitGroupKeycode);

	/** "homegroup_keycode" when given, then the unit-volume keycode list's entries. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|RequestBuilder", meta = (AutoCreateRefTerm = "ExtraFilters", AdvancedDisplay = "ExtraFilters"))
	static UQuorvaneRequestUnit* UnitListFromUnitGroupBuilder(const FString& UnitGroupKeycode, UFilterKeycodeList* UnitVolumeKeycodes, const TArray<UQuorvaneFilterPetition*>& ExtraFilters);

	/** "keycodes" holding the one keycode, also when empty. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|RequestBuilder")
	static UQuorvaneRequestUnit* UnitUniqueBuilder(const FString& UnitKeycode, TArray<UQuorvaneFilterPetition*> ExtraFilters);

	UFUNCTION(BlueprintPure, Category = "Quorvane|RequestBuilder")
	static UQuorvaneRequestUnit* UnitsAvailableListBuilder();
};

UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneRequestUser : public UQuorvaneRequestBuilder
{
	GENERATED_BODY()

public:
	/** "email" then "password", always written. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|RequestBuilder")
	static UQuorvaneRequestUser* LoginUser(FString UserEmail, FString Password);

	/** A developer login is sent without the API key. */
	void SetDeveloperUser(bool bInDeveloperUser) { bDeveloperUser = bInDeveloperUser; }
	bool IsDeveloperUser() const { return bDeveloperUser; }

private:
	bool bDeveloperUser = false;
};

/** Placeholder of the favourites call: an empty body. */
UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneUserFavoriteBuilder : public UQuorvaneRequestBuilder
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "Quorvane|RequestBuilder|Configurator")
	static UQuorvaneUserFavoriteBuilder* UserFavorites();
};
