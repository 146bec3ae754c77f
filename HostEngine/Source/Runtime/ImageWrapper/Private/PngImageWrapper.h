#pragma once

#include "ImageWrapperBase.h"

namespace HostEngine::Private
{
	/** PNG through libpng: read row by row without gamma correction, written with its simplified interface. */
	class FPngImageWrapper final : public FImageWrapperBase
	{
	protected:
		virtual const TCHAR* GetFormatName() const override { return TEXT("PNG"); }
		virtual bool Decode(const uint8* Data, int64 Size) override;
		virtual bool Encode(int32 Quality, TArray64<uint8>& Out) const override;
	};
}
