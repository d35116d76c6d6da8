# Prepares the copy of Duktape's amalgamated source that the simulated host compiles.
#
# Debian's libduktape cannot stop a runaway script, so the source the package ships is copied and
# changed in two ways:
# - its configuration turns on the interrupt counter and a time-out check of ours, which Duktape
#   calls between bytecode instructions;
# - checkpoints of ours go where Duktape's own C code loops without running bytecode: every
#   property read, write, existence test and deletion, every step of the regular-expression
#   executor, every candidate position of a plain string search and every string comparison. A
#   built-in that loops over a huge length, a backtracking regular expression or a quadratic search
#   then stops at the deadline too (sim/expressions/duktape_time_limit.c).
# The checkpoints are placed by text in the source of one Duktape release; any other release stops
# the build here, to be looked at again.
#
# Also runs as a script, for the test that another release is refused:
#   cmake -DDUKTAPE_SOURCE=dir -DDUKTAPE_OUT=dir -P DuktapeSource.cmake

set(VORLANE_DUKTAPE_VERSION 20700)

# Replaces `old` by `new` in the variable named `text`, which must hold `old` exactly `count` times.
function(_vorlane_duktape_replace text old new count what)
    string(LENGTH "${${text}}" before)
    string(REPLACE "${old}" "" stripped "${${text}}")
    string(LENGTH "${stripped}" after)
    string(LENGTH "${old}" length)
    math(EXPR found "(${before} - ${after}) / ${length}")
    if(NOT found EQUAL count)
        message(FATAL_ERROR "Duktape's source has an unexpected shape: ${what} found ${found} times "
                            "instead of ${count}; the time limit cannot be placed")
    endif()
    string(REPLACE "${old}" "${new}" replaced "${${text}}")
    set(${text} "${replaced}" PARENT_SCOPE)
endfunction()

# Writes `content` to `path` only when it differs, so that a new configuration rebuilds nothing.
function(_vorlane_write_if_changed path content)
    file(WRITE "${path}.new" "${content}")
    configure_file("${path}.new" "${path}" COPYONLY)
    file(REMOVE "${path}.new")
endfunction()

function(vorlane_prepare_duktape source_dir out_dir)
    file(READ "${source_dir}/duktape.h" header)
    string(REGEX MATCH "#define DUK_VERSION +([0-9]+)L" version_line "${header}")
    set(version "${CMAKE_MATCH_1}")
    if(NOT version STREQUAL VORLANE_DUKTAPE_VERSION)
        message(FATAL_ERROR "Duktape in ${source_dir} is version '${version}'; the simulated host's "
                            "time limit is placed in the source of version ${VORLANE_DUKTAPE_VERSION} "
                            "and must be checked again for another one")
    endif()

    file(MAKE_DIRECTORY "${out_dir}")
    configure_file("${source_dir}/duktape.h" "${out_dir}/duktape.h" COPYONLY)

    file(READ "${source_dir}/duk_config.h" config)
    _vorlane_duktape_replace(config "#endif  /* DUK_CONFIG_H_INCLUDED */"
"/* Vorlane: stop runaway expressions. */
#define DUK_USE_INTERRUPT_COUNTER
#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) vorlane_duktape_timed_out(udata)
#if defined(__cplusplus)
extern \"C\" duk_bool_t vorlane_duktape_timed_out(void *udata);
#else
extern duk_bool_t vorlane_duktape_timed_out(void *udata);
#endif
#endif  /* DUK_CONFIG_H_INCLUDED */" 1 "the end of duk_config.h")
    _vorlane_write_if_changed("${out_dir}/duk_config.h" "${config}")

    file(READ "${source_dir}/duktape.c" source)
    foreach(access
            "duk_hobject_getprop(duk_hthread *thr, duk_tval *tv_obj, duk_tval *tv_key) {"
            "duk_hobject_putprop(duk_hthread *thr, duk_tval *tv_obj, duk_tval *tv_key, duk_tval *tv_val, duk_bool_t throw_flag) {"
            "duk_hobject_hasprop(duk_hthread *thr, duk_tval *tv_obj, duk_tval *tv_key) {"
            "duk_hobject_delprop(duk_hthread *thr, duk_tval *tv_obj, duk_tval *tv_key, duk_bool_t throw_flag) {")
        _vorlane_duktape_replace(source "${access}" "${access}\n\tvorlane_duk_checkpoint(thr, 1);" 1
                                 "the property access ${access}")
    endforeach()
    _vorlane_duktape_replace(source "\t\tre_ctx->steps_count++;\n"
                             "\t\tre_ctx->steps_count++;\n\t\tvorlane_duk_checkpoint(re_ctx->thr, 1);\n" 1
                             "the regular-expression executor's step")
    set(search_compare "if (duk_memcmp((const void *) p, (const void *) q_start, (size_t) q_blen) == 0) {")
    _vorlane_duktape_replace(source "${search_compare}"
                             "vorlane_duk_checkpoint(thr, 1 + (unsigned int) q_blen / 256);\n${search_compare}" 3
                             "the string searches' comparison")
    _vorlane_duktape_replace(source "\t\t\trc = duk_js_string_compare(h1, h2);\n"
                             "\t\t\tvorlane_duk_checkpoint(thr, 1 + (unsigned int) (DUK_HSTRING_GET_BYTELEN(h1) / 256));\n\t\t\trc = duk_js_string_compare(h1, h2);\n" 1
                             "the relational comparison of strings")
    _vorlane_write_if_changed("${out_dir}/duktape.c" "${source}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    vorlane_prepare_duktape("${DUKTAPE_SOURCE}" "${DUKTAPE_OUT}")
endif()
