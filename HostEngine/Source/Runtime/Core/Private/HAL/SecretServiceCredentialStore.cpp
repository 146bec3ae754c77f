/*
 * Keeps credentials in the user's keyring through libsecret's blocking calls. Each operation opens
 * the default collection afresh, gives up if it is missing or locked, and then addresses items by
 * two attributes, the project's full path and the entry name. The GLib objects, lists, values and
 * tables are held by unique_ptr with the deleter for their kind, so early returns release them
 * too. Library errors become log messages, and callers see only success or failure.
 */
#include "HAL/SecretServiceCredentialStore.h"

#include "Logging/LogMacros.h"
#include "Misc/Paths.h"

#include <libsecret/secret.h>

#include <atomic>
#include <memory>
#include <string>

namespace
{
	// Entries are told apart by project folder, as the save games that refer to them are.
	const SecretSchema CredentialSchema = {
		"org.hostengine.ProjectCredential",
		SECRET_SCHEMA_NONE,
		{
			{"project", SECRET_SCHEMA_ATTRIBUTE_STRING},
			{"entry", SECRET_SCHEMA_ATTRIBUTE_STRING},
			{nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
		},
	};

	// Drops this holder's one reference; the object goes away once nobody else holds one.
	struct FGObjectDeleter
	{
		void operator()(gpointer Object) const
		{
			if (Object)
			{
				g_object_unref(Object);
			}
		}
	};
	template <typename T>
	using TGObjectPtr = std::unique_ptr<T, FGObjectDeleter>;

	struct FHashTableDeleter
	{
		void operator()(GHashTable* Table) const { g_hash_table_unref(Table); }
	};

	// A SecretValue is not a GObject but has a reference count of its own, so it needs its own
	// release function.
	struct FSecretValueDeleter
	{
		void operator()(SecretValue* Value) const { secret_value_unref(Value); }
	};

	struct FItemListDeleter
	{
		// Frees the list nodes and drops the reference held on each item, so an item pointer taken
		// from the list must not be used after it.
		void operator()(GList* List) const { g_list_free_full(List, g_object_unref); }
	};

	/** Takes the error's message and frees it. */
	FString TakeErrorMessage(GError*& Error)
	{
		// Copies the message before the error is freed. Error may be null when a call fails
		// without giving a reason, and it is null again afterwards, ready for the next call.
		FString Message = Error ? FString(Error->message) : FString(TEXT("no reason given"));
		g_clear_error(&Error);
		return Message;
	}

	class FSecretServiceCredentialStore final : public ICredentialStoreBackend
	{
	public:
		// Opening the collection is the test itself, so the answer can change from call to call as
		// the keyring is locked or unlocked.
		bool IsAvailable() override { return OpenDefaultCollection() != nullptr; }

		bool SetSecret(const FString& EntryName, const FString& Secret) override
		{
			TGObjectPtr<SecretCollection> Collection = OpenDefaultCollection();
			// Needed even after a successful IsAvailable, since the keyring may have been locked
			// in between.
			if (!Collection)
			{
				return false;
			}
			const std::string Entry = EntryName.ToStdString();
			const std::string Label = "HostEngine credential " + Entry;
			const std::string& Text = Secret.ToStdString();
			// The length is passed so that a secret isn't cut short at a zero byte.
			std::unique_ptr<SecretValue, FSecretValueDeleter> Value(secret_value_new(Text.c_str(), static_cast<gssize>(Text.size()), "text/plain"));
			GError* Error = nullptr;
			// The temporary attribute table lives until the end of this full expression, which
			// covers the blocking call. The replace flag overwrites an item with the same
			// attributes instead of adding a second one.
			TGObjectPtr<SecretItem> Item(secret_item_create_sync(Collection.get(), &CredentialSchema, MakeAttributes(Entry).get(), Label.c_str(), Value.get(),
				SECRET_ITEM_CREATE_REPLACE, nullptr, &Error));
			if (!Item)
			{
				UE_LOG(LogHAL, Warning, TEXT("Secret Service: storing '%s' failed: %s"), *EntryName, *TakeErrorMessage(Error));
				return false;
			}
			return true;
		}

		bool GetSecret(const FString& EntryName, FString& OutSecret) override
		{
			TGObjectPtr<SecretCollection> Collection = OpenDefaultCollection();
			if (!Collection)
			{
				return false;
			}
			// Without the load flag the item would come back without its secret. As
			// SECRET_SEARCH_ALL is not given, at most one item is returned.
			std::unique_ptr<GList, FItemListDeleter> Items = Search(Collection.get(), EntryName, SECRET_SEARCH_LOAD_SECRETS);
			// Null stands both for no match and for a failed search, which Search has already
			// logged.
			if (!Items)
			{
				return false;
			}
			// The getter hands over a reference of its own, which Value releases.
			std::unique_ptr<SecretValue, FSecretValueDeleter> Value(secret_item_get_secret(static_cast<SecretItem*>(Items->data)));
			if (!Value)
			{
				return false;
			}
			gsize Length = 0;
			const gchar* Text = secret_value_get(Value.get(), &Length);
			// Copied while Value still owns the text, and by length rather than up to a
			// terminator.
			OutSecret = FString(std::string(Text, Length));
			return true;
		}

		bool DeleteSecret(const FString& EntryName) override
		{
			TGObjectPtr<SecretCollection> Collection = OpenDefaultCollection();
			if (!Collection)
			{
				return false;
			}
			// Asks for all matches, since several items can carry the same attributes and deleting
			// only the first would leave a secret behind.
			std::unique_ptr<GList, FItemListDeleter> Items = Search(Collection.get(), EntryName, SECRET_SEARCH_ALL);
			bool bAllDeleted = true;
			for (GList* Node = Items.get(); Node; Node = Node->next)
			{
				// Fresh for each item, because GLib expects a null error on entry. One failure
				// doesn't stop the remaining deletions.
				GError* Error = nullptr;
				if (!secret_item_delete_sync(static_cast<SecretItem*>(Node->data), nullptr, &Error))
				{
					UE_LOG(LogHAL, Warning, TEXT("Secret Service: deleting '%s' failed: %s"), *EntryName, *TakeErrorMessage(Error));
					bAllDeleted = false;
				}
			}
			return bAllDeleted;
		}

	private:
		/**
		 * The user's default keyring when it is there and unlocked. A locked or missing one counts as no store:
		 * unlocking or creating it would need a password prompt, which a headless process must not wait on.
		 */
		TGObjectPtr<SecretCollection> OpenDefaultCollection()
		{
			GError* Error = nullptr;
			TGObjectPtr<SecretService> Service(secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &Error));
			if (!Service)
			{
				NoteUnavailable(TakeErrorMessage(Error));
				return nullptr;
			}
			TGObjectPtr<SecretCollection> Collection(secret_collection_for_alias_sync(Service.get(), SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &Error));
			if (!Collection)
			{
				// When no collection has the default alias, the call returns null without setting
				// an error, hence the message given here.
				NoteUnavailable(Error ? TakeErrorMessage(Error) : FString(TEXT("no default keyring")));
				return nullptr;
			}
			if (secret_collection_get_locked(Collection.get()))
			{
				NoteUnavailable(TEXT("the default keyring is locked"));
				return nullptr;
			}
			return Collection;
		}

		std::unique_ptr<GList, FItemListDeleter> Search(SecretCollection* Collection, const FString& EntryName, SecretSearchFlags Flags)
		{
			GError* Error = nullptr;
			const std::string Entry = EntryName.ToStdString();
			std::unique_ptr<GList, FItemListDeleter> Items(secret_collection_search_sync(Collection, &CredentialSchema, MakeAttributes(Entry).get(), Flags, nullptr, &Error));
			if (Error)
			{
				UE_LOG(LogHAL, Warning, TEXT("Secret Service: looking up '%s' failed: %s"), *EntryName, *TakeErrorMessage(Error));
			}
			return Items;
		}

		/** The table points into Entry and into this store, which both outlive the call it is made for. */
		std::unique_ptr<GHashTable, FHashTableDeleter> MakeAttributes(const std::string& Entry)
		{
			if (Project.empty())
			{
				// Worked out on first use and then kept. The full path is part of each item's key,
				// so moving the project or building this text differently makes entries stored
				// earlier unfindable.
				Project = FPaths::ConvertRelativePathToFull(FPaths::ProjectDir()).ToStdString();
			}
			// Created without free functions, so the table owns neither its keys nor its values.
			std::unique_ptr<GHashTable, FHashTableDeleter> Attributes(g_hash_table_new(g_str_hash, g_str_equal));
			// GLib takes non-const pointers, but the strings are only read. The keys must match
			// the attribute names in CredentialSchema.
			g_hash_table_insert(Attributes.get(), const_cast<char*>("project"), const_cast<char*>(Project.c_str()));
			g_hash_table_insert(Attributes.get(), const_cast<char*>("entry"), const_cast<char*>(Entry.c_str()));
			return Attributes;
		}

		/** The reason is told once; callers warn whenever a secret is lost for it. */
		void NoteUnavailable(const FString& Reason)
		{
			// exchange sets the flag and returns its old value in one step, so only one of several
			// threads failing together writes the message.
			if (!bToldUnavailable.exchange(true))
			{
				UE_LOG(LogHAL, Log, TEXT("Secret Service unavailable: %s"), *Reason);
			}
		}

		std::string Project;
		std::atomic<bool> bToldUnavailable = false;
	};
}

TSharedPtr<ICredentialStoreBackend> HostEngine::Private::CreateSecretServiceCredentialStore()
{
	return MakeShared<FSecretServiceCredentialStore>();
}
