# cmake -DCHECK=<LegacyLinkCheck.cmake> -DWORK=<folder> -DGENERATOR=<generator> -P LinkCheckScratch.cmake
# Configures two scratch projects with the legacy link check: one where only the allowed targets (and a target
# linking a library whose name merely contains "legacy") link the module must configure; one where a scratch
# executable, a static library (privately, by the plain name) and an interface library link it must fail and name
# exactly those three.

function(scratch name)
    string(JOIN "" body ${ARGN})
    set(dir ${WORK}/${name})
    file(REMOVE_RECURSE ${dir})
    file(WRITE ${dir}/main.c "int main(void) { return 0; }\n")
    file(WRITE ${dir}/CMakeLists.txt
        "cmake_minimum_required(VERSION 3.25)\n"
        "project(scratch C)\n"
        "include(${CHECK})\n"
        "add_library(legacy STATIC main.c)\n"
        "add_library(client::legacy ALIAS legacy)\n"
        "add_executable(tests_legacy main.c)\n"
        "target_link_libraries(tests_legacy PRIVATE client::legacy)\n"
        "add_executable(legacy_bench main.c)\n"
        "target_link_libraries(legacy_bench PRIVATE legacy)\n"
        "add_library(legacy_helper INTERFACE)\n"
        "add_executable(uses_helper main.c)\n"
        "target_link_libraries(uses_helper PRIVATE legacy_helper)\n"
        "${body}\n"
        "client_check_legacy_links()\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${dir} -B ${dir}/build -G ${GENERATOR}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(${name}_rc ${rc} PARENT_SCOPE)
    set(${name}_out "${out}${err}" PARENT_SCOPE)
endfunction()

scratch(allowed)
if(NOT allowed_rc EQUAL 0)
    message(FATAL_ERROR "the allowed linkers were refused:\n${allowed_out}")
endif()

scratch(refused
    "add_executable(scratch_tool main.c)\n"
    "target_link_libraries(scratch_tool PRIVATE client::legacy)\n"
    "add_library(scratch_lib STATIC main.c)\n"
    "target_link_libraries(scratch_lib PRIVATE legacy)\n"
    "add_library(scratch_iface INTERFACE)\n"
    "target_link_libraries(scratch_iface INTERFACE client::legacy)\n")
if(refused_rc EQUAL 0)
    message(FATAL_ERROR "targets linking client::legacy were accepted:\n${refused_out}")
endif()
string(REGEX REPLACE "[ \t\r\n]+" " " flat "${refused_out}")
if(NOT flat MATCHES "client::legacy is linked by scratch_tool, scratch_lib, scratch_iface:")
    message(FATAL_ERROR "the refusal does not name exactly the offending targets:\n${refused_out}")
endif()
message(STATUS "legacy link check: allowed linkers pass, three other targets refused")
