# The JavaScript engine of the simulated host. Debian's libduktape is built without an execution
# time-out, so the amalgamated source that the package ships is compiled here with the interrupt
# counter and a time-out check of ours turned on. Nothing of Duktape is kept in the repository.
set(VORLANE_DUKTAPE_SOURCE_DIR "/usr/share/duktape" CACHE PATH "Duktape amalgamated source (duktape-dev)")
set(_duk_out "${CMAKE_BINARY_DIR}/duktape")
file(MAKE_DIRECTORY "${_duk_out}")
foreach(_f duktape.c duktape.h)
    configure_file("${VORLANE_DUKTAPE_SOURCE_DIR}/${_f}" "${_duk_out}/${_f}" COPYONLY)
endforeach()
file(READ "${VORLANE_DUKTAPE_SOURCE_DIR}/duk_config.h" _duk_config)
string(REPLACE "#endif  /* DUK_CONFIG_H_INCLUDED */"
"/* Vorlane: stop runaway expressions. */
#define DUK_USE_INTERRUPT_COUNTER
#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) vorlane_duktape_timed_out(udata)
#if defined(__cplusplus)
extern \"C\" duk_bool_t vorlane_duktape_timed_out(void *udata);
#else
extern duk_bool_t vorlane_duktape_timed_out(void *udata);
#endif
#endif  /* DUK_CONFIG_H_INCLUDED */" _duk_config_patched "${_duk_config}")
if(_duk_config_patched STREQUAL _duk_config)
    message(FATAL_ERROR "duk_config.h has an unexpected shape; cannot enable the execution time-out")
endif()
file(WRITE "${_duk_out}/duk_config.h.new" "${_duk_config_patched}")
configure_file("${_duk_out}/duk_config.h.new" "${_duk_out}/duk_config.h" COPYONLY)

# Compiled through duktape_additions.c, which includes duktape.c and adds what our expressions
# need of Duktape's internals.
set(_duk_additions "${PROJECT_SOURCE_DIR}/sim/expressions/duktape_additions.c")
add_library(vorlane_duktape STATIC "${_duk_additions}")
target_include_directories(vorlane_duktape SYSTEM PUBLIC "${_duk_out}")
target_include_directories(vorlane_duktape PUBLIC "${PROJECT_SOURCE_DIR}/sim/expressions")
set_source_files_properties("${_duk_additions}" PROPERTIES COMPILE_OPTIONS "-w")
target_link_libraries(vorlane_duktape PUBLIC m)
