#pragma once

#include "CoreMinimal.h"

class FHostFailureLog;

/**
 * The configurator part of a visitor's session, run after a session token has been stored: lists the
 * configurators of the unit group, prints the tree of the first unit that has one, saves a new choice in
 * every group and checks that the unit reads the same selection back. False with a reason on any failure.
 */
bool RunConfiguratorStage(const FString& UnitGroupKeycode, const FHostFailureLog& Failures, FString& OutError);
