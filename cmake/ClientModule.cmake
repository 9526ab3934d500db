# Shared build rules of the client's modules, tests and benchmarks.

# Compile options every target of ours carries. The simulation depends on bit-exact float behaviour, so
# contraction into fused multiply-add is off everywhere and fast-math is never used.
function(client_target_options target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        -ffp-contract=off -fno-fast-math)
    if(CLIENT_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# client_add_module(<name> DIRS <dir>... [DEPS <target>...] [PUBLIC_LIBS <lib>...])
# One static library from every .cpp below the given folders, aliased client::<name>. Includes are from the
# repository root ("framework/core/MoxWorld.hpp").
function(client_add_module name)
    cmake_parse_arguments(ARG "" "" "DIRS;DEPS;PUBLIC_LIBS" ${ARGN})
    set(sources)
    foreach(dir ${ARG_DIRS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC_LIBS})
        client_target_options(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PUBLIC_LIBS})
    endif()
    add_library(client::${name} ALIAS ${name})
endfunction()

# client_add_tests(<label> DIRS <dir>... LIBS <target>...)
# One GoogleTest executable per module, tests_<label>, its cases labelled <label> in CTest.
function(client_add_tests label)
    cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
    set(sources)
    foreach(dir ${ARG_DIRS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND sources ${found})
        # A folder below with a CMakeLists.txt of its own (exhaustive runs, standalone programs) builds itself.
        file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*/CMakeLists.txt)
        foreach(list_file ${own_lists})
            get_filename_component(own_dir ${list_file} DIRECTORY)
            list(FILTER sources EXCLUDE REGEX "^${own_dir}/")
            add_subdirectory(${own_dir})
        endforeach()
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(tests_${label} ${sources})
    target_link_libraries(tests_${label} PRIVATE ${ARG_LIBS} client::test_support GTest::gmock GTest::gtest_main)
    client_target_options(tests_${label})
    gtest_discover_tests(tests_${label}
        PROPERTIES LABELS ${label}
        DISCOVERY_TIMEOUT 60
        DISCOVERY_MODE PRE_TEST)
endfunction()
