// The widget snapshot tests draw text through Cairo, whose fontconfig keeps its parsed configuration for the life of
// the process; nothing may free it while others could use it, and LeakSanitizer would report it at exit.
extern "C" const char* __lsan_default_suppressions()
{
	return "leak:libfontconfig.so\n";
}
