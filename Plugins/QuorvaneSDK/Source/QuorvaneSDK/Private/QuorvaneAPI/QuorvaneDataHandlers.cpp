/*
 * Wraps company, unit group, unit and login records in UObjects that callers read through
 * out-parameter getters. The factories create an object in the transient package and then pass the
 * record to SetRawData. Several getters ask IsValidInfo first and write nothing when it fails, so
 * the caller's variables keep what they held; others copy the record as it stands.
 */
#include "QuorvaneAPI/QuorvaneDataHandlers.h"

#include "QuorvaneAPI/FeatureTags/TagContainerHandler.h"
#include "QuorvaneCommon/QuorvaneUtilsCommon.h"
#include "UObject/GCObject.h"
#include "UObject/Package.h"

// Company

UQuorvaneCompanyHandler* UQuorvaneCompanyHandler::ConstructHandler(const FCompanyData& InCompanyData)
{
	UQuorvaneCompanyHandler* Handler = NewObject<UQuorvaneCompanyHandler>(GetTransientPackage());
	Handler->SetRawData(InCompanyData);
	return Handler;
}

// The display name alone decides, so a company with an empty keycode can still count as valid.
bool UQuorvaneCompanyHandler::IsValidInfo() const
{
	return !CompanyData.displayname.IsEmpty();
}

void UQuorvaneCompanyHandler::GetCompanyInfo(FString& CompanyKeycode, FString& CompanyName, FString& Description, FString& Slug, FString& Website) const
{
	// Nothing tells the caller that the outputs were left unwritten, so a caller that reuses its
	// variables must test IsValidInfo itself.
	if (!IsValidInfo())
	{
		return;
	}
	CompanyKeycode = CompanyData.keycode;
	CompanyName = CompanyData.displayname;
	Description = CompanyData.description;
	Slug = CompanyData.slug;
	Website = CompanyData.website;
}

void UQuorvaneCompanyHandler::GetCompanyFiscalData(FString& VAT, FString& FiscalRegistration) const
{
	if (!IsValidInfo())
	{
		return;
	}
	VAT = CompanyData.fiscalVat;
	FiscalRegistration = CompanyData.fiscalRegistration;
}

void UQuorvaneCompanyHandler::GetCompanyCustomization(FImageObjectData& LogoDark, FImageObjectData& LogoLight, FLinearColor& ColorDark, FLinearColor& ColorLight) const
{
	if (!IsValidInfo())
	{
		return;
	}
	// The logos are handed out as image records; no picture is loaded here.
	LogoDark = CompanyData.logoDarkTheme;
	LogoLight = CompanyData.logoLightTheme;
	ColorDark = CompanyData.colorDark;
	ColorLight = CompanyData.colorLight;
}

// Unit group

UQuorvaneUnitGroupHandler* UQuorvaneUnitGroupHandler::ConstructHandler(const FUnitGroupData& InUnitGroupData)
{
	UQuorvaneUnitGroupHandler* Handler = NewObject<UQuorvaneUnitGroupHandler>(GetTransientPackage());
	Handler->SetRawData(InUnitGroupData);
	return Handler;
}

// Needs both keycode and display name, a stricter test than the company's. The unit group getters
// below do not consult it, so they also copy out an incomplete record.
bool UQuorvaneUnitGroupHandler::IsValidInfo() const
{
	return !UnitGroupData.keycode.IsEmpty() && !UnitGroupData.displayname.IsEmpty();
}

void UQuorvaneUnitGroupHandler::GetUnitGroupDeveloperInfo(FString& UnitGroupKeycode, FString& Name, FString& Slug, bool& Enabled) const
{
	UnitGroupKeycode = UnitGroupData.keycode;
	Name = UnitGroupData.displayname;
	Slug = UnitGroupData.slug;
	Enabled = UnitGroupData.enabled;
}

void UQuorvaneUnitGroupHandler::GetUnitGroupUserInfo(FString& Description, FAddress& Address, FString& VideoURL, FString& ConstructionDate) const
{
	Description = UnitGroupData.description;
	Address = UnitGroupData.address;
}

void UQuorvaneUnitGroupHandler::GetUnitGroupImages(TArray<FImageObjectData>& Images) const
{
	Images = UnitGroupData.images;
}

void UQuorvaneUnitGroupHandler::GetUnitGroupCustomization(FImageObjectData& LogoMain, FLinearColor& ColorMain, FLinearColor& ColorSecundary) const
{
	LogoMain = UnitGroupData.logo;
}

// Each call builds a new handler around a copy of the tags, so later changes to this record do not
// reach it. The caller must keep a reference to it against garbage collection.
UTagContainerHandler* UQuorvaneUnitGroupHandler::GetFeatureContainerTag() const
{
	return UTagContainerHandler::Create(UnitGroupData.tags);
}

// Walks the record by its struct description and reports the objects its reflected fields refer
// to, so they stay alive as long as this handler does. The function is static, so the instance
// arrives as InThis and has to be cast.
void UQuorvaneUnitGroupHandler::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(InThis, Collector);
	UQuorvaneUnitGroupHandler* This = static_cast<UQuorvaneUnitGroupHandler*>(InThis);
	Collector.AddPropertyReferences(FUnitGroupData::StaticStruct(), &This->UnitGroupData, This);
}

// Unit

UQuorvaneUnitHandler::UQuorvaneUnitHandler(const FUnitData& InUnitData)
	: UnitData(InUnitData)
{
}

UQuorvaneUnitHandler* UQuorvaneUnitHandler::Create(const FUnitData& InUnitData)
{
	// NewObject cannot pass constructor arguments, so the record is set after creation and not
	// through the constructor that takes one.
	UQuorvaneUnitHandler* Handler = NewObject<UQuorvaneUnitHandler>(GetTransientPackage());
	Handler->SetRawData(InUnitData);
	return Handler;
}

// Keycode and display name must both be present. The getters for text and numbers depend on this
// test, while images and tags are handed out without it.
bool UQuorvaneUnitHandler::IsValidInfo() const
{
	return !UnitData.keycode.IsEmpty() && !UnitData.displayname.IsEmpty();
}

void UQuorvaneUnitHandler::GetUnitDeveloperInfo(FString& UnitKeycode, FString& ExternalId, int32& IdVolume, FString& Name, FString& Reference, FString& UnitGroupKeycode) const
{
	if (!IsValidInfo())
	{
		return;
	}
	UnitKeycode = UnitData.keycode;
	ExternalId = UnitData.externalId;
	IdVolume = UnitData.volumeId;
	Name = UnitData.displayname;
	Reference = UnitData.reference;
	UnitGroupKeycode = UnitData.homeGroup.keycode;
}

void UQuorvaneUnitHandler::GetUnitAddressInfo(FString& FullAddress, FString& Building, FString& Staircase, int32& Floor, FString& Letter) const
{
	if (!IsValidInfo())
	{
		return;
	}
	// The full address is the stored normalized text and is not put together from the parts, so it
	// can be filled while they are empty.
	FullAddress = UnitData.homeAddress.normalized;
	Building = UnitData.homeAddress.building;
	Staircase = UnitData.homeAddress.staircase;
	Floor = UnitData.homeAddress.floor;
	Letter = UnitData.homeAddress.floorLetter;
}

void UQuorvaneUnitHandler::GetUnitStatusInfo(EAvailabilityState& Availability, FString& Phase, FString& DateReservation, FString& DateSold) const
{
	if (!IsValidInfo())
	{
		return;
	}
	Availability = UnitData.availability;
	Phase = UnitData.phase;
	// Both dates are passed on as the stored text and are not parsed.
	DateReservation = UnitData.dateReservation;
	DateSold = UnitData.dateSold;
}

void UQuorvaneUnitHandler::GetUnitUserInfo(FString& Description, EUnitBuildingType& HomeType, float& Price, float& TotalArea, float& BuiltArea, float& UsefulArea, float& CommonArea, float& TerraceArea, int32& Rooms, int32& Bathrooms) const
{
	if (!IsValidInfo())
	{
		return;
	}
	Description = UnitData.description;
	HomeType = UnitData.homeType;
	Price = UnitData.price;
	// The total area is copied as stored, not summed from the four areas after it, so the figures
	// need not add up.
	TotalArea = UnitData.area;
	BuiltArea = UnitData.areaBuilt;
	UsefulArea = UnitData.areaUseful;
	CommonArea = UnitData.areaCommon;
	TerraceArea = UnitData.areaTerrace;
	Rooms = UnitData.rooms;
	Bathrooms = UnitData.bathrooms;
}

void UQuorvaneUnitHandler::GetUnitImageCollection(TArray<FImageObjectData>& ImageCollection) const
{
	ImageCollection = UnitData.images;
}

UTagContainerHandler* UQuorvaneUnitHandler::GetFeatureContainerTag() const
{
	return UTagContainerHandler::Create(UnitData.tags);
}

// User

bool UQuorvaneUserHandler::IsValidInfo() const
{
	// One of the three names is enough, so a valid user may still lack a display name.
	const FLoginInfo& User = LoginResult.data.user;
	return !User.name.IsEmpty() || !User.surname.IsEmpty() || !User.displayname.IsEmpty();
}

void UQuorvaneUserHandler::GetDisplayedName(FString& UserDisplayname) const
{
	// "None" stands for an invalid user only; a valid user who has just a surname gets an empty
	// string.
	UserDisplayname = IsValidInfo() ? LoginResult.data.user.displayname : FString(TEXT("None"));
}

void UQuorvaneUserHandler::GetUserName(FUserName& UserName) const
{
	// For a valid user a missing part stays empty: a name without a surname gives an empty
	// Surname, not "None". In the other case both parts are overwritten, so no earlier value
	// remains.
	if (IsValidInfo())
	{
		UserName.Name = LoginResult.data.user.name;
		UserName.Surname = LoginResult.data.user.surname;
	}
	else
	{
		UserName.Name = TEXT("None");
		UserName.Surname = TEXT("None");
	}
}

bool UQuorvaneUserHandler::GetProfileImageURL(EImageRequestSize ImageSize, FString& ImageURL, FImageObjectData& ImageObject) const
{
	const FImageObjectData& Thumbnail = LoginResult.data.user.thumbnail;
	// Needs a named user as well as a thumbnail URL. On false both outputs are left as they were,
	// so callers must check the result before reading them.
	if (!IsValidInfo() || Thumbnail.url.IsEmpty())
	{
		return false;
	}
	// This copy keeps the plain URL; the size goes into ImageURL alone.
	ImageObject = Thumbnail;
	// The image's own absolute URL with the size's suffix, as every CDN download is addressed.
	ImageURL = UQuorvaneUtilsCommon::AppendImageSize(Thumbnail.url, ImageSize);
	return true;
}
