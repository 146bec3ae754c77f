/*
 * Pins down how the core containers, strings, names, texts and shared pointers behave: slot order
 * in maps and sets, keys that ignore case, array growth, trailing numbers in names. Each test
 * builds its own values and needs no fixture. FString's == ignores letter case, so checks on exact
 * spelling use Equals with CaseSensitive.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

TEST(Map, IteratesInInsertionOrderAndReusesMostRecentlyFreedSlotFirst)
{
	TMap<FString, int32> Map;
	Map.Add(TEXT("a"), 1);
	Map.Add(TEXT("b"), 2);
	Map.Add(TEXT("c"), 3);
	Map.Add(TEXT("d"), 4);
	Map.Remove(TEXT("b"));
	Map.Remove(TEXT("d"));
	Map.Add(TEXT("e"), 5); // takes d's slot, freed last
	Map.Add(TEXT("f"), 6); // then b's slot
	Map.Add(TEXT("g"), 7); // then a new slot

	FString Order;
	for (const TPair<FString, int32>& Pair : Map)
	{
		Order += Pair.Key;
	}
	// Iteration walks the slots, not the order of adding: a, then f where b was, c, then e where d
	// was, and g at the end.
	EXPECT_EQ(Order, FString(TEXT("afceg")));
	EXPECT_TRUE(Order.Equals(TEXT("afceg"), ESearchCase::CaseSensitive));
}

TEST(Map, KeysIgnoreCaseAndOverwriteKeepsPosition)
{
	TMap<FString, int32> Map;
	Map.Add(TEXT("Kitchen"), 1);
	Map.Add(TEXT("Bath"), 2);
	// Equal to the first key, so the value becomes 3 in the same slot and the count stays at 2.
	Map.Add(TEXT("KITCHEN"), 3);
	ASSERT_EQ(Map.Num(), 2);
	EXPECT_EQ(*Map.Find(TEXT("kitchen")), 3);
	EXPECT_EQ(Map.begin()->Key, FString(TEXT("Kitchen")));
	// A missing key gives a default-constructed value and is not added to the map.
	EXPECT_EQ(Map.FindRef(TEXT("missing")), 0);

	for (auto It = Map.CreateIterator(); It; ++It)
	{
		if (It->Value == 2)
		{
			// Removing through the iterator lets the loop carry on from the freed slot.
			It.RemoveCurrent();
		}
	}
	EXPECT_EQ(Map.Num(), 1);
	EXPECT_FALSE(Map.Contains(TEXT("bath")));
}

TEST(Map, ManyKeysSurviveRehashing)
{
	TMap<int32, int32> Map;
	for (int32 Index = 0; Index < 1000; ++Index)
	{
		Map.Add(Index, Index * 2);
	}
	// Leaves a hole in every second slot; the odd keys must still be found with their own values.
	for (int32 Index = 0; Index < 1000; Index += 2)
	{
		Map.Remove(Index);
	}
	ASSERT_EQ(Map.Num(), 500);
	for (int32 Index = 1; Index < 1000; Index += 2)
	{
		ASSERT_NE(Map.Find(Index), nullptr);
		EXPECT_EQ(*Map.Find(Index), Index * 2);
	}
}

TEST(Map, KeysThatDifferOnlyInLetterCaseMeetAcrossEveryLength)
{
	// Lengths around the eight-byte steps the hash takes, with the characters beside the letters in ASCII.
	struct FRow
	{
		const char* Name;
		std::string Key;
		std::string Other;
		bool bSameKey;
	};
	// An ASCII capital and its small letter differ only in bit 0x20, as 0x41 and 0x61 do. So do @
	// and `, [ and {, and the high bytes 0xC1 and 0xE1, which are no ASCII letters. Folding case
	// by setting that bit on every byte would wrongly join them.
	const FRow Rows[] = {
		{"one letter", "a", "A", true},
		{"seven", "kitchen", "KITCHEN", true},
		{"eight", "unitDATA", "UNITdata", true},
		{"nine", "areaBuilt", "AREABUILT", true},
		{"seventeen", "homeAddress_floor", "HOMEADDRESS_FLOOR", true},
		{"neighbours of the capitals", "@[`{", "@[`{", true},
		{"@ is not `", "@", "`", false},
		{"[ is not {", "x[", "x{", false},
		{"bytes past ASCII keep their case", "caf\xc3\x89", "caf\xc3\xa9", false},
		{"a high byte is no capital", "\xc1", "\xe1", false},
		{"a trailing zero byte counts", std::string("ab"), std::string("ab\0", 3), false},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Name);
		const FString Key(Row.Key);
		const FString Other(Row.Other);
		EXPECT_EQ(Key == Other, Row.bSameKey);
		// Equal keys must hash alike or the map would miss them. Different keys may still collide,
		// so nothing is asked of their hashes.
		if (Row.bSameKey)
		{
			EXPECT_EQ(GetTypeHash(Key), GetTypeHash(Other));
		}
		TMap<FString, int32> Map;
		Map.Add(Key, 1);
		Map.Add(Other, 2);
		EXPECT_EQ(Map.Num(), Row.bSameKey ? 1 : 2);
		EXPECT_EQ(Map.FindRef(Other), 2);
	}
}

TEST(Map, AReservedMapFindsAndOrdersAsAGrownOne)
{
	// Reserving past the scanned size builds the index up front; look-ups, overwrites and removal must not notice.
	for (const int32 Reserved : {0, 4, 9, 40, 300})
	{
		SCOPED_TRACE(Reserved);
		TMap<FString, int32> Map;
		Map.Reserve(Reserved);
		for (int32 Index = 0; Index < 40; ++Index)
		{
			Map.Add(FString::Printf(TEXT("Key%d"), Index), Index);
		}
		Map.Add(TEXT("KEY7"), 700);
		Map.Remove(TEXT("key3"));
		// KEY7 overwrites Key7 and adds nothing, and one key is removed: 40 - 1 = 39.
		ASSERT_EQ(Map.Num(), 39);
		EXPECT_EQ(Map.FindRef(TEXT("key7")), 700);
		EXPECT_EQ(Map.Find(TEXT("Key3")), nullptr);
		EXPECT_EQ(Map.FindRef(TEXT("Key39")), 39);
		int32 Previous = -1;
		for (const TPair<FString, int32>& Pair : Map)
		{
			// The overwritten entry holds 700 but should still stand in seventh place, so it is
			// mapped back to 7. Nothing is added after the removal, so positions must rise all the
			// way.
			const int32 Position = Pair.Value == 700 ? 7 : Pair.Value;
			EXPECT_GT(Position, Previous);
			Previous = Position;
		}
	}
}

TEST(Set, FollowsTheSameSlotOrder)
{
	TSet<int32> Set{1, 2, 3};
	Set.Remove(1);
	Set.Add(9);
	// 9 takes the slot that 1 left, so it comes first.
	EXPECT_EQ(Set.Array(), (TArray<int32>{9, 2, 3}));
	EXPECT_TRUE(Set.Contains(9));
	EXPECT_FALSE(Set.Contains(1));
}

TEST(Array, EditingOperations)
{
	TArray<FString> Array{TEXT("a"), TEXT("b"), TEXT("a"), TEXT("c")};
	// Elements are compared with ==, so "A" removes both small letters and leaves b, c.
	EXPECT_EQ(Array.Remove(TEXT("A")), 2);
	// Already present, so its existing index is returned and nothing is added.
	EXPECT_EQ(Array.AddUnique(TEXT("b")), 0);
	Array.Insert(TEXT("x"), 1);
	EXPECT_EQ(Array, (TArray<FString>{TEXT("b"), TEXT("x"), TEXT("c")}));
	// The source is the array being grown, so its elements must be copied correctly even if the
	// block moves.
	Array.Append(Array);
	EXPECT_EQ(Array.Num(), 6);
	TArray<int32> Numbers{5, 1, 4};
	Numbers.Sort();
	EXPECT_EQ(Numbers, (TArray<int32>{1, 4, 5}));
	int32 Five = 5;
	int32 One = 1;
	TArray<int32*> Pointers{&Five, &One};
	// For an array of pointers, Sort hands the predicate the objects pointed to, not the pointers.
	Pointers.Sort([](const int32& A, const int32& B) { return A < B; });
	EXPECT_EQ(*Pointers[0], 1);
}

struct FStringCase
{
	const TCHAR* Input;
	const TCHAR* Expected;
};

TEST(String, ReplaceIgnoresCaseByDefault)
{
	const FStringCase Cases[] = {
		{TEXT("https://api.quorvane.example/integrations"), TEXT("https://api.quorvanestaging.example/integrations")},
		{TEXT("https://QuorVane.example/quorvane/"), TEXT("https://quorvanestaging.example/quorvanestaging/")},
		{TEXT("https://other.example/"), TEXT("https://other.example/")},
	};
	for (const FStringCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Input);
		// The replacement contains the search text, so the search has to go on after the inserted
		// part; starting over inside it would never end. Each match takes the spelling of the
		// replacement, whatever its own case was.
		EXPECT_TRUE(FString(Case.Input).Replace(TEXT("quorvane"), TEXT("quorvanestaging")).Equals(Case.Expected, ESearchCase::CaseSensitive));
	}
}

TEST(String, SplittingAndSlicing)
{
	FString Left, Right;
	// Splits at the first match, so the second equals sign stays in the right part.
	EXPECT_TRUE(FString(TEXT("key=value=x")).Split(TEXT("="), &Left, &Right));
	EXPECT_EQ(Left, FString(TEXT("key")));
	EXPECT_EQ(Right, FString(TEXT("value=x")));
	EXPECT_TRUE(FString(TEXT("a/b/c")).Split(TEXT("/"), &Left, &Right, ESearchCase::IgnoreCase, ESearchDir::FromEnd));
	EXPECT_EQ(Left, FString(TEXT("a/b")));

	TArray<FString> Parts;
	// The text has five pieces between its commas, three of them empty. Passing true leaves those
	// out and keeps two.
	EXPECT_EQ(FString(TEXT(",a,,b,")).ParseIntoArray(Parts, TEXT(","), true), 2);
	EXPECT_EQ(FString(TEXT(",a,,b,")).ParseIntoArray(Parts, TEXT(","), false), 5);
	EXPECT_EQ(FString(TEXT("abcdef")).Mid(2, 3), FString(TEXT("cde")));
	EXPECT_EQ(FString(TEXT("abcdef")).RightChop(4), FString(TEXT("ef")));
	// 1.25 is exact in binary and lies halfway, so rounding to the even digit prints 1.2.
	EXPECT_EQ(FString::Printf(TEXT("%s=%d %.1f %u %lld"), TEXT("n"), -3, 1.25, 7u, 1ll << 40), FString(TEXT("n=-3 1.2 7 1099511627776")));
	EXPECT_EQ(FString::SanitizeFloat(2.0), FString(TEXT("2.0")));
	EXPECT_EQ(FString::SanitizeFloat(0.1), FString(TEXT("0.1")));
}

TEST(Name, IgnoresCaseButKeepsItsOwnSpelling)
{
	const FName Lower(TEXT("unitgroup"));
	const FName Mixed(TEXT("UnitGroup"));
	EXPECT_EQ(Lower, Mixed);
	EXPECT_EQ(GetTypeHash(Lower), GetTypeHash(Mixed));
	EXPECT_TRUE(Mixed.ToString().Equals(TEXT("UnitGroup"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Lower.ToString().Equals(TEXT("unitgroup"), ESearchCase::CaseSensitive));
	// A default name prints as None, and empty text gives that same name.
	EXPECT_TRUE(FName().ToString().Equals(TEXT("None"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(FName(TEXT("")).IsNone());
	EXPECT_FALSE(FName(TEXT("a b/c:d.\t")).IsNone());
}

TEST(Name, ATrailingNumberIsKeptApartFromTheText)
{
	struct FNumberCase
	{
		const TCHAR* Text;
		const TCHAR* Plain;
		int32 Number;
	};
	// A suffix becomes a number only after some text and an underscore, without a leading zero,
	// and up to 2147483646. The stored number is one higher than the printed one, with 0 for no
	// number, so 2147483647 would not fit an int32. Name_0123 stays text, because as a number it
	// would print back as Name_123.
	const FNumberCase Cases[] = {
		{TEXT("Name_123"), TEXT("Name"), NAME_EXTERNAL_TO_INTERNAL(123)},
		{TEXT("Name_0"), TEXT("Name"), NAME_EXTERNAL_TO_INTERNAL(0)},
		{TEXT("Name_0123"), TEXT("Name_0123"), NAME_NO_NUMBER_INTERNAL},
		{TEXT("Name_00"), TEXT("Name_00"), NAME_NO_NUMBER_INTERNAL},
		{TEXT("Name123"), TEXT("Name123"), NAME_NO_NUMBER_INTERNAL},
		{TEXT("Name_"), TEXT("Name_"), NAME_NO_NUMBER_INTERNAL},
		{TEXT("_7"), TEXT("_7"), NAME_NO_NUMBER_INTERNAL},
		{TEXT("A_B_12"), TEXT("A_B"), NAME_EXTERNAL_TO_INTERNAL(12)},
		{TEXT("Name_2147483646"), TEXT("Name"), NAME_EXTERNAL_TO_INTERNAL(2147483646)},
		{TEXT("Name_2147483647"), TEXT("Name_2147483647"), NAME_NO_NUMBER_INTERNAL},
		{TEXT("Name_12345678901"), TEXT("Name_12345678901"), NAME_NO_NUMBER_INTERNAL},
		{TEXT("None_1"), TEXT("None"), NAME_EXTERNAL_TO_INTERNAL(1)},
	};
	for (const FNumberCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Text);
		const FName Name(Case.Text);
		EXPECT_TRUE(Name.GetPlainNameString().Equals(Case.Plain, ESearchCase::CaseSensitive));
		EXPECT_EQ(Name.GetNumber(), Case.Number);
		EXPECT_TRUE(Name.ToString().Equals(Case.Text, ESearchCase::CaseSensitive)) << "prints back as written";
		EXPECT_EQ(FName(*Name.ToString()), Name);
		// None_1 shares its text with the empty name, but the number makes it a name of its own.
		EXPECT_FALSE(Name.IsNone());
	}
}

TEST(Name, TheNumberTakesPartInEqualityHashingAndOrder)
{
	const FName Text(TEXT("Unit"));
	const FName Numbered(TEXT("Unit_5"));
	EXPECT_EQ(Numbered.GetComparisonIndex(), Text.GetComparisonIndex()) << "the text is shared";
	EXPECT_EQ(Numbered, FName(Text, NAME_EXTERNAL_TO_INTERNAL(5)));
	EXPECT_EQ(Numbered, FName(TEXT("UNIT_5")));
	EXPECT_NE(Numbered, Text);
	EXPECT_NE(Numbered, FName(TEXT("Unit_6")));
	// The leading zero keeps "05" in the text, so the two names share neither text nor number.
	EXPECT_NE(FName(TEXT("Unit_05")), Numbered);
	EXPECT_NE(GetTypeHash(Numbered), GetTypeHash(FName(TEXT("Unit_6"))));
	EXPECT_TRUE(FName(Text, NAME_EXTERNAL_TO_INTERNAL(7)).ToString().Equals(TEXT("Unit_7"), ESearchCase::CaseSensitive));
	// A number passed in stops the text from being split. The result prints like Unit_1, but the
	// suffix is part of its text.
	EXPECT_TRUE(FName(TEXT("Unit_1"), NAME_NO_NUMBER_INTERNAL).ToString().Equals(TEXT("Unit_1"), ESearchCase::CaseSensitive)) << "given as plain text";
	EXPECT_TRUE(Text.LexicalLess(Numbered));
	// Numbers compare by value, so 9 comes before 10; as text, "10" would come first. The next
	// check shows that the text decides before the number does.
	EXPECT_TRUE(FName(TEXT("Unit_9")).LexicalLess(FName(TEXT("Unit_10"))));
	EXPECT_TRUE(FName(TEXT("Unit_9")).LexicalLess(FName(TEXT("Vault_1"))));
	// FNAME_Find only looks a name up, so a text that was never stored gives None.
	EXPECT_TRUE(FName(TEXT("Never_Added_7"), FNAME_Find).IsNone());

	TMap<FName, int32> ByName;
	ByName.Add(FName(TEXT("Unit_1")), 1);
	ByName.Add(FName(TEXT("unit_2")), 2);
	EXPECT_EQ(ByName.FindRef(FName(TEXT("UNIT_1"))), 1);
	EXPECT_EQ(ByName.FindRef(FName(TEXT("Unit_2"))), 2);
	EXPECT_EQ(ByName.Find(Text), nullptr);
}

TEST(Text, FormatsOrderedAndNamedArguments)
{
	EXPECT_EQ(FText::Format(FText::FromString(TEXT("{0} of {1}")), 3, FText::FromString(TEXT("ten"))).ToString(), FString(TEXT("3 of ten")));
	FFormatNamedArguments Args;
	Args.Add(TEXT("Name"), FText::FromString(TEXT("Kitchen")));
	// A placeholder without an argument stays in the output as written.
	EXPECT_EQ(FText::Format(FText::FromString(TEXT("Room {Name} {Missing}")), Args).ToString(), FString(TEXT("Room Kitchen {Missing}")));
	const FText Localized = NSLOCTEXT("Quorvane", "Hello", "Hello");
	EXPECT_EQ(Localized.GetNamespace(), FString(TEXT("Quorvane")));
	EXPECT_EQ(Localized.GetKey(), FString(TEXT("Hello")));
}

TEST(SharedPointer, SharedFromThisAndWeakPointers)
{
	struct FNode : TSharedFromThis<FNode> { int32 Value = 7; };
	TWeakPtr<FNode> Weak;
	{
		TSharedRef<FNode> Node = MakeShared<FNode>();
		// AsShared joins the count that Node already has instead of starting a second one.
		TSharedPtr<FNode> Again = Node->AsShared();
		Weak = Again;
		EXPECT_EQ(Weak.Pin()->Value, 7);
		// Node and Again make two. Weak is not counted, and the pointer pinned in the line above
		// is gone by the end of its statement.
		EXPECT_EQ(Node.GetSharedReferenceCount(), 2);
	}
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_FALSE(Weak.Pin().IsValid());
}

TEST(Array, GetRefAddersStayValidWhenTheArrayGrows)
{
	TArray<FString> Array;
	for (int32 Index = 0; Index < 64; ++Index)
	{
		// Each reference is used before the next add, since that add may move the block and leave
		// the reference dangling.
		FString& Added = Array.Add_GetRef(FString::FromInt(Index));
		EXPECT_EQ(Added, FString::FromInt(Index));
		FString& Emplaced = Array.Emplace_GetRef(TEXT("e"));
		Emplaced += TEXT("!");
		EXPECT_EQ(Array.Last(), FString(TEXT("e!")));
	}
}

TEST(Array, GrowingWithoutClearingKeepsTheElementsAlreadyThere)
{
	// Trivial elements: the new ones are left as the memory holds them; the old ones survive every move to a larger block.
	TArray<int32> Numbers{1, 2, 3};
	Numbers.SetNumUninitialized(1000);
	// Returns the index of the first new element, which is the old count.
	EXPECT_EQ(Numbers.AddUninitialized(5000), 1000);
	EXPECT_EQ(Numbers.Num(), 6000);
	Numbers[5999] = 7;
	Numbers.SetNumUninitialized(2, false);
	EXPECT_GE(Numbers.Max(), 6000) << "shrinking without shrinking the block keeps it";
	// Elements 2 and 3 are not set by this call, so only the first two are checked.
	Numbers.SetNumUninitialized(4);
	EXPECT_EQ(Numbers[0], 1);
	EXPECT_EQ(Numbers[1], 2);
	Numbers.SetNum(2);
	EXPECT_EQ(Numbers, (TArray<int32>{1, 2}));

	// Elements with a constructor are still constructed, so they can be assigned to.
	TArray<FString> Strings{TEXT("a")};
	// Starts at index 1, right after the "a" that has to survive the growth to 40.
	EXPECT_EQ(Strings.AddUninitialized(2), 1);
	Strings.SetNumUninitialized(40);
	for (int32 Index = 1; Index < Strings.Num(); ++Index)
	{
		EXPECT_TRUE(Strings[Index].IsEmpty());
		Strings[Index] = FString::FromInt(Index);
	}
	EXPECT_EQ(Strings[0], FString(TEXT("a")));
	EXPECT_EQ(Strings.Last(), FString(TEXT("39")));
}
