#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Components/Widget.h"
#include "PanelWidget.generated.h"

/** A widget of children, each in a slot of the panel's slot class. */
UCLASS(Abstract)
class UMG_API UPanelWidget : public UWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Widget|Panel")
	int32 GetChildrenCount() const { return Slots.Num(); }
	UFUNCTION(BlueprintCallable, Category = "Widget|Panel")
	UWidget* GetChildAt(int32 Index) const;
	UFUNCTION(BlueprintCallable, Category = "Widget|Panel")
	TArray<UWidget*> GetAllChildren() const;
	UFUNCTION(BlueprintCallable, Category = "Widget|Panel")
	int32 GetChildIndex(const UWidget* Content) const;
	UFUNCTION(BlueprintCallable, Category = "Widget|Panel")
	bool HasChild(UWidget* Content) const { return GetChildIndex(Content) != INDEX_NONE; }

	/**
	 * Adds a child in a new slot; the child leaves its former parent first. None when the content is none, or when
	 * the panel takes one child and has it.
	 */
	UFUNCTION(BlueprintCallable, Category = "Widget|Panel")
	UPanelSlot* AddChild(UWidget* Content);
	/** Removes the child and its slot; false when it is not a child. */
	UFUNCTION(BlueprintCallable, Category = "Widget|Panel")
	bool RemoveChild(UWidget* Content);
	UFUNCTION(BlueprintCallable, Category = "Widget|Panel")
	bool RemoveChildAt(int32 Index);
	UFUNCTION(BlueprintCallable, Category = "Widget|Panel")
	void ClearChildren();

	virtual bool CanHaveMultipleChildren() const { return true; }
	bool CanAddMoreChildren() const { return CanHaveMultipleChildren() || Slots.Num() == 0; }
	const TArray<TObjectPtr<UPanelSlot>>& GetSlots() const { return Slots; }

	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	virtual UClass* GetSlotClass() const;
	/** A slot was added (or is removed): the built Slate panel follows. */
	virtual void OnSlotAdded(UPanelSlot* InSlot) {}
	virtual void OnSlotRemoved(UPanelSlot* InSlot) {}

	UPROPERTY()
	TArray<TObjectPtr<UPanelSlot>> Slots;
};
