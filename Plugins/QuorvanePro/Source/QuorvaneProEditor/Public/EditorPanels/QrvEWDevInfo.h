#pragma once

#include "CoreMinimal.h"
#include "EditorPanels/QrvEWPanelData.h"
#include "QrvEWDevInfo.generated.h"

class UQrvButton;
class UQrvImage;
class UTextBlock;

/** Who is signed in on the developer panel: name, display name and picture, the sign-out and the run-time flag. */
UCLASS(Abstract, config = Editor)
class QUORVANEPROEDITOR_API UQrvEWDevInfo : public UQrvEWPanelData
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadOnly, Category = "QrvEWDevInfo", meta = (BindWidget))
	TObjectPtr<UTextBlock> DevName;

	UPROPERTY(BlueprintReadOnly, Category = "QrvEWDevInfo", meta = (BindWidget))
	TObjectPtr<UTextBlock> DevEmail;

	UPROPERTY(BlueprintReadOnly, Category = "QrvEWDevInfo", meta = (BindWidget))
	TObjectPtr<UQrvImage> DevImage;

	UPROPERTY(BlueprintReadOnly, Category = "QrvEWDevInfo", meta = (BindWidgetOptional))
	TObjectPtr<UQrvButton> LogoutButton;

	/** Shows the current user's login information; without a current user the widgets keep what they show. */
	virtual void ActivateDataPanel_Implementation() override;

	/** Whether the developer's account is used when playing; false without a developer user. */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "QrvEWDevInfo")
	bool GetDevUserInRuntime() const;

	UFUNCTION(BlueprintCallable, Category = "QrvEWDevInfo")
	void SetDevUserInRuntime(bool bUseInRuntime);

	UFUNCTION()
	void ReceivedClickLogout(FName ButtonID);

protected:
	virtual void NativeConstruct() override;
};
