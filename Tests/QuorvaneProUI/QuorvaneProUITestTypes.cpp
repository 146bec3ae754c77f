#include "QuorvaneProUITestTypes.h"

#include "Widgets/QrvButton.h"

void UQrvButtonTrace::Listen(UQrvButton* Button)
{
	Button->OnClickWithID.AddDynamic(this, &UQrvButtonTrace::ReceivedClick);
	Button->OnButtonSelectionChange.AddDynamic(this, &UQrvButtonTrace::ReceivedSelection);
	Button->OnClicked.AddDynamic(this, &UQrvButtonTrace::ReceivedEngineClick);
	Button->OnHovered.AddDynamic(this, &UQrvButtonTrace::ReceivedHovered);
	Button->OnUnhovered.AddDynamic(this, &UQrvButtonTrace::ReceivedUnhovered);
}

void UQrvButtonTrace::ReceivedSelection(UQrvButton* Button, bool bSelected)
{
	Events.Add(FString::Printf(TEXT("select %s %d"), Button ? *Button->ButtonID.ToString() : TEXT("?"), bSelected ? 1 : 0));
}
