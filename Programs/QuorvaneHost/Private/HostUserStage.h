#pragma once

#include "CoreMinimal.h"

class FHostFailureLog;
class UQuorvaneUser;

/** Logs the user in with the given credentials and prints the profile. False with the cause when refused. */
bool RunUserLogin(UQuorvaneUser* User, const FString& Email, const FString& Password, const FHostFailureLog& Failures, FString& OutError);

/** Logs the user out and checks that the session token is gone. */
bool RunUserLogout(UQuorvaneUser* User, FString& OutError);

/** Prints the SDK's notification list, newest first. */
void PrintNotifications();
