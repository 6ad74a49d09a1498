# The driver's spoken encouragement during a run, made at build time with espeak-ng into
# <build>/voices/<name>.wav. The game knows the names (RAILDRIVE_VOICE_LINES) and loads the files
# from the voice folder it is given at start-up; without espeak-ng each line plays as a murmur.
#
# Each entry is "<name>|<words>".
set(RAILDRIVE_VOICE_LINES
  "vo_signals|Keep an eye on the signals."
  "vo_steady|Nice and steady, driver. You are doing fine."
  "vo_curves|Ease off the throttle before the curves."
  "vo_schedule|Good pace. We are right on schedule."
  "vo_track|Watch the track ahead."
  "vo_great|Great driving. Keep it up!")
set(RAILDRIVE_VOICES_DIR "${PROJECT_BINARY_DIR}/voices")

find_program(ESPEAK_NG_EXECUTABLE espeak-ng)
# A cached path is checked again, in case espeak-ng has gone since the first configure.
set(speak OFF)
if(ESPEAK_NG_EXECUTABLE AND EXISTS "${ESPEAK_NG_EXECUTABLE}")
  set(speak ON)
else()
  message(STATUS "espeak-ng not found: the driver's spoken lines will play as a synthesised murmur")
endif()

set(voice_names "")
set(voice_files "")
foreach(entry IN LISTS RAILDRIVE_VOICE_LINES)
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} name)
  math(EXPR words_at "${bar} + 1")
  string(SUBSTRING "${entry}" ${words_at} -1 words)
  list(APPEND voice_names "${name}")
  if(speak)
    set(file "${RAILDRIVE_VOICES_DIR}/${name}.wav")
    add_custom_command(OUTPUT "${file}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${RAILDRIVE_VOICES_DIR}"
      COMMAND ${ESPEAK_NG_EXECUTABLE} -v en-gb -s 150 -p 45 -w "${file}" "${words}"
      DEPENDS "${CMAKE_CURRENT_LIST_FILE}"
      COMMENT "Speaking the voice-over ${name}"
      VERBATIM)
    list(APPEND voice_files "${file}")
  endif()
endforeach()

add_custom_target(raildrive_voices ALL DEPENDS ${voice_files})
add_dependencies(rd_audio raildrive_voices)
list(JOIN voice_names "," voice_names_joined)
target_compile_definitions(rd_audio PRIVATE RAILDRIVE_VOICE_LINES="${voice_names_joined}"
  RAILDRIVE_VOICES_DIR="${RAILDRIVE_VOICES_DIR}")
