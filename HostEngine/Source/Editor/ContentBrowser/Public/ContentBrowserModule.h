/*
 * Lets other modules reach the content browser singleton through an abstract module class, without
 * seeing its implementation.
 */
#pragma once

#include "CoreMinimal.h"
#include "IContentBrowserSingleton.h"
#include "Modules/ModuleInterface.h"

/** The "ContentBrowser" module: FModuleManager::LoadModuleChecked<FContentBrowserModule>("ContentBrowser").Get(). */
class CONTENTBROWSER_API FContentBrowserModule : public IModuleInterface
{
public:
	virtual IContentBrowserSingleton& Get() const = 0;
};
