// Records the PDFium calls made through it, so tests can check what the SDK calls and in which order.
// Its documents are text files: "%PDF" on the first line, then one "<width> <height>" line in points per page
// ("fail" for a page that cannot be loaded). A rendered page holds a pattern the tests can check pixel by pixel:
// blue 40 × (page index + 1), green the column and red the row (both modulo 256), opaque.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
	// One log shared by all the exported functions. As a function-local static it is built on
	// first use, so it is ready however early the first call comes. Nothing locks it, so calls
	// must not overlap across threads. Entries end in ";" and are simply appended, which makes the
	// order of calls part of what a test compares.
	std::string& Calls()
	{
		static std::string Recorded;
		return Recorded;
	}

	struct FakePage
	{
		double Width = 0.0;
		double Height = 0.0;
		// False for a "fail" line. Such a page still counts in FPDF_GetPageCount; only
		// FPDF_LoadPage refuses it.
		bool bLoadable = true;
	};

	struct FakeDocument
	{
		std::vector<FakePage> Pages;
	};

	// Holds its own copy of the page, so closing the document does not invalidate an open page
	// handle.
	struct FakePageHandle
	{
		int Index = 0;
		FakePage Page;
	};

	struct FakeBitmap
	{
		int Width = 0;
		int Height = 0;
		std::vector<uint8_t> Pixels;
	};

	// Keeps the directory out of the log, so expected texts do not depend on where a test puts its
	// files: "/tmp/run/plan.pdf" becomes "plan.pdf".
	std::string BaseName(const std::string& Path)
	{
		const size_t Slash = Path.find_last_of('/');
		return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
	}
}

extern "C"
{
	// Read through the caller's pointer, so the order and types of the fields must match the
	// structure the caller fills in.
	struct FakeLibraryConfig
	{
		int version;
		const char** m_pUserFontPaths;
		void* m_pIsolate;
		unsigned int m_v8EmbedderSlot;
	};

	__attribute__((visibility("default"))) void FPDF_InitLibraryWithConfig(const FakeLibraryConfig* Config)
	{
		// Pointers are logged as "set" or "null" because addresses differ between runs. A null
		// Config gives version=-1 and slot=0.
		Calls() += "Init(version=" + std::to_string(Config ? Config->version : -1)
			+ ",fonts=" + (Config && Config->m_pUserFontPaths ? "set" : "null")
			+ ",isolate=" + (Config && Config->m_pIsolate ? "set" : "null")
			+ ",slot=" + std::to_string(Config ? Config->m_v8EmbedderSlot : 0) + ");";
	}

	__attribute__((visibility("default"))) void FPDF_DestroyLibrary()
	{
		Calls() += "Destroy;";
	}

	__attribute__((visibility("default"))) void* FPDF_LoadDocument(const char* Path, const char* Password)
	{
		// Logged before the file is opened, so failed loads show up too. Only the presence of a
		// password is recorded, not its text.
		Calls() += std::string("LoadDocument(") + BaseName(Path ? Path : "") + (Password ? ",password" : "") + ");";
		std::ifstream File(Path ? Path : "", std::ios::binary);
		std::string Line;
		// Searching backwards from position 0 can only match at the start of the line, so
		// "%PDF-1.7" passes and " %PDF" does not. A missing or empty file also ends here.
		if (!File || !std::getline(File, Line) || Line.rfind("%PDF", 0) != 0)
		{
			return nullptr;
		}
		FakeDocument* Document = new FakeDocument;
		while (std::getline(File, Line))
		{
			FakePage Page;
			if (Line == "fail")
			{
				Page.bLoadable = false;
			}
			else
			{
				std::istringstream Fields(Line);
				// A line that does not parse leaves the sizes at 0, so a blank line between pages
				// still adds a page of 0 × 0.
				Fields >> Page.Width >> Page.Height;
			}
			Document->Pages.push_back(Page);
		}
		return Document;
	}

	__attribute__((visibility("default"))) void FPDF_CloseDocument(void* Document)
	{
		Calls() += "CloseDocument;";
		delete static_cast<FakeDocument*>(Document);
	}

	__attribute__((visibility("default"))) int FPDF_GetPageCount(void* Document)
	{
		const int Count = Document ? static_cast<int>(static_cast<FakeDocument*>(Document)->Pages.size()) : 0;
		Calls() += "GetPageCount=" + std::to_string(Count) + ";";
		return Count;
	}

	__attribute__((visibility("default"))) void* FPDF_LoadPage(void* Document, int Index)
	{
		Calls() += "LoadPage(" + std::to_string(Index) + ");";
		FakeDocument* Doc = static_cast<FakeDocument*>(Document);
		// The range is checked before Pages is indexed, so a bad index gives null, as an
		// unloadable page does.
		if (Doc == nullptr || Index < 0 || Index >= static_cast<int>(Doc->Pages.size()) || !Doc->Pages[Index].bLoadable)
		{
			return nullptr;
		}
		return new FakePageHandle{Index, Doc->Pages[Index]};
	}

	__attribute__((visibility("default"))) void FPDF_ClosePage(void* Page)
	{
		// The index must be read before the handle is deleted; a null page is logged as -1.
		Calls() += "ClosePage(" + std::to_string(Page ? static_cast<FakePageHandle*>(Page)->Index : -1) + ");";
		delete static_cast<FakePageHandle*>(Page);
	}

	__attribute__((visibility("default"))) double FPDF_GetPageWidth(void* Page)
	{
		Calls() += "GetPageWidth;";
		return Page ? static_cast<FakePageHandle*>(Page)->Page.Width : 0.0;
	}

	__attribute__((visibility("default"))) double FPDF_GetPageHeight(void* Page)
	{
		Calls() += "GetPageHeight;";
		return Page ? static_cast<FakePageHandle*>(Page)->Page.Height : 0.0;
	}

	__attribute__((visibility("default"))) void* FPDFBitmap_Create(int Width, int Height, int Alpha)
	{
		Calls() += "BitmapCreate(" + std::to_string(Width) + "," + std::to_string(Height) + "," + std::to_string(Alpha) + ");";
		if (Width <= 0 || Height <= 0)
		{
			return nullptr;
		}
		FakeBitmap* Bitmap = new FakeBitmap{Width, Height, {}};
		// Four bytes per pixel without row padding, zero-filled: 2 × 3 pixels take 24 bytes.
		// Widening before multiplying keeps large sizes from overflowing int.
		Bitmap->Pixels.resize(static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4);
		return Bitmap;
	}

	__attribute__((visibility("default"))) void* FPDFBitmap_GetBuffer(void* Bitmap)
	{
		Calls() += "BitmapGetBuffer;";
		// The buffer belongs to the bitmap and stays valid until FPDFBitmap_Destroy.
		return Bitmap ? static_cast<FakeBitmap*>(Bitmap)->Pixels.data() : nullptr;
	}

	__attribute__((visibility("default"))) void FPDFBitmap_Destroy(void* Bitmap)
	{
		Calls() += "BitmapDestroy;";
		delete static_cast<FakeBitmap*>(Bitmap);
	}

	__attribute__((visibility("default"))) void FPDF_RenderPageBitmap(void* BitmapHandle, void* PageHandle, int StartX, int StartY, int SizeX, int SizeY, int Rotate, int Flags)
	{
		Calls() += "RenderPageBitmap(" + std::to_string(StartX) + "," + std::to_string(StartY) + "," + std::to_string(SizeX) + "," + std::to_string(SizeY)
			+ "," + std::to_string(Rotate) + "," + std::to_string(Flags) + ");";
		FakeBitmap* Bitmap = static_cast<FakeBitmap*>(BitmapHandle);
		const FakePageHandle* Page = static_cast<FakePageHandle*>(PageHandle);
		if (Bitmap == nullptr || Page == nullptr)
		{
			return;
		}
		// Fills the whole bitmap whatever the start, size, rotation and flags are; those can be
		// checked only through the log.
		for (int Y = 0; Y < Bitmap->Height; ++Y)
		{
			uint8_t* Row = Bitmap->Pixels.data() + static_cast<size_t>(Y) * Bitmap->Width * 4;
			for (int X = 0; X < Bitmap->Width; ++X)
			{
				// Bytes are in the order blue, green, red, alpha. Blue wraps as well: page index 6
				// gives 280, stored as 24.
				Row[X * 4 + 0] = static_cast<uint8_t>(40 * (Page->Index + 1));
				Row[X * 4 + 1] = static_cast<uint8_t>(X);
				Row[X * 4 + 2] = static_cast<uint8_t>(Y);
				Row[X * 4 + 3] = 0xFF;
			}
		}
	}

	__attribute__((visibility("default"))) const char* FakePdfium_Calls()
	{
		// The pointer is into the live log, so copy the text before making another call that
		// appends to it or clears it.
		return Calls().c_str();
	}

	__attribute__((visibility("default"))) void FakePdfium_Reset()
	{
		Calls().clear();
	}
}
