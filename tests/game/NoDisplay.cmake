# cmake -DGAME=<the game program> -P NoDisplay.cmake
# The desktop game started where there is no display: it must say why and stop with a non-zero exit code,
# not run where nobody sees it. A time limit catches a game that runs on.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                        ${GAME}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
set(shown "exit code ${code}\nstandard output:\n${out}\nstandard error:\n${err}")
if(code EQUAL 0 OR NOT code MATCHES "^[0-9]+$")
  message(FATAL_ERROR "the game did not stop with an error\n${shown}")
endif()
string(FIND "${err}" "烽烟: there is no display to open the window on" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the game did not say why it stopped\n${shown}")
endif()
