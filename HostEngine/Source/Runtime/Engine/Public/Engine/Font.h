#pragma once

#include "CoreMinimal.h"
#include "Fonts/CompositeFont.h"
#include "UObject/Object.h"
#include "Font.generated.h"

/** Whether a font is drawn from a texture baked offline or from its font files at run time. */
UENUM()
enum class EFontCacheType : uint8
{
	Offline,
	Runtime,
};

/** A font asset: a composite font of named typefaces (Regular, Bold...) drawn at run time. */
UCLASS(BlueprintType)
class ENGINE_API UFont : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = Font)
	EFontCacheType FontCacheType = EFontCacheType::Runtime;

	UPROPERTY(EditAnywhere, Category = Font)
	FCompositeFont CompositeFont;

	UPROPERTY(EditAnywhere, Category = Font)
	float LegacyFontSize = 24.f;

	UPROPERTY(EditAnywhere, Category = Font)
	FName LegacyFontName;

	/** The composite font a runtime font draws with; null for an offline font. */
	const FCompositeFont* GetCompositeFont() const { return FontCacheType == EFontCacheType::Runtime ? &CompositeFont : nullptr; }
	/** The names of the default typeface's faces, in order. */
	TArray<FName> GetTypefaceNames() const;
};
