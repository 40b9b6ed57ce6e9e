# korva_library(<folder> [TARGET name] [DEPS targets...] [TEST_DEPS targets...]
#               [EXCLUDE files...])
# One library target per folder, korva_<folder> unless TARGET names it: every .cpp below the
# folder except the tests (*_test.cpp), benchmarks (*_bench.cpp), programs' mains
# (main_*.cpp) and the files that EXCLUDE names (relative to the folder), which the folder
# builds in its own way. The folder's tests form one test program, korva_<folder>_tests,
# whose cases CTest lists one by one; each benchmark is a program of its own under
# build/bench/.
function(korva_library folder)
    cmake_parse_arguments(K "" "TARGET" "DEPS;TEST_DEPS;EXCLUDE" ${ARGN})
    set(dir ${CMAKE_SOURCE_DIR}/${folder})
    file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    foreach(excluded IN LISTS K_EXCLUDE)
        list(REMOVE_ITEM all_sources ${dir}/${excluded})
    endforeach()
    set(lib_sources "")
    set(test_sources "")
    set(bench_sources "")
    foreach(src IN LISTS all_sources)
        if(src MATCHES "_test\\.cpp$")
            list(APPEND test_sources ${src})
        elseif(src MATCHES "_bench\\.cpp$")
            list(APPEND bench_sources ${src})
        elseif(NOT src MATCHES "/main_[^/]*\\.cpp$")
            list(APPEND lib_sources ${src})
        endif()
    endforeach()
    set(target korva_${folder})
    if(K_TARGET)
        set(target ${K_TARGET})
    endif()
    if(lib_sources)
        add_library(${target} STATIC ${lib_sources})
        target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${K_DEPS})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${K_DEPS})
    endif()
    if(test_sources)
        add_executable(${target}_tests ${test_sources})
        target_link_libraries(${target}_tests PRIVATE ${target} korva_testing ${K_TEST_DEPS})
        gtest_discover_tests(${target}_tests
            DISCOVERY_MODE PRE_TEST
            WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
    foreach(src IN LISTS bench_sources)
        get_filename_component(name ${src} NAME_WE)
        add_executable(${name} EXCLUDE_FROM_ALL ${src})
        target_link_libraries(${name} PRIVATE ${target} korva_benchmain)
        # A benchmark without a main of its own gets the one that runs the benchmarks.
        file(STRINGS ${src} own_main REGEX "^int main\\(")
        if(NOT own_main)
            target_sources(${name} PRIVATE $<TARGET_OBJECTS:korva_benchmain_main>)
        endif()
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KORVA_BENCH_DIR})
        add_dependencies(benchmarks ${name})
    endforeach()
endfunction()

# korva_program(<name> <source> [DEPS targets...] [DESTINATION subfolder-of-stage])
# A program of the system, built straight into the staged program folder.
function(korva_program name source)
    cmake_parse_arguments(K "" "DESTINATION" "DEPS" ${ARGN})
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${K_DEPS})
    set(out ${KORVA_STAGE_DIR})
    if(K_DESTINATION)
        set(out ${KORVA_STAGE_DIR}/${K_DESTINATION})
    endif()
    # A program finds what it opens beside itself, never in the build tree: the staged folder
    # is installed as it is.
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out} SKIP_BUILD_RPATH ON)
    add_dependencies(stage ${name})
endfunction()
