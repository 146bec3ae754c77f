# Build-time helpers shared by the engine stand-in, the plug-in modules, the programs and the tests.
#
# qv_engine_pch(<target> [OBJECTS]): the engine's common headers precompiled once for the target (CoreMinimal.h, and
# CoreUObject.h with OBJECTS). Parsing them is most of the cost of a typical source file.
function(qv_engine_pch target)
	cmake_parse_arguments(ARG "OBJECTS" "" "EXTRA" ${ARGN})
	set(headers "<CoreMinimal.h>")
	if(ARG_OBJECTS)
		list(APPEND headers "<CoreUObject.h>")
	endif()
	list(APPEND headers ${ARG_EXTRA})
	target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# qv_test_target(<target> [ENGINE]): a test program. Test sources are compiled without optimisation in every flavour:
# the code under test keeps its own flags, and optimising the assertions only costs build time.
function(qv_test_target target)
	cmake_parse_arguments(ARG "ENGINE" "" "EXTRA" ${ARGN})
	target_compile_options(${target} PRIVATE -O0)
	if(ARG_ENGINE)
		qv_engine_pch(${target} OBJECTS EXTRA <gtest/gtest.h> ${ARG_EXTRA})
	else()
		target_precompile_headers(${target} PRIVATE <gtest/gtest.h> ${ARG_EXTRA})
	endif()
endfunction()
