#include "JsonObjectConverter.h"

#include "JsonValueConversion.h"
#include "Serialization/JsonEventReader.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
	using HostEngine::JsonUtilities::IsDelegate;
	using HostEngine::JsonUtilities::IsScalarKind;
	using HostEngine::JsonUtilities::ScalarToProperty;

	/** What a property makes of an object or an array given for it, as the tree converter decides. */
	enum class EContainerUse : uint8
	{
		Fill,
		/** Ignored: the kind is not carried by JSON. */
		Skip,
		/** The value does not fit, or the kind is one only the tree converter reads. */
		Refuse,
	};

	EContainerUse UseOfObject(const FProperty* Property)
	{
		if (CastField<FStructProperty>(Property))
		{
			return EContainerUse::Fill;
		}
		if (IsScalarKind(Property) || CastField<FArrayProperty>(Property) || CastField<FSetProperty>(Property) || CastField<FMapProperty>(Property))
		{
			return EContainerUse::Refuse;
		}
		return EContainerUse::Skip;
	}

	EContainerUse UseOfArray(const FProperty* Property)
	{
		if (CastField<FArrayProperty>(Property))
		{
			return EContainerUse::Fill;
		}
		if (IsScalarKind(Property) || CastField<FSetProperty>(Property) || CastField<FMapProperty>(Property) || CastField<FStructProperty>(Property))
		{
			return EContainerUse::Refuse;
		}
		return EContainerUse::Skip;
	}

	/** Room set aside ahead from an earlier array's size: beyond this, an array grows as it is read. */
	constexpr int64 MaxHintedBytes = 16 * 1024 * 1024;

	/** A struct's property names, hashed for the exact name; the tree converter's lookup ignores case, checked apart. */
	struct FNameIndex
	{
		explicit FNameIndex(const UStruct* InStruct)
			: Struct(InStruct)
			, Properties(&InStruct->GetLinkedProperties())
		{
			SIZE_T Size = 8;
			while (Size < static_cast<SIZE_T>(Properties->Num()) * 2)
			{
				Size *= 2;
			}
			Slots.assign(Size, FSlot());
			for (int32 Index = 0; Index < Properties->Num(); ++Index)
			{
				const FString& Name = (*Properties)[Index]->GetNameText();
				const uint32 Hash = HashOf(*Name, static_cast<SIZE_T>(Name.Len()));
				SIZE_T Slot = Hash & (Slots.size() - 1);
				while (Slots[Slot].Index != INDEX_NONE)
				{
					Slot = (Slot + 1) & (Slots.size() - 1);
				}
				Slots[Slot] = {Hash, Index};
			}
		}

		/** The index of the property named exactly Text, or INDEX_NONE. */
		int32 Find(const char* Text, SIZE_T Length) const
		{
			const uint32 Hash = HashOf(Text, Length);
			for (SIZE_T Slot = Hash & (Slots.size() - 1); Slots[Slot].Index != INDEX_NONE; Slot = (Slot + 1) & (Slots.size() - 1))
			{
				if (Slots[Slot].Hash == Hash)
				{
					const FString& Name = (*Properties)[Slots[Slot].Index]->GetNameText();
					if (static_cast<SIZE_T>(Name.Len()) == Length && std::memcmp(*Name, Text, Length) == 0)
					{
						return Slots[Slot].Index;
					}
				}
			}
			return INDEX_NONE;
		}

		/** Length and three letters: the names of one struct rarely share all four, and the text comparison decides. */
		static uint32 HashOf(const char* Text, SIZE_T Length)
		{
			if (Length == 0)
			{
				return 0;
			}
			const uint32 First = static_cast<uint8>(Text[0]);
			const uint32 Middle = static_cast<uint8>(Text[Length / 2]);
			const uint32 Last = static_cast<uint8>(Text[Length - 1]);
			return (static_cast<uint32>(Length) * 2654435761u) ^ (First * 40503u) ^ (Middle * 9973u) ^ (Last * 31u) ^ (Last << 13);
		}

		struct FSlot
		{
			uint32 Hash = 0;
			int32 Index = INDEX_NONE;
		};

		const UStruct* Struct;
		const TArray<FProperty*>* Properties;
		std::vector<FSlot> Slots;
	};

	/**
	 * Fills a struct from the reader's events. It stops (and the caller takes the tree) wherever the tree converter
	 * would fail or where a tree and a stream could differ: a field given twice keeps only its last value in a tree.
	 */
	class FStructReader final : public HostEngine::Json::IJsonEventHandler
	{
	public:
		FStructReader(const UStruct* InStruct, void* InData)
			: RootStruct(InStruct)
			, RootData(static_cast<uint8*>(InData))
		{
			Frames.reserve(16);
		}

		bool Null() override
		{
			FProperty* Property = nullptr;
			void* Value = nullptr;
			// A null keeps what the property has; an array element it stands for stays as made.
			return TakeTarget(Property, Value) != ETarget::Refuse;
		}
		bool Bool(bool bValue) override { return Scalar(FJsonValueBoolean(bValue)); }
		bool Number(double Value) override { return Scalar(FJsonValueNumber(Value)); }
		bool String(const char* Text, SIZE_T Length) override
		{
			FProperty* Property = nullptr;
			void* Value = nullptr;
			switch (TakeTarget(Property, Value))
			{
			case ETarget::Skip: return true;
			case ETarget::Refuse: return false;
			case ETarget::Value: break;
			}
			if (CastField<FStrProperty>(Property))
			{
				// What the tree's string value would hand over, without the tree.
				*static_cast<FString*>(Value) = FString(std::string_view(Text, Length));
				return true;
			}
			return ScalarToProperty(FJsonValueString(FString(std::string_view(Text, Length))), Property, Value);
		}

		bool StartObject() override
		{
			if (Frames.empty())
			{
				if (bRootDone)
				{
					return false;
				}
				PushStruct(RootStruct, RootData);
				return true;
			}
			FProperty* Property = nullptr;
			void* Value = nullptr;
			switch (TakeTarget(Property, Value))
			{
			case ETarget::Skip: return PushSkip();
			case ETarget::Refuse: return false;
			case ETarget::Value: break;
			}
			switch (UseOfObject(Property))
			{
			case EContainerUse::Fill: PushStruct(CastField<FStructProperty>(Property)->Struct, static_cast<uint8*>(Value)); return true;
			case EContainerUse::Skip: return PushSkip();
			case EContainerUse::Refuse: return false;
			}
			return false;
		}

		bool Key(const char* Text, SIZE_T Length) override
		{
			FFrame& Top = Frames.back();
			if (Top.Kind != EFrame::Struct)
			{
				return true;
			}
			int32 Index = INDEX_NONE;
			FProperty* Property = FindProperty(Top, Text, Length, Index);
			if (Property && (Index >= 64 || (Top.Seen & (uint64(1) << Index)) != 0))
			{
				return false;
			}
			if (Property)
			{
				Top.Seen |= uint64(1) << Index;
			}
			Top.Pending = Property;
			return true;
		}

		bool EndObject() override { return End(); }

		bool StartArray() override
		{
			if (Frames.empty())
			{
				return false;
			}
			FProperty* Property = nullptr;
			void* Value = nullptr;
			switch (TakeTarget(Property, Value))
			{
			case ETarget::Skip: return PushSkip();
			case ETarget::Refuse: return false;
			case ETarget::Value: break;
			}
			switch (UseOfArray(Property))
			{
			case EContainerUse::Fill:
			{
				FFrame Frame;
				Frame.Kind = EFrame::Array;
				Frame.ArrayProperty = CastField<FArrayProperty>(Property);
				Frame.ArrayValue = Value;
				Frame.OldNum = Frame.ArrayProperty->GetArrayOps()->Num(Value);
				if (Frame.OldNum == 0)
				{
					// Sibling records mostly hold as many elements: sized like the last one, the array rarely moves.
					const int32 Hint = SizeHint(Frame.ArrayProperty);
					if (Hint > 0 && static_cast<int64>(Hint) * Frame.ArrayProperty->Inner->ElementSize <= MaxHintedBytes)
					{
						Frame.ArrayProperty->GetArrayOps()->Empty(Value, Hint);
					}
				}
				Frames.push_back(Frame);
				return true;
			}
			case EContainerUse::Skip: return PushSkip();
			case EContainerUse::Refuse: return false;
			}
			return false;
		}

		bool EndArray() override { return End(); }

	private:
		enum class EFrame : uint8
		{
			Struct,
			Array,
			Skip,
		};

		struct FFrame
		{
			EFrame Kind = EFrame::Struct;
			// A struct: its names, its fields so far and the field the next value goes to.
			const FNameIndex* Names = nullptr;
			uint8* Data = nullptr;
			uint64 Seen = 0;
			FProperty* Pending = nullptr;
			// An array: the elements so far and the number it had before.
			const FArrayProperty* ArrayProperty = nullptr;
			void* ArrayValue = nullptr;
			int32 Count = 0;
			int32 OldNum = 0;
			// Containers opened inside a skipped value.
			int32 SkipDepth = 0;
		};

		enum class ETarget : uint8
		{
			Value,
			Skip,
			Refuse,
		};

		/** The property and value the next value of the innermost container goes to. */
		ETarget TakeTarget(FProperty*& OutProperty, void*& OutValue)
		{
			if (Frames.empty())
			{
				return ETarget::Refuse;
			}
			FFrame& Top = Frames.back();
			switch (Top.Kind)
			{
			case EFrame::Skip:
				return ETarget::Skip;
			case EFrame::Struct:
				OutProperty = Top.Pending;
				Top.Pending = nullptr;
				if (!OutProperty)
				{
					return ETarget::Skip;
				}
				OutValue = OutProperty->ContainerPtrToValuePtr<void>(Top.Data);
				return ETarget::Value;
			case EFrame::Array:
			{
				// Elements the array already has are read into, as the tree converter does; others are added.
				const HostEngine::Private::FArrayOps* Ops = Top.ArrayProperty->GetArrayOps();
				const int32 Index = Top.Count++;
				if (Index >= Ops->Num(Top.ArrayValue))
				{
					Ops->SetNum(Top.ArrayValue, Index + 1);
				}
				OutProperty = Top.ArrayProperty->Inner;
				OutValue = Ops->GetData(Top.ArrayValue) + static_cast<SIZE_T>(Index) * static_cast<SIZE_T>(OutProperty->ElementSize);
				return ETarget::Value;
			}
			}
			return ETarget::Refuse;
		}

		bool Scalar(const FJsonValue& JsonValue)
		{
			FProperty* Property = nullptr;
			void* Value = nullptr;
			switch (TakeTarget(Property, Value))
			{
			case ETarget::Skip: return true;
			case ETarget::Refuse: return false;
			case ETarget::Value: break;
			}
			return ScalarToProperty(JsonValue, Property, Value);
		}

		void PushStruct(const UStruct* Struct, uint8* Data)
		{
			FFrame Frame;
			Frame.Kind = EFrame::Struct;
			Frame.Names = &NamesOf(Struct);
			Frame.Data = Data;
			Frames.push_back(Frame);
		}

		bool PushSkip()
		{
			if (!Frames.empty() && Frames.back().Kind == EFrame::Skip)
			{
				++Frames.back().SkipDepth;
				return true;
			}
			FFrame Frame;
			Frame.Kind = EFrame::Skip;
			Frame.SkipDepth = 1;
			Frames.push_back(Frame);
			return true;
		}

		bool End()
		{
			if (Frames.empty())
			{
				return false;
			}
			FFrame& Top = Frames.back();
			if (Top.Kind == EFrame::Skip && --Top.SkipDepth > 0)
			{
				return true;
			}
			if (Top.Kind == EFrame::Array)
			{
				const HostEngine::Private::FArrayOps* Ops = Top.ArrayProperty->GetArrayOps();
				if (Ops->Num(Top.ArrayValue) > Top.Count)
				{
					Ops->SetNum(Top.ArrayValue, Top.Count);
				}
				if (Top.OldNum == 0)
				{
					// Exactly as many as the text holds, as the tree converter sizes a new array.
					Ops->Shrink(Top.ArrayValue);
					SizeHint(Top.ArrayProperty) = Top.Count;
				}
			}
			Frames.pop_back();
			bRootDone = Frames.empty();
			return true;
		}

		/** The property a field name reads into (names match ignoring case), or null for a name the struct does not read. */
		static FProperty* FindProperty(const FFrame& Frame, const char* Text, SIZE_T Length, int32& OutIndex)
		{
			const FNameIndex& Names = *Frame.Names;
			OutIndex = Names.Find(Text, Length);
			if (OutIndex == INDEX_NONE)
			{
				// A name that differs from the property's only in case.
				const FString Key{std::string_view(Text, Length)};
				for (int32 Index = 0; Index < Names.Properties->Num(); ++Index)
				{
					if (Key.Equals((*Names.Properties)[Index]->GetNameText(), ESearchCase::IgnoreCase))
					{
						OutIndex = Index;
						break;
					}
				}
			}
			if (OutIndex == INDEX_NONE)
			{
				return nullptr;
			}
			FProperty* Property = (*Names.Properties)[OutIndex];
			return IsDelegate(Property) ? nullptr : Property;
		}

		const FNameIndex& NamesOf(const UStruct* Struct)
		{
			for (const std::unique_ptr<FNameIndex>& Names : StructNames)
			{
				if (Names->Struct == Struct)
				{
					return *Names;
				}
			}
			StructNames.push_back(std::make_unique<FNameIndex>(Struct));
			return *StructNames.back();
		}

		/**
		 * The size an array of this property had last time on this thread, for sizing the next one alike; 0 when none
		 * was read. Only a first guess at the room: a new array ends with exactly its own number of elements.
		 */
		static int32& SizeHint(const FArrayProperty* Property)
		{
			thread_local std::vector<std::pair<const FArrayProperty*, int32>> SizeHints;
			for (std::pair<const FArrayProperty*, int32>& Hint : SizeHints)
			{
				if (Hint.first == Property)
				{
					return Hint.second;
				}
			}
			SizeHints.emplace_back(Property, 0);
			return SizeHints.back().second;
		}

		const UStruct* RootStruct;
		uint8* RootData;
		std::vector<FFrame> Frames;
		std::vector<std::unique_ptr<FNameIndex>> StructNames;
		bool bRootDone = false;
	};
}

bool HostEngine::JsonUtilities::ReadJsonStringToUStruct(const FString& JsonString, const UStruct* StructDefinition, void* OutStruct)
{
	if (StructDefinition == nullptr || OutStruct == nullptr)
	{
		return false;
	}
	FStructReader Reader(StructDefinition, OutStruct);
	return HostEngine::Json::ReadJsonEvents(JsonString, Reader);
}
