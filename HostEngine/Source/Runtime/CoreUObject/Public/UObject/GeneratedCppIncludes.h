// Everything a generated .gen.cpp file needs.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Casts.h"
#include "UObject/Class.h"
#include "UObject/Interface.h"
#include "UObject/NativeFunction.h"
#include "UObject/Object.h"
#include "UObject/Package.h"
#include "UObject/PropertyFactory.h"
#include "UObject/ReflectionRegistration.h"
#include "UObject/UnrealType.h"
