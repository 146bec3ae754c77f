/*
 * Turns an SNew or SAssignNew expression into a constructed widget. The macros declare a widget's
 * FArguments, whose chained calls bind tighter than <<= and so fill the arguments first.
 * TSlateDecl then creates the widget, applies the common arguments and calls Construct. Because
 * the right side of <<= is evaluated before the left, child widgets written inside the brackets
 * are finished before their parent exists.
 */
#pragma once

#include "CoreMinimal.h"
#include "Widgets/SWidget.h"

/**
 * Slate's declarative syntax: SNew(SBox).WidthOverride(100)[ SNew(STextBlock).Text(Label) ]. The argument list
 * (FArguments) is built by chained calls and handed to the widget's Construct.
 */

/** A slot's content that is never null: the empty widget until one is given. */
struct TAlwaysValidWidget
{
	/* A TSharedRef cannot be null, so it needs a widget from the start; all unfilled slots share
	   this one object. */
	TAlwaysValidWidget() : Widget(SNullWidget::NullWidget) {}
	TSharedRef<SWidget> Widget;
};

/** The arguments every widget takes. */
template <typename ArgumentsType>
struct TSlateBaseNamedArgs
{
	ArgumentsType& Visibility(TAttribute<EVisibility> InVisibility)
	{
		_Visibility = MoveTemp(InVisibility);
		return Me();
	}
	ArgumentsType& IsEnabled(TAttribute<bool> InIsEnabled)
	{
		_IsEnabled = MoveTemp(InIsEnabled);
		return Me();
	}
	ArgumentsType& ToolTipText(TAttribute<FText> InToolTipText)
	{
		_ToolTipText = MoveTemp(InToolTipText);
		return Me();
	}
	ArgumentsType& RenderOpacity(float InRenderOpacity)
	{
		_RenderOpacity = InRenderOpacity;
		return Me();
	}

	/* These defaults are applied even when the caller names none of them, so they replace a
	   visibility, enabled state or opacity set in the widget's constructor. Set such values in
	   Construct, which runs later. */
	TAttribute<EVisibility> _Visibility = EVisibility::Visible;
	TAttribute<bool> _IsEnabled = true;
	TAttribute<FText> _ToolTipText;
	float _RenderOpacity = 1.f;

private:
	/* The cast holds only while ArgumentsType derives from this base with itself as the parameter.
	   Returning the derived type lets a chain go on to the widget's own arguments. */
	ArgumentsType& Me() { return *static_cast<ArgumentsType*>(this); }
};

/* Ends in an open constructor: the user supplies the initialisers and body, as in
   SLATE_BEGIN_ARGS(SBox) : _Width(5) {}. */
#define SLATE_BEGIN_ARGS(WidgetType) \
public: \
	struct FArguments : public TSlateBaseNamedArgs<FArguments> \
	{ \
		typedef FArguments WidgetArgsType; \
		FArguments()

/* Closes the struct only; members declared after it stay public. */
#define SLATE_END_ARGS() \
	};

/* The getter overload captures a raw pointer and calls it at each read, so the object must outlive
   the attribute. */
#define SLATE_ATTRIBUTE(AttrType, AttrName) \
	TAttribute<AttrType> _##AttrName; \
	WidgetArgsType& AttrName(TAttribute<AttrType> InAttribute) \
	{ \
		_##AttrName = MoveTemp(InAttribute); \
		return *this; \
	} \
	template <typename UserClass> \
	WidgetArgsType& AttrName(UserClass* InUserObject, AttrType (UserClass::*InGetter)() const) \
	{ \
		_##AttrName = TAttribute<AttrType>::CreateLambda([InUserObject, InGetter]() { return (InUserObject->*InGetter)(); }); \
		return *this; \
	}

/* The braces value-initialise the field, so an omitted number is 0 and an omitted pointer is null. */
#define SLATE_ARGUMENT(ArgType, ArgName) \
	ArgType _##ArgName{}; \
	WidgetArgsType& ArgName(ArgType InArg) \
	{ \
		_##ArgName = InArg; \
		return *this; \
	}

/* Keeps only the pointer, so the style must live as long as it is used; null means none was given. */
#define SLATE_STYLE_ARGUMENT(ArgType, ArgName) \
	const ArgType* _##ArgName = nullptr; \
	WidgetArgsType& ArgName(const ArgType* InArg) \
	{ \
		_##ArgName = InArg; \
		return *this; \
	}

#define SLATE_EVENT(DelegateName, EventName) \
	DelegateName _##EventName; \
	WidgetArgsType& EventName(const DelegateName& InDelegate) \
	{ \
		_##EventName = InDelegate; \
		return *this; \
	}

#define SLATE_NAMED_SLOT(DeclarationType, SlotName) \
	TAlwaysValidWidget _##SlotName; \
	DeclarationType& SlotName(const TSharedRef<SWidget>& InChild) \
	{ \
		_##SlotName.Widget = InChild; \
		return *this; \
	}

/* Usable once per FArguments, since a second use would define operator[] again. */
#define SLATE_DEFAULT_SLOT(DeclarationType, SlotName) \
	SLATE_NAMED_SLOT(DeclarationType, SlotName) \
	DeclarationType& operator[](const TSharedRef<SWidget>& InChild) \
	{ \
		_##SlotName.Widget = InChild; \
		return *this; \
	}

/** `+ SVerticalBox::Slot()...` adds a slot to the arguments. */
#define SLATE_SLOT_ARGUMENT(SlotType, SlotName) \
	TArray<typename SlotType::FSlotArguments> _##SlotName; \
	WidgetArgsType& operator+(const typename SlotType::FSlotArguments& InSlot) \
	{ \
		_##SlotName.Add(InSlot); \
		return *this; \
	}

/** Makes a widget, gives it its arguments and constructs it. */
template <typename WidgetType>
struct TSlateDecl
{
	/* The widget is already shared and named before Construct runs, so Construct can call AsShared
	   and GetType. */
	explicit TSlateDecl(const char* InTypeName) : Widget(MakeShared<WidgetType>()), TypeName(InTypeName) { Widget->SetTypeName(FName(InTypeName)); }

	/** Extra arguments after the type in SNew go to Construct after the declared arguments. */
	template <typename FirstType, typename... ExtraTypes>
	TSlateDecl(const char* InTypeName, FirstType&& First, ExtraTypes&&... Extra) : TSlateDecl(InTypeName)
	{
		/* The extras are captured by copy and reach Construct as const values, so it cannot take
		   them by non-const reference. */
		ConstructWithExtra = [Target = Widget, First, Extra...](const typename WidgetType::FArguments& InArgs) { Target->Construct(InArgs, First, Extra...); };
	}

	template <typename ExposeType>
	TSlateDecl&& Expose(ExposeType& OutVarToInit) &&
	{
		/* Set before Construct runs but after the argument chain was evaluated, so children inside
		   the brackets still see the variable's old value. */
		OutVarToInit = Widget;
		return MoveTemp(*this);
	}

	TSharedRef<WidgetType> operator<<=(const typename WidgetType::FArguments& InArgs) &&
	{
		Widget->SetVisibility(InArgs._Visibility);
		Widget->SetEnabled(InArgs._IsEnabled);
		Widget->SetRenderOpacity(InArgs._RenderOpacity);
		/* An unset text is skipped, which keeps a tool-tip given in the widget's constructor. */
		if (InArgs._ToolTipText.IsSet())
		{
			Widget->SetToolTipText(InArgs._ToolTipText);
		}
		if (ConstructWithExtra)
		{
			ConstructWithExtra(InArgs);
		}
		else if constexpr (requires { Widget->Construct(InArgs); })
		{
			Widget->Construct(InArgs);
		}
		else
		{
			/* Checked at run time because this body is also compiled for correct calls that pass
			   extras, which a compile-time error would reject. */
			checkf(false, "%s is constructed with more arguments", TypeName);
		}
		return Widget;
	}

	TSharedRef<WidgetType> Widget;
	const char* TypeName;
	TFunction<void(const typename WidgetType::FArguments&)> ConstructWithExtra;
};

/* A type with a comma, such as SFoo<A, B>, is split by the preprocessor and needs an alias. */
#define SNew(WidgetType, ...) TSlateDecl<WidgetType>(#WidgetType __VA_OPT__(,) __VA_ARGS__) <<= WidgetType::FArguments()
#define SAssignNew(ExposeAs, WidgetType, ...) TSlateDecl<WidgetType>(#WidgetType __VA_OPT__(,) __VA_ARGS__).Expose(ExposeAs) <<= WidgetType::FArguments()
