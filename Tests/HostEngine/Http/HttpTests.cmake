# The HTTP tests' loopback servers: cpp-httplib (plain and TLS) and a raw socket server, plus TLS material.
find_package(PkgConfig REQUIRED)
find_package(OpenSSL REQUIRED)
# Debian's cpp-httplib is compiled; its definitions change the layout of its types and must reach every includer.
if(NOT TARGET PkgConfig::CppHttplib)
	pkg_check_modules(CppHttplib REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
endif()

target_sources(HostEngineTests PRIVATE
	${CMAKE_CURRENT_LIST_DIR}/HttpTestServer.cpp
	${CMAKE_CURRENT_LIST_DIR}/HttpTestSupport.cpp
	${CMAKE_CURRENT_LIST_DIR}/RawHttpServer.cpp)
target_include_directories(HostEngineTests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(HostEngineTests PRIVATE PkgConfig::CppHttplib OpenSSL::SSL OpenSSL::Crypto)

# Certificates come from the local service's build step (made into the build tree, never committed).
if(DEFINED QUORVANE_TEST_CA_FILE AND TARGET QuorvaneTestCA)
	add_dependencies(HostEngineTests QuorvaneTestCA)
	target_compile_definitions(HostEngineTests PRIVATE
		HTTP_TEST_CA_FILE="${QUORVANE_TEST_CA_FILE}"
		HTTP_TEST_CERT_FILE="${QUORVANE_TEST_CERT_FILE}"
		HTTP_TEST_KEY_FILE="${QUORVANE_TEST_KEY_FILE}"
		HTTP_UNTRUSTED_CERT_FILE="${QUORVANE_UNTRUSTED_CERT_FILE}"
		HTTP_UNTRUSTED_KEY_FILE="${QUORVANE_UNTRUSTED_KEY_FILE}")
endif()
