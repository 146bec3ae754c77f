#pragma once

#include "CoreMinimal.h"
#include "BaseMediaSource.h"
#include "FileMediaSource.generated.h"

/** A media file on disk. */
UCLASS(BlueprintType)
class MEDIAASSETS_API UFileMediaSource : public UBaseMediaSource
{
	GENERATED_BODY()

public:
	/** The file: a full path, or a path starting with "./" inside the project's Content folder. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "File", AssetRegistrySearchable)
	FString FilePath;

	UFUNCTION(BlueprintCallable, Category = "Media|FileMediaSource")
	void SetFilePath(const FString& Path);

	/** The file's full path ("./" resolved against the project's Content folder). */
	UFUNCTION(BlueprintCallable, Category = "Media|FileMediaSource")
	FString GetFullPath() const;

	virtual FString GetUrl() const override;
	/** True when the file exists. */
	virtual bool Validate() const override;
};
