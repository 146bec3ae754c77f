# hostengine_add_reflection(<target> MODULE <ModuleName> [API <EXPORT_MACRO>] DIRS <dir>...)
#
# Runs the header tool over the headers of DIRS: every header with reflection markers gets
# <Header>.generated.h (in an include directory added to <target>) and <Header>.gen.cpp (compiled into
# <target>). The tool rewrites a file only when its content changes, so an edit that leaves the generated
# code alone rebuilds nothing. Headers that gain or lose markers make the next build reconfigure.

# The distribution's interpreter starts in a fraction of the time of a version manager's shim, and the tool
# runs on every build that touches a header.
if(NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
	set(Python3_EXECUTABLE /usr/bin/python3)
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(HOSTENGINE_HEADER_TOOL ${CMAKE_CURRENT_LIST_DIR}/../HostEngine/Tools/HeaderTool/HeaderTool.py)
get_filename_component(HOSTENGINE_HEADER_TOOL ${HOSTENGINE_HEADER_TOOL} ABSOLUTE)
# The driver and the tokenizer, model, parser and generator it imports from beside it.
get_filename_component(hostengine_header_tool_dir ${HOSTENGINE_HEADER_TOOL} DIRECTORY)
file(GLOB HOSTENGINE_HEADER_TOOL_SOURCES CONFIGURE_DEPENDS ${hostengine_header_tool_dir}/*.py)

function(hostengine_add_reflection target)
	cmake_parse_arguments(ARG "" "MODULE;API" "DIRS" ${ARGN})
	if(NOT ARG_MODULE)
		message(FATAL_ERROR "hostengine_add_reflection(${target}): MODULE is required")
	endif()
	set(out_dir ${CMAKE_BINARY_DIR}/Reflection/${ARG_MODULE})
	set(stamp ${out_dir}/Reconfigure.stamp)
	if(NOT EXISTS ${stamp})
		file(WRITE ${stamp} "")
	endif()
	set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${stamp})

	set(all_headers "")
	foreach(dir ${ARG_DIRS})
		file(GLOB_RECURSE dir_headers CONFIGURE_DEPENDS ${dir}/*.h)
		list(APPEND all_headers ${dir_headers})
	endforeach()
	list(REMOVE_DUPLICATES all_headers)
	list(SORT all_headers)

	set(manifest "")
	set(outputs ${out_dir}/${ARG_MODULE}.init.gen.cpp)
	set(gen_sources ${out_dir}/${ARG_MODULE}.init.gen.cpp)
	foreach(header ${all_headers})
		file(STRINGS ${header} marker_lines REGEX "^[ \t]*(UCLASS|USTRUCT|UENUM|UINTERFACE)[ \t]*\\(" LIMIT_COUNT 1)
		if(marker_lines)
			get_filename_component(base ${header} NAME_WE)
			list(APPEND outputs ${out_dir}/Inc/${base}.generated.h ${out_dir}/${base}.gen.cpp)
			list(APPEND gen_sources ${out_dir}/${base}.gen.cpp)
			string(APPEND manifest "+${header}\n")
		else()
			string(APPEND manifest "-${header}\n")
		endif()
	endforeach()
	file(CONFIGURE OUTPUT ${out_dir}/Headers.txt CONTENT "${manifest}" @ONLY)

	set(editor_args "")
	if(DEFINED QV_BUILD_EDITOR AND NOT QV_BUILD_EDITOR)
		set(editor_args --without-editor)
	endif()
	add_custom_command(
		OUTPUT ${outputs}
		COMMAND Python3::Interpreter ${HOSTENGINE_HEADER_TOOL}
			--module ${ARG_MODULE} --api "${ARG_API}" --out ${out_dir} --manifest ${out_dir}/Headers.txt --stamp ${stamp}
			${editor_args}
		DEPENDS ${all_headers} ${HOSTENGINE_HEADER_TOOL_SOURCES} ${out_dir}/Headers.txt
		COMMENT "Generating reflection code for ${ARG_MODULE}"
		VERBATIM)
	target_sources(${target} PRIVATE ${gen_sources})
	set_source_files_properties(${gen_sources} PROPERTIES GENERATED TRUE)
	file(MAKE_DIRECTORY ${out_dir}/Inc)
	target_include_directories(${target} PUBLIC ${out_dir}/Inc)
endfunction()
