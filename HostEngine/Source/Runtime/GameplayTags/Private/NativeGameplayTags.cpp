/*
 * Ties a native tag's registration to the lifetime of its object: the constructor enters it in the
 * registry and the destructor takes it out.
 */
#include "NativeGameplayTags.h"

#include "GameplayTagRegistry.h"

using HostEngine::Private::FGameplayTagRegistry;

FNativeGameplayTag::FNativeGameplayTag(FName InPluginName, FName InModuleName, FName TagName, const FString& TagDevComment, ENativeGameplayTagToken)
	: InternalTag(TagName), PluginName(InPluginName), ModuleName(InModuleName), DevComment(TagDevComment)
{
	// Comes after the members are set, because AddNative reads the tag and comment back from this
	// object.
	FGameplayTagRegistry::Get().AddNative(this);
}

FNativeGameplayTag::~FNativeGameplayTag()
{
	FGameplayTagRegistry::Get().RemoveNative(this);
}

TArray<const FNativeGameplayTag*> FNativeGameplayTag::GetRegisteredNativeTags()
{
	return FGameplayTagRegistry::Get().GetNativeTags();
}
