#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneReplyOutcome.h"

#include "Dom/JsonValue.h"
#include "Math/NumericLimits.h"

int32 QuorvaneReplyOutcome::CodeFromNumber(double Code)
{
	const double AsFloat = static_cast<double>(static_cast<float>(Code));
	return AsFloat >= 2147483647.0 ? MAX_int32 : AsFloat <= -2147483648.0 ? MIN_int32 : static_cast<int32>(AsFloat);
}

bool QuorvaneReplyOutcome::FromEnvelope(bool bError, const FString& CodeText, const FString& Message, FQuorvaneError& OutError)
{
	if (CodeText.Equals(TEXT("true"), ESearchCase::CaseSensitive))
	{
		return false;
	}
	OutError = FQuorvaneError();
	OutError.error = bError;
	OutError.code = 0;
	OutError.message = Message;
	// A number's text reads back to the same number; a string reads as the decoded reply's string value would.
	double Code = 0.0;
	if (FJsonValueString(CodeText).TryGetNumber(Code))
	{
		OutError.code = CodeFromNumber(Code);
	}
	return true;
}
