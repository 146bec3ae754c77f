# Plug-in descriptors are read with RapidJSON (header-only, Debian rapidjson-dev).
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)
target_include_directories(HostEngine PRIVATE ${RAPIDJSON_INCLUDE_DIR})
