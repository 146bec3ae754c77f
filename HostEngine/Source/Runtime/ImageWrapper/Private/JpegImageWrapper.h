#pragma once

#include "ImageWrapperBase.h"

namespace HostEngine::Private
{
	/** JPEG through libjpeg-turbo; alpha is dropped on encode and opaque on decode. */
	class FJpegImageWrapper final : public FImageWrapperBase
	{
	public:
		/** The quality used for 0 (the format's default). */
		static constexpr int32 DefaultQuality = 85;

	protected:
		virtual const TCHAR* GetFormatName() const override { return TEXT("JPEG"); }
		virtual bool Decode(const uint8* Data, int64 Size) override;
		virtual bool Encode(int32 Quality, TArray64<uint8>& Out) const override;
	};
}
