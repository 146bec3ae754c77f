#pragma once

#include "ImageWrapperBase.h"

namespace HostEngine::Private
{
	/**
	 * Uncompressed Windows bitmaps with a 40-byte or longer information header: 32 bits per pixel (blue, green,
	 * red, alpha) or 24 bits, rows bottom-up or top-down. Encodes 32-bit bottom-up files.
	 */
	class FBmpImageWrapper final : public FImageWrapperBase
	{
	protected:
		virtual const TCHAR* GetFormatName() const override { return TEXT("BMP"); }
		virtual bool Decode(const uint8* Data, int64 Size) override;
		virtual bool Encode(int32 Quality, TArray64<uint8>& Out) const override;
	};
}
