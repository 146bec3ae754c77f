# hostengine_add_module(<Module> [DEPENDS <Module>...] [PRIVATE_DEPENDS <Module>...] [LIBS <item>...] [PRIVATE_LIBS <item>...])
#
# Builds one HostEngine module from the folder that calls it (Public/, Private/), as the engine builds its modules:
# a shared library libHostEngine-<Module>.so with <MODULE>_API as its export macro, its own Private/ folder on its
# include path only, and the public folders of the modules it declares. Undeclared use of another module fails to
# link. The module's reflected headers go through the header tool into the package /Script/<Module>.
# A module without sources is an interface of headers. Every module lands in the HOSTENGINE_MODULES list.
function(hostengine_add_module name)
	cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS;LIBS;PRIVATE_LIBS" ${ARGN})
	set(dir ${CMAKE_CURRENT_SOURCE_DIR})
	set(target HostEngine-${name})
	string(TOUPPER ${name} upper)
	list(TRANSFORM ARG_DEPENDS PREPEND HostEngine- OUTPUT_VARIABLE public_deps)
	list(TRANSFORM ARG_PRIVATE_DEPENDS PREPEND HostEngine- OUTPUT_VARIABLE private_deps)

	file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/Private/*.cpp)
	if(NOT sources)
		add_library(${target} INTERFACE)
		target_include_directories(${target} INTERFACE ${dir}/Public)
		target_compile_definitions(${target} INTERFACE "${upper}_API=__attribute__((visibility(\"default\")))")
		target_link_libraries(${target} INTERFACE ${public_deps} ${ARG_LIBS})
		set_property(GLOBAL APPEND PROPERTY HOSTENGINE_MODULES ${target})
		return()
	endif()

	add_library(${target} SHARED ${sources})
	# All engine libraries in one folder, where the module manager looks for the modules nothing linked.
	set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/Engine/Binaries/Linux)
	target_include_directories(${target} PUBLIC ${dir}/Public PRIVATE ${dir}/Private)
	target_compile_definitions(${target}
		PUBLIC "${upper}_API=__attribute__((visibility(\"default\")))"
		PRIVATE UE_MODULE_NAME="${name}")
	target_link_libraries(${target} PUBLIC ${public_deps} ${ARG_LIBS} PRIVATE ${private_deps} ${ARG_PRIVATE_LIBS})
	# A private library's compile options (libsecret's -pthread) keep the module from the shared precompiled header.
	set(pch_own "")
	foreach(lib ${ARG_PRIVATE_LIBS})
		if(TARGET ${lib})
			get_target_property(lib_options ${lib} INTERFACE_COMPILE_OPTIONS)
			if(lib_options)
				set(pch_own OWN)
			endif()
		endif()
	endforeach()
	if(name STREQUAL "CoreUObject" OR "CoreUObject" IN_LIST ARG_DEPENDS OR "CoreUObject" IN_LIST ARG_PRIVATE_DEPENDS)
		qv_engine_pch(${target} OBJECTS ${pch_own})
	else()
		qv_engine_pch(${target} ${pch_own})
	endif()
	if(NOT QV_SANITIZE)
		target_link_options(${target} PRIVATE -Wl,--no-undefined)
	endif()
	# Only modules that declare reflected types have a script package.
	file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/Public/*.h ${dir}/Private/*.h)
	foreach(header ${headers})
		file(STRINGS ${header} marker_lines REGEX "^[ \t]*(UCLASS|USTRUCT|UENUM|UINTERFACE)[ \t]*\\(" LIMIT_COUNT 1)
		if(marker_lines)
			hostengine_add_reflection(${target} MODULE ${name} API ${upper}_API DIRS ${dir}/Public ${dir}/Private)
			break()
		endif()
	endforeach()
	set_property(GLOBAL APPEND PROPERTY HOSTENGINE_MODULES ${target})
endfunction()

# hostengine_add_plugin_module(<Module> [DEPENDS <Module>...] [PRIVATE_DEPENDS <Module>...])
#
# A module of one of the engine's plug-ins, from Source/<Module>/{Public,Private} of the plug-in folder that calls it:
# a shared library lib<Module>.so with <MODULE>_API as its export macro, staged in the plug-in's Binaries/Linux under
# <build>/Engine/Plugins/<Plugin>, where the plug-in manager finds the engine's plug-ins. Dependencies are HostEngine
# modules (Core, Engine...) or modules of plug-ins added before, by module name.
function(hostengine_add_plugin_module name)
	cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS" ${ARGN})
	get_filename_component(plugin ${CMAKE_CURRENT_SOURCE_DIR} NAME)
	set(dir ${CMAKE_CURRENT_SOURCE_DIR}/Source/${name})
	string(TOUPPER ${name} upper)
	foreach(kind DEPENDS PRIVATE_DEPENDS)
		set(resolved_${kind} "")
		foreach(dep ${ARG_${kind}})
			if(TARGET HostEngine-${dep})
				list(APPEND resolved_${kind} HostEngine-${dep})
			else()
				list(APPEND resolved_${kind} ${dep})
			endif()
		endforeach()
	endforeach()

	file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/Private/*.cpp)
	add_library(${name} SHARED ${sources})
	set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/Engine/Plugins/${plugin}/Binaries/Linux)
	if(IS_DIRECTORY ${dir}/Public)
		target_include_directories(${name} PUBLIC ${dir}/Public)
	endif()
	target_include_directories(${name} PRIVATE ${dir}/Private)
	target_compile_definitions(${name}
		PUBLIC "${upper}_API=__attribute__((visibility(\"default\")))"
		PRIVATE UE_MODULE_NAME="${name}" UE_PLUGIN_NAME="${plugin}")
	target_link_libraries(${name} PUBLIC ${resolved_DEPENDS} PRIVATE ${resolved_PRIVATE_DEPENDS})
	qv_engine_pch(${name} OBJECTS)
	if(NOT QV_SANITIZE)
		target_link_options(${name} PRIVATE -Wl,--no-undefined)
	endif()
	file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/Public/*.h ${dir}/Private/*.h)
	foreach(header ${headers})
		file(STRINGS ${header} marker_lines REGEX "^[ \t]*(UCLASS|USTRUCT|UENUM|UINTERFACE)[ \t]*\\(" LIMIT_COUNT 1)
		if(marker_lines)
			hostengine_add_reflection(${name} MODULE ${name} API ${upper}_API DIRS ${dir}/Public ${dir}/Private)
			break()
		endif()
	endforeach()
endfunction()

# hostengine_stage_plugin(): the descriptor (and the Content folder, if any) of the engine plug-in folder that calls
# it, beside its staged binaries.
function(hostengine_stage_plugin)
	get_filename_component(plugin ${CMAKE_CURRENT_SOURCE_DIR} NAME)
	set(staged ${CMAKE_BINARY_DIR}/Engine/Plugins/${plugin})
	file(MAKE_DIRECTORY ${staged}/Binaries/Linux)
	configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${plugin}.uplugin ${staged}/${plugin}.uplugin COPYONLY)
	if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/Content AND NOT EXISTS ${staged}/Content)
		file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/Content ${staged}/Content SYMBOLIC)
	endif()
endfunction()
