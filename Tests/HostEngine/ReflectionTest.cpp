/*
 * Checks the reflection data that the engine builds for the types declared in the included test
 * headers, by comparing what a type says about itself at run time with literals or with the C++
 * type directly. The table-driven tests fill an array of expected rows, loop over it and label
 * failures with a scoped trace, while the others query one type or edit a live instance through
 * its properties. Reads and writes often go in by reflection and come out by plain C++, or the
 * reverse, so that the two views must agree on the same memory. The tests share no variables and
 * need no order among themselves.
 */
#include "ForwardRefTestTypes.h"
#include "ObjectTestTypes.h"
#include "ReflectionTestTypes.h"

#include "UObject/Class.h"
#include "UObject/NoExportTypes.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
	// One row of the naming test. Type is held as a plain UObject so that classes, script structs
	// and enums, which are objects themselves, fit in one table.
	struct FTypeNameCase
	{
		const char* Label;
		UObject* Type;
		// The reflected name, which for classes and structs lacks the C++ prefix: UTestSwitchable
		// becomes TestSwitchable and FVector becomes Vector, while an enum keeps its E.
		const TCHAR* Name;
		// The package and the name joined by a dot. The package is /Script/ plus the module that
		// declares the type, so core types and test types differ in it.
		const TCHAR* PathName;
	};
}

TEST(Reflection, TypesAreNamedAndPackagedAsTheEngineDoes)
{
	const FTypeNameCase Cases[] = {
		{"class", UTestSwitchable::StaticClass(), TEXT("TestSwitchable"), TEXT("/Script/HostEngineTests.TestSwitchable")},
		{"engine class", UObject::StaticClass(), TEXT("Object"), TEXT("/Script/CoreUObject.Object")},
		{"interface", UTestSwitchInterface::StaticClass(), TEXT("TestSwitchInterface"), TEXT("/Script/HostEngineTests.TestSwitchInterface")},
		{"struct", FTestInner::StaticStruct(), TEXT("TestInner"), TEXT("/Script/HostEngineTests.TestInner")},
		{"core struct", TBaseStructure<FVector>::Get(), TEXT("Vector"), TEXT("/Script/CoreUObject.Vector")},
		{"enum keeps its prefix", StaticEnum<ETestColor>(), TEXT("ETestColor"), TEXT("/Script/HostEngineTests.ETestColor")},
	};
	for (const FTypeNameCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		// Fatal, because the lines below dereference the pointer.
		ASSERT_NE(Case.Type, nullptr);
		EXPECT_EQ(Case.Type->GetName(), FString(Case.Name));
		EXPECT_EQ(Case.Type->GetPathName(), FString(Case.PathName));
	}
	// Inheritance and metatype are separate links: the super class of a class is its C++ parent,
	// whereas GetClass on a class object gives UClass, the type of the class object itself.
	EXPECT_EQ(UTestSwitchable::StaticClass()->GetSuperClass(), UObject::StaticClass());
	EXPECT_EQ(FTestDerived::StaticStruct()->GetSuperStruct(), FTestInner::StaticStruct());
	EXPECT_EQ(UTestSwitchable::StaticClass()->GetClass(), UClass::StaticClass());
	// With a null outer the string has to be the full path, package included. The lookup must give
	// back the same object as StaticClass, not an equal copy.
	EXPECT_EQ(StaticFindObject(UClass::StaticClass(), nullptr, TEXT("/Script/HostEngineTests.TestSwitchable")), UTestSwitchable::StaticClass());
}

TEST(Reflection, ClassSpecifiersBecomeFlagsConfigNamesAndMetadata)
{
	UClass* Switchable = UTestSwitchable::StaticClass();
	EXPECT_EQ(Switchable->GetMetaData(TEXT("DisplayName")), FString(TEXT("Switchable Thing")));
	// The value contains a comma, so it shows that a quoted specifier value is not split at
	// commas.
	EXPECT_EQ(Switchable->GetMetaData(TEXT("ShortTooltip")), FString(TEXT("a, b")));
	EXPECT_TRUE(Switchable->GetBoolMetaData(TEXT("BlueprintType")));
	EXPECT_TRUE(Switchable->GetBoolMetaData(TEXT("IsBlueprintBase")));
	// HasAny with two flags joined is false only when neither is set, so this one line rules out
	// both. The HasAll checks further down need the whole set to be present.
	EXPECT_FALSE(Switchable->HasAnyClassFlags(CLASS_Config | CLASS_Abstract));

	UClass* Settings = UTestSettings::StaticClass();
	// The config name is stored bare, without a file extension or path.
	EXPECT_EQ(Settings->ClassConfigName, FName(TEXT("Test")));
	EXPECT_TRUE(Settings->HasAllClassFlags(CLASS_Config | CLASS_DefaultConfig));
	// The display name puts a space between the words of TestSettings.
	EXPECT_EQ(Settings->GetDisplayNameText().ToString(), FString(TEXT("Test Settings")));

	UClass* Derived = UTestDerivedSettings::StaticClass();
	EXPECT_EQ(Derived->ClassConfigName, FName(TEXT("Test"))) << "the config file is inherited";
	EXPECT_TRUE(Derived->HasAllClassFlags(CLASS_Config | CLASS_DefaultConfig));
	// A different config name from the two settings classes above, which shows that the name
	// belongs to the class and is not one value shared by all.
	EXPECT_EQ(UTestConstructed::StaticClass()->ClassConfigName, FName(TEXT("Engine")));

	EXPECT_TRUE(UTestAbstract::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	// An interface's reflected class is also abstract, so code that filters on CLASS_Abstract
	// filters out interfaces as well.
	EXPECT_TRUE(UTestSwitchInterface::StaticClass()->HasAllClassFlags(CLASS_Interface | CLASS_Abstract | CLASS_MinimalAPI));
}

namespace
{
	// One row for a reflected struct member: what its property should report, and a way to reach
	// the same member in plain C++.
	struct FPropertyKindCase
	{
		const TCHAR* Name;
		// The exact property class expected, compared by identity as well as through IsA.
		FFieldClass* Kind;
		const TCHAR* CppType;
		// Returns the address of the member inside the given instance. The compiler works out this
		// address, which makes it an independent check on the offset stored in the property.
		std::function<const void*(const FTestAllKinds&)> Member;
		// The number of elements in a C array member. One is right for ordinary members, so just
		// the Fixed row overrides it, with 3.
		int32 ArrayDim = 1;
	};
}

TEST(Reflection, EveryMemberTypeGetsItsPropertyKindAndOffset)
{
	UScriptStruct* Struct = FTestAllKinds::StaticStruct();
	// The rows must follow the declaration order of FTestAllKinds, since the loop below compares
	// by position too. A reflected member added to the struct needs a row at the matching place,
	// or the count check fails.
	const FPropertyKindCase Cases[] = {
		{TEXT("bFlag"), FBoolProperty::StaticClass(), TEXT("bool"), [](const FTestAllKinds& V) -> const void* { return &V.bFlag; }},
		{TEXT("I8"), FInt8Property::StaticClass(), TEXT("int8"), [](const FTestAllKinds& V) -> const void* { return &V.I8; }},
		{TEXT("I16"), FInt16Property::StaticClass(), TEXT("int16"), [](const FTestAllKinds& V) -> const void* { return &V.I16; }},
		{TEXT("I32"), FIntProperty::StaticClass(), TEXT("int32"), [](const FTestAllKinds& V) -> const void* { return &V.I32; }},
		{TEXT("I64"), FInt64Property::StaticClass(), TEXT("int64"), [](const FTestAllKinds& V) -> const void* { return &V.I64; }},
		{TEXT("U8"), FByteProperty::StaticClass(), TEXT("uint8"), [](const FTestAllKinds& V) -> const void* { return &V.U8; }},
		{TEXT("U16"), FUInt16Property::StaticClass(), TEXT("uint16"), [](const FTestAllKinds& V) -> const void* { return &V.U16; }},
		{TEXT("U32"), FUInt32Property::StaticClass(), TEXT("uint32"), [](const FTestAllKinds& V) -> const void* { return &V.U32; }},
		{TEXT("U64"), FUInt64Property::StaticClass(), TEXT("uint64"), [](const FTestAllKinds& V) -> const void* { return &V.U64; }},
		{TEXT("F32"), FFloatProperty::StaticClass(), TEXT("float"), [](const FTestAllKinds& V) -> const void* { return &V.F32; }},
		{TEXT("F64"), FDoubleProperty::StaticClass(), TEXT("double"), [](const FTestAllKinds& V) -> const void* { return &V.F64; }},
		{TEXT("Str"), FStrProperty::StaticClass(), TEXT("FString"), [](const FTestAllKinds& V) -> const void* { return &V.Str; }},
		{TEXT("Name"), FNameProperty::StaticClass(), TEXT("FName"), [](const FTestAllKinds& V) -> const void* { return &V.Name; }},
		{TEXT("Text"), FTextProperty::StaticClass(), TEXT("FText"), [](const FTestAllKinds& V) -> const void* { return &V.Text; }},
		{TEXT("Color"), FEnumProperty::StaticClass(), TEXT("ETestColor"), [](const FTestAllKinds& V) -> const void* { return &V.Color; }},
		{TEXT("OldStyle"), FByteProperty::StaticClass(), TEXT("TEnumAsByte<ETestOldStyle>"), [](const FTestAllKinds& V) -> const void* { return &V.OldStyle; }},
		{TEXT("Namespaced"), FByteProperty::StaticClass(), TEXT("TEnumAsByte<ETestNamespaced::Type>"), [](const FTestAllKinds& V) -> const void* { return &V.Namespaced; }},
		{TEXT("Inner"), FStructProperty::StaticClass(), TEXT("FTestInner"), [](const FTestAllKinds& V) -> const void* { return &V.Inner; }},
		{TEXT("Vector"), FStructProperty::StaticClass(), TEXT("FVector"), [](const FTestAllKinds& V) -> const void* { return &V.Vector; }},
		{TEXT("LinearColor"), FStructProperty::StaticClass(), TEXT("FLinearColor"), [](const FTestAllKinds& V) -> const void* { return &V.LinearColor; }},
		{TEXT("Raw"), FObjectProperty::StaticClass(), TEXT("UObject*"), [](const FTestAllKinds& V) -> const void* { return &V.Raw; }},
		{TEXT("Ptr"), FObjectProperty::StaticClass(), TEXT("UObject*"), [](const FTestAllKinds& V) -> const void* { return &V.Ptr; }},
		{TEXT("Weak"), FWeakObjectProperty::StaticClass(), TEXT("TWeakObjectPtr<UObject>"), [](const FTestAllKinds& V) -> const void* { return &V.Weak; }},
		{TEXT("Soft"), FSoftObjectProperty::StaticClass(), TEXT("TSoftObjectPtr<UObject>"), [](const FTestAllKinds& V) -> const void* { return &V.Soft; }},
		{TEXT("SoftClass"), FSoftClassProperty::StaticClass(), TEXT("TSoftClassPtr<UObject>"), [](const FTestAllKinds& V) -> const void* { return &V.SoftClass; }},
		{TEXT("Class"), FClassProperty::StaticClass(), TEXT("TSubclassOf<UObject>"), [](const FTestAllKinds& V) -> const void* { return &V.Class; }},
		{TEXT("Interface"), FInterfaceProperty::StaticClass(), TEXT("TScriptInterface<ITestSwitchInterface>"), [](const FTestAllKinds& V) -> const void* { return &V.Interface; }},
		{TEXT("Ints"), FArrayProperty::StaticClass(), TEXT("TArray<int32>"), [](const FTestAllKinds& V) -> const void* { return &V.Ints; }},
		{TEXT("Inners"), FArrayProperty::StaticClass(), TEXT("TArray<FTestInner>"), [](const FTestAllKinds& V) -> const void* { return &V.Inners; }},
		{TEXT("Counts"), FMapProperty::StaticClass(), TEXT("TMap<FString, int32>"), [](const FTestAllKinds& V) -> const void* { return &V.Counts; }},
		{TEXT("Nested"), FMapProperty::StaticClass(), TEXT("TMap<FString, TArray<int32>>"), [](const FTestAllKinds& V) -> const void* { return &V.Nested; }},
		{TEXT("Tags"), FSetProperty::StaticClass(), TEXT("TSet<FName>"), [](const FTestAllKinds& V) -> const void* { return &V.Tags; }},
		{TEXT("Directory"), FStructProperty::StaticClass(), TEXT("FDirectoryPath"), [](const FTestAllKinds& V) -> const void* { return &V.Directory; }},
		{TEXT("Path"), FStructProperty::StaticClass(), TEXT("FSoftObjectPath"), [](const FTestAllKinds& V) -> const void* { return &V.Path; }},
		{TEXT("Fixed"), FIntProperty::StaticClass(), TEXT("int32"), [](const FTestAllKinds& V) -> const void* { return &V.Fixed; }, 3},
		{TEXT("OnValueChanged"), FMulticastInlineDelegateProperty::StaticClass(), TEXT("FMulticastScriptDelegate"), [](const FTestAllKinds& V) -> const void* { return &V.OnValueChanged; }},
		{TEXT("Single"), FDelegateProperty::StaticClass(), TEXT("FScriptDelegate"), [](const FTestAllKinds& V) -> const void* { return &V.Single; }},
	};
	// Both sides of the address comparison are taken within this one instance, so they can be
	// equal only if the offset is right.
	FTestAllKinds Value;
	int32 Index = 0;
	TArray<FProperty*> Properties;
	for (TFieldIterator<FProperty> It(Struct); It; ++It)
	{
		Properties.Add(*It);
	}
	// Fatal, since the loop indexes Properties once per row and would run past the end if fewer
	// properties than rows had been found.
	ASSERT_EQ(Properties.Num(), static_cast<int32>(UE_ARRAY_COUNT(Cases)));
	for (const FPropertyKindCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Looked up by name here and by position below; both routes must lead to the same property
		// object.
		FProperty* Property = FindFProperty<FProperty>(Struct, Case.Name);
		ASSERT_NE(Property, nullptr);
		EXPECT_EQ(Properties[Index++], Property) << "declaration order";
		EXPECT_EQ(Property->GetClass(), Case.Kind);
		EXPECT_TRUE(Property->IsA(Case.Kind));
		EXPECT_EQ(Property->GetCPPType(), FString(Case.CppType));
		// ContainerPtrToValuePtr adds the property's stored offset to the start of the struct, so
		// a wrong offset shows up as a different address.
		EXPECT_EQ(Property->ContainerPtrToValuePtr<void>(&Value), Case.Member(Value));
		// A fixed C array is not an array property: Fixed is an int32 property with a dimension of
		// 3, whereas the TArray member Ints is an FArrayProperty with a dimension of 1.
		EXPECT_EQ(Property->ArrayDim, Case.ArrayDim);
		EXPECT_EQ(Property->GetOwnerStruct(), Struct);
	}
	// The size must include any padding, because code that allocates or steps through structs by
	// reflection relies on it matching sizeof.
	EXPECT_EQ(Struct->GetStructureSize(), static_cast<int32>(sizeof(FTestAllKinds)));
}

TEST(Reflection, PropertiesKnowTheTypesTheyRefer)
{
	UScriptStruct* Struct = FTestAllKinds::StaticStruct();
	// An enum class member gets an enum property wrapping a numeric one that does the storage. An
	// old-style enum in TEnumAsByte is a byte property that points to the enum directly.
	EXPECT_EQ(FindFProperty<FEnumProperty>(Struct, TEXT("Color"))->GetEnum(), StaticEnum<ETestColor>());
	EXPECT_TRUE(FindFProperty<FEnumProperty>(Struct, TEXT("Color"))->GetUnderlyingProperty()->IsA<FByteProperty>());
	EXPECT_EQ(FindFProperty<FByteProperty>(Struct, TEXT("OldStyle"))->GetIntPropertyEnum(), StaticEnum<ETestOldStyle>());
	// A plain uint8 uses the same property class as OldStyle, and the null enum is what tells them
	// apart.
	EXPECT_EQ(FindFProperty<FByteProperty>(Struct, TEXT("U8"))->GetIntPropertyEnum(), nullptr);
	EXPECT_EQ(FindFProperty<FStructProperty>(Struct, TEXT("Inner"))->Struct, FTestInner::StaticStruct());
	EXPECT_EQ(FindFProperty<FStructProperty>(Struct, TEXT("LinearColor"))->Struct, TBaseStructure<FLinearColor>::Get());
	EXPECT_EQ(FindFProperty<FObjectProperty>(Struct, TEXT("Ptr"))->PropertyClass, UObject::StaticClass());
	// For a TSubclassOf member the value itself is a class object, so PropertyClass is UClass. The
	// limit on which classes it may hold is in MetaClass.
	EXPECT_EQ(FindFProperty<FClassProperty>(Struct, TEXT("Class"))->PropertyClass, UClass::StaticClass());
	EXPECT_EQ(FindFProperty<FClassProperty>(Struct, TEXT("Class"))->MetaClass, UObject::StaticClass());
	EXPECT_EQ(FindFProperty<FInterfaceProperty>(Struct, TEXT("Interface"))->InterfaceClass, UTestSwitchInterface::StaticClass());
	EXPECT_TRUE(FindFProperty<FArrayProperty>(Struct, TEXT("Inners"))->Inner->IsA<FStructProperty>());
	// Container properties own properties for their contents, so a nested container is described
	// by walking down: the map's value is itself an array property.
	FMapProperty* Nested = FindFProperty<FMapProperty>(Struct, TEXT("Nested"));
	EXPECT_TRUE(Nested->KeyProp->IsA<FStrProperty>());
	EXPECT_TRUE(Nested->ValueProp->IsA<FArrayProperty>());
	EXPECT_TRUE(FindFProperty<FSetProperty>(Struct, TEXT("Tags"))->ElementProp->IsA<FNameProperty>());
	// The template argument filters by kind as well as casting the result, so asking for Str as an
	// int property gives null although a property of that name exists.
	EXPECT_EQ(FindFProperty<FIntProperty>(Struct, TEXT("Str")), nullptr) << "a property of another kind is not found";
	EXPECT_EQ(FindFProperty<FProperty>(Struct, TEXT("str")), Struct->FindPropertyByName(FName(TEXT("Str")))) << "names ignore case";

	// These members name types that were only forward-declared where the holder was declared, so
	// the links must still resolve to the finished class objects.
	UClass* Holder = UTestForwardHolder::StaticClass();
	EXPECT_EQ(FindFProperty<FObjectProperty>(Holder, TEXT("Node"))->PropertyClass, UTestGCNode::StaticClass()) << "forward-declared class";
	EXPECT_EQ(FindFProperty<FClassProperty>(Holder, TEXT("NodeClass"))->MetaClass, UTestGCNode::StaticClass());
	// The weak pointer is the element of an array, so it has to be reached through Inner.
	// CastField gives null for another kind of property.
	EXPECT_EQ(CastField<FWeakObjectProperty>(FindFProperty<FArrayProperty>(Holder, TEXT("WeakNodes"))->Inner)->PropertyClass, UTestGCNode::StaticClass());
	EXPECT_EQ(FindFProperty<FInterfaceProperty>(Holder, TEXT("Switch"))->InterfaceClass, UTestSwitchInterface::StaticClass());
}

TEST(Reflection, PropertySpecifiersBecomeFlagsAndMetadata)
{
	FProperty* Flag = FindFProperty<FProperty>(FTestAllKinds::StaticStruct(), TEXT("bFlag"));
	EXPECT_TRUE(Flag->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible | CPF_SaveGame | CPF_NativeAccessSpecifierPublic));
	EXPECT_FALSE(Flag->HasAnyPropertyFlags(CPF_BlueprintReadOnly | CPF_Config | CPF_Transient));
	// The bar separates category levels, and the metadata keeps it as written instead of splitting
	// the string.
	EXPECT_EQ(Flag->GetMetaData(TEXT("Category")), FString(TEXT("Basic|Numbers")));
	EXPECT_EQ(Flag->GetIntMetaData(TEXT("ClampMin")), 0);
	// Metadata keys ignore case: the key is ClampMin above and clampmin here. This also shows that
	// the key is present, which a value of zero does not show on its own.
	EXPECT_TRUE(Flag->HasMetaData(TEXT("clampmin")));
	EXPECT_EQ(Flag->GetDisplayNameText().ToString(), FString(TEXT("The Flag")));
	// No separate label is expected here: the text is the member name LinearColor broken into
	// words, unlike bFlag above, whose label is unrelated to its name.
	EXPECT_EQ(FindFProperty<FProperty>(FTestAllKinds::StaticStruct(), TEXT("LinearColor"))->GetDisplayNameText().ToString(), FString(TEXT("Linear Color")));
	EXPECT_TRUE(FindFProperty<FProperty>(FTestAllKinds::StaticStruct(), TEXT("OnValueChanged"))->HasAnyPropertyFlags(CPF_BlueprintAssignable));

	FProperty* Config = FindFProperty<FProperty>(UTestSettings::StaticClass(), TEXT("ApiKey"));
	EXPECT_TRUE(Config->HasAllPropertyFlags(CPF_Config | CPF_Edit));
	// Being in a config class is not enough for a property to be saved to config; the flag is per
	// property.
	EXPECT_FALSE(FindFProperty<FProperty>(UTestSettings::StaticClass(), TEXT("NotConfig"))->HasAnyPropertyFlags(CPF_Config));

	FProperty* Sub = FindFProperty<FProperty>(UTestSwitchable::StaticClass(), TEXT("Sub"));
	// An instanced subobject carries the reference flag on the property and also the EditInline
	// metadata checked below, so both forms have to be set.
	EXPECT_TRUE(Sub->HasAllPropertyFlags(CPF_Edit | CPF_EditConst | CPF_InstancedReference));
	EXPECT_TRUE(Sub->GetBoolMetaData(TEXT("EditInline")));
}

TEST(Reflection, DocCommentsBecomeToolTipsUnlessOneIsWrittenOut)
{
	UClass* Documented = UTestDocumented::StaticClass();
	UEnum* Enum = StaticEnum<ETestDocumented>();
	// Both strings are fetched while the table is being built, so a property or function missing
	// from the type fails there, before the loop has set a label.
	struct FCase
	{
		const char* Label;
		FString ToolTip;
		FString Expected;
	};
	// An empty expected string means that the comment must not be picked up. A written-out
	// tool-tip takes the place of the comment, and a line break inside a comment survives as a
	// newline.
	const FCase Cases[] = {
		{"class, over two lines", Documented->GetMetaData(TEXT("ToolTip")), TEXT("A class whose comments become\ntool-tips.")},
		{"property", FindFProperty<FProperty>(Documented, TEXT("Documented"))->GetMetaData(TEXT("ToolTip")), TEXT("Read from the doc comment.")},
		{"written out", FindFProperty<FProperty>(Documented, TEXT("Explicit"))->GetMetaData(TEXT("ToolTip")), TEXT("The written-out tool-tip")},
		{"blank line or trailing comment", FindFProperty<FProperty>(Documented, TEXT("Undocumented"))->GetMetaData(TEXT("ToolTip")), TEXT("")},
		{"marked comment", FindFProperty<FProperty>(Documented, TEXT("Marked"))->GetMetaData(TEXT("ToolTip")), TEXT("")},
		{"function, line comments", Documented->FindFunctionByName(TEXT("Act"))->GetMetaData(TEXT("ToolTip")), TEXT("Line comments count too,\none line after the other.")},
		{"enum", Enum->GetMetaData(TEXT("ToolTip")), TEXT("A type documented as engine headers are.")},
		{"enumerator", Enum->GetToolTipTextByIndex(0).ToString(), TEXT("The first one.")},
		{"enumerator written out", Enum->GetToolTipTextByIndex(1).ToString(), TEXT("Told outright")},
		{"enumerator with a trailing comment", Enum->GetMetaData(TEXT("ToolTip"), 2), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		EXPECT_EQ(Case.ToolTip, Case.Expected);
	}
}

TEST(Reflection, PrivateMembersAreReflected)
{
	// The object is garbage collected, so the test does not delete it.
	UTestSwitchable* Object = NewObject<UTestSwitchable>();
	FIntProperty* Secret = FindFProperty<FIntProperty>(UTestSwitchable::StaticClass(), TEXT("Secret"));
	ASSERT_NE(Secret, nullptr);
	EXPECT_TRUE(Secret->HasAllPropertyFlags(CPF_Transient | CPF_NativeAccessSpecifierPrivate));
	// Reflection reads the value by offset from the object's start, so C++ access rules do not
	// apply. The 42 is already there in a new object.
	EXPECT_EQ(Secret->GetPropertyValue_InContainer(Object), 42);
	// Written by reflection and read back through the C++ getter, which shows that both use the
	// same storage.
	Secret->SetPropertyValue_InContainer(Object, 7);
	EXPECT_EQ(Object->GetSecret(), 7);
}

TEST(Reflection, IterationVisitsSuperPropertiesFirst)
{
	TArray<FString> Names;
	// Count, Label and Ref come from the parent struct FTestInner and Extra from FTestDerived, and
	// the parent's members must come first.
	for (TFieldIterator<FProperty> It(FTestDerived::StaticStruct()); It; ++It)
	{
		Names.Add(It->GetName());
	}
	EXPECT_EQ(FString::Join(Names, TEXT(",")), FString(TEXT("Count,Label,Ref,Extra")));

	Names.Reset();
	// Without the super struct just the members declared by FTestDerived itself remain, which
	// leaves Extra.
	for (TFieldIterator<FProperty> It(FTestDerived::StaticStruct(), EFieldIteratorFlags::ExcludeSuper); It; ++It)
	{
		Names.Add(It->GetName());
	}
	EXPECT_EQ(FString::Join(Names, TEXT(",")), FString(TEXT("Extra")));

	Names.Reset();
	// Iterating by a base property class picks up its subclasses too: hard, weak, soft and class
	// references match. The Interface member is left out, as its property does not derive from
	// this base.
	for (FObjectPropertyBase* Property : TFieldRange<FObjectPropertyBase>(FTestAllKinds::StaticStruct()))
	{
		Names.Add(Property->GetName());
	}
	EXPECT_EQ(FString::Join(Names, TEXT(",")), FString(TEXT("Raw,Ptr,Weak,Soft,SoftClass,Class")));

	// Lookup goes up the inheritance chain but not down it: Extra is found on the derived class
	// and not on its parent.
	EXPECT_NE(FindFProperty<FProperty>(UTestDerivedConstructed::StaticClass(), TEXT("Extra")), nullptr);
	EXPECT_EQ(FindFProperty<FProperty>(UTestConstructed::StaticClass(), TEXT("Extra")), nullptr);
}

namespace
{
	// One enumerator in each form the enum can report, used for lookups in both directions.
	struct FEnumCase
	{
		const char* Label;
		UEnum* Enum;
		int64 Value;
		// The name without a scope. For a plain enum it equals FullName, since its enumerators are
		// not scoped.
		const TCHAR* ShortName;
		const TCHAR* FullName;
		// The label meant for people. It equals the short name unless the enumerator has one of
		// its own, as Red has with Bright Red.
		const TCHAR* DisplayName;
	};
}

TEST(Reflection, EnumsMapNamesAndValuesInEveryForm)
{
	const FEnumCase Cases[] = {
		{"enum class", StaticEnum<ETestColor>(), 5, TEXT("Green"), TEXT("ETestColor::Green"), TEXT("Green")},
		{"enum class, implicit value", StaticEnum<ETestColor>(), 6, TEXT("Blue"), TEXT("ETestColor::Blue"), TEXT("Blue")},
		{"display name", StaticEnum<ETestColor>(), 0, TEXT("Red"), TEXT("ETestColor::Red"), TEXT("Bright Red")},
		{"added MAX", StaticEnum<ETestColor>(), 7, TEXT("ETestColor_MAX"), TEXT("ETestColor::ETestColor_MAX"), TEXT("ETestColor_MAX")},
		{"plain enum", StaticEnum<ETestOldStyle>(), 7, TEXT("TOS_Second"), TEXT("TOS_Second"), TEXT("Second one")},
		{"plain enum MAX uses the prefix", StaticEnum<ETestOldStyle>(), 8, TEXT("TOS_MAX"), TEXT("TOS_MAX"), TEXT("TOS_MAX")},
		{"namespaced enum", StaticEnum<ETestNamespaced::Type>(), 3, TEXT("Beta"), TEXT("ETestNamespaced::Beta"), TEXT("Beta")},
	};
	for (const FEnumCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		EXPECT_EQ(Case.Enum->GetNameStringByValue(Case.Value), FString(Case.ShortName));
		EXPECT_EQ(Case.Enum->GetNameByValue(Case.Value).ToString(), FString(Case.FullName));
		EXPECT_EQ(Case.Enum->GetDisplayNameTextByValue(Case.Value).ToString(), FString(Case.DisplayName));
		// The reverse direction: the short name and the full name must both lead back to the
		// value, for example Green and etestcolor::green to 5.
		EXPECT_EQ(Case.Enum->GetValueByNameString(Case.ShortName), Case.Value);
		EXPECT_EQ(Case.Enum->GetValueByNameString(FString(Case.FullName).ToLower()), Case.Value) << "full name, any case";
		// The table includes the generated MAX entries, so those count as valid values here even
		// though GetMaxEnumValue below leaves them out.
		EXPECT_TRUE(Case.Enum->IsValidEnumValue(Case.Value));
	}
	UEnum* Color = StaticEnum<ETestColor>();
	// Red, Green and Blue plus the generated MAX entry. Loops over NumEnums therefore meet one
	// entry that the enum's declaration does not list.
	EXPECT_EQ(Color->NumEnums(), 4);
	EXPECT_EQ(Color->GetNameStringByIndex(1), FString(TEXT("Green")));
	// Index and value differ: Blue is third, at index 2, but has the value 6.
	EXPECT_EQ(Color->GetValueByIndex(2), 6);
	// INDEX_NONE is -1, so an enum with a real enumerator of -1 could not be told from a failed
	// lookup by this result alone.
	EXPECT_EQ(Color->GetValueByNameString(TEXT("Purple")), INDEX_NONE);
	EXPECT_EQ(Color->GetNameStringByValue(42), FString());
	EXPECT_FALSE(Color->IsValidEnumValue(42));
	// The values are 0, 5 and 6, and MAX is one above the largest, at 7.
	EXPECT_EQ(Color->GetMaxEnumValue(), 6) << "the added MAX entry is not a value";
	EXPECT_EQ(StaticEnum<ETestOldStyle>()->GetMaxEnumValue(), 7);
	EXPECT_EQ(Color->GetCppForm(), UEnum::ECppForm::EnumClass);
	EXPECT_TRUE(Color->GetBoolMetaData(TEXT("BlueprintType")));

	// These static helpers find the UEnum from the argument's C++ type, so no enum object is
	// passed in.
	EXPECT_EQ(UEnum::GetValueAsString(ETestColor::Blue), FString(TEXT("ETestColor::Blue")));
	EXPECT_EQ(UEnum::GetValueAsName(ETestColor::Red), FName(TEXT("ETestColor::Red")));
	EXPECT_EQ(UEnum::GetDisplayValueAsText(ETestColor::Red).ToString(), FString(TEXT("Bright Red")));
	EXPECT_EQ(UEnum::GetValueAsString(TEnumAsByte<ETestOldStyle>(TOS_Second)), FString(TEXT("TOS_Second")));
}

TEST(Reflection, StructOperationsWorkWithoutTheCppType)
{
	UScriptStruct* Struct = FTestInner::StaticStruct();
	// Raw bytes with the struct's size and alignment stand in for memory whose type is known only
	// at run time. No constructor has run yet, so the buffers must not be read as FTestInner
	// before InitializeStruct.
	alignas(FTestInner) uint8 A[sizeof(FTestInner)];
	alignas(FTestInner) uint8 B[sizeof(FTestInner)];
	Struct->InitializeStruct(A);
	Struct->InitializeStruct(B);
	FTestInner& TypedA = *reinterpret_cast<FTestInner*>(A);
	EXPECT_EQ(TypedA.Count, 0);
	TypedA.Count = 9;
	TypedA.Label = TEXT("nine");
	// A now holds 9 and "nine" while B still has its defaults.
	EXPECT_FALSE(Struct->CompareScriptStruct(A, B, 0));
	// The destination comes first and the source second. B must already be initialised, since
	// copying assigns to live members.
	Struct->CopyScriptStruct(B, A);
	EXPECT_TRUE(Struct->CompareScriptStruct(A, B, 0));
	EXPECT_EQ(reinterpret_cast<FTestInner*>(B)->Label, FString(TEXT("nine")));
	// Clearing puts the defaults back but leaves a live struct behind, so B still needs
	// DestroyStruct below.
	Struct->ClearScriptStruct(B);
	EXPECT_EQ(reinterpret_cast<FTestInner*>(B)->Count, 0);
	// Runs the destructor, which the string member needs to release its memory. The bytes
	// themselves are on the stack and are not freed.
	Struct->DestroyStruct(A);
	Struct->DestroyStruct(B);
}

TEST(Reflection, ContainerHelpersEditContainersThroughTheirProperties)
{
	UScriptStruct* Struct = FTestAllKinds::StaticStruct();
	FTestAllKinds Value;

	// The helper pairs a property, which knows the element type, with the address of the real
	// array, so its edits appear in Value.Ints at once.
	FScriptArrayHelper Ints(FindFProperty<FArrayProperty>(Struct, TEXT("Ints")), &Value.Ints);
	// Returns the index of the first added element, which is 0 because the array was empty.
	const int32 First = Ints.AddValues(3);
	EXPECT_EQ(First, 0);
	for (int32 Index = 0; Index < Ints.Num(); ++Index)
	{
		*reinterpret_cast<int32*>(Ints.GetRawPtr(Index)) = Index * 10;
	}
	// The array goes from 0, 10, 20 to 10, 20 and then, with a new element at index 1, to 10, 0,
	// 20. The inserted element must come out as zero, not as leftover memory.
	Ints.RemoveValues(0);
	Ints.InsertValues(1);
	EXPECT_EQ(Value.Ints, (TArray<int32>{10, 0, 20}));
	Ints.Resize(1);
	EXPECT_EQ(Value.Ints, TArray<int32>{10});
	Ints.EmptyValues();
	EXPECT_EQ(Value.Ints.Num(), 0);

	FScriptMapHelper Counts(FindFProperty<FMapProperty>(Struct, TEXT("Counts")), &Value.Counts);
	// Deliberately not in alphabetical order, so that the final check can tell insertion order
	// from sorted order.
	const FString Keys[] = {TEXT("b"), TEXT("a"), TEXT("c")};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		const int32 Number = Index + 1;
		// Keys and values are passed as untyped pointers, so they must point to exactly the types
		// the map holds, here FString and int32; the compiler cannot check it.
		Counts.AddPair(&Keys[Index], &Number);
	}
	const FString Missing = TEXT("zzz");
	// A plain lookup gives null and adds nothing, whereas FindOrAdd on the next line creates the
	// entry and returns its value for writing.
	EXPECT_EQ(Counts.FindValueFromKey(&Missing), nullptr);
	*reinterpret_cast<int32*>(Counts.FindOrAdd(&Missing)) = 99;
	// Removes "a" after "zzz" has been added, so a gap is left in the middle and "zzz" stays last.
	EXPECT_TRUE(Counts.RemovePair(&Keys[1]));
	TArray<FString> Seen;
	// The iterator steps over gaps left by removals. A plain loop from 0 to Num would not do,
	// because after the removal the three remaining pairs need not sit at indices 0 to 2.
	for (FScriptMapHelper::FIterator It(Counts); It; ++It)
	{
		Seen.Add(*reinterpret_cast<FString*>(Counts.GetKeyPtr(*It)) + TEXT("=") + LexToString(*reinterpret_cast<int32*>(Counts.GetValuePtr(*It))));
	}
	EXPECT_EQ(FString::Join(Seen, TEXT(",")), FString(TEXT("b=1,c=3,zzz=99"))) << "the map's own order";
	EXPECT_EQ(Value.Counts.FindRef(TEXT("zzz")), 99);
	EXPECT_EQ(Counts.Num(), 3);

	FScriptSetHelper Tags(FindFProperty<FSetProperty>(Struct, TEXT("Tags")), &Value.Tags);
	const FName Tag(TEXT("Tag"));
	Tags.AddElement(&Tag);
	// The second add finds an equal element, so the count stays at one.
	Tags.AddElement(&Tag);
	EXPECT_EQ(Tags.Num(), 1);
	EXPECT_NE(Tags.FindElementIndex(&Tag), INDEX_NONE);
	EXPECT_TRUE(Value.Tags.Contains(Tag));
	EXPECT_TRUE(Tags.RemoveElement(&Tag));
	EXPECT_EQ(Value.Tags.Num(), 0);
}

TEST(Reflection, InterfacesAreImplementedCastAndExecuted)
{
	UTestSwitchable* Switchable = NewObject<UTestSwitchable>();
	UTestConstructed* Plain = NewObject<UTestConstructed>();
	EXPECT_TRUE(Switchable->Implements<UTestSwitchInterface>());
	EXPECT_TRUE(UTestSwitchable::StaticClass()->ImplementsInterface(UTestSwitchInterface::StaticClass()));
	EXPECT_FALSE(Plain->Implements<UTestSwitchInterface>());
	// The interface is a second base of the class, so the cast must give the address of that part
	// of the object, which static_cast supplies as the expected value.
	EXPECT_EQ(Cast<ITestSwitchInterface>(Switchable), static_cast<ITestSwitchInterface*>(Switchable));
	EXPECT_EQ(Cast<ITestSwitchInterface>(Plain), nullptr);
	// The inner cast moves to the interface part before the type is dropped. Casting the object
	// straight to void would give the object's own address instead.
	EXPECT_EQ(Switchable->GetInterfaceAddress(UTestSwitchInterface::StaticClass()), static_cast<void*>(static_cast<ITestSwitchInterface*>(Switchable)));

	// The same name with 2 and then 1 gives true and then false, so the arguments must really
	// reach the native implementation.
	EXPECT_TRUE(ITestSwitchInterface::Execute_CanSwitch(Switchable, FName(TEXT("Go")), 2));
	EXPECT_FALSE(ITestSwitchInterface::Execute_CanSwitch(Switchable, FName(TEXT("Go")), 1));
	EXPECT_FALSE(ITestSwitchInterface::Execute_CanSwitch(Plain, FName(TEXT("Go")), 2)) << "not implemented: default result";
	// A null object is accepted as well and yields the default result, which for bool is false.
	EXPECT_FALSE(ITestSwitchInterface::Execute_CanSwitch(nullptr, FName(TEXT("Go")), 2));
	EXPECT_EQ(ITestSwitchInterface::Execute_Score(Switchable), 0) << "implementable events have no native body";

	TScriptInterface<ITestSwitchInterface> Interface = Switchable;
	EXPECT_EQ(Interface.GetObject(), Switchable);
	// The arrow operator calls the C++ interface directly, with the second argument left to its
	// default.
	EXPECT_TRUE(Interface->CanSwitch(FName(TEXT("Go"))));
	// Assigning an object that lacks the interface empties the wrapper completely: the old object
	// is not kept, and the new one is not stored either.
	Interface = Plain;
	EXPECT_FALSE(Interface);
	EXPECT_EQ(Interface.GetObject(), nullptr);
}

TEST(Reflection, FunctionsAreReflectedAndEventsDispatchToTheirImplementation)
{
	UTestSwitchable* Switchable = NewObject<UTestSwitchable>();
	UFunction* Twice = Switchable->FindFunction(FName(TEXT("Twice")));
	// Fatal, because the flag and metadata checks below dereference the function.
	ASSERT_NE(Twice, nullptr);
	EXPECT_TRUE(Twice->HasAllFunctionFlags(FUNC_Exec | FUNC_BlueprintCallable | FUNC_Static | FUNC_Native));
	EXPECT_EQ(Twice->GetMetaData(TEXT("Category")), FString(TEXT("Test")));
	// An event that can be overridden is looked up by its public name, and the constness of the
	// C++ declaration is kept as a flag.
	EXPECT_TRUE(Switchable->FindFunction(FName(TEXT("Describe")))->HasAllFunctionFlags(FUNC_Event | FUNC_BlueprintEvent | FUNC_Const));
	EXPECT_EQ(Switchable->FindFunction(FName(TEXT("Missing"))), nullptr);
	TArray<FString> Names;
	// Lists the functions the class declares. CanSwitch and Score from the interface do not appear
	// in the expected names, although the class implements that interface.
	for (TFieldIterator<UFunction> It(UTestSwitchable::StaticClass()); It; ++It)
	{
		Names.Add(It->GetName());
	}
	EXPECT_EQ(FString::Join(Names, TEXT(",")), FString(TEXT("Describe,OnPoked,Twice")));

	// The call goes through the event's public function to the implementation, which adds to the
	// text passed in.
	EXPECT_EQ(Switchable->Describe(TEXT("a ")), FString(TEXT("a switchable")));
	// Returns nothing to compare, so all that is asked of it is that the dispatch completes.
	Switchable->OnPoked(3);
}
