#pragma once

#include "CoreMinimal.h"
#include "HostEngineContentErrorLog.h"
#include "UObject/WeakObjectPtrTemplates.h"

class FJsonObject;
class FJsonValue;
class UBlueprintGeneratedClass;
class UUserWidget;
class UWidget;

namespace HostEngine::Private
{
	/**
	 * A widget Blueprint's designer tree, read and checked once for its class: each widget's class, name, property and
	 * slot values and children, and the animations. Every widget of the class builds its tree from it, so the cost of
	 * a tree is paid and its faults are reported once for the class (the first widget built reports the values that
	 * do not fit; the others build quietly).
	 */
	class FWidgetDesignerTree
	{
	public:
		struct FNode
		{
			/** As the tree names it, to find the class again should it have been collected. */
			FString ClassName;
			TWeakObjectPtr<UClass> Class;
			FName Name;
			/** Where the widget is in the tree, for error lines: "WBP_Panel_C/Root/Column". */
			FString Path;
			TSharedPtr<FJsonObject> Properties;
			TSharedPtr<FJsonObject> Slot;
			TArray<FNode> Children;
		};

		struct FAnimation
		{
			FName Name;
			float Length = 0.f;
		};

		/** The tree of the nearest class up Class's chain that has one; null when none has. */
		static TSharedPtr<FWidgetDesignerTree> Find(const UClass* Class);

		/** The Blueprint class the tree belongs to. */
		const UBlueprintGeneratedClass* GetClass() const { return OwnerClass.Get(); }
		const TArray<FAnimation>& GetAnimations() const { return Animations; }

		/** Builds the widgets into Widget's widget tree; returns the root widget, null when there is none. */
		UWidget* Build(UUserWidget& Widget);

	private:
		explicit FWidgetDesignerTree(const UBlueprintGeneratedClass& InClass);

		void Read(const FJsonObject& Tree);
		bool ReadNode(const FJsonObject& Json, const FString& ParentPath, FNode& OutNode);
		void ReadAnimations(const TArray<TSharedPtr<FJsonValue>>& Entries);
		UClass* ResolveWidgetClass(const FString& ClassName);
		UWidget* BuildNode(const FNode& Node, UUserWidget& Owner, FContentErrorLog& Errors) const;

		TWeakObjectPtr<const UBlueprintGeneratedClass> OwnerClass;
		TUniquePtr<FNode> Root;
		TArray<FAnimation> Animations;
		/** The classes named by the tree, each resolved once. */
		TMap<FString, UClass*> ResolvedClasses;
		/** The lines of the reading, kept for the first build; written out (with what was left out) after it. */
		TUniquePtr<FContentErrorLog> FirstBuildErrors;
	};
}
