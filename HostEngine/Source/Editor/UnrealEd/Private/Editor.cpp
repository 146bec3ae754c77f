/*
 * Defines the storage for the global editor pointer and the editor's map and start-up events.
 */
#include "Editor.h"

UEditorEngine* GEditor = nullptr;

FEditorDelegates::FOnMapLoad FEditorDelegates::OnMapLoad;
FEditorDelegates::FOnMapOpened FEditorDelegates::OnMapOpened;
FEditorDelegates::FOnEditorInitialized FEditorDelegates::OnEditorInitialized;
