/*
 * Defines the shared visibility values and turns a visibility into its name.
 */
#include "Layout/Visibility.h"

const EVisibility EVisibility::Visible(EVisibility::EKind::Visible);
const EVisibility EVisibility::Collapsed(EVisibility::EKind::Collapsed);
const EVisibility EVisibility::Hidden(EVisibility::EKind::Hidden);
const EVisibility EVisibility::HitTestInvisible(EVisibility::EKind::HitTestInvisible);
const EVisibility EVisibility::SelfHitTestInvisible(EVisibility::EKind::SelfHitTestInvisible);

FString EVisibility::ToString() const
{
	switch (Kind)
	{
	case EKind::Visible: return TEXT("Visible");
	case EKind::Collapsed: return TEXT("Collapsed");
	case EKind::Hidden: return TEXT("Hidden");
	case EKind::HitTestInvisible: return TEXT("HitTestInvisible");
	case EKind::SelfHitTestInvisible: return TEXT("SelfHitTestInvisible");
	}
	// Reached only when Kind matches none of the cases above; it then reads as Visible, so every
	// path returns a string.
	return TEXT("Visible");
}
