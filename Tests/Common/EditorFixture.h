#pragma once

#include "EngineFixture.h"

/** A booted headless editor (the editor engine, its modules and its world) in a fresh temporary project folder. */
class FEditorFixture : public FEngineFixture
{
protected:
	void ConfigureEngine(FHostEngineParams& InOutParams) override
	{
		InOutParams.bIsEditor = true;
		InOutParams.bCreateGameWorld = false;
		ConfigureEditor(InOutParams);
	}

	virtual void ConfigureEditor(FHostEngineParams& InOutParams) {}
};
