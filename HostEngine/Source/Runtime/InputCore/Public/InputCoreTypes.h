#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "InputCoreTypes.generated.h"

/** Which finger of a touch screen; CursorPointerIndex is the mouse when it stands in for a finger. */
UENUM(BlueprintType)
namespace ETouchIndex
{
	enum Type
	{
		Touch1,
		Touch2,
		Touch3,
		Touch4,
		Touch5,
		Touch6,
		Touch7,
		Touch8,
		Touch9,
		Touch10,
		CursorPointerIndex UMETA(Hidden),
		MAX_TOUCHES UMETA(Hidden)
	};
}

/** What happened to a finger. */
UENUM()
namespace ETouchType
{
	enum Type
	{
		Began,
		Moved,
		Stationary,
		ForceChanged,
		FirstMove,
		Ended,

		NumTypes
	};
}

/**
 * A key, button or axis of a keyboard, mouse or touch screen, by name ("SpaceBar", "LeftMouseButton", "Touch1",
 * "Mouse2D"). Names compare ignoring case; a name EKeys does not know is an invalid key.
 */
USTRUCT(BlueprintType)
struct INPUTCORE_API FKey
{
	GENERATED_BODY()

	FKey() = default;
	FKey(const FName InName) : KeyName(InName) {}
	FKey(const TCHAR* InName) : KeyName(InName) {}

	/** A key EKeys knows. */
	bool IsValid() const;
	bool IsModifierKey() const;
	bool IsMouseButton() const;
	bool IsTouch() const;
	/** A key that only has a value along one axis (mouse movement on one axis, the wheel). */
	bool IsAxis1D() const;
	/** A key whose value has two axes (Mouse2D). */
	bool IsAxis2D() const;
	bool IsAnalog() const { return IsAxis1D() || IsAxis2D(); }
	bool IsDigital() const { return IsValid() && !IsAnalog(); }
	bool IsGamepadKey() const { return false; }

	FName GetFName() const { return KeyName; }
	FString ToString() const { return KeyName.ToString(); }

	/** Reads a bare name ("SpaceBar", quoted or not) or the struct form (KeyName="SpaceBar"). */
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);
	bool ExportTextItem(FString& ValueStr, const FKey& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const;

	friend bool operator==(const FKey& A, const FKey& B) { return A.KeyName == B.KeyName; }
	friend bool operator!=(const FKey& A, const FKey& B) { return A.KeyName != B.KeyName; }
	friend uint32 GetTypeHash(const FKey& Key) { return GetTypeHash(Key.KeyName); }

private:
	UPROPERTY(EditAnywhere, Category = "Input")
	FName KeyName;
};

template <>
struct TStructOpsTypeTraits<FKey> : public TStructOpsTypeTraitsBase2<FKey>
{
	enum
	{
		WithIdenticalViaEquality = true,
		WithImportTextItem = true,
		WithExportTextItem = true,
	};
};

/** What EKeys knows of one key. */
struct INPUTCORE_API FKeyDetails
{
	enum EKeyFlags : uint32
	{
		NoFlags = 0,
		ModifierKey = 1 << 0,
		MouseButton = 1 << 1,
		Touch = 1 << 2,
		Axis1D = 1 << 3,
		Axis2D = 1 << 4,
	};

	FKeyDetails(const FKey InKey, const uint32 InKeyFlags = NoFlags) : Key(InKey), KeyFlags(InKeyFlags) {}

	const FKey& GetKey() const { return Key; }
	bool IsModifierKey() const { return (KeyFlags & ModifierKey) != 0; }
	bool IsMouseButton() const { return (KeyFlags & MouseButton) != 0; }
	bool IsTouch() const { return (KeyFlags & Touch) != 0; }
	bool IsAxis1D() const { return (KeyFlags & Axis1D) != 0; }
	bool IsAxis2D() const { return (KeyFlags & Axis2D) != 0; }

private:
	FKey Key;
	uint32 KeyFlags;
};

/** The keys this engine knows: the keyboard, the mouse (buttons, movement, wheel) and the fingers of a touch screen. */
struct INPUTCORE_API EKeys
{
	static const FKey AnyKey;

	// Mouse
	static const FKey MouseX;
	static const FKey MouseY;
	static const FKey Mouse2D;
	static const FKey MouseScrollUp;
	static const FKey MouseScrollDown;
	static const FKey MouseWheelAxis;
	static const FKey LeftMouseButton;
	static const FKey RightMouseButton;
	static const FKey MiddleMouseButton;
	static const FKey ThumbMouseButton;
	static const FKey ThumbMouseButton2;

	// Keyboard
	static const FKey BackSpace;
	static const FKey Tab;
	static const FKey Enter;
	static const FKey Pause;
	static const FKey CapsLock;
	static const FKey Escape;
	static const FKey SpaceBar;
	static const FKey PageUp;
	static const FKey PageDown;
	static const FKey End;
	static const FKey Home;
	static const FKey Left;
	static const FKey Up;
	static const FKey Right;
	static const FKey Down;
	static const FKey Insert;
	static const FKey Delete;
	static const FKey Zero;
	static const FKey One;
	static const FKey Two;
	static const FKey Three;
	static const FKey Four;
	static const FKey Five;
	static const FKey Six;
	static const FKey Seven;
	static const FKey Eight;
	static const FKey Nine;
	static const FKey A;
	static const FKey B;
	static const FKey C;
	static const FKey D;
	static const FKey E;
	static const FKey F;
	static const FKey G;
	static const FKey H;
	static const FKey I;
	static const FKey J;
	static const FKey K;
	static const FKey L;
	static const FKey M;
	static const FKey N;
	static const FKey O;
	static const FKey P;
	static const FKey Q;
	static const FKey R;
	static const FKey S;
	static const FKey T;
	static const FKey U;
	static const FKey V;
	static const FKey W;
	static const FKey X;
	static const FKey Y;
	static const FKey Z;
	static const FKey F1;
	static const FKey F2;
	static const FKey F3;
	static const FKey F4;
	static const FKey F5;
	static const FKey F6;
	static const FKey F7;
	static const FKey F8;
	static const FKey F9;
	static const FKey F10;
	static const FKey F11;
	static const FKey F12;
	static const FKey LeftShift;
	static const FKey RightShift;
	static const FKey LeftControl;
	static const FKey RightControl;
	static const FKey LeftAlt;
	static const FKey RightAlt;
	static const FKey LeftCommand;
	static const FKey RightCommand;

	// Touch
	static constexpr int32 NUM_TOUCH_KEYS = 10;
	static const FKey TouchKeys[NUM_TOUCH_KEYS];

	static const FKey Invalid;

	/** Null for a key EKeys does not know. */
	static TSharedPtr<FKeyDetails> GetKeyDetails(const FKey Key);
	static void GetAllKeys(TArray<FKey>& OutKeys);
	/** The finger's key (Touch1 for ETouchIndex::Touch1); the invalid key for an index that is not a finger. */
	static FKey GetTouchKey(int32 TouchIndex);
};
