# Build-time helpers shared by the engine stand-in, the plug-in modules, the programs and the tests.
#
# Precompiled headers are shared. Parsing the engine's common headers is most of the cost of a typical source file, but
# each precompiled header is 100-170 MB: one per target meant some 45 of them written, and the system time of reading
# them was a third of the build. So one is made for each set of flags that a compiler needs to agree before it uses
# one (optimisation, symbol visibility, and the macros the header was made with), by a target of its own that holds
# only what the set has in common, and every target of the set reuses it. A module's own macros (UE_MODULE_NAME, its
# export macro) stay out of the header that way, so they do not stop the others from using it: clang refuses a header
# made with a macro defined otherwise, and GCC quietly parses the headers again (-Winvalid-pch says so).

set(QV_PCH_EMPTY_SOURCE ${CMAKE_BINARY_DIR}/Precompiled/Empty.cpp)
if(NOT EXISTS ${QV_PCH_EMPTY_SOURCE})
	file(WRITE ${QV_PCH_EMPTY_SOURCE} "// The precompiled header's target compiles nothing else.\n")
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
	add_compile_options(-Winvalid-pch)
endif()

# qv_pch_set(<name> HEADERS <header>... [MODULES <engine module target>...] [LIBS <imported target>...] [HIDDEN]
#            [UNOPTIMISED] [PROGRAM])
# The target that makes one shared precompiled header: the public include folders and definitions of MODULES (read
# from their properties, which makes the modules themselves free to reuse it), HIDDEN for the plug-ins' hidden symbol
# visibility, UNOPTIMISED for the tests' -O0, PROGRAM for executables (position-independent executable code, -fPIE,
# where libraries have -fPIC; both compilers refuse a header made with the other).
function(qv_pch_set name)
	cmake_parse_arguments(ARG "HIDDEN;UNOPTIMISED;PROGRAM" "" "HEADERS;MODULES;LIBS" ${ARGN})
	add_library(${name} OBJECT ${QV_PCH_EMPTY_SOURCE})
	foreach(module ${ARG_MODULES})
		target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${module},INTERFACE_INCLUDE_DIRECTORIES>)
		target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:${module},INTERFACE_COMPILE_DEFINITIONS>)
	endforeach()
	# The engine's modules build with the threads flag (-pthread defines _REENTRANT).
	target_link_libraries(${name} PRIVATE Threads::Threads ${ARG_LIBS})
	if(ARG_HIDDEN)
		set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
	endif()
	if(ARG_UNOPTIMISED)
		target_compile_options(${name} PRIVATE -O0)
	endif()
	if(ARG_PROGRAM)
		set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
		target_compile_options(${name} PRIVATE -fPIE)
	endif()
	target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

set(QV_ENGINE_CORE_MODULES HostEngine-Core)
set(QV_ENGINE_OBJECT_MODULES HostEngine-Core HostEngine-CoreUObject)
qv_pch_set(EnginePCH HEADERS <CoreMinimal.h> MODULES ${QV_ENGINE_CORE_MODULES})
qv_pch_set(EngineObjectsPCH HEADERS <CoreMinimal.h> <CoreUObject.h> MODULES ${QV_ENGINE_OBJECT_MODULES})
qv_pch_set(PluginObjectsPCH HEADERS <CoreMinimal.h> <CoreUObject.h> MODULES ${QV_ENGINE_OBJECT_MODULES} HIDDEN)
qv_pch_set(ProgramObjectsPCH HEADERS <CoreMinimal.h> <CoreUObject.h> MODULES ${QV_ENGINE_OBJECT_MODULES} PROGRAM)
qv_pch_set(EngineTestsPCH HEADERS <CoreMinimal.h> <CoreUObject.h> <gtest/gtest.h> MODULES ${QV_ENGINE_OBJECT_MODULES}
	LIBS GTest::gtest UNOPTIMISED PROGRAM)

# qv_engine_pch(<target> [OBJECTS] [HIDDEN] [OWN]): the engine's common headers, precompiled (CoreMinimal.h, and
# CoreUObject.h with OBJECTS); HIDDEN for a target built with hidden symbol visibility; OWN for a target whose flags
# differ from every shared set's (a library's compile options), which then makes a header of its own. A program
# (executable) takes the programs' set.
function(qv_engine_pch target)
	cmake_parse_arguments(ARG "OBJECTS;HIDDEN;OWN" "" "" ${ARGN})
	get_target_property(type ${target} TYPE)
	if(type STREQUAL "EXECUTABLE" AND NOT ARG_OWN)
		if(NOT ARG_OBJECTS OR ARG_HIDDEN)
			message(FATAL_ERROR "qv_engine_pch: programs share only the OBJECTS header (${target})")
		endif()
		target_precompile_headers(${target} REUSE_FROM ProgramObjectsPCH)
	elseif(ARG_OWN)
		set(headers <CoreMinimal.h>)
		if(ARG_OBJECTS)
			list(APPEND headers <CoreUObject.h>)
		endif()
		target_precompile_headers(${target} PRIVATE ${headers})
	elseif(ARG_HIDDEN)
		target_precompile_headers(${target} REUSE_FROM PluginObjectsPCH)
	elseif(ARG_OBJECTS)
		target_precompile_headers(${target} REUSE_FROM EngineObjectsPCH)
	else()
		target_precompile_headers(${target} REUSE_FROM EnginePCH)
	endif()
endfunction()

# qv_test_target(<target> [ENGINE] [EXTRA <header>...]): a test program. Test sources are compiled without optimisation
# in every flavour: the code under test keeps its own flags, and optimising the assertions only costs build time. They
# are unity-built like the rest, so a test file's file-local helpers need names of their own in its target; a helper
# that two files share lives in Tests/Common.
# ENGINE: the program runs the engine and reuses the engine tests' precompiled header; otherwise it has its own, of
# GoogleTest and the EXTRA headers.
function(qv_test_target target)
	cmake_parse_arguments(ARG "ENGINE" "" "EXTRA" ${ARGN})
	target_compile_options(${target} PRIVATE -O0)
	if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
		# GoogleTest's test classes derive from fixtures in their file's anonymous namespace, which is right for each file;
		# GCC warns about it wherever that file is not the one being compiled, and in a unity build none of them is.
		target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
	endif()
	if(ARG_ENGINE)
		target_precompile_headers(${target} REUSE_FROM EngineTestsPCH)
	else()
		target_precompile_headers(${target} PRIVATE <gtest/gtest.h> ${ARG_EXTRA})
	endif()
endfunction()
