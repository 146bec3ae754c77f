// fontconfig keeps the configuration it parses for the life of the process, and nothing in a library may
// free it while others could use it; LeakSanitizer would report it at exit.
extern "C" const char* __lsan_default_suppressions()
{
	return "leak:libfontconfig.so\n";
}
