#pragma once

#include "CoreMinimal.h"
#include "Styling/FontIconData.h"
#include "Styling/QuorvaneFontStyle.h"
#include "Subsystems/EngineSubsystem.h"
#include "QuorvaneUISubsystem.generated.h"

class UQuorvaneUIStyleConfiguration;
class UWidget;

/**
 * Holds the project's style configuration (named in the UI settings) and answers every style lookup of the widget
 * library: colours by ID, the font schemas, the icon-font sets, and the option lists of the editor's customisations.
 */
UCLASS()
class QUORVANEPROUI_API UQuorvaneUISubsystem : public UEngineSubsystem
{
	GENERATED_BODY()

public:
	virtual void Initialize(FSubsystemCollectionBase& Collection) override;
	virtual void Deinitialize() override;

	/** The engine's instance; null while the engine has no subsystems. */
	static UQuorvaneUISubsystem* Get();

	/** The colour every lookup gives when the style has no colour of that ID, or there is no style. */
	static FLinearColor GetFallbackColor() { return FLinearColor(1.f, 0.f, 1.f, 1.f); }

	/**
	 * The colour of that ID: a colour style's contrast or regular colour (as bContrast asks), else the simple colour
	 * of that name (contrast plays no part). The fallback colour when the style has neither, or no style is loaded.
	 */
	UFUNCTION(BlueprintPure, Category = "QuorvaneUISubsystem")
	FLinearColor GetQuorvaneColorByID(FName ColorID, bool bContrast = false) const;

	/**
	 * The lookup of GetQuorvaneColorByID without the fallback: false, with OutColor untouched, when the style has no
	 * colour of that ID or no style is loaded, so that callers can keep a fallback of their own.
	 */
	bool TryGetQuorvaneColorByID(FName ColorID, bool bContrast, FLinearColor& OutColor) const;

	/** The style's font and its named sizes; an empty record (no font, no sizes) without a style. */
	UFUNCTION(BlueprintPure, Category = "QuorvaneUISubsystem")
	FQuorvaneFontStyle GetQuorvaneFontStyle() const;

	/** The icon-font set of that ID; an empty set (no font, no table) when there is none or no style is loaded. */
	UFUNCTION(BlueprintPure, Category = "QuorvaneUISubsystem")
	const FFontIconData& GetFontIconDataByID(FName FontIconID) const;

	/** Loads the style configuration the UI settings name; none when it is unset, cannot load or is another class. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneUISubsystem")
	void RefreshSettingsReferences();

	/** Collapses the widget: not drawn and takes no space. Does nothing without a widget. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneUISubsystem|Utilities")
	static void CollapseWidget(UWidget* Widget);

	/** Hides the widget: not drawn, but keeps its space. Does nothing without a widget. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneUISubsystem|Utilities")
	static void HiddeWidget(UWidget* Widget);

	/**
	 * Shows the widget: with bHitTest it is drawn but lets hits through to its children (self hit-test invisible);
	 * without, it is fully visible. Does nothing without a widget.
	 */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneUISubsystem|Utilities")
	static void ShowsWidget(UWidget* Widget, bool bHitTest);

	/** The IDs of the style's colour styles, in the style's order; empty without a style. */
	TArray<FName> GetAllColorStyleOptions() const;
	/** The IDs of the style's simple colours, in the style's order; empty without a style. */
	TArray<FName> GetAllColorSimpleOptions() const;
	/** The IDs of the style's icon-font sets, in the style's order; empty without a style. */
	TArray<FName> GetAllFontIconOptions() const;
	/** The typeface names of that set's font, in their order; empty for an unknown set or one without a font. */
	TArray<FName> GetAllFontIconsStylesNames(const FName& FontIconID) const;
	/** The icon names (row names) of that set's table, in its order; empty for an unknown set or one without a table. */
	TArray<FName> GetAllIconsNames(const FName& FontIconID) const;

private:
	/** The loaded style; reflected so that the collector keeps it. */
	UPROPERTY()
	TObjectPtr<UQuorvaneUIStyleConfiguration> UIConfig;
};
