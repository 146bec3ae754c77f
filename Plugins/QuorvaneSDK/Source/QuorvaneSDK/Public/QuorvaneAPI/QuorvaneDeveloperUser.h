#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneProjectRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitGroupRecords.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "QuorvaneDeveloperUser.generated.h"

class UQuorvaneErrorHandler;
class UQuorvaneProjectRequestManager;
class UQuorvaneUserProjectsResultHandler;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnProjectRequestManagerChanged, UQuorvaneProjectRequestManager*, ProjectManager);
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnUserProjectsReceived, bool, const TArray<FProject>&);

/**
 * The editor's user: a developer who logs in without a project key, fetches the projects the account can
 * reach and picks one. Each picked project keeps a manager of its own, so switching back finds its data.
 */
UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneDeveloperUser : public UQuorvaneUser
{
	GENERATED_BODY()

public:
	UQuorvaneDeveloperUser();

	/** The current manager changed, or was set again. */
	UPROPERTY(BlueprintAssignable)
	FOnProjectRequestManagerChanged OnProjectRequestManagerChanged;

	/** The reply to RequestEditorUserProjects, with the cached list (the previous one on failure). */
	FOnUserProjectsReceived OnUserProjectsReceived;

	UFUNCTION(BlueprintCallable, Category = "QuorvaneDeveloperUser")
	void RequestEditorUserProjects();

	UFUNCTION(BlueprintCallable, Category = "QuorvaneDeveloperUser")
	TArray<FProject> GetEditorUserProjects() { return Projects; }

	/** Makes the project's manager current; its data is requested when asked to or when it has none yet. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneDeveloperUser|Dev")
	void SetSelectedProject(const FProject& InProject, bool bRequestInfo = false);

	UFUNCTION(BlueprintCallable, Category = "QuorvaneDeveloperUser|Dev")
	void SetUnitGroupData(const FUnitGroupData& InUnitGroup);

	UFUNCTION(BlueprintPure, Category = "QuorvaneDeveloperUser|Dev")
	FProject GetProjectData() const;

	/** A default record without a unit-group target. */
	UFUNCTION(BlueprintPure, Category = "QuorvaneDeveloperUser|Dev")
	FUnitGroupData GetUnitGroupData() const;

	UFUNCTION(BlueprintPure, Category = "QuorvaneDeveloperUser")
	bool HasSelectedProject() const;

	/** Whether the SDK settings hold a project API key. */
	UFUNCTION(BlueprintPure, Category = "QuorvaneDeveloperUser")
	bool IsValidApikey() const;

	UFUNCTION(BlueprintCallable, Category = "QuorvaneDeveloperUser|Dev")
	bool IsValidProjectData() { return HasSelectedProject(); }

	UFUNCTION(BlueprintCallable, Category = "QuorvaneDeveloperUser|Dev")
	bool IsValidUnitGroupData();

	virtual FString GetSlotName() const override;
	virtual bool SaveUserData() override;
	virtual bool LoadUserData() override;
	virtual bool IsEditorUser() const override { return true; }

	void SetOrCreateProjectManager(const FProject& Project);
	/** Makes the manager current and writes its project's API key into the SDK settings; null does nothing. */
	void SetRequestManager(UQuorvaneProjectRequestManager* Manager);
	/** A new manager for the project, neither listed nor current; null when one for an equal project exists. */
	UQuorvaneProjectRequestManager* CreateNewProjectManager(const FProject& Project) const;
	bool ExistsProjectManagerKeycode(const FProject& Project, UQuorvaneProjectRequestManager*& OutManager) const;

	/** Stores the flag and saves the preferences. */
	void SetDevAsRuntimeUser(bool bValue);
	bool ShouldUseAtRuntime() const { return bUseAsRuntimeUser; }

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

protected:
	UFUNCTION()
	void Received_UserProjects(bool bSuccess, UQuorvaneUserProjectsResultHandler* Handler, UQuorvaneErrorHandler* Error);

	UPROPERTY()
	bool bUseAsRuntimeUser = false;

private:
	TArray<FProject> Projects;
	/** Every manager this user made, in creation order; never shortened, so each project keeps its data. */
	TArray<TObjectPtr<UQuorvaneProjectRequestManager>> ProjectManagers;
};
