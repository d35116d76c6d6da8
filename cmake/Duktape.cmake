# The JavaScript engine of the simulated host: Duktape's amalgamated source as Debian ships it,
# prepared with the time limit (DuktapeSource.cmake). Nothing of Duktape is kept in the repository.
include("${CMAKE_CURRENT_LIST_DIR}/DuktapeSource.cmake")
set(VORLANE_DUKTAPE_SOURCE_DIR "/usr/share/duktape" CACHE PATH "Duktape amalgamated source (duktape-dev)")
set(_duk_out "${CMAKE_BINARY_DIR}/duktape")
vorlane_prepare_duktape("${VORLANE_DUKTAPE_SOURCE_DIR}" "${_duk_out}")

# Compiled through duktape_time_limit.c, which includes the prepared duktape.c and adds the
# checkpoints' function.
set(_duk_time_limit "${PROJECT_SOURCE_DIR}/sim/expressions/duktape_time_limit.c")
add_library(vorlane_duktape STATIC "${_duk_time_limit}")
target_include_directories(vorlane_duktape SYSTEM PUBLIC "${_duk_out}")
target_include_directories(vorlane_duktape PUBLIC "${PROJECT_SOURCE_DIR}/sim/expressions")
set_source_files_properties("${_duk_time_limit}" PROPERTIES COMPILE_OPTIONS "-w")
target_link_libraries(vorlane_duktape PUBLIC m)
