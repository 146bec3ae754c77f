#include "Settings/QuorvaneSettingCommand.h"

#include "HAL/IConsoleManager.h"
#include "Kismet/KismetSystemLibrary.h"
#include "Math/NumericLimits.h"

#include <cmath>

float UQuorvaneSettingCommand::GetScreenPercentageValue() const
{
	const IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("r.ScreenPercentage"));
	return Variable ? Variable->GetFloat() : -1.f;
}

void UQuorvaneSettingCommand::SetScreenPercentageValue(float InValue)
{
	// Converting a NaN, an infinity or a float beyond int32 is undefined: such a value never reaches the console.
	if (!std::isfinite(InValue))
	{
		return;
	}
	const double Clamped = FMath::Clamp(static_cast<double>(InValue), static_cast<double>(MIN_int32), static_cast<double>(MAX_int32));
	const int32 Percentage = static_cast<int32>(Clamped);
	UKismetSystemLibrary::ExecuteConsoleCommand(this, FString::Printf(TEXT("r.ScreenPercentage %d"), Percentage), nullptr);
}
