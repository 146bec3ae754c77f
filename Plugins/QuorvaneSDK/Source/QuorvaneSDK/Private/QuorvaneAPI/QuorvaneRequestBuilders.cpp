/*
 * Assembles the JSON bodies of the service requests. A factory makes a builder, writes the
 * keycodes or parent key it was given into RequestJsonObject, and then merges the caller's extra
 * filters, whose maps go into that same object through SetFilterArray, IncludeFilters and
 * SetMapValues. Missing optional input mostly means that its key is left out rather than that the
 * factory fails. The finished builder is passed to a request's factory, which sends its object as
 * the body.
 */
#include "QuorvaneAPI/QuorvaneRequestBuilders.h"

#include "QuorvaneAPI/QuorvaneDataHandlers.h"
#include "UObject/Package.h"

namespace
{
	// The transient package as outer does not keep the builder alive: the caller must hold a
	// reference to it until the request has been made.
	template <typename TBuilder>
	TBuilder* MakeBuilder()
	{
		return NewObject<TBuilder>(GetTransientPackage());
	}
}

// The body object is made during construction, so the factories can write to it straight after
// MakeBuilder.
UQuorvaneRequestBuilder::UQuorvaneRequestBuilder()
	: RequestJsonObject(NewObject<UQuorvaneJsonObject>(GetTransientPackage()))
{
}

// Replaces the stored filters rather than adding to them. With bIncludeFilters false the body
// stays as it is until IncludeFilters() is called. Fields that earlier filters wrote to the body
// are not removed here.
void UQuorvaneRequestBuilder::SetFilterArray(TArray<UQuorvaneFilterPetition*> InFilters, bool bIncludeFilters)
{
	FiltersRequest = MoveTemp(InFilters);
	if (bIncludeFilters)
	{
		IncludeFilters();
	}
}

void UQuorvaneRequestBuilder::IncludeFilters()
{
	if (FiltersRequest.Num() == 0 || RequestJsonObject == nullptr)
	{
		return;
	}
	// Filters are applied in array order, and null entries are skipped without stopping the rest.
	for (const UQuorvaneFilterPetition* Filter : FiltersRequest)
	{
		if (Filter != nullptr)
		{
			SetMapValues(Filter->GetFilterMapValues());
		}
	}
}

// Can be const because it changes the object RequestJsonObject points to, not the pointer.
void UQuorvaneRequestBuilder::SetMapValues(TMap<FString, UQuorvaneJsonValue*> InValues) const
{
	if (RequestJsonObject != nullptr)
	{
		RequestJsonObject->SetFields(InValues);
	}
}

// IsValidLowLevel() looks at the object's registration with the engine; unlike IsValid(), it does
// not reject an object that is merely marked for destruction.
bool UQuorvaneRequestBuilder::CheckItem(const UObject* Item)
{
	return Item != nullptr && Item->IsValidLowLevel();
}

// Zero passes: 0 gives true, -1 gives false.
bool UQuorvaneRequestBuilder::CheckNumber(int32 Number)
{
	return Number >= 0;
}

// NaN fails too, since any ordered comparison with it is false.
bool UQuorvaneRequestBuilder::CheckNumber(float Number)
{
	return Number >= 0.f;
}

bool UQuorvaneRequestBuilder::CheckString(const FString& String)
{
	return !String.IsEmpty();
}

// A null list, or one marked for destruction, writes nothing, so callers may pass an optional list
// unchecked.
void UQuorvaneRequestBuilder::WriteKeycodeList(const UFilterKeycodeList* KeycodeList) const
{
	if (IsValid(KeycodeList))
	{
		SetMapValues(KeycodeList->GetFilterMapValues());
	}
}

// Writes a single keycode in the list form: "A1" becomes "keycodes": ["A1"].
void UQuorvaneRequestBuilder::WriteKeycodeArray(const FString& Keycode) const
{
	if (RequestJsonObject != nullptr)
	{
		RequestJsonObject->SetStringArrayField(TEXT("keycodes"), {Keycode});
	}
}

// With bOnlyWhenNotEmpty true, an empty array leaves the stored filters alone; with false, it
// replaces them with nothing. On a fresh builder both give the same body, because IncludeFilters()
// returns early when there are no filters.
void UQuorvaneRequestBuilder::MergeExtraFilters(const TArray<UQuorvaneFilterPetition*>& ExtraFilters, bool bOnlyWhenNotEmpty)
{
	if (!bOnlyWhenNotEmpty || ExtraFilters.Num() > 0)
	{
		SetFilterArray(ExtraFilters, true);
	}
}

UQuorvaneRequestCompany* UQuorvaneRequestCompany::CompanyFromUnitGroup(const FString& UnitGroupKeycode)
{
	UQuorvaneRequestCompany* Builder = MakeBuilder<UQuorvaneRequestCompany>();
	Builder->GetRequestObject()->SetStringField(TEXT("homegroup_keycode"), UnitGroupKeycode);
	return Builder;
}

// A null handler, or one whose keycode is empty, leaves "company" out, and the builder is still
// returned.
UQuorvaneRequestUnitGroup* UQuorvaneRequestUnitGroup::UnitGroupIntoCompany(const UQuorvaneCompanyHandler* CompanyHandler, TArray<UQuorvaneFilterPetition*> ExtraFilters)
{
	UQuorvaneRequestUnitGroup* Builder = MakeBuilder<UQuorvaneRequestUnitGroup>();
	if (CompanyHandler != nullptr)
	{
		const FString CompanyKeycode = CompanyHandler->GetRawData().keycode;
		if (!CompanyKeycode.IsEmpty())
		{
			Builder->GetRequestObject()->SetStringField(TEXT("company"), CompanyKeycode);
		}
	}
	Builder->MergeExtraFilters(ExtraFilters, true);
	return Builder;
}

UQuorvaneRequestUnitGroup* UQuorvaneRequestUnitGroup::UnitGroupListBuilder(const UFilterKeycodeList* UnitGroupKeycodes, TArray<UQuorvaneFilterPetition*> ExtraFilters, const FString& CompanyKeycode)
{
	UQuorvaneRequestUnitGroup* Builder = MakeBuilder<UQuorvaneRequestUnitGroup>();
	Builder->WriteKeycodeList(UnitGroupKeycodes);
	if (!CompanyKeycode.IsEmpty())
	{
		Builder->GetRequestObject()->SetStringField(TEXT("company"), CompanyKeycode);
	}
	Builder->MergeExtraFilters(ExtraFilters, true);
	return Builder;
}

UQuorvaneRequestUnitGroup* UQuorvaneRequestUnitGroup::UnitGroupUniqueBuilder(FString UnitGroupKeycode, TArray<UQuorvaneFilterPetition*> ExtraFilters)
{
	UQuorvaneRequestUnitGroup* Builder = MakeBuilder<UQuorvaneRequestUnitGroup>();
	Builder->WriteKeycodeArray(UnitGroupKeycode);
	Builder->MergeExtraFilters(ExtraFilters, false);
	return Builder;
}

// Returns a builder with no fields added, so the request names neither a company nor keycodes.
UQuorvaneRequestUnitGroup* UQuorvaneRequestUnitGroup::UnitGroupsAvailableList()
{
	return MakeBuilder<UQuorvaneRequestUnitGroup>();
}

UQuorvaneRequestUnit* UQuorvaneRequestUnit::UnitIntoUnitGroupBuilder(const UQuorvaneUnitGroupHandler* UnitGroupHandler, TArray<UQuorvaneFilterPetition*> ExtraFilters)
{
	UQuorvaneRequestUnit* Builder = MakeBuilder<UQuorvaneRequestUnit>();
	if (UnitGroupHandler != nullptr)
	{
		// The keycode is written as the handler holds it, without the emptiness check that
		// UnitGroupIntoCompany makes; only a null handler leaves the key out.
		Builder->GetRequestObject()->SetStringField(TEXT("UnitGroup"), UnitGroupHandler->GetRawData().keycode);
	}
	Builder->MergeExtraFilters(ExtraFilters, false);
	return Builder;
}

UQuorvaneRequestUnit* UQuorvaneRequestUnit::UnitListBuilder(const UFilterKeycodeList* UnitsKeycodes, TArray<UQuorvaneFilterPetition*> ExtraFilters, const FString& UnitGroupKeycode)
{
	UQuorvaneRequestUnit* Builder = MakeBuilder<UQuorvaneRequestUnit>();
	Builder->WriteKeycodeList(UnitsKeycodes);
	if (!UnitGroupKeycode.IsEmpty())
	{
		Builder->GetRequestObject()->SetStringField(TEXT("homegroup_keycode"), UnitGroupKeycode);
	}
	Builder->MergeExtraFilters(ExtraFilters, true);
	return Builder;
}

// Takes the same inputs as UnitListBuilder, but writes the group key before the keycode list
// instead of after it.
UQuorvaneRequestUnit* UQuorvaneRequestUnit::UnitListFromUnitGroupBuilder(const FString& UnitGroupKeycode, UFilterKeycodeList* UnitVolumeKeycodes, const TArray<UQuorvaneFilterPetition*>& ExtraFilters)
{
	UQuorvaneRequestUnit* Builder = MakeBuilder<UQuorvaneRequestUnit>();
	if (!UnitGroupKeycode.IsEmpty())
	{
		Builder->GetRequestObject()->SetStringField(TEXT("homegroup_keycode"), UnitGroupKeycode);
	}
	Builder->WriteKeycodeList(UnitVolumeKeycodes);
	Builder->MergeExtraFilters(ExtraFilters, true);
	return Builder;
}

UQuorvaneRequestUnit* UQuorvaneRequestUnit::UnitUniqueBuilder(const FString& UnitKeycode, TArray<UQuorvaneFilterPetition*> ExtraFilters)
{
	UQuorvaneRequestUnit* Builder = MakeBuilder<UQuorvaneRequestUnit>();
	Builder->WriteKeycodeArray(UnitKeycode);
	Builder->MergeExtraFilters(ExtraFilters, false);
	return Builder;
}

UQuorvaneRequestUnit* UQuorvaneRequestUnit::UnitsAvailableListBuilder()
{
	return MakeBuilder<UQuorvaneRequestUnit>();
}

UQuorvaneRequestUser* UQuorvaneRequestUser::LoginUser(FString UserEmail, FString Password)
{
	UQuorvaneRequestUser* Builder = MakeBuilder<UQuorvaneRequestUser>();
	Builder->GetRequestObject()->SetStringField(TEXT("email"), UserEmail);
	Builder->GetRequestObject()->SetStringField(TEXT("password"), Password);
	return Builder;
}

UQuorvaneUserFavoriteBuilder* UQuorvaneUserFavoriteBuilder::UserFavorites()
{
	return MakeBuilder<UQuorvaneUserFavoriteBuilder>();
}
