#pragma once

#include "CoreMinimal.h"

class FNativeGameplayTag;

namespace HostEngine::Private
{
	/**
	 * The process-wide list of declared tags. Plain C++ rather than part of the manager object: native tags
	 * register during static initialisation, before any object exists, and outlive engine restarts.
	 */
	class FGameplayTagRegistry
	{
	public:
		struct FEntry
		{
			FName Tag;
			FString Comment;
			FName Source;
			/** Set for tags defined by a library; they stay until it unloads. */
			const FNativeGameplayTag* Owner = nullptr;
		};

		static FGameplayTagRegistry& Get();

		void AddNative(const FNativeGameplayTag* Owner);
		void RemoveNative(const FNativeGameplayTag* Owner);
		void AddTag(FName Tag, const FString& Comment, FName Source);
		/** Forgets the tags added at run time or from config; native definitions stay. */
		void ResetRuntimeTags();

		/** Declared, or a parent of a declared tag. */
		bool IsKnown(FName Tag) const { return !FindKnown(Tag).IsNone(); }
		/** The tag as first spelled when declared; None if unknown. */
		FName FindKnown(FName Tag) const;
		/** Empty when valid; otherwise why not, with a repaired spelling in OutFixed. */
		static FString Validate(const FString& TagString, FString& OutFixed);
		const FEntry* FindExplicit(FName Tag) const;
		/** Every known tag: declared ones in declaration order, each preceded by its parents not yet listed. */
		TArray<FName> GetAllTags(bool bOnlyExplicit) const;
		TArray<const FNativeGameplayTag*> GetNativeTags() const;

		/** "A.B.C" gives "A.B"; None at the root. */
		static FName GetParentName(FName Tag);

	private:
		void Rebuild() const;

		TArray<FEntry> Entries;
		mutable TSet<FName> Known;
		mutable bool bDirty = true;
	};
}
