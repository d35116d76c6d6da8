# JUCE's modules, from Debian's juce-modules-source: installed in /usr/share/juce/modules, or else
# unpacked into .deps/juce by the set-up (scripts/setup.sh). Installing the package would bring some
# eighty packages (GTK's and WebKit's development files among them) that the modules used here do not
# need.
find_path(JUCE_MODULES_DIR juce_core/juce_core.h
    PATHS /usr/share/juce/modules "${PROJECT_SOURCE_DIR}/.deps/juce/usr/share/juce/modules"
    NO_DEFAULT_PATH)
if(NOT JUCE_MODULES_DIR)
    message(FATAL_ERROR "JUCE's modules are missing: scripts/setup.sh installs or unpacks them")
endif()

# The modules the effect and the simulated host use, compiled once as one position-independent static
# library that the effect, the simulated host and the tests share, with the definitions JUCE's own
# module targets give them.
set(VORLANE_JUCE_MODULES juce_core juce_events juce_data_structures juce_graphics juce_gui_basics)
add_library(vorlane_juce STATIC)
# Each JUCE module is one unit already; together they would be one long compile that no other could share
# a core with.
set_target_properties(vorlane_juce PROPERTIES VORLANE_SEPARATE_UNITS ON)
foreach(module ${VORLANE_JUCE_MODULES})
    target_sources(vorlane_juce PRIVATE "${JUCE_MODULES_DIR}/${module}/${module}.cpp")
    target_compile_definitions(vorlane_juce PUBLIC JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()
target_include_directories(vorlane_juce PUBLIC "${JUCE_MODULES_DIR}")
# JUCE's GIF reader reads two bytes before its buffer as it starts each image, and the standard drag
# cursors are GIFs: the sanitizer build leaves out that one check in the module that holds the reader.
if(VORLANE_SANITIZE STREQUAL "address")
    set_source_files_properties("${JUCE_MODULES_DIR}/juce_graphics/juce_graphics.cpp"
        PROPERTIES COMPILE_OPTIONS -fno-sanitize=bounds)
endif()
target_compile_definitions(vorlane_juce PUBLIC
    LINUX=1
    $<IF:$<CONFIG:Debug>,DEBUG=1 _DEBUG=1,NDEBUG=1 _NDEBUG=1>
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_STANDALONE_APPLICATION=0
    JUCE_DONT_DECLARE_PROJECTINFO=1
    JUCE_USE_CURL=0
    JUCE_WEB_BROWSER=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_CATCH_UNHANDLED_EXCEPTIONS=0
    # Released under the GPL (LICENSE): no splash over windows and no usage reports.
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0)
# Debian builds JUCE against the system image and font libraries.
pkg_check_modules(VORLANE_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
target_link_libraries(vorlane_juce PUBLIC png jpeg z PkgConfig::VORLANE_FREETYPE ${CMAKE_DL_LIBS} pthread rt)
