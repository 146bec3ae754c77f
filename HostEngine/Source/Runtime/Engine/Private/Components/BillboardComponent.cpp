#include "Components/BillboardComponent.h"

#include "Engine/Texture2D.h"

UBillboardComponent::UBillboardComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	// Editor helpers are not drawn in play.
	bHiddenInGame = true;
}

void UBillboardComponent::SetSprite(UTexture2D* NewSprite)
{
	Sprite = NewSprite;
}
