#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"
#include "Misc/OutputDevice.h"

class IConsoleObject;
class IConsoleVariable;
class IConsoleCommand;
class UWorld;

/** Console object flags; the top byte says who set a variable last, and lower-priority setters are ignored. */
enum EConsoleVariableFlags : uint32
{
	ECVF_FlagMask = 0x0000ffff,
	ECVF_Default = 0x0,
	ECVF_Cheat = 0x1,
	ECVF_ReadOnly = 0x4,
	ECVF_Unregistered = 0x8,
	ECVF_CreatedFromIni = 0x10,
	ECVF_RenderThreadSafe = 0x20,
	ECVF_Scalability = 0x40,
	ECVF_ScalabilityGroup = 0x80,
	ECVF_Preview = 0x100,
	ECVF_GeneralShaderChange = 0x200,
	ECVF_MobileShaderChange = 0x400,
	ECVF_DesktopShaderChange = 0x800,
	ECVF_ExcludeFromPreview = 0x1000,

	ECVF_SetFlagMask = 0x00ff0000,
	ECVF_Set_NoSinkCall_Unsafe = 0x00010000,

	ECVF_SetByMask = 0xff000000,
	ECVF_SetByConstructor = 0x00000000,
	ECVF_SetByScalability = 0x01000000,
	ECVF_SetByGameSetting = 0x02000000,
	ECVF_SetByProjectSetting = 0x03000000,
	ECVF_SetBySystemSettingsIni = 0x04000000,
	ECVF_SetByDeviceProfile = 0x05000000,
	ECVF_SetByGameOverride = 0x06000000,
	ECVF_SetByConsoleVariablesIni = 0x07000000,
	ECVF_SetByCommandline = 0x08000000,
	ECVF_SetByCode = 0x09000000,
	ECVF_SetByConsole = 0x0A000000,
};

/** "Constructor", "Code", "Console"... for the SetBy part of Flags. */
CORE_API const TCHAR* GetConsoleVariableSetByName(EConsoleVariableFlags SetByFlags);

DECLARE_DELEGATE_OneParam(FConsoleVariableDelegate, IConsoleVariable*);
DECLARE_MULTICAST_DELEGATE_OneParam(FConsoleVariableMulticastDelegate, IConsoleVariable*);
DECLARE_DELEGATE(FConsoleCommandDelegate);
DECLARE_DELEGATE_OneParam(FConsoleCommandWithArgsDelegate, const TArray<FString>&);
DECLARE_DELEGATE_OneParam(FConsoleCommandWithOutputDeviceDelegate, FOutputDevice&);
DECLARE_DELEGATE_TwoParams(FConsoleCommandWithArgsAndOutputDeviceDelegate, const TArray<FString>&, FOutputDevice&);
DECLARE_DELEGATE_TwoParams(FConsoleObjectVisitor, const TCHAR*, IConsoleObject*);

class CORE_API IConsoleObject
{
public:
	virtual ~IConsoleObject() = default;
	virtual const TCHAR* GetHelp() const = 0;
	virtual void SetHelp(const TCHAR* Value) = 0;
	virtual EConsoleVariableFlags GetFlags() const = 0;
	virtual void SetFlags(const EConsoleVariableFlags Value) = 0;
	void ClearFlags(const EConsoleVariableFlags Value) { SetFlags(EConsoleVariableFlags(GetFlags() & ~uint32(Value))); }
	bool TestFlags(const EConsoleVariableFlags Value) const { return (GetFlags() & Value) != 0; }
	virtual IConsoleVariable* AsVariable() { return nullptr; }
	virtual IConsoleCommand* AsCommand() { return nullptr; }
	virtual bool IsVariableBool() const { return false; }
	virtual bool IsVariableInt() const { return false; }
	virtual bool IsVariableFloat() const { return false; }
	virtual bool IsVariableString() const { return false; }
};

/** A typed setting reachable by name; values convert between types the way the engine's console does. */
class CORE_API IConsoleVariable : public IConsoleObject
{
public:
	/** Parses InValue for the variable's type; ignored (with a warning) when SetBy ranks below whoever set it last. */
	virtual void Set(const TCHAR* InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) = 0;
	virtual bool GetBool() const = 0;
	virtual int32 GetInt() const = 0;
	virtual float GetFloat() const = 0;
	virtual FString GetString() const = 0;
	/** Called after every Set, even one that leaves the value as it was. */
	virtual void SetOnChangedCallback(const FConsoleVariableDelegate& Callback) = 0;
	virtual FConsoleVariableMulticastDelegate& OnChangedDelegate() = 0;
	IConsoleVariable* AsVariable() override { return this; }

	void Set(bool InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) { Set(InValue ? TEXT("1") : TEXT("0"), SetBy); }
	void Set(int32 InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) { Set(*FString::FromInt(InValue), SetBy); }
	void Set(float InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) { Set(*FString::Printf(TEXT("%.9g"), double(InValue)), SetBy); }
	void Set(double InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) { Set(*FString::Printf(TEXT("%.17g"), InValue), SetBy); }
	void Set(const FString& InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) { Set(*InValue, SetBy); }
	void GetValue(int32& OutIntValue) const { OutIntValue = GetInt(); }
	void GetValue(bool& OutBoolValue) const { OutBoolValue = GetBool(); }
	void GetValue(float& OutFloatValue) const { OutFloatValue = GetFloat(); }
	void GetValue(FString& OutStringValue) const { OutStringValue = GetString(); }
};

class CORE_API IConsoleCommand : public IConsoleObject
{
public:
	/** Runs the command; false when it couldn't. */
	virtual bool Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice& OutputDevice) = 0;
	IConsoleCommand* AsCommand() override { return this; }
};

/**
 * Registry of console variables and commands; names ignore case. Objects live until the process ends, so pointers
 * stay valid after unregistration (module unload), when lookups stop finding them.
 */
struct CORE_API IConsoleManager
{
	static IConsoleManager& Get();

	virtual ~IConsoleManager() = default;

	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const FString& DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;

	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command,
		uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command,
		uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithOutputDeviceDelegate& Command,
		uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
		const FConsoleCommandWithArgsAndOutputDeviceDelegate& Command, uint32 Flags = ECVF_Default) = 0;

	/** Hides the object from lookups; with bKeepState a later registration under the same name takes over its value. */
	virtual void UnregisterConsoleObject(IConsoleObject* ConsoleObject, bool bKeepState = true) = 0;
	virtual void UnregisterConsoleObject(const TCHAR* Name, bool bKeepState = true) = 0;

	virtual IConsoleVariable* FindConsoleVariable(const TCHAR* Name, bool bTrackFrequentCalls = true) const = 0;
	virtual IConsoleObject* FindConsoleObject(const TCHAR* Name, bool bTrackFrequentCalls = true) const = 0;
	virtual bool IsNameRegistered(const TCHAR* Name) const = 0;
	/** Registered objects whose names start with ThatStartsWith (ignoring case), in registration order. */
	virtual void ForEachConsoleObjectThatStartsWith(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatStartsWith = TEXT("")) const = 0;
	virtual void ForEachConsoleObjectThatContains(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatContains) const = 0;

	/**
	 * Runs one line: "Name Value" sets a variable (as SetByConsole) and prints it, "Name" prints it, "Name ?" prints its
	 * help, "Command Args..." runs a command. False when the name isn't known.
	 */
	virtual bool ProcessUserConsoleInput(const TCHAR* InInput, FOutputDevice& Ar, UWorld* InWorld) = 0;
};

/** Base of the objects that register a console object for as long as they live (usually a module's lifetime). */
class CORE_API FAutoConsoleObject
{
public:
	virtual ~FAutoConsoleObject();
	FAutoConsoleObject(const FAutoConsoleObject&) = delete;
	FAutoConsoleObject& operator=(const FAutoConsoleObject&) = delete;

	IConsoleVariable* AsVariable() { return Target->AsVariable(); }
	const IConsoleVariable* AsVariable() const { return Target->AsVariable(); }

protected:
	explicit FAutoConsoleObject(IConsoleObject* InTarget);

private:
	IConsoleObject* Target;
};

/** A console variable owned by a global or static of the code that uses it. */
template <typename T>
class TAutoConsoleVariable : public FAutoConsoleObject
{
	static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int32> || std::is_same_v<T, float> || std::is_same_v<T, FString>,
		"console variables are bool, int32, float or FString");

public:
	TAutoConsoleVariable(const TCHAR* Name, const T& DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default)
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags))
	{
	}
	TAutoConsoleVariable(const TCHAR* Name, const T& DefaultValue, const TCHAR* Help, const FConsoleVariableDelegate& Callback,
		uint32 Flags = ECVF_Default)
		: TAutoConsoleVariable(Name, DefaultValue, Help, Flags)
	{
		AsVariable()->SetOnChangedCallback(Callback);
	}

	T GetValueOnGameThread() const { return Get(); }
	T GetValueOnRenderThread() const { return Get(); }
	T GetValueOnAnyThread(bool bForceGameThread = false) const { return Get(); }

	IConsoleVariable& operator*() { return *AsVariable(); }
	const IConsoleVariable& operator*() const { return *AsVariable(); }
	IConsoleVariable* operator->() { return AsVariable(); }
	const IConsoleVariable* operator->() const { return AsVariable(); }

private:
	T Get() const
	{
		if constexpr (std::is_same_v<T, bool>)
		{
			return AsVariable()->GetBool();
		}
		else if constexpr (std::is_same_v<T, int32>)
		{
			return AsVariable()->GetInt();
		}
		else if constexpr (std::is_same_v<T, float>)
		{
			return AsVariable()->GetFloat();
		}
		else
		{
			return AsVariable()->GetString();
		}
	}
};

/** A console variable over an existing global: writing the variable writes the global. */
class CORE_API FAutoConsoleVariableRef : public FAutoConsoleObject
{
public:
	FAutoConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	FAutoConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	FAutoConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	FAutoConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	template <typename T>
	FAutoConsoleVariableRef(const TCHAR* Name, T& RefValue, const TCHAR* Help, const FConsoleVariableDelegate& Callback, uint32 Flags = ECVF_Default)
		: FAutoConsoleVariableRef(Name, RefValue, Help, Flags)
	{
		AsVariable()->SetOnChangedCallback(Callback);
	}

	IConsoleVariable& operator*() { return *AsVariable(); }
	IConsoleVariable* operator->() { return AsVariable(); }
};

class CORE_API FAutoConsoleCommand : public FAutoConsoleObject
{
public:
	FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command, uint32 Flags = ECVF_Default);
	FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command, uint32 Flags = ECVF_Default);
	FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsAndOutputDeviceDelegate& Command,
		uint32 Flags = ECVF_Default);
};

class CORE_API FAutoConsoleCommandWithOutputDevice : public FAutoConsoleObject
{
public:
	FAutoConsoleCommandWithOutputDevice(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithOutputDeviceDelegate& Command,
		uint32 Flags = ECVF_Default);
};

namespace HostEngine
{
	/** ProcessUserConsoleInput with the answer logged under LogConsoleResponse; "Command not recognized" for unknown names. */
	CORE_API bool ExecuteConsoleCommand(const TCHAR* Line);
}
