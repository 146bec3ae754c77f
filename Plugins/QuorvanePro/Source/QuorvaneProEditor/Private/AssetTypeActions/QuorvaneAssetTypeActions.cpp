/*
 * Names the maps linker and minimap config assets for the editor and ties each set of type actions
 * to its class; the names are plain strings that are not gathered for translation.
 */
#include "MapLinkerAsset_TypeAction.h"
#include "MinimapConfigAsset.h"
#include "MinimapDataAsset_TypeAction.h"
#include "QuorvaneMapsLinkerConfig.h"

FText FMapLinkerAsset_TypeAction::GetName() const
{
	return FText::FromString(TEXT("Maps Linker Asset"));
}

UClass* FMapLinkerAsset_TypeAction::GetSupportedClass() const
{
	return UQuorvaneMapsLinkerConfig::StaticClass();
}

FText FMinimapDataAsset_TypeAction::GetName() const
{
	return FText::FromString(TEXT("Minimap Config Asset"));
}

UClass* FMinimapDataAsset_TypeAction::GetSupportedClass() const
{
	return UMinimapConfigAsset::StaticClass();
}
