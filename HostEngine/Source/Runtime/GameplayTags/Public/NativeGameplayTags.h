#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

// Each module's build names its module and plug-in; code outside a module gets neutral names.
#ifndef UE_MODULE_NAME
#define UE_MODULE_NAME "Unknown"
#endif
#ifndef UE_PLUGIN_NAME
#define UE_PLUGIN_NAME ""
#endif

enum class ENativeGameplayTagToken
{
	PRIVATE_USE_MACRO_INSTEAD
};

/**
 * A tag defined in code. It exists from the moment the defining library is loaded (its static
 * initialisation) until that library is unloaded, and keeps where it came from for the tag editor.
 */
class GAMEPLAYTAGS_API FNativeGameplayTag
{
public:
	FNativeGameplayTag(FName PluginName, FName ModuleName, FName TagName, const FString& TagDevComment, ENativeGameplayTagToken);
	~FNativeGameplayTag();
	FNativeGameplayTag(const FNativeGameplayTag&) = delete;
	FNativeGameplayTag& operator=(const FNativeGameplayTag&) = delete;

	operator FGameplayTag() const { return InternalTag; }
	FGameplayTag GetTag() const { return InternalTag; }
	FName GetPluginName() const { return PluginName; }
	FName GetModuleName() const { return ModuleName; }
	const FString& GetDevComment() const { return DevComment; }
	FGameplayTagTableRow GetGameplayTagTableRow() const { return FGameplayTagTableRow(InternalTag.GetTagName(), DevComment); }

	/** Every native tag of the loaded libraries, in registration order. */
	static TArray<const FNativeGameplayTag*> GetRegisteredNativeTags();

private:
	FGameplayTag InternalTag;
	FName PluginName;
	FName ModuleName;
	FString DevComment;
};

#define UE_DECLARE_GAMEPLAY_TAG_EXTERN(TagName) extern FNativeGameplayTag TagName;
#define UE_DEFINE_GAMEPLAY_TAG(TagName, Tag) \
	FNativeGameplayTag TagName(UE_PLUGIN_NAME, UE_MODULE_NAME, Tag, TEXT(""), ENativeGameplayTagToken::PRIVATE_USE_MACRO_INSTEAD);
#define UE_DEFINE_GAMEPLAY_TAG_COMMENT(TagName, Tag, Comment) \
	FNativeGameplayTag TagName(UE_PLUGIN_NAME, UE_MODULE_NAME, Tag, TEXT(Comment), ENativeGameplayTagToken::PRIVATE_USE_MACRO_INSTEAD);
#define UE_DEFINE_GAMEPLAY_TAG_STATIC(TagName, Tag) \
	static FNativeGameplayTag TagName(UE_PLUGIN_NAME, UE_MODULE_NAME, Tag, TEXT(""), ENativeGameplayTagToken::PRIVATE_USE_MACRO_INSTEAD);
