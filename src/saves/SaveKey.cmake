# game_check_save_key(<value>): stops the configuration unless the value is 32 decimal digits. The message
# never shows the value. Run as a script with -DCHECK_KEY=<value> it checks that value alone.
function(game_check_save_key value)
  if(NOT value MATCHES "^[0-9]+$")
    message(FATAL_ERROR "GAME_SAVE_KEY must be 32 decimal digits; the value given is empty or holds other characters")
  endif()
  string(LENGTH "${value}" length)
  if(NOT length EQUAL 32)
    message(FATAL_ERROR "GAME_SAVE_KEY must be 32 decimal digits; the value given has ${length}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED CHECK_KEY)
  game_check_save_key("${CHECK_KEY}")
endif()
