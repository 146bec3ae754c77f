# The HTTP module's transport is libcurl.
find_package(CURL 7.85 REQUIRED)
target_link_libraries(HostEngine PRIVATE CURL::libcurl)
