/*
 * Defines the key constants and answers questions about them from one lookup table. A key is just
 * a name; its kind lives in the table, so the FKey queries look themselves up there, and a name
 * without an entry answers false. The table is built on the first lookup and not changed
 * afterwards. Adding a key takes both a definition here and an entry in the table's constructor,
 * otherwise it exists but counts as invalid. Text import and export work on the name alone.
 */
#include "InputCoreTypes.h"

#include "Misc/CString.h"

const FKey EKeys::AnyKey(TEXT("AnyKey"));

const FKey EKeys::MouseX(TEXT("MouseX"));
const FKey EKeys::MouseY(TEXT("MouseY"));
const FKey EKeys::Mouse2D(TEXT("Mouse2D"));
const FKey EKeys::MouseScrollUp(TEXT("MouseScrollUp"));
const FKey EKeys::MouseScrollDown(TEXT("MouseScrollDown"));
const FKey EKeys::MouseWheelAxis(TEXT("MouseWheelAxis"));
const FKey EKeys::LeftMouseButton(TEXT("LeftMouseButton"));
const FKey EKeys::RightMouseButton(TEXT("RightMouseButton"));
const FKey EKeys::MiddleMouseButton(TEXT("MiddleMouseButton"));
const FKey EKeys::ThumbMouseButton(TEXT("ThumbMouseButton"));
const FKey EKeys::ThumbMouseButton2(TEXT("ThumbMouseButton2"));

const FKey EKeys::BackSpace(TEXT("BackSpace"));
const FKey EKeys::Tab(TEXT("Tab"));
const FKey EKeys::Enter(TEXT("Enter"));
const FKey EKeys::Pause(TEXT("Pause"));
const FKey EKeys::CapsLock(TEXT("CapsLock"));
const FKey EKeys::Escape(TEXT("Escape"));
const FKey EKeys::SpaceBar(TEXT("SpaceBar"));
const FKey EKeys::PageUp(TEXT("PageUp"));
const FKey EKeys::PageDown(TEXT("PageDown"));
const FKey EKeys::End(TEXT("End"));
const FKey EKeys::Home(TEXT("Home"));
const FKey EKeys::Left(TEXT("Left"));
const FKey EKeys::Up(TEXT("Up"));
const FKey EKeys::Right(TEXT("Right"));
const FKey EKeys::Down(TEXT("Down"));
const FKey EKeys::Insert(TEXT("Insert"));
const FKey EKeys::Delete(TEXT("Delete"));
const FKey EKeys::Zero(TEXT("Zero"));
const FKey EKeys::One(TEXT("One"));
const FKey EKeys::Two(TEXT("Two"));
const FKey EKeys::Three(TEXT("Three"));
const FKey EKeys::Four(TEXT("Four"));
const FKey EKeys::Five(TEXT("Five"));
const FKey EKeys::Six(TEXT("Six"));
const FKey EKeys::Seven(TEXT("Seven"));
const FKey EKeys::Eight(TEXT("Eight"));
const FKey EKeys::Nine(TEXT("Nine"));
const FKey EKeys::A(TEXT("A"));
const FKey EKeys::B(TEXT("B"));
const FKey EKeys::C(TEXT("C"));
const FKey EKeys::D(TEXT("D"));
const FKey EKeys::E(TEXT("E"));
const FKey EKeys::F(TEXT("F"));
const FKey EKeys::G(TEXT("G"));
const FKey EKeys::H(TEXT("H"));
const FKey EKeys::I(TEXT("I"));
const FKey EKeys::J(TEXT("J"));
const FKey EKeys::K(TEXT("K"));
const FKey EKeys::L(TEXT("L"));
const FKey EKeys::M(TEXT("M"));
const FKey EKeys::N(TEXT("N"));
const FKey EKeys::O(TEXT("O"));
const FKey EKeys::P(TEXT("P"));
const FKey EKeys::Q(TEXT("Q"));
const FKey EKeys::R(TEXT("R"));
const FKey EKeys::S(TEXT("S"));
const FKey EKeys::T(TEXT("T"));
const FKey EKeys::U(TEXT("U"));
const FKey EKeys::V(TEXT("V"));
const FKey EKeys::W(TEXT("W"));
const FKey EKeys::X(TEXT("X"));
const FKey EKeys::Y(TEXT("Y"));
const FKey EKeys::Z(TEXT("Z"));
const FKey EKeys::F1(TEXT("F1"));
const FKey EKeys::F2(TEXT("F2"));
const FKey EKeys::F3(TEXT("F3"));
const FKey EKeys::F4(TEXT("F4"));
const FKey EKeys::F5(TEXT("F5"));
const FKey EKeys::F6(TEXT("F6"));
const FKey EKeys::F7(TEXT("F7"));
const FKey EKeys::F8(TEXT("F8"));
const FKey EKeys::F9(TEXT("F9"));
const FKey EKeys::F10(TEXT("F10"));
const FKey EKeys::F11(TEXT("F11"));
const FKey EKeys::F12(TEXT("F12"));
const FKey EKeys::LeftShift(TEXT("LeftShift"));
const FKey EKeys::RightShift(TEXT("RightShift"));
const FKey EKeys::LeftControl(TEXT("LeftControl"));
const FKey EKeys::RightControl(TEXT("RightControl"));
const FKey EKeys::LeftAlt(TEXT("LeftAlt"));
const FKey EKeys::RightAlt(TEXT("RightAlt"));
const FKey EKeys::LeftCommand(TEXT("LeftCommand"));
const FKey EKeys::RightCommand(TEXT("RightCommand"));

// Index 0 is Touch1, in step with ETouchIndex, so GetTouchKey can use the finger's number as the
// index.
const FKey EKeys::TouchKeys[EKeys::NUM_TOUCH_KEYS] = {
	FKey(TEXT("Touch1")), FKey(TEXT("Touch2")), FKey(TEXT("Touch3")), FKey(TEXT("Touch4")), FKey(TEXT("Touch5")),
	FKey(TEXT("Touch6")), FKey(TEXT("Touch7")), FKey(TEXT("Touch8")), FKey(TEXT("Touch9")), FKey(TEXT("Touch10")),
};

// Braces are needed here: with parentheses, FName() could be parsed as a function parameter
// instead of a value.
const FKey EKeys::Invalid{FName()};

namespace
{
	/** Every known key in a fixed order, built on first use (after the keys above exist). */
	struct FKeyTable
	{
		// Kept beside the map to give GetAllKeys a stable order, that of the Add calls.
		TArray<FKey> Order;
		TMap<FKey, TSharedPtr<FKeyDetails>> Details;

		// Records the key in both containers. Add each key once: a repeat would appear twice in
		// Order while the map holds a single entry.
		void Add(const FKey& Key, uint32 Flags = FKeyDetails::NoFlags)
		{
			Order.Add(Key);
			Details.Add(Key, MakeShared<FKeyDetails>(Key, Flags));
		}

		FKeyTable()
		{
			Add(EKeys::AnyKey);
			Add(EKeys::MouseX, FKeyDetails::Axis1D);
			Add(EKeys::MouseY, FKeyDetails::Axis1D);
			Add(EKeys::Mouse2D, FKeyDetails::Axis2D);
			Add(EKeys::MouseWheelAxis, FKeyDetails::Axis1D);
			// The wheel is represented twice: as an axis above and as two button-like keys here,
			// so the scroll keys count as digital.
			Add(EKeys::MouseScrollUp, FKeyDetails::MouseButton);
			Add(EKeys::MouseScrollDown, FKeyDetails::MouseButton);
			for (const FKey* Button : {&EKeys::LeftMouseButton, &EKeys::RightMouseButton, &EKeys::MiddleMouseButton, &EKeys::ThumbMouseButton,
					 &EKeys::ThumbMouseButton2})
			{
				Add(*Button, FKeyDetails::MouseButton);
			}
			for (const FKey* Key : {&EKeys::BackSpace, &EKeys::Tab, &EKeys::Enter, &EKeys::Pause, &EKeys::CapsLock, &EKeys::Escape, &EKeys::SpaceBar,
					 &EKeys::PageUp, &EKeys::PageDown, &EKeys::End, &EKeys::Home, &EKeys::Left, &EKeys::Up, &EKeys::Right, &EKeys::Down,
					 &EKeys::Insert, &EKeys::Delete, &EKeys::Zero, &EKeys::One, &EKeys::Two, &EKeys::Three, &EKeys::Four, &EKeys::Five,
					 &EKeys::Six, &EKeys::Seven, &EKeys::Eight, &EKeys::Nine, &EKeys::A, &EKeys::B, &EKeys::C, &EKeys::D, &EKeys::E,
					 &EKeys::F, &EKeys::G, &EKeys::H, &EKeys::I, &EKeys::J, &EKeys::K, &EKeys::L, &EKeys::M, &EKeys::N, &EKeys::O,
					 &EKeys::P, &EKeys::Q, &EKeys::R, &EKeys::S, &EKeys::T, &EKeys::U, &EKeys::V, &EKeys::W, &EKeys::X, &EKeys::Y,
					 &EKeys::Z, &EKeys::F1, &EKeys::F2, &EKeys::F3, &EKeys::F4, &EKeys::F5, &EKeys::F6, &EKeys::F7, &EKeys::F8,
					 &EKeys::F9, &EKeys::F10, &EKeys::F11, &EKeys::F12})
			{
				Add(*Key);
			}
			for (const FKey* Modifier : {&EKeys::LeftShift, &EKeys::RightShift, &EKeys::LeftControl, &EKeys::RightControl, &EKeys::LeftAlt,
					 &EKeys::RightAlt, &EKeys::LeftCommand, &EKeys::RightCommand})
			{
				Add(*Modifier, FKeyDetails::ModifierKey);
			}
			for (const FKey& Touch : EKeys::TouchKeys)
			{
				Add(Touch, FKeyDetails::Touch);
			}
		}
	};

	const FKeyTable& KeyTable()
	{
		// A function-local static is built once, on the first call, even with several threads.
		// That call must not come from the static initialisation of another source file, where the
		// keys above may not be constructed yet.
		static const FKeyTable Table;
		return Table;
	}

	const FKeyDetails* FindDetails(const FKey& Key)
	{
		// The raw pointer handed out stays usable because the table is const and lives until the
		// program ends.
		const TSharedPtr<FKeyDetails>* Found = KeyTable().Details.Find(Key);
		return Found ? Found->Get() : nullptr;
	}
}

bool FKey::IsValid() const
{
	// The empty name is ruled out before the lookup, so EKeys::Invalid is never valid.
	return !KeyName.IsNone() && FindDetails(*this) != nullptr;
}

bool FKey::IsModifierKey() const
{
	// An unknown key has no details and is therefore no modifier; the four queries below follow
	// the same pattern.
	const FKeyDetails* Details = FindDetails(*this);
	return Details && Details->IsModifierKey();
}

bool FKey::IsMouseButton() const
{
	const FKeyDetails* Details = FindDetails(*this);
	return Details && Details->IsMouseButton();
}

bool FKey::IsTouch() const
{
	const FKeyDetails* Details = FindDetails(*this);
	return Details && Details->IsTouch();
}

bool FKey::IsAxis1D() const
{
	const FKeyDetails* Details = FindDetails(*this);
	return Details && Details->IsAxis1D();
}

bool FKey::IsAxis2D() const
{
	const FKeyDetails* Details = FindDetails(*this);
	return Details && Details->IsAxis2D();
}

// Parses through a local cursor and commits KeyName and Buffer only at the end, so a false return
// leaves both untouched. An unknown name still imports successfully; IsValid tells it apart later.
// For (KeyName="SpaceBar") it skips 9 prefix characters, the quote, 8 name characters, the closing
// quote and the bracket, moving Buffer by 20.
bool FKey::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	const TCHAR* Cursor = Buffer;
	static const TCHAR Prefix[] = TEXT("(KeyName=");
	// The array count includes the terminating zero: 10 - 1 = 9.
	const int32 PrefixLength = UE_ARRAY_COUNT(Prefix) - 1;
	const bool bStructForm = FCString::Strnicmp(Cursor, Prefix, PrefixLength) == 0;
	if (bStructForm)
	{
		Cursor += PrefixLength;
	}
	const bool bQuoted = *Cursor == TEXT('"');
	if (bQuoted)
	{
		++Cursor;
	}
	FString Name;
	// A bare name ends at a comma, closing bracket or space, so SpaceBar,Enter stops at the comma;
	// a quoted one runs to the next quote.
	while (*Cursor && (bQuoted ? *Cursor != TEXT('"') : (*Cursor != TEXT(',') && *Cursor != TEXT(')') && *Cursor != TEXT(' '))))
	{
		Name.AppendChar(*Cursor++);
	}
	if (bQuoted)
	{
		// The text ended before the closing quote.
		if (*Cursor != TEXT('"'))
		{
			return false;
		}
		++Cursor;
	}
	if (bStructForm)
	{
		if (*Cursor != TEXT(')'))
		{
			return false;
		}
		++Cursor;
	}
	// Both an empty value and None give the empty name, which is an invalid key.
	KeyName = Name.IsEmpty() || Name == TEXT("None") ? FName() : FName(*Name);
	Buffer = Cursor;
	return true;
}

bool FKey::ExportTextItem(FString& ValueStr, const FKey& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Appended as a bare, unquoted name, a form ImportTextItem reads back.
	ValueStr += KeyName.ToString();
	return true;
}

TSharedPtr<FKeyDetails> EKeys::GetKeyDetails(const FKey Key)
{
	// Shares ownership of the table's own entry instead of copying it.
	const TSharedPtr<FKeyDetails>* Found = KeyTable().Details.Find(Key);
	return Found ? *Found : TSharedPtr<FKeyDetails>();
}

void EKeys::GetAllKeys(TArray<FKey>& OutKeys)
{
	OutKeys = KeyTable().Order;
}

FKey EKeys::GetTouchKey(int32 TouchIndex)
{
	// Indices 0 to 9 give Touch1 to Touch10; 10, which is CursorPointerIndex, gives Invalid, as
	// does a negative index.
	return TouchIndex >= 0 && TouchIndex < NUM_TOUCH_KEYS ? TouchKeys[TouchIndex] : Invalid;
}
