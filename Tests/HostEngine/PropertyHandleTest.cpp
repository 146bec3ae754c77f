// The details panel's property handles over several objects, their transactions with undo and redo, and the
// rows a customisation builds with their edit conditions.
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "EditorFixture.h"
#include "PropertyDetailsRows.h"
#include "PropertyEditorTestTypes.h"
#include "ScopedTransaction.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	// Supplies the objects that the handles edit and keeps them alive for the length of a test.
	// The handles work on a live editor, whose transaction buffer is shared through GEditor.
	class FPropertyHandleTest : public FEditorFixture
	{
	protected:
		// The default flag lets transactions record the object. Passing RF_NoFlags gives a holder
		// whose changes can't be undone.
		UHandleTestHolder* MakeHolder(EObjectFlags Flags = RF_Transactional)
		{
			UHandleTestHolder* Holder = NewObject<UHandleTestHolder>(GetTransientPackage(), NAME_None, Flags);
			// A local raw pointer doesn't protect an object from garbage collection, so the
			// fixture holds a strong reference.
			Held.Add(TStrongObjectPtr<UObject>(Holder));
			return Holder;
		}

		void TearDown() override
		{
			// The references are released while the editor is still up, before the base class
			// takes it down.
			Held.Empty();
			FEditorFixture::TearDown();
		}

		TArray<TStrongObjectPtr<UObject>> Held;
	};
}

// Two holders start out equal and are then made to differ one member at a time, which moves a read
// from the common value to MultipleValues.
TEST_F(FPropertyHandleTest, ReadsGiveTheCommonValueOrMultipleValues)
{
	UHandleTestHolder* A = MakeHolder();
	UHandleTestHolder* B = MakeHolder();
	const TSharedPtr<IPropertyHandle> Record = FPropertyDetailsRows::MakePropertyHandle({A, B}, TEXT("Record"));
	ASSERT_TRUE(Record.IsValid());
	EXPECT_EQ(Record->GetNumOuterObjects(), 2);
	// An unknown name gives a null handle, for a child as well as at the top level, so callers
	// have to check before use.
	EXPECT_EQ(Record->GetChildHandle(TEXT("Missing")), nullptr);
	EXPECT_EQ(FPropertyDetailsRows::MakePropertyHandle({A}, TEXT("Missing")), nullptr);
	const TSharedPtr<IPropertyHandle> Label = Record->GetChildHandle(TEXT("Label"));
	const TSharedPtr<IPropertyHandle> Mode = Record->GetChildHandle(TEXT("Mode"));
	ASSERT_TRUE(Label && Mode);

	FName Name;
	EXPECT_EQ(Label->GetValue(Name), FPropertyAccess::Success);
	EXPECT_EQ(Name, FName(TEXT("Start")));
	B->Record.Label = TEXT("Other");
	// A marker value: a read that finds differing values must leave the output as it was.
	Name = TEXT("Untouched");
	EXPECT_EQ(Label->GetValue(Name), FPropertyAccess::MultipleValues);
	EXPECT_EQ(Name, FName(TEXT("Untouched")));
	FString Text;
	EXPECT_EQ(Label->GetValueAsFormattedString(Text), FPropertyAccess::MultipleValues);
	// The formatted read does write its output here: a fixed phrase to display instead of a value.
	EXPECT_EQ(Text, FString(TEXT("Multiple Values")));

	// A read of the wrong kind fails; an enum reads as its byte.
	bool bFlag = false;
	EXPECT_EQ(Label->GetValue(bFlag), FPropertyAccess::Fail);
	uint8 Byte = 9;
	B->Record.Mode = EHandleTestMode::Second;
	// Only B has been changed so far, so the two modes differ. Once A is changed as well, both
	// read as 1, which replaces the 9 that Byte started with.
	EXPECT_EQ(Mode->GetValue(Byte), FPropertyAccess::MultipleValues);
	A->Record.Mode = EHandleTestMode::Second;
	EXPECT_EQ(Mode->GetValue(Byte), FPropertyAccess::Success);
	EXPECT_EQ(Byte, 1);
}

// Follows one write from the handle to both objects, the callbacks and the undo buffer, then walks
// back and forth through the recorded steps.
TEST_F(FPropertyHandleTest, AWriteIsOneUndoableStepForEveryObjectWithItsNotifications)
{
	UHandleTestHolder* A = MakeHolder();
	UHandleTestHolder* B = MakeHolder();
	const TSharedPtr<IPropertyHandle> Record = FPropertyDetailsRows::MakePropertyHandle({A, B}, TEXT("Record"));
	const TSharedPtr<IPropertyHandle> Flag = Record->GetChildHandle(TEXT("bFlag"));
	TArray<FString> Heard;
	Flag->SetOnPropertyValueChanged(FSimpleDelegate::CreateLambda([&Heard]() { Heard.Add(TEXT("flag")); }));
	// A second handle on the same member shares its callbacks.
	Record->GetChildHandle(TEXT("bFlag"))->SetOnPropertyValueChanged(FSimpleDelegate::CreateLambda([&Heard]() { Heard.Add(TEXT("flag again")); }));
	// Set on the parent handle, this one hears changes of any member, and it runs after the
	// member's own callbacks.
	Record->SetOnChildPropertyValueChanged(FSimpleDelegate::CreateLambda([&Heard]() { Heard.Add(TEXT("record member")); }));

	UTransBuffer* Trans = GEditor->Trans;
	ASSERT_NE(Trans, nullptr);
	EXPECT_EQ(Flag->SetValue(true), FPropertyAccess::Success);
	EXPECT_TRUE(A->Record.bFlag);
	EXPECT_TRUE(B->Record.bFlag);
	// The notification before the change names the outer property Record, while the one after it
	// names the changed member as well. Each object gets one pair for one write.
	EXPECT_EQ(A->Changes, TArray<FString>({TEXT("pre Record"), TEXT("post bFlag in Record")}));
	EXPECT_EQ(Heard, TArray<FString>({TEXT("flag"), TEXT("flag again"), TEXT("record member")}));
	// Two objects were changed, but a single undo has to restore both, so they share one step.
	EXPECT_EQ(Trans->GetQueueLength(), 1);
	EXPECT_EQ(Trans->GetUndoDescription().ToString(), FString(TEXT("Edit Flag")));

	ASSERT_EQ(Record->GetChildHandle(TEXT("Label"))->SetValue(FName(TEXT("Second"))), FPropertyAccess::Success);
	EXPECT_EQ(Trans->GetQueueLength(), 2);
	ASSERT_TRUE(GEditor->UndoTransaction());
	EXPECT_EQ(A->Record.Label, FName(TEXT("Start")));
	// The first undo takes back only the label, which was written last. The flag belongs to the
	// older step and stays.
	EXPECT_TRUE(B->Record.bFlag);
	ASSERT_TRUE(GEditor->UndoTransaction());
	EXPECT_FALSE(A->Record.bFlag);
	EXPECT_FALSE(B->Record.bFlag);
	EXPECT_FALSE(GEditor->UndoTransaction());
	ASSERT_TRUE(GEditor->RedoTransaction());
	EXPECT_TRUE(B->Record.bFlag);
	EXPECT_EQ(B->Record.Label, FName(TEXT("Start")));

	// A new write drops the step that could still be redone; an unrecorded one adds no step.
	ASSERT_EQ(Record->GetChildHandle(TEXT("Count"))->SetValue(int32(4)), FPropertyAccess::Success);
	EXPECT_FALSE(Trans->CanRedo());
	// The flag's step, which was redone, and the new Count step remain; the undone Label step has
	// made way.
	EXPECT_EQ(Trans->GetQueueLength(), 2);
	ASSERT_EQ(Record->GetChildHandle(TEXT("Amount"))->SetValue(2.5f, EPropertyValueSetFlags::NotTransactable), FPropertyAccess::Success);
	EXPECT_EQ(Trans->GetQueueLength(), 2);
	EXPECT_EQ(A->Record.Amount, 2.5f);
}

// Opens a transaction inside another and leaves the inner one first. Its changes must join the
// outer step instead of forming their own.
TEST_F(FPropertyHandleTest, NestedScopesMakeOneStepAndOnlyTransactionalObjectsTakePart)
{
	UHandleTestHolder* Recorded = MakeHolder();
	UHandleTestHolder* Unrecorded = MakeHolder(RF_NoFlags);
	UTransBuffer* Trans = GEditor->Trans;
	{
		FScopedTransaction Outer(FText::FromString(TEXT("Outer")));
		{
			FScopedTransaction Inner(FText::FromString(TEXT("Inner")));
			// Modify saves the state as it is now, so it has to come before the assignment. Called
			// afterwards, it would record the changed text and undo would restore nothing.
			Recorded->Modify();
			Unrecorded->Modify();
			Recorded->Note = Unrecorded->Note = TEXT("changed");
		}
		// The inner scope has closed, but the outer one is still recording, so this change belongs
		// to the same step as the note.
		Recorded->Modify();
		Recorded->Record.Count = 7;
	}
	EXPECT_EQ(Trans->GetQueueLength(), 1);
	EXPECT_EQ(Trans->GetUndoDescription().ToString(), FString(TEXT("Outer")));
	ASSERT_TRUE(GEditor->UndoTransaction());
	EXPECT_EQ(Recorded->Note, FString());
	EXPECT_EQ(Recorded->Record.Count, 0);
	// The object without the transactional flag ignored Modify, so its change survives the undo.
	EXPECT_EQ(Unrecorded->Note, FString(TEXT("changed")));

	// A transaction that modified nothing, or was cancelled, leaves no step.
	{
		FScopedTransaction Empty(FText::FromString(TEXT("Empty")));
	}
	{
		FScopedTransaction Cancelled(FText::FromString(TEXT("Cancelled")));
		Recorded->Modify();
		Cancelled.Cancel();
	}
	EXPECT_EQ(Trans->GetQueueLength(), 1);
	// The undone step still counts in the queue and can still be redone. Unlike a real edit, an
	// empty or cancelled transaction must not discard it.
	EXPECT_TRUE(Trans->CanRedo());
}

// A condition counts as met only if it holds for every object behind the handle, so changing one
// of the two holders isn't enough.
TEST_F(FPropertyHandleTest, EditConditionsHideRowsForEveryObject)
{
	UHandleTestHolder* A = MakeHolder();
	UHandleTestHolder* B = MakeHolder();
	const TSharedPtr<IPropertyHandle> Record = FPropertyDetailsRows::MakePropertyHandle({A, B}, TEXT("Record"));
	struct FCase
	{
		const TCHAR* Member;
		TFunction<void()> Change;
		bool bMet;
	};
	// The changes add up from row to row. Label stays unmet while only A is in the second mode and
	// is met once B follows. By the time Count is asked, both modes and both flags are set, and
	// its condition still isn't met.
	const FCase Cases[] = {
		{TEXT("Label"), [] {}, false},
		{TEXT("Label"), [A] { A->Record.Mode = EHandleTestMode::Second; }, false},
		{TEXT("Label"), [B] { B->Record.Mode = EHandleTestMode::Second; }, true},
		{TEXT("Amount"), [] {}, false},
		{TEXT("Amount"), [A, B] { A->Record.bFlag = B->Record.bFlag = true; }, true},
		{TEXT("Count"), [] {}, false},
		{TEXT("Mode"), [] {}, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Member);
		Case.Change();
		EXPECT_EQ(Record->GetChildHandle(Case.Member)->IsEditConditionMet(), Case.bMet);
	}
}

// Compares an editable text property with a locked one. Writes of the right kind succeed on the
// first and fail on the second.
TEST_F(FPropertyHandleTest, AReadOnlyPropertyRefusesWrites)
{
	UHandleTestHolder* A = MakeHolder();
	const TSharedPtr<IPropertyHandle> Note = FPropertyDetailsRows::MakePropertyHandle({A}, TEXT("Note"));
	ASSERT_TRUE(Note.IsValid());
	EXPECT_FALSE(Note->IsEditConst());
	EXPECT_EQ(Note->SetValue(FString(TEXT("text"))), FPropertyAccess::Success);
	// A name isn't converted to a string: the type has to match the property, or the write fails.
	EXPECT_EQ(Note->SetValue(FName(TEXT("wrong kind"))), FPropertyAccess::Fail);
	EXPECT_EQ(Note->SetValueFromFormattedString(TEXT("plain")), FPropertyAccess::Success);
	EXPECT_EQ(A->Note, FString(TEXT("plain")));

	const TSharedPtr<IPropertyHandle> Locked = FPropertyDetailsRows::MakePropertyHandle({A}, TEXT("Locked"));
	ASSERT_TRUE(Locked.IsValid());
	EXPECT_TRUE(Locked->IsEditConst());
	// The writes to Note have already added steps, so the refused write is measured against the
	// current length and not against zero.
	const int32 Steps = GEditor->Trans->GetQueueLength();
	EXPECT_EQ(Locked->SetValue(FString(TEXT("text"))), FPropertyAccess::Fail);
	EXPECT_EQ(A->Locked, FString());
	EXPECT_EQ(GEditor->Trans->GetQueueLength(), Steps);
}
