# JUCE's module targets add their sources to every target that links them. Compile them once here,
# as one position-independent static library that the effect, the simulated host and the tests share.
add_library(vorlane_juce STATIC)
# Each JUCE module is one unit already; together they would be one long compile that no other could share
# a core with.
set_target_properties(vorlane_juce PROPERTIES UNITY_BUILD OFF)
# JUCE's recommended flags (-O3 in Release) stay private to its own sources: passed on, they would come
# last on every consumer's command line and override the optimisation a target asks for itself.
target_link_libraries(vorlane_juce PRIVATE juce::juce_gui_basics juce::juce_recommended_config_flags)
target_compile_definitions(vorlane_juce PUBLIC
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
# Consumers see the same headers and definitions without compiling the module sources again.
target_include_directories(vorlane_juce INTERFACE $<TARGET_PROPERTY:vorlane_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(vorlane_juce INTERFACE $<TARGET_PROPERTY:vorlane_juce,COMPILE_DEFINITIONS>)
# Debian builds JUCE against the system image and font libraries.
pkg_check_modules(VORLANE_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
target_link_libraries(vorlane_juce PUBLIC png jpeg z PkgConfig::VORLANE_FREETYPE ${CMAKE_DL_LIBS} pthread rt)
