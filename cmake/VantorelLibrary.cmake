# vantorel_sources(<out>)
# Every .cpp below the calling folder, except those of a subfolder with its own
# CMakeLists.txt: such a subfolder is a library (or test program) of its own.
function(vantorel_sources out)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(own_list ${own_lists})
        get_filename_component(own_dir ${own_list} DIRECTORY)
        set(kept "")
        foreach(source ${sources})
            string(FIND "${source}" "${own_dir}/" at)
            if(NOT at EQUAL 0)
                list(APPEND kept ${source})
            endif()
        endforeach()
        set(sources ${kept})
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# vantorel_library(<name> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# Builds every .cpp below the calling folder into the static library <name>. DEPS are
# passed on to whatever links <name>; PRIVATE_DEPS only build it, so their headers stay
# out of reach of the libraries above.
function(vantorel_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    vantorel_sources(sources)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    else()
        # A folder with headers only so far.
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# How CTest runs a test program: 0 makes each test case a CTest test of its own process
# (ctest -R picks single cases); N > 0 splits each program into N CTest tests, each running
# its share of the cases in one process (GoogleTest's sharding), which spares the start-up
# of the sanitizer runtimes, Qt and the X connection per case. A failing case is named in
# its shard's output.
set(VANTOREL_TEST_SHARDS 0 CACHE STRING "CTest tests per test program (0: one per test case)")
# A shard runs many cases: its time limit is that of the whole share.
set(VANTOREL_SHARD_TIMEOUT 1200)

# The system headers most test files include, precompiled once per test program: parsing
# them was most of a test file's compile time. Widget test programs add Qt's widget and
# test headers.
set(VANTOREL_TEST_PCH <algorithm> <cmath> <cstdint> <cstdlib> <cstring> <filesystem> <fstream>
    <functional> <map> <memory> <optional> <random> <set> <sstream> <string> <vector>
    <QImage> <gtest/gtest.h>)
set(VANTOREL_UI_TEST_PCH <QApplication> <QTest> <QWidget>)

# vantorel_test(<name> [DEPS <targets>...] [ENVIRONMENT <VAR=value>...] [LOCK <resource>])
# Builds every .cpp below the calling folder into one GoogleTest program <name>, whose
# tests run with the given environment; tests holding the same lock never run at once.
function(vantorel_test name)
    cmake_parse_arguments(ARG "" "LOCK" "DEPS;ENVIRONMENT" ${ARGN})
    vantorel_sources(sources)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock)
    target_precompile_headers(${name} PRIVATE ${VANTOREL_TEST_PCH})
    if(ui_test_support IN_LIST ARG_DEPS)
        target_precompile_headers(${name} PRIVATE ${VANTOREL_UI_TEST_PCH})
    endif()
    # Clang stamps its precompiled headers with a time, which the compiler cache cannot match.
    target_compile_options(${name} PRIVATE "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")
    # The tests' own code is compiled to check the libraries, not for speed: unoptimised,
    # which halves its compile time. The code under test keeps the build's own flags.
    target_compile_options(${name} PRIVATE -O0)
    if(VANTOREL_TEST_SHARDS GREATER 0)
        math(EXPR last "${VANTOREL_TEST_SHARDS} - 1")
        foreach(shard RANGE ${last})
            add_test(NAME ${name}.shard${shard} COMMAND ${name})
            set_tests_properties(${name}.shard${shard} PROPERTIES TIMEOUT ${VANTOREL_SHARD_TIMEOUT}
                ENVIRONMENT "GTEST_TOTAL_SHARDS=${VANTOREL_TEST_SHARDS};GTEST_SHARD_INDEX=${shard};${ARG_ENVIRONMENT}")
            if(ARG_LOCK)
                # Tests that take turns run one after another: start them first, so that
                # their chain does not end last.
                set_tests_properties(${name}.shard${shard} PROPERTIES RESOURCE_LOCK ${ARG_LOCK} COST 1000)
            endif()
        endforeach()
    elseif(ARG_ENVIRONMENT)
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
            PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}" RESOURCE_LOCK "${ARG_LOCK}")
    else()
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
    endif()
endfunction()
