// The engine's common include: types, containers, strings, names, text, math, logging and delegates.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/UnrealString.h"
#include "Internationalization/Text.h"
#include "Misc/CString.h"
#include "Misc/Char.h"
#include "Misc/Optional.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include "Templates/TypeHash.h"
#include "Templates/UniquePtr.h"
#include "Templates/UnrealTemplate.h"
#include "UObject/NameTypes.h"

#if __has_include("Math/UnrealMathUtility.h")
#include "Math/UnrealMathUtility.h"
#endif
#if __has_include("Math/Vector.h")
#include "Math/Vector.h"
#endif
#if __has_include("Math/Vector4.h")
#include "Math/Vector4.h"
#endif
#if __has_include("Math/Vector2D.h")
#include "Math/Vector2D.h"
#endif
#if __has_include("Math/Rotator.h")
#include "Math/Rotator.h"
#endif
#if __has_include("Math/Quat.h")
#include "Math/Quat.h"
#endif
#if __has_include("Math/Color.h")
#include "Math/Color.h"
#endif
#if __has_include("Math/IntPoint.h")
#include "Math/IntPoint.h"
#endif
#if __has_include("Math/Transform.h")
#include "Math/Transform.h"
#endif
#if __has_include("Misc/DateTime.h")
#include "Misc/DateTime.h"
#endif
#if __has_include("Logging/LogMacros.h")
#include "Logging/LogMacros.h"
#endif
#if __has_include("Delegates/Delegate.h")
#include "Delegates/Delegate.h"
#endif
