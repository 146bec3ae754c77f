# Protected credential storage talks to the Secret Service through libsecret (Debian libsecret-1-dev).
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
target_link_libraries(HostEngine PRIVATE PkgConfig::LIBSECRET)
