#pragma once

#include "CoreMinimal.h"
#include "EditorPanels/QrvEWPanelData.h"
#include "QuorvaneAPI/DataModels/QuorvaneProjectRecords.h"
#include "Types/SlateEnums.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "QrvEWProjectSelector.generated.h"

class UCheckBox;
class UComboBoxString;
class UQrvButton;
class UQrvEditableText;
class UQrvText;
class UQuorvaneDeveloperUser;
class UWidget;

/**
 * The developer panel's project choice: the developer's projects in a combo box, the one whose API key the SDK
 * settings hold preselected, and the chosen one made the SDK's selected project (which takes its key and loads its
 * data). Optional buttons copy the key or write it into the SDK settings; an optional check box reloads on every
 * selection.
 */
UCLASS(Abstract, config = Editor)
class QUORVANEPROEDITOR_API UQrvEWProjectSelector : public UQrvEWPanelData
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadOnly, Category = "QrvEWProjectSelector", meta = (BindWidget))
	TObjectPtr<UQrvEditableText> ProjectKeyCode;

	UPROPERTY(BlueprintReadOnly, Category = "QrvEWProjectSelector", meta = (BindWidget))
	TObjectPtr<UQrvEditableText> ProjectName;

	UPROPERTY(BlueprintReadOnly, Category = "QrvEWProjectSelector", meta = (BindWidget))
	TObjectPtr<UComboBoxString> ProjectSelection;

	UPROPERTY(BlueprintReadOnly, Category = "QrvEWProjectSelector", meta = (BindWidgetOptional))
	TObjectPtr<UCheckBox> ForceUpdateCheckBox;

	UPROPERTY(BlueprintReadOnly, Category = "QrvEWProjectSelector", meta = (BindWidgetOptional))
	TObjectPtr<UQrvButton> SetAsDefault;

	UPROPERTY(BlueprintReadOnly, Category = "QrvEWProjectSelector", meta = (BindWidgetOptional))
	TObjectPtr<UQrvButton> CopyApyKey;

	/** Offers the developer's cached projects; asks the service only while the cache is empty. */
	virtual void ActivateDataPanel_Implementation() override;

	/** Asks the service for the developer's projects; each reply refills the options once. */
	UFUNCTION(BlueprintCallable, Category = "QrvEWProjectSelector")
	void RequestEditorUserProjects();

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "QrvEWProjectSelector")
	FProject GetSelectedProject() const { return SelectedProject; }

	/** The first project of that keycode, ignoring case; an empty project when none has it. */
	UFUNCTION(BlueprintCallable, Category = "QrvEWProjectSelector")
	FProject GetProjectByKeyCode(FName KeyCode);

	UFUNCTION(BlueprintCallable, Category = "QrvEWProjectSelector")
	void SetUpdateInformationOnChange(bool bForce);

	/** Called when the project list is being requested (true) and when a reply has been handled (false). */
	UFUNCTION(BlueprintImplementableEvent, Category = "QrvEWProjectSelector")
	void OnRequestingUserProjectsProcess(bool bInProcess);

	const TArray<FProject>& GetUserProjects() const { return UserProjects; }
	bool GetForceUpdate() const { return bForceUpdate; }

protected:
	virtual void NativePreConstruct() override;
	virtual void NativeConstruct() override;
	virtual void NativeOnInitialized() override;
	virtual void NativeDestruct() override;

	UFUNCTION()
	UWidget* GenerateComboContentWidget(FName Item);

	UFUNCTION()
	UWidget* GenerateComboItemWidget(FString Item);

	UFUNCTION()
	void Received_ProjectsResponse(bool bSuccess, const TArray<FProject>& UserProjectList);

	UFUNCTION()
	void Received_SelectionChanged(FString SelectedItem, ESelectInfo::Type SelectionType);

	UFUNCTION()
	void Received_SetAsDefaultApiKey(FName ButtonID);

	UFUNCTION()
	void Received_CopyApiKey(FName ButtonID);

	UFUNCTION()
	void Received_ForceUpdateChange(bool bIsChecked);

	void FillOptions();
	FProject GetProjectByName(FName Name);
	void UpdateSelectedProject() const;

private:
	UQrvText* MakeComboText(const FString& Item);

	TArray<FProject> UserProjects;
	FDelegateHandle ProjectsResponseHandle;
	/** The developer the handle belongs to, so that it is removed from that one. */
	TWeakObjectPtr<UQuorvaneDeveloperUser> ProjectsResponseSource;
	FProject SelectedProject;
	bool bForceUpdate = false;
};
