# quorvane_add_module(<Name> PLUGIN <PluginName> API <EXPORT_MACRO> [DEPENDS <targets...>])
# Builds one plug-in module as a shared library with hidden visibility, runs the header tool over its
# headers and stages it where the module manager looks for it: <build>/Plugins/<Plugin>/Binaries/Linux.
function(quorvane_add_module name)
	cmake_parse_arguments(ARG "" "PLUGIN;API" "DEPENDS" ${ARGN})
	set(module_dir ${CMAKE_SOURCE_DIR}/Plugins/${ARG_PLUGIN}/Source/${name})
	file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${module_dir}/Private/*.cpp)
	add_library(${name} SHARED ${sources})

	set(include_dirs ${module_dir}/Public)
	file(GLOB_RECURSE public_headers LIST_DIRECTORIES false ${module_dir}/Public/*.h)
	foreach(header ${public_headers})
		get_filename_component(dir ${header} DIRECTORY)
		list(APPEND include_dirs ${dir})
	endforeach()
	list(REMOVE_DUPLICATES include_dirs)
	target_include_directories(${name} PUBLIC ${include_dirs})
	target_include_directories(${name} PRIVATE ${module_dir}/Private)
	file(GLOB_RECURSE private_headers LIST_DIRECTORIES false ${module_dir}/Private/*.h)
	foreach(header ${private_headers})
		get_filename_component(dir ${header} DIRECTORY)
		target_include_directories(${name} PRIVATE ${dir})
	endforeach()

	target_compile_definitions(${name}
		PUBLIC "${ARG_API}=__attribute__((visibility(\"default\")))"
		PRIVATE UE_MODULE_NAME="${name}" UE_PLUGIN_NAME="${ARG_PLUGIN}")
	target_link_libraries(${name} PUBLIC HostEngine ${ARG_DEPENDS})
	qv_engine_pch(${name} OBJECTS HIDDEN)
	set_target_properties(${name} PROPERTIES
		CXX_VISIBILITY_PRESET hidden
		VISIBILITY_INLINES_HIDDEN ON
		LIBRARY_OUTPUT_DIRECTORY ${QV_STAGED_PLUGINS_DIR}/${ARG_PLUGIN}/Binaries/Linux)

	if(COMMAND hostengine_add_reflection)
		hostengine_add_reflection(${name} MODULE ${name} API ${ARG_API} DIRS ${module_dir}/Public ${module_dir}/Private)
	endif()
endfunction()

# quorvane_stage_plugin(<PluginName>): the descriptor and links to content, beside the staged binaries.
function(quorvane_stage_plugin plugin)
	set(source ${CMAKE_SOURCE_DIR}/Plugins/${plugin})
	set(staged ${QV_STAGED_PLUGINS_DIR}/${plugin})
	file(MAKE_DIRECTORY ${staged}/Binaries/Linux)
	configure_file(${source}/${plugin}.uplugin ${staged}/${plugin}.uplugin COPYONLY)
	foreach(folder Content Resources Config)
		if(IS_DIRECTORY ${source}/${folder} AND NOT EXISTS ${staged}/${folder})
			file(CREATE_LINK ${source}/${folder} ${staged}/${folder} SYMBOLIC)
		endif()
	endforeach()
endfunction()
