/*
 * Lays out a Slate tree at a given size, paints it to a list of draw elements, draws those with
 * Cairo and writes the image as a PNG. The widget and viewport entry points only find the root and
 * size and pass them to PaintSlateSnapshot. Each element is a box or text, drawn between a save
 * and a restore so that its clip and transform do not reach the next. A failure is logged and
 * returned as false.
 */
#include "HostEngineWidgetSnapshot.h"

#include "Components/Widget.h"
#include "Engine/Font.h"
#include "Engine/GameViewportClient.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Materials/MaterialInterface.h"
#include "HostEngineSlate.h"
#include "UMGLog.h"
#include "Widgets/SOverlay.h"

#include <cairo.h>

#include <filesystem>
#include <memory>

namespace
{
	constexpr const char* SnapshotFontFamily = "DejaVu Sans";

	// These deleters let unique_ptr give Cairo's handles back on each way out, early returns
	// included.
	struct FCairoSurfaceDeleter
	{
		void operator()(cairo_surface_t* Surface) const { cairo_surface_destroy(Surface); }
	};
	struct FCairoDeleter
	{
		void operator()(cairo_t* Context) const { cairo_destroy(Context); }
	};
	using FSurface = std::unique_ptr<cairo_surface_t, FCairoSurfaceDeleter>;
	using FContext = std::unique_ptr<cairo_t, FCairoDeleter>;

	/** Slate colours are linear; the snapshot is an sRGB image. */
	void SetSource(cairo_t* Cairo, const FLinearColor& Linear)
	{
		// Only the colour is converted, not the alpha: a linear 0.5 becomes about 188 of 255,
		// while an alpha of 0.5 stays 0.5.
		const FColor Color = Linear.ToFColorSRGB();
		cairo_set_source_rgba(Cairo, Color.R / 255.0, Color.G / 255.0, Color.B / 255.0, FMath::Clamp(Linear.A, 0.f, 1.f));
	}

	/** A box path whose corners (top-left, top-right, bottom-right, bottom-left) are rounded by their radii. */
	void RoundedBoxPath(cairo_t* Cairo, double X, double Y, double W, double H, FVector4 Radii)
	{
		// Half the shorter side at most, so that neighbouring corners cannot overlap: in a 100 by
		// 40 box a radius of 30 becomes 20.
		const double Limit = FMath::Min(W, H) / 2.0;
		for (int32 Corner = 0; Corner < 4; ++Corner)
		{
			Radii[Corner] = FMath::Clamp(Radii[Corner], 0.0, Limit);
		}
		constexpr double Quarter = 3.14159265358979323846 / 2.0;
		// Without a current point the first arc starts cleanly, with no line leading to it from an
		// earlier path.
		cairo_new_sub_path(Cairo);
		// With y pointing down, angles grow clockwise: this arc runs from the top to the right
		// side. Cairo joins each arc to the one before with a straight line, which makes the box's
		// edges.
		cairo_arc(Cairo, X + W - Radii.Y, Y + Radii.Y, Radii.Y, -Quarter, 0.0);
		cairo_arc(Cairo, X + W - Radii.Z, Y + H - Radii.Z, Radii.Z, 0.0, Quarter);
		cairo_arc(Cairo, X + Radii.W, Y + H - Radii.W, Radii.W, Quarter, 2.0 * Quarter);
		cairo_arc(Cairo, X + Radii.X, Y + Radii.X, Radii.X, 2.0 * Quarter, 3.0 * Quarter);
		cairo_close_path(Cairo);
	}

	/** Pixels in B, G, R, A byte order as a Cairo image (premultiplied). */
	FSurface PixelSurface(const uint8* Pixels, int32 SizeX, int32 SizeY)
	{
		FSurface Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SizeX, SizeY));
		// Cairo asks for a flush before its pixels are touched directly and for mark_dirty
		// afterwards.
		cairo_surface_flush(Surface.get());
		uint8* Out = cairo_image_surface_get_data(Surface.get());
		// Cairo's rows may be padded, so output rows step by Stride while input rows are packed at
		// SizeX * 4 bytes.
		const int32 Stride = cairo_image_surface_get_stride(Surface.get());
		for (int32 Y = 0; Y < SizeY; ++Y)
		{
			for (int32 X = 0; X < SizeX; ++X)
			{
				const uint8* In = Pixels + (int64(Y) * SizeX + X) * 4;
				// A Cairo pixel is one 32-bit word with alpha in the top byte and colours
				// multiplied by alpha. Bytes 0, 0, 200, 128 give a red of 200 * 128 / 255 = 100
				// and the word 0x80640000.
				const uint32 A = In[3];
				uint32* Pixel = reinterpret_cast<uint32*>(Out + int64(Y) * Stride + int64(X) * 4);
				*Pixel = (A << 24) | ((In[2] * A / 255) << 16) | ((In[1] * A / 255) << 8) | (In[0] * A / 255);
			}
		}
		cairo_surface_mark_dirty(Surface.get());
		return Surface;
	}

	/**
	 * The image a brush resource shows as a Cairo image: a texture's first mip, a render target's pixels, or the
	 * texture that feeds a material's base colour. Null for other resources or formats.
	 */
	FSurface TextureSurface(const UObject* Resource)
	{
		if (const UMaterialInterface* Material = Cast<UMaterialInterface>(const_cast<UObject*>(Resource)))
		{
			// The material's texture then goes through the same checks as one given directly;
			// without one they end in null.
			Resource = Material->GetSurfaceTexture();
		}
		if (const UTextureRenderTarget2D* Target = Cast<UTextureRenderTarget2D>(const_cast<UObject*>(Resource)))
		{
			const TArray<FColor>& Pixels = Target->GetPixels();
			// PixelSurface reads SizeX * SizeY pixels without checking, so the array must hold
			// exactly that many.
			if (Target->SizeX <= 0 || Target->SizeY <= 0 || Pixels.Num() != Target->SizeX * Target->SizeY)
			{
				return nullptr;
			}
			return PixelSurface(reinterpret_cast<const uint8*>(Pixels.GetData()), Target->SizeX, Target->SizeY);
		}
		const UTexture2D* Texture = Cast<UTexture2D>(const_cast<UObject*>(Resource));
		const FTexturePlatformData* Data = Texture ? Texture->GetPlatformData() : nullptr;
		if (!Data || Data->Mips.Num() == 0 || Data->PixelFormat != PF_B8G8R8A8)
		{
			return nullptr;
		}
		const FTexture2DMipMap& Mip = Data->Mips[0];
		const uint8* Pixels = static_cast<const uint8*>(Mip.BulkData.LockReadOnly());
		// The size is worked out in 64 bits so it cannot overflow; a 256 by 256 mip needs 262144
		// bytes.
		if (!Pixels || Mip.SizeX <= 0 || Mip.SizeY <= 0 || Mip.BulkData.GetBulkDataSize() < int64(Mip.SizeX) * Mip.SizeY * 4)
		{
			Mip.BulkData.Unlock();
			return nullptr;
		}
		FSurface Surface = PixelSurface(Pixels, Mip.SizeX, Mip.SizeY);
		// PixelSurface has copied the pixels, so the mip can be unlocked before the image is used.
		Mip.BulkData.Unlock();
		return Surface;
	}

	/** A material without a texture shows its flat colour under the tint. */
	FLinearColor BrushFillColor(const UObject* Resource, const FLinearColor& Tint)
	{
		const UMaterialInterface* Material = Cast<UMaterialInterface>(const_cast<UObject*>(Resource));
		if (!Material)
		{
			return Tint;
		}
		const FLinearColor Surface = Material->GetFlatSurfaceColor();
		// Colours multiply but alpha comes from the tint alone: tint (1, 0.5, 1, 0.8) over (0.5,
		// 0.5, 0, 1) gives (0.5, 0.25, 0, 0.8).
		return FLinearColor(Tint.R * Surface.R, Tint.G * Surface.G, Tint.B * Surface.B, Tint.A);
	}

	void PaintBox(cairo_t* Cairo, const FSlateDrawElement& Element)
	{
		const FSlateBrush& Brush = Element.Brush;
		const double X = Element.Position.X;
		const double Y = Element.Position.Y;
		const double W = Element.Size.X;
		const double H = Element.Size.Y;
		if (W <= 0.0 || H <= 0.0)
		{
			return;
		}
		cairo_save(Cairo);
		// The path is not part of the saved state: each box starts from an empty one.
		cairo_new_path(Cairo);
		if (Brush.DrawAs == ESlateBrushDrawType::RoundedBox)
		{
			// Radii are given unscaled, while position and size are used as pixels: a radius of 8
			// at scale 2 is 16 pixels.
			FVector4 Radii = Brush.OutlineSettings.CornerRadii * Element.Scale;
			if (Brush.OutlineSettings.RoundingType == ESlateBrushRoundingType::HalfHeightRadius)
			{
				// H is already in pixels, so Scale is not applied again.
				Radii = FVector4(H / 2.0, H / 2.0, H / 2.0, H / 2.0);
			}
			RoundedBoxPath(Cairo, X, Y, W, H, Radii);
		}
		else
		{
			cairo_rectangle(Cairo, X, Y, W, H);
		}
		if (FSurface Image = TextureSurface(Brush.GetResourceObject()))
		{
			// Keeps the image inside the rounded corners.
			cairo_clip_preserve(Cairo);
			cairo_translate(Cairo, X, Y);
			// Stretches the image over the box: 64 pixels across a box 128 wide gives a factor of
			// 2.
			cairo_scale(Cairo, W / cairo_image_surface_get_width(Image.get()), H / cairo_image_surface_get_height(Image.get()));
			cairo_set_source_surface(Cairo, Image.get(), 0, 0);
			cairo_paint_with_alpha(Cairo, FMath::Clamp(Element.Tint.A, 0.f, 1.f));
		}
		else
		{
			SetSource(Cairo, BrushFillColor(Brush.GetResourceObject(), Element.Tint));
			// Keeps the path, so the outline can be stroked along it. A stroke is centred on its
			// path, so half its width lies outside the box.
			cairo_fill_preserve(Cairo);
		}
		const FSlateBrushOutlineSettings& Outline = Brush.OutlineSettings;
		if (Brush.DrawAs == ESlateBrushDrawType::RoundedBox && Outline.Width > 0.f)
		{
			// As the engine draws it: the outline's own colour, or with bUseBrushTransparency the fill's opacity.
			FLinearColor OutlineColor = Outline.Color.GetSpecifiedColor();
			if (Outline.bUseBrushTransparency)
			{
				OutlineColor.A = Element.Tint.A;
			}
			SetSource(Cairo, OutlineColor);
			cairo_set_line_width(Cairo, Outline.Width * Element.Scale);
			cairo_stroke(Cairo);
		}
		cairo_new_path(Cairo);
		cairo_restore(Cairo);
	}

	void PaintText(cairo_t* Cairo, const FSlateDrawElement& Element)
	{
		const FSlateFontInfo& Font = Element.Font;
		const FString Typeface = Font.TypefaceFontName.ToString();
		// Contains ignores case by default, so a typeface named "Bold Italic" turns both on.
		const bool bBold = Typeface.Contains(TEXT("bold"));
		const bool bItalic = Typeface.Contains(TEXT("italic"));
		cairo_save(Cairo);
		cairo_select_font_face(Cairo, SnapshotFontFamily, bItalic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
			bBold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
		const double Size = Font.Size * Element.Scale;
		cairo_set_font_size(Cairo, Size);
		SetSource(Cairo, Element.Tint);
		cairo_font_extents_t Extents;
		cairo_font_extents(Cairo, &Extents);
		TArray<FString> Lines;
		// False keeps empty lines, so a blank line still takes up its height: "a\n\nb" gives three
		// lines.
		Element.Text.ParseIntoArray(Lines, TEXT("\n"), false);
		// Cairo places text by its baseline while Position is the top, so the first line moves
		// down by the ascent.
		double Baseline = Element.Position.Y + Extents.ascent;
		for (const FString& Line : Lines)
		{
			cairo_move_to(Cairo, Element.Position.X, Baseline);
			cairo_show_text(Cairo, TCHAR_TO_UTF8(*Line));
			// Lines are 1.2 font sizes apart: 28.8 pixels for a size of 24.
			Baseline += Size * 1.2;
		}
		cairo_restore(Cairo);
	}
}

namespace HostEngine
{
	bool PaintSlateSnapshot(const TSharedRef<SWidget>& Root, const FIntPoint& Size, const FString& FileName)
	{
		// Refused before any layout is done. At the limit the image takes 16384 * 16384 * 4 bytes,
		// which is 1 GiB.
		if (Size.X <= 0 || Size.Y <= 0 || Size.X > 16384 || Size.Y > 16384)
		{
			UE_LOG(LogUMG, Error, TEXT("Snapshot %s: %dx%d is not a size to paint at"), *FileName, Size.X, Size.Y);
			return false;
		}
		// Layout comes first, as painting works from the sizes and positions it sets.
		LayoutWidgetTree(Root, FVector2D(Size), 1.f);
		const FSlateWindowElementList Elements = PaintWidgetTree(Root);

		FSurface Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Size.X, Size.Y));
		// Cairo returns a surface in an error state, not null, when it cannot make one, so the
		// status has to be asked.
		if (cairo_surface_status(Surface.get()) != CAIRO_STATUS_SUCCESS)
		{
			UE_LOG(LogUMG, Error, TEXT("Snapshot %s: no image of %dx%d: %s"), *FileName, Size.X, Size.Y, UTF8_TO_TCHAR(cairo_status_to_string(cairo_surface_status(Surface.get()))));
			return false;
		}
		FContext Cairo(cairo_create(Surface.get()));
		// Later elements cover earlier ones, so the order decides what is seen.
		for (const FSlateDrawElement& Element : Elements.GetElementsInLayerOrder())
		{
			cairo_save(Cairo.get());
			if (Element.bClipped)
			{
				cairo_rectangle(Cairo.get(), Element.ClipPosition.X, Element.ClipPosition.Y, Element.ClipSize.X, Element.ClipSize.Y);
				// Clips only add up in Cairo; the restore after this element is what lifts this
				// one.
				cairo_clip(Cairo.get());
			}
			if (Element.Type == FSlateDrawElement::EElementType::Box)
			{
				PaintBox(Cairo.get(), Element);
			}
			else
			{
				PaintText(Cairo.get(), Element);
			}
			cairo_restore(Cairo.get());
		}
		cairo_surface_flush(Surface.get());

		std::error_code Error;
		const std::filesystem::path Path(FileName.ToStdString());
		if (Path.has_parent_path())
		{
			// Error is not looked at: if the folder cannot be made, the write below fails and logs
			// it.
			std::filesystem::create_directories(Path.parent_path(), Error);
		}
		const cairo_status_t Status = cairo_surface_write_to_png(Surface.get(), TCHAR_TO_UTF8(*FileName));
		if (Status != CAIRO_STATUS_SUCCESS)
		{
			UE_LOG(LogUMG, Error, TEXT("Snapshot %s: cannot be written: %s"), *FileName, UTF8_TO_TCHAR(cairo_status_to_string(Status)));
			return false;
		}
		return true;
	}

	bool PaintWidgetSnapshot(UWidget* Widget, const FIntPoint& Size, const FString& FileName)
	{
		if (!Widget)
		{
			UE_LOG(LogUMG, Error, TEXT("Snapshot %s: no widget to paint"), *FileName);
			return false;
		}
		// The reference from TakeWidget lives until the call returns, which keeps a widget built
		// just for this snapshot alive while it is painted.
		return PaintSlateSnapshot(Widget->TakeWidget(), Size, FileName);
	}

	bool PaintViewportSnapshot(UGameViewportClient* Viewport, const FString& FileName)
	{
		if (!Viewport)
		{
			UE_LOG(LogUMG, Error, TEXT("Snapshot %s: no viewport to paint"), *FileName);
			return false;
		}
		FVector2D Size;
		Viewport->GetViewportSize(Size);
		// Fractions are cut off, and a viewport with no area is refused by the size check there.
		return PaintSlateSnapshot(Viewport->GetViewportOverlay(), FIntPoint(static_cast<int32>(Size.X), static_cast<int32>(Size.Y)), FileName);
	}
}
