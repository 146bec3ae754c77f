#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/QuorvaneFilterPetitions.h"
#include "QuorvaneAPI/QuorvaneRequestBuilders.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"

/** The body a builder's request sends. */
inline FString BodyOf(const UQuorvaneRequestBuilder* Builder)
{
	return Builder->GetRequestObject()->EncodeJson();
}

/** An enabled pagination filter. */
inline UQuorvaneFilterPetition* Page(int32 PageNumber, int32 ResultsPerPage = 25)
{
	return UFilterPagination::ConstructFilterPagination(PageNumber, ResultsPerPage, true);
}
