#include "QuorvaneAPI/QuorvaneUser.h"

void UQuorvaneUser::SaveUserToken(FString Token, bool bGuest)
{
	if (Token.IsEmpty())
	{
		return;
	}
	SessionToken = MoveTemp(Token);
	bGuestUser = bGuest;
}
