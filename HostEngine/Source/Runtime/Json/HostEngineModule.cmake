# The Json module parses with RapidJSON's SAX reader (header-only, Debian rapidjson-dev).
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/reader.h REQUIRED)
target_include_directories(HostEngine PRIVATE ${RAPIDJSON_INCLUDE_DIR})
