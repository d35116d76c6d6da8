# Each target's C++ files compiled together as one unit: most of a file's compile time goes to the
# headers it includes (JUCE's, GoogleTest's, CLI11's), which a unit reads once for all its files.
#
# CMake's own unity build names the files it includes by their absolute paths, which differ from one
# clone to the next, so the compiler cache could not give one checkout's objects to another. The unit
# written here includes each file by its path relative to the unit, which is the same in every clone.

# The unit of one target: a file in the target's build folder including each of its C++ files, which
# are then compiled only through it.
function(vorlane_compile_as_one_unit target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(files "")
    set(content "")
    foreach(source ${sources})
        get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
        if(path MATCHES "\\.cpp$")
            list(APPEND files "${path}")
            file(RELATIVE_PATH relative "${binary_dir}" "${path}")
            string(APPEND content "#include \"${relative}\"\n")
        endif()
    endforeach()
    list(LENGTH files count)
    if(count LESS 2)
        return()
    endif()
    set(unit "${binary_dir}/${target}_unit.cpp")
    file(CONFIGURE OUTPUT "${unit}" CONTENT "${content}")
    set_source_files_properties(${files} DIRECTORY "${source_dir}" PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE "${unit}")
endfunction()

# Every library and program defined in folder and below it, but those marked to keep their files
# apart (property VORLANE_SEPARATE_UNITS).
function(vorlane_compile_each_target_as_one_unit folder)
    get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        get_target_property(separate ${target} VORLANE_SEPARATE_UNITS)
        if(type MATCHES "^(STATIC_LIBRARY|MODULE_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$" AND NOT separate)
            vorlane_compile_as_one_unit(${target})
        endif()
    endforeach()
    get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
    foreach(subfolder ${subfolders})
        vorlane_compile_each_target_as_one_unit("${subfolder}")
    endforeach()
endfunction()
