/*
 * Builds the detail rows of one struct property by running the customization registered for its
 * struct type. Build makes the root handle, asks the property editor module for the customization
 * and lets it fill the header and then the children, which call back into AddProperty and
 * AddCustomRow. Each row is a shared FRow that stays in the list, so the visible names can be
 * worked out afresh at each query.
 */
#include "PropertyDetailsRows.h"

#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "PropertyHandleImpl.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"

// Gives a customization its fluent interface to a row. It shares the FRow with the list, so
// changes made through it show up in later queries.
class FPropertyDetailsRows::FPropertyRow : public IDetailPropertyRow
{
public:
	explicit FPropertyRow(TSharedRef<FRow> InRow) : Row(MoveTemp(InRow)) {}

	FDetailWidgetRow& CustomWidget(bool bShowChildren) override
	{
		Row->bCustomWidget = true;
		Row->bShowChildren = bShowChildren;
		return Row->Widgets;
	}
	IDetailPropertyRow& Visibility(TAttribute<EVisibility> InVisibility) override
	{
		Row->Visibility = InVisibility;
		return *this;
	}
	IDetailPropertyRow& ShouldAutoExpand(bool bForceExpansion) override
	{
		Row->Widgets.ShouldAutoExpand(bForceExpansion);
		return *this;
	}
	TSharedPtr<IPropertyHandle> GetPropertyHandle() const override { return Row->Handle; }

private:
	TSharedRef<FRow> Row;
};

bool FPropertyDetailsRows::FRow::IsVisible() const
{
	// An attribute that was never set counts as visible. Either one being anything else, including
	// Hidden, takes the row out.
	if (Visibility.Get(EVisibility::Visible) != EVisibility::Visible || Widgets.VisibilityAttr.Get(EVisibility::Visible) != EVisibility::Visible)
	{
		return false;
	}
	const FProperty* Property = Handle ? Handle->GetProperty() : nullptr;
	// An unmet edit condition hides the row only if the property also carries EditConditionHides.
	// Custom rows have no handle and pass.
	return !Property || !Property->HasMetaData(TEXT("EditConditionHides")) || Handle->IsEditConditionMet();
}

TSharedPtr<IPropertyHandle> FPropertyDetailsRows::MakePropertyHandle(const TArray<UObject*>& Objects, FName PropertyName)
{
	// The first object's class decides which property is looked up, so a null first object leaves
	// nothing to search.
	if (Objects.IsEmpty() || !Objects[0])
	{
		return nullptr;
	}
	FProperty* Property = Objects[0]->GetClass()->FindPropertyByName(PropertyName);
	const TSharedPtr<FPropertyNode> Node = FPropertyNode::MakeRoot(Objects, Property);
	return Node ? MakeShared<FPropertyHandleBase>(Node) : TSharedPtr<IPropertyHandle>();
}

bool FPropertyDetailsRows::Build(const TArray<UObject*>& Objects, FName PropertyName)
{
	Root = MakePropertyHandle(Objects, PropertyName);
	// A missing root, a property that is not a struct and a struct type without a customization
	// all return false. Root keeps the new handle even then.
	const FStructProperty* StructProperty = Root ? CastField<FStructProperty>(Root->GetProperty()) : nullptr;
	if (!StructProperty || !StructProperty->Struct)
	{
		return false;
	}
	FPropertyEditorModule& Module = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
	Customization = Module.MakePropertyTypeCustomization(StructProperty->Struct->GetFName());
	if (!Customization)
	{
		return false;
	}
	const TSharedRef<IPropertyHandle> Handle = Root.ToSharedRef();
	Customization->CustomizeHeader(Handle, Header, *this);
	Customization->CustomizeChildren(Handle, *this, *this);
	return true;
}

IDetailPropertyRow& FPropertyDetailsRows::AddProperty(TSharedRef<IPropertyHandle> PropertyHandle)
{
	const TSharedRef<FRow> Row = MakeShared<FRow>();
	Row->Name = PropertyHandle->GetPropertyName().ToString();
	Row->Handle = PropertyHandle;
	Row->Widgets.NameContent()[PropertyHandle->CreatePropertyNameWidget()];
	Row->Widgets.ValueContent()[PropertyHandle->CreatePropertyValueWidget()];
	Rows.Add(Row);
	const TSharedRef<FPropertyRow> PropertyRow = MakeShared<FPropertyRow>(Row);
	// The caller receives a plain reference, so this list must own the adapter to keep it alive
	// after the return.
	PropertyRows.Add(PropertyRow);
	return *PropertyRow;
}

FDetailWidgetRow& FPropertyDetailsRows::AddCustomRow(const FText& SearchString)
{
	const TSharedRef<FRow> Row = MakeShared<FRow>();
	Row->Name = SearchString.ToString();
	Row->bCustomWidget = true;
	Row->Widgets.FilterString(SearchString);
	Rows.Add(Row);
	// The reference stays valid as more rows are added, since the array holds shared pointers and
	// the row itself does not move.
	return Row->Widgets;
}

TArray<FString> FPropertyDetailsRows::GetVisibleRowNames() const
{
	TArray<FString> Names;
	for (const TSharedRef<FRow>& Row : Rows)
	{
		if (Row->IsVisible())
		{
			Names.Add(Row->Name);
		}
	}
	return Names;
}

const FPropertyDetailsRows::FRow* FPropertyDetailsRows::FindRow(const FString& Name) const
{
	// Hidden rows are found too, and with duplicate names the one added first wins.
	for (const TSharedRef<FRow>& Row : Rows)
	{
		if (Row->Name == Name)
		{
			return &Row.Get();
		}
	}
	return nullptr;
}
