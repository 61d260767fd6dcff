# The bare plug-in of the side-by-side figures, built with the product's framework settings:
# BareProcessor.cpp (the empty processor and its one-colour editor) in a plug-in of the given
# name, code and formats; further arguments are further compile definitions.
function (add_bare_plugin target code formats)
    juce_add_plugin (${target}
        PRODUCT_NAME "${target}"
        COMPANY_NAME "Bare"
        PLUGIN_MANUFACTURER_CODE Bare
        PLUGIN_CODE ${code}
        FORMATS ${formats}
        IS_SYNTH FALSE
        NEEDS_MIDI_INPUT FALSE
        NEEDS_MIDI_OUTPUT FALSE
        COPY_PLUGIN_AFTER_BUILD FALSE)

    target_sources (${target} PRIVATE "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/BareProcessor.cpp")
    target_compile_definitions (${target}
        PUBLIC
            JUCE_WEB_BROWSER=0
            JUCE_USE_CURL=0
            JUCE_VST3_CAN_REPLACE_VST2=0
            JUCE_DISPLAY_SPLASH_SCREEN=0
            JUCE_USE_FLAC=0
            JUCE_USE_OGGVORBIS=0
            ${ARGN})
    target_link_libraries (${target}
        PRIVATE juce::juce_audio_utils
        PUBLIC juce::juce_recommended_config_flags)
endfunction ()
