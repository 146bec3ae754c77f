/*
 * Keeps a table of named console variables and commands, and runs text lines against it.
 * Registration wraps a value, a reference to a global or a delegate in an object and files it
 * under its name through Add, which also settles name clashes. An ini value that arrives before
 * its variable is held in a hidden string placeholder, and Add passes it on when the real variable
 * is registered. Each write to a variable carries a set-by priority, and a write of lower priority
 * than the last accepted one is dropped. Objects are never freed, so pointers handed out stay
 * valid even after the name is unregistered.
 */
#include "HAL/IConsoleManager.h"

#include "ConsoleManagerPrivate.h"
#include "Containers/Map.h"
#include "Logging/LogMacros.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Templates/Function.h"
#include "Templates/UniquePtr.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
	// The set-by priority sits in the flag bits from 24 upwards; shifting by this turns it into an
	// index into the names of GetConsoleVariableSetByName.
	constexpr uint32 SetByShift = 24;

	bool ParseBool(const TCHAR* Value)
	{
		return FCString::ToBool(Value);
	}

	/** Integers also accept the words ToBool knows ("true", "on", ...), so a bool-like variable can be declared int. */
	int32 ParseInt(const TCHAR* Value)
	{
		const FString Text = FString(Value).TrimStartAndEnd();
		if (Text == TEXT("true") || Text == TEXT("yes") || Text == TEXT("on"))
		{
			return 1;
		}
		// Base 0 lets the prefix choose the radix: "0x10" gives 16, "010" gives 8 and "10" gives
		// 10. Text without a leading number, such as "false", gives 0.
		return int32(std::strtol(*Text, nullptr, 0));
	}

	// Takes the same three words as ParseInt, as 1.0, and leaves other text to Atof.
	float ParseFloat(const TCHAR* Value)
	{
		const FString Text = FString(Value).TrimStartAndEnd();
		if (Text == TEXT("true") || Text == TEXT("yes") || Text == TEXT("on"))
		{
			return 1.f;
		}
		return FCString::Atof(*Text);
	}

	// Picks the parser from the variable's type at compile time; a type other than bool, int32 or
	// float is taken to be FString and keeps the text unparsed.
	template <typename T>
	T FromString(const TCHAR* Value)
	{
		if constexpr (std::is_same_v<T, bool>)
		{
			return ParseBool(Value);
		}
		else if constexpr (std::is_same_v<T, int32>)
		{
			return ParseInt(Value);
		}
		else if constexpr (std::is_same_v<T, float>)
		{
			return ParseFloat(Value);
		}
		else
		{
			return FString(Value);
		}
	}

	// The reverse of FromString. Add relies on the pair to carry a value between variables of
	// different types by way of text.
	template <typename T>
	FString ToText(const T& Value)
	{
		if constexpr (std::is_same_v<T, bool>)
		{
			return LexToString(Value);
		}
		else if constexpr (std::is_same_v<T, int32>)
		{
			return FString::FromInt(Value);
		}
		else if constexpr (std::is_same_v<T, float>)
		{
			return FString::SanitizeFloat(Value);
		}
		else
		{
			return Value;
		}
	}

	// Name, help and flags common to variables and commands. Both hold it as a member rather than
	// deriving from it, since their base classes are the console interfaces.
	class FConsoleObjectBase
	{
	public:
		FConsoleObjectBase(const TCHAR* InName, const TCHAR* InHelp, uint32 InFlags)
			: Name(InName), Help(InHelp ? InHelp : TEXT("")), Flags(InFlags)
		{
		}

		FString Name;
		FString Help;
		uint32 Flags;
	};

	/** Value stored in the variable, or in a global it refers to. */
	template <typename T>
	class TConsoleVariable final : public IConsoleVariable
	{
	public:
		TConsoleVariable(const TCHAR* InName, const T& DefaultValue, T* InRef, const TCHAR* InHelp, uint32 InFlags)
			: Base(InName, InHelp, InFlags), OwnValue(DefaultValue), Ref(InRef)
		{
		}

		using IConsoleVariable::Set;

		const TCHAR* GetHelp() const override { return *Base.Help; }
		void SetHelp(const TCHAR* Value) override { Base.Help = Value ? Value : TEXT(""); }
		EConsoleVariableFlags GetFlags() const override { return EConsoleVariableFlags(Base.Flags); }
		void SetFlags(const EConsoleVariableFlags Value) override { Base.Flags = Value; }
		bool IsVariableBool() const override { return std::is_same_v<T, bool>; }
		bool IsVariableInt() const override { return std::is_same_v<T, int32>; }
		bool IsVariableFloat() const override { return std::is_same_v<T, float>; }
		bool IsVariableString() const override { return std::is_same_v<T, FString>; }

		// Equal priority is accepted, so among writes of the same level the last one wins. A null
		// value is parsed as empty text.
		void Set(const TCHAR* InValue, EConsoleVariableFlags SetBy) override
		{
			const uint32 NewSetBy = uint32(SetBy) & ECVF_SetByMask;
			const uint32 OldSetBy = Base.Flags & ECVF_SetByMask;
			// The masked bits can be compared unshifted, because a higher level is a larger
			// number. This test runs before Mutex is taken, as the GetString in the warning locks
			// it too.
			if (NewSetBy < OldSetBy)
			{
				UE_LOG(LogConsoleManager, Warning,
					TEXT("Setting the console variable '%s' with 'SetBy%s' was ignored as it is lower priority than the previous 'SetBy%s'. Value remains '%s'"),
					*Base.Name, GetConsoleVariableSetByName(EConsoleVariableFlags(NewSetBy)),
					GetConsoleVariableSetByName(EConsoleVariableFlags(OldSetBy)), *GetString());
				return;
			}
			{
				// The lock covers only the value and ends with this block. Mutex is not recursive,
				// so a change callback that reads the variable would deadlock if it were still
				// held.
				std::lock_guard<std::mutex> Lock(Mutex);
				Storage() = FromString<T>(InValue ? InValue : TEXT(""));
			}
			// Replaces only the priority bits; the other flags, such as ECVF_ReadOnly, survive the
			// write.
			Base.Flags = (Base.Flags & ~uint32(ECVF_SetByMask)) | NewSetBy;
			// Add sets this flag when it hands an old value to a new object, so that registration
			// does not fire change callbacks.
			if (!(uint32(SetBy) & ECVF_Set_NoSinkCall_Unsafe))
			{
				OnChangedCallback.ExecuteIfBound(this);
				OnChanged.Broadcast(this);
			}
		}

		bool GetBool() const override
		{
			const T Value = Get();
			if constexpr (std::is_same_v<T, FString>)
			{
				return ParseBool(*Value);
			}
			else
			{
				// Any non-zero number counts as true, so a float of 0.5 gives true here although
				// GetInt returns 0 for it.
				return Value != T(0);
			}
		}
		int32 GetInt() const override
		{
			const T Value = Get();
			if constexpr (std::is_same_v<T, FString>)
			{
				return ParseInt(*Value);
			}
			else
			{
				// A float is cut towards zero, so 2.9 gives 2; a bool gives 0 or 1.
				return int32(Value);
			}
		}
		float GetFloat() const override
		{
			const T Value = Get();
			if constexpr (std::is_same_v<T, FString>)
			{
				return ParseFloat(*Value);
			}
			else
			{
				return float(Value);
			}
		}
		FString GetString() const override { return ToText(Get()); }

		void SetOnChangedCallback(const FConsoleVariableDelegate& Callback) override { OnChangedCallback = Callback; }
		FConsoleVariableMulticastDelegate& OnChangedDelegate() override { return OnChanged; }

		const FString& GetName() const { return Base.Name; }

	private:
		// Returns a copy made under the lock, so a reader never holds a reference to a string that
		// Set is replacing.
		T Get() const
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			return Ref ? *Ref : OwnValue;
		}
		// Does not lock by itself; the caller must hold Mutex while it uses the returned
		// reference.
		T& Storage() { return Ref ? *Ref : OwnValue; }

		FConsoleObjectBase Base;
		mutable std::mutex Mutex;
		T OwnValue;
		// Null when the variable keeps its own value. Otherwise reads and writes go to this
		// global, which must outlive them, and OwnValue stays at the default.
		T* Ref;
		FConsoleVariableDelegate OnChangedCallback;
		FConsoleVariableMulticastDelegate OnChanged;
	};

	// Command whose delegate signature is hidden behind one runner type. The
	// RegisterConsoleCommand overloads adapt to it by leaving out the arguments their delegate
	// does not take.
	class FConsoleCommand final : public IConsoleCommand
	{
	public:
		using FRunner = TFunction<bool(const TArray<FString>&, FOutputDevice&)>;

		FConsoleCommand(const TCHAR* InName, const TCHAR* InHelp, uint32 InFlags, FRunner InRunner)
			: Base(InName, InHelp, InFlags), Runner(MoveTemp(InRunner))
		{
		}

		const TCHAR* GetHelp() const override { return *Base.Help; }
		void SetHelp(const TCHAR* Value) override { Base.Help = Value ? Value : TEXT(""); }
		EConsoleVariableFlags GetFlags() const override { return EConsoleVariableFlags(Base.Flags); }
		void SetFlags(const EConsoleVariableFlags Value) override { Base.Flags = Value; }
		bool Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice& OutputDevice) override { return Runner(Args, OutputDevice); }

	private:
		FConsoleObjectBase Base;
		FRunner Runner;
	};

	/** Splits on whitespace; double quotes group words and are removed. */
	TArray<FString> SplitArguments(const FString& Text)
	{
		TArray<FString> Args;
		FString Current;
		bool bInQuotes = false;
		// Tracks whether an argument has begun, separately from its text, so that a pair of quotes
		// with nothing between them still yields an empty argument.
		bool bHasToken = false;
		for (const TCHAR C : Text)
		{
			// A quote only toggles the mode and does not end the argument: a"b c"d becomes the
			// single argument ab cd. A quote left open runs to the end of the text.
			if (C == '"')
			{
				bInQuotes = !bInQuotes;
				bHasToken = true;
			}
			else if (!bInQuotes && FChar::IsWhitespace(C))
			{
				if (bHasToken)
				{
					Args.Add(Current);
					Current.Empty();
					bHasToken = false;
				}
			}
			else
			{
				Current.AppendChar(C);
				bHasToken = true;
			}
		}
		// The last argument has no whitespace after it, so it is added here.
		if (bHasToken)
		{
			Args.Add(Current);
		}
		return Args;
	}

	class FConsoleManager final : public IConsoleManager
	{
	public:
		// The plain overloads pass a null reference, so the variable stores its own value. The
		// type of DefaultValue fixes the type that later text is parsed as.
		IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help, uint32 Flags) override
		{
			return MakeVariable<bool>(Name, DefaultValue, nullptr, Help, Flags);
		}
		IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help, uint32 Flags) override
		{
			return MakeVariable<int32>(Name, DefaultValue, nullptr, Help, Flags);
		}
		IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help, uint32 Flags) override
		{
			return MakeVariable<float>(Name, DefaultValue, nullptr, Help, Flags);
		}
		IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help, uint32 Flags) override
		{
			return MakeVariable<FString>(Name, FString(DefaultValue), nullptr, Help, Flags);
		}
		IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const FString& DefaultValue, const TCHAR* Help, uint32 Flags) override
		{
			return MakeVariable<FString>(Name, DefaultValue, nullptr, Help, Flags);
		}
		// The Ref overloads pass the global twice: its current value becomes the default and its
		// address becomes the storage.
		IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help, uint32 Flags) override
		{
			return MakeVariable<bool>(Name, RefValue, &RefValue, Help, Flags);
		}
		IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help, uint32 Flags) override
		{
			return MakeVariable<int32>(Name, RefValue, &RefValue, Help, Flags);
		}
		IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help, uint32 Flags) override
		{
			return MakeVariable<float>(Name, RefValue, &RefValue, Help, Flags);
		}
		IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help, uint32 Flags) override
		{
			return MakeVariable<FString>(Name, RefValue, &RefValue, Help, Flags);
		}

		IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command, uint32 Flags) override
		{
			// The lambda captures a copy of the delegate, so the caller's object may go away after
			// registration. An unbound delegate makes the command return false.
			return MakeCommand(Name, Help, Flags, [Command](const TArray<FString>&, FOutputDevice&) { return Command.ExecuteIfBound(); });
		}
		IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command,
			uint32 Flags) override
		{
			return MakeCommand(Name, Help, Flags, [Command](const TArray<FString>& Args, FOutputDevice&) { return Command.ExecuteIfBound(Args); });
		}
		IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithOutputDeviceDelegate& Command,
			uint32 Flags) override
		{
			return MakeCommand(Name, Help, Flags, [Command](const TArray<FString>&, FOutputDevice& Ar) { return Command.ExecuteIfBound(Ar); });
		}
		IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsAndOutputDeviceDelegate& Command,
			uint32 Flags) override
		{
			return MakeCommand(Name, Help, Flags,
				[Command](const TArray<FString>& Args, FOutputDevice& Ar) { return Command.ExecuteIfBound(Args, Ar); });
		}

		void UnregisterConsoleObject(IConsoleObject* ConsoleObject, bool bKeepState) override
		{
			if (!ConsoleObject)
			{
				return;
			}
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			// The table is keyed by name, so finding an object by pointer means a linear search.
			// An object that another registration has replaced is no longer found, and the call
			// does nothing.
			for (const TPair<FString, IConsoleObject*>& Pair : Objects)
			{
				if (Pair.Value == ConsoleObject)
				{
					Unregister(Pair.Key, bKeepState);
					// Stop here, because Unregister may have removed the entry the loop stands on.
					return;
				}
			}
		}
		void UnregisterConsoleObject(const TCHAR* Name, bool bKeepState) override
		{
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			Unregister(FString(Name), bKeepState);
		}

		IConsoleVariable* FindConsoleVariable(const TCHAR* Name, bool bTrackFrequentCalls) const override
		{
			IConsoleObject* Object = FindConsoleObject(Name, bTrackFrequentCalls);
			return Object ? Object->AsVariable() : nullptr;
		}
		IConsoleObject* FindConsoleObject(const TCHAR* Name, bool bTrackFrequentCalls) const override
		{
			IConsoleObject* Object = FindUnfiltered(Name);
			// Hides names that were unregistered with their state kept and placeholders made by
			// SetFromIni. Code that must see those uses FindUnfiltered.
			return Object && !Object->TestFlags(EConsoleVariableFlags(ECVF_Unregistered | ECVF_CreatedFromIni)) ? Object : nullptr;
		}
		bool IsNameRegistered(const TCHAR* Name) const override { return FindConsoleObject(Name, false) != nullptr; }

		void ForEachConsoleObjectThatStartsWith(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatStartsWith) const override
		{
			// Visitors run on a copy with the table lock released, so they may register or
			// unregister objects without upsetting the loop.
			for (const TPair<FString, IConsoleObject*>& Pair : Snapshot())
			{
				if (Pair.Key.StartsWith(ThatStartsWith ? ThatStartsWith : TEXT("")))
				{
					Visitor.ExecuteIfBound(*Pair.Key, Pair.Value);
				}
			}
		}
		void ForEachConsoleObjectThatContains(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatContains) const override
		{
			for (const TPair<FString, IConsoleObject*>& Pair : Snapshot())
			{
				if (Pair.Key.Contains(ThatContains ? ThatContains : TEXT("")))
				{
					Visitor.ExecuteIfBound(*Pair.Key, Pair.Value);
				}
			}
		}

		// Runs one line of the form "name", "name ?" or "name value". Returns false for a blank
		// line or an unknown name, and the command's own result for a command. For a variable it
		// returns true, even when the write is refused as read-only.
		bool ProcessUserConsoleInput(const TCHAR* InInput, FOutputDevice& Ar, UWorld* InWorld) override
		{
			const FString Line = FString(InInput ? InInput : TEXT("")).TrimStartAndEnd();
			if (Line.IsEmpty())
			{
				return false;
			}
			int32 NameEnd = 0;
			while (NameEnd < Line.Len() && !FChar::IsWhitespace(Line[NameEnd]))
			{
				++NameEnd;
			}
			const FString Name = Line.Left(NameEnd);
			const FString Rest = Line.Mid(NameEnd).TrimStartAndEnd();
			IConsoleObject* Object = FindConsoleObject(*Name, false);
			if (!Object)
			{
				Ar.Logf(TEXT("Command not recognized: %s"), *Line);
				return false;
			}
			if (IConsoleCommand* Command = Object->AsCommand())
			{
				if (Rest == TEXT("?"))
				{
					Ar.Logf(TEXT("HELP for '%s':\n%s"), *Name, Command->GetHelp());
					return true;
				}
				return Command->Execute(SplitArguments(Rest), InWorld, Ar);
			}
			IConsoleVariable* Variable = Object->AsVariable();
			// The queries come before the read-only test, so the value and help of a read-only
			// variable can still be shown.
			if (Rest.IsEmpty())
			{
				Ar.Logf(TEXT("%s = \"%s\"      LastSetBy: %s"), *Name, *Variable->GetString(),
					GetConsoleVariableSetByName(EConsoleVariableFlags(Variable->GetFlags() & ECVF_SetByMask)));
				return true;
			}
			if (Rest == TEXT("?"))
			{
				Ar.Logf(TEXT("HELP for '%s':\n%s"), *Name, Variable->GetHelp());
				return true;
			}
			if (Variable->TestFlags(ECVF_ReadOnly))
			{
				Ar.Logf(TEXT("Error: %s is read only!"), *Name);
				return true;
			}
			const TArray<FString> Args = SplitArguments(Rest);
			// The length test rules out a lone quote character, which both starts and ends with a
			// quote and would give Mid a negative length.
			const bool bQuoted = Rest.StartsWith(TEXT("\"")) && Rest.EndsWith(TEXT("\"")) && Rest.Len() >= 2;
			// Quoted text is taken whole without its outer quotes, so "a b" sets a b and "" sets
			// an empty string. Unquoted text uses the first argument only: 5 6 sets 5.
			const FString Value = bQuoted ? Rest.Mid(1, Rest.Len() - 2) : (Args.Num() > 0 ? Args[0] : FString());
			Variable->Set(*Value, ECVF_SetByConsole);
			// Prints the value read back, not the text typed, so the user sees the result of
			// parsing: abc on an int32 variable shows 0.
			Ar.Logf(TEXT("%s = \"%s\""), *Name, *Variable->GetString());
			return true;
		}

		// Stores a value read from an ini, whether or not its variable exists yet. The lock is
		// held throughout, so no registration can slip in between the lookup and the creation of
		// the placeholder. If the name belongs to a command, nothing happens.
		void SetFromIni(const TCHAR* Name, const TCHAR* Value, EConsoleVariableFlags SetBy)
		{
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			IConsoleObject* Existing = FindUnfiltered(Name);
			if (Existing && Existing->AsVariable())
			{
				Existing->AsVariable()->Set(Value, SetBy);
				return;
			}
			if (!Existing)
			{
				// The placeholder is a string because the final type is not known yet. Its set-by
				// bits record the priority that Add later passes on with the value.
				MakeVariable<FString>(Name, FString(Value), nullptr, TEXT(""), ECVF_Unregistered | ECVF_CreatedFromIni | (uint32(SetBy) & ECVF_SetByMask));
			}
		}

	private:
		IConsoleObject* FindUnfiltered(const TCHAR* Name) const
		{
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			IConsoleObject* const* Found = Objects.Find(FString(Name ? Name : TEXT("")));
			return Found ? *Found : nullptr;
		}

		// Copies the visible entries under the lock. The object pointers remain usable afterwards
		// because Owned never lets go of them.
		TArray<TPair<FString, IConsoleObject*>> Snapshot() const
		{
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			TArray<TPair<FString, IConsoleObject*>> Result;
			for (const TPair<FString, IConsoleObject*>& Pair : Objects)
			{
				if (!Pair.Value->TestFlags(EConsoleVariableFlags(ECVF_Unregistered | ECVF_CreatedFromIni)))
				{
					Result.Add(Pair);
				}
			}
			return Result;
		}

		// The caller must hold Mutex. An unknown name is ignored.
		void Unregister(const FString& Name, bool bKeepState)
		{
			IConsoleObject** Found = Objects.Find(Name);
			if (!Found)
			{
				return;
			}
			// With kept state the entry stays in the table, hidden by its flag, and a later
			// registration takes over its value. Otherwise the name is forgotten and a later
			// registration starts from its default.
			if (bKeepState)
			{
				(*Found)->SetFlags(EConsoleVariableFlags((*Found)->GetFlags() | ECVF_Unregistered));
			}
			else
			{
				(*Found)->SetFlags(EConsoleVariableFlags((*Found)->GetFlags() | ECVF_Unregistered));
				Objects.Remove(Name);
			}
		}

		template <typename T>
		IConsoleVariable* MakeVariable(const TCHAR* Name, const T& DefaultValue, T* Ref, const TCHAR* Help, uint32 Flags)
		{
			auto Variable = std::make_unique<TConsoleVariable<T>>(Name, DefaultValue, Ref, Help, Flags);
			// Add returns an object of the same kind as the one passed in, so AsVariable here and
			// AsCommand in MakeCommand match the result. The value type is not compared: an
			// earlier int32 variable may come back from a bool registration.
			return Add(Name, MoveTemp(Variable))->AsVariable();
		}

		IConsoleCommand* MakeCommand(const TCHAR* Name, const TCHAR* Help, uint32 Flags, FConsoleCommand::FRunner Runner)
		{
			IConsoleObject* Result = Add(Name, std::make_unique<FConsoleCommand>(Name, Help, Flags, MoveTemp(Runner)));
			return Result->AsCommand();
		}

		/** The object now under Name: usually NewObject, or an earlier registration still in place. */
		IConsoleObject* Add(const TCHAR* Name, std::unique_ptr<IConsoleObject> NewObject)
		{
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			IConsoleObject* Created = NewObject.get();
			// Ownership is taken before any clash is settled, so an object that loses its name, or
			// never gets it, stays alive too. Created was read first because the move empties
			// NewObject.
			Owned.push_back(MoveTemp(NewObject));
			const FString Key(Name ? Name : TEXT(""));
			IConsoleObject** Found = Objects.Find(Key);
			if (!Found)
			{
				Objects.Add(Key, Created);
				return Created;
			}
			IConsoleObject* Existing = *Found;
			// Compares only command against variable. A command and a variable cannot stand in for
			// each other, so a mismatch lets the new object take the name.
			const bool bKindMatches = (Existing->AsCommand() != nullptr) == (Created->AsCommand() != nullptr);
			if (!Existing->TestFlags(ECVF_Unregistered) || !bKindMatches)
			{
				if (!Existing->TestFlags(ECVF_Unregistered))
				{
					UE_LOG(LogConsoleManager, Warning, TEXT("Console object named '%s' already exists but is being registered again"), *Key);
					if (bKindMatches)
					{
						// The first registration wins; the new object's default, help, flags and
						// reference have no effect.
						return Existing;
					}
				}
				*Found = Created;
				return Created;
			}
			// A name seen before: set from an ini before registration, or left by an unloaded module. Keep its value.
			IConsoleVariable* OldVariable = Existing->AsVariable();
			IConsoleVariable* NewVariable = Created->AsVariable();
			const uint32 OldSetBy = Existing->GetFlags() & ECVF_SetByMask;
			*Found = Created;
			// Carries over only values that were set after construction; an old default must not
			// override the new one. For example, an ini sets "7" before an int32 variable with
			// default 3 is registered: the placeholder holds the text "7", and the new variable
			// ends up with 7.
			if (OldVariable && NewVariable && OldSetBy > ECVF_SetByConstructor && !Created->TestFlags(ECVF_CreatedFromIni))
			{
				// Keeps the old priority, so later writes are judged as if the variable had
				// existed all along. For a Ref variable this also writes the value into the
				// global.
				NewVariable->Set(*OldVariable->GetString(), EConsoleVariableFlags(OldSetBy | ECVF_Set_NoSinkCall_Unsafe));
			}
			return Created;
		}

		// Recursive because locked methods call each other: SetFromIni holds it while
		// FindUnfiltered and Add lock it again. It also lets a change callback fired from
		// SetFromIni use the manager on the same thread.
		mutable std::recursive_mutex Mutex;
		TMap<FString, IConsoleObject*> Objects;
		std::vector<std::unique_ptr<IConsoleObject>> Owned;
	};

	// Created on first use, so static registration objects in any source file can call it whatever
	// their construction order. It is never deleted, so their destructors can still unregister at
	// exit.
	FConsoleManager& Manager()
	{
		static FConsoleManager* Singleton = new FConsoleManager();
		return *Singleton;
	}

	/** Sends console answers to the log under LogConsoleResponse. */
	class FConsoleResponseDevice final : public FOutputDevice
	{
	public:
		void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			// Lines logged without a category get LogConsoleResponse; a category that is given is
			// kept.
			GLog->Serialize(V, Verbosity, Category.IsNone() ? LogConsoleResponse.GetCategoryName() : Category);
		}
	};
}

const TCHAR* GetConsoleVariableSetByName(EConsoleVariableFlags SetByFlags)
{
	static constexpr const TCHAR* Names[] = {TEXT("Constructor"), TEXT("Scalability"), TEXT("GameSetting"), TEXT("ProjectSetting"),
		TEXT("SystemSettingsIni"), TEXT("DeviceProfile"), TEXT("GameOverride"), TEXT("ConsoleVariablesIni"), TEXT("Commandline"),
		TEXT("Code"), TEXT("Console")};
	// For example, masked flags of 0x02000000 give index 2, "GameSetting". The order of Names must
	// follow the numeric order of the set-by levels.
	const uint32 Index = (uint32(SetByFlags) & ECVF_SetByMask) >> SetByShift;
	return Index < UE_ARRAY_COUNT(Names) ? Names[Index] : TEXT("Unknown");
}

IConsoleManager& IConsoleManager::Get()
{
	return Manager();
}

namespace HostEngine
{
	// Runs a line with no world and sends the answers to the log. The result is that of
	// ProcessUserConsoleInput, so false can also mean that the command itself reported failure.
	bool ExecuteConsoleCommand(const TCHAR* Line)
	{
		FConsoleResponseDevice Response;
		return IConsoleManager::Get().ProcessUserConsoleInput(Line, Response, nullptr);
	}
}

namespace HostEngine::Private
{
	void SetConsoleVariableFromIni(const TCHAR* Name, const TCHAR* Value, EConsoleVariableFlags SetBy)
	{
		// Calls the concrete manager, as SetFromIni is not part of the IConsoleManager interface.
		Manager().SetFromIni(Name, Value, SetBy);
	}
}

// Ties a registration to the lifetime of this object. Target is not owned: the destructor only
// unregisters it, and the manager keeps the memory.
FAutoConsoleObject::FAutoConsoleObject(IConsoleObject* InTarget)
	: Target(InTarget)
{
	check(Target);
}

FAutoConsoleObject::~FAutoConsoleObject()
{
	IConsoleManager::Get().UnregisterConsoleObject(Target);
}

// The variable keeps the address of RefValue, so the global must live as long as the variable is
// used. Its value at this moment becomes the default.
FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags))
{
}

FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags))
{
}

FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags))
{
}

FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags))
{
}

// Registers in the base initialiser, so the command can be run as soon as construction ends; the
// manager holds its own copy of the delegate.
FAutoConsoleCommand::FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags))
{
}

FAutoConsoleCommand::FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags))
{
}

FAutoConsoleCommand::FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsAndOutputDeviceDelegate& Command,
	uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags))
{
}

FAutoConsoleCommandWithOutputDevice::FAutoConsoleCommandWithOutputDevice(const TCHAR* Name, const TCHAR* Help,
	const FConsoleCommandWithOutputDeviceDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags))
{
}
