// Records the PDFium calls made through it, so tests can check what the SDK calls and in which order.
#include <string>

namespace
{
	std::string& Calls()
	{
		static std::string Recorded;
		return Recorded;
	}
}

extern "C"
{
	struct FakeLibraryConfig
	{
		int version;
		const char** m_pUserFontPaths;
		void* m_pIsolate;
		unsigned int m_v8EmbedderSlot;
	};

	__attribute__((visibility("default"))) void FPDF_InitLibraryWithConfig(const FakeLibraryConfig* Config)
	{
		Calls() += "Init(version=" + std::to_string(Config ? Config->version : -1)
			+ ",fonts=" + (Config && Config->m_pUserFontPaths ? "set" : "null")
			+ ",isolate=" + (Config && Config->m_pIsolate ? "set" : "null")
			+ ",slot=" + std::to_string(Config ? Config->m_v8EmbedderSlot : 0) + ");";
	}

	__attribute__((visibility("default"))) void FPDF_DestroyLibrary()
	{
		Calls() += "Destroy;";
	}

	__attribute__((visibility("default"))) const char* FakePdfium_Calls()
	{
		return Calls().c_str();
	}

	__attribute__((visibility("default"))) void FakePdfium_Reset()
	{
		Calls().clear();
	}
}
