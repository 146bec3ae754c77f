// Under LeakSanitizer: the snapshot painter's Cairo and the brochure's poppler share fontconfig, which keeps its parsed
// configuration for the life of the process; nothing may free it while others could use it, so its report at exit is
// no leak of the program's, and a session that went well must end with status 0 under the sanitizers too.
extern "C" const char* __lsan_default_suppressions()
{
	return "leak:libfontconfig.so\n";
}
