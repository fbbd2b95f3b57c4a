# battle_sim's skill options: refusals, the reinforcements and heals in its output, and the strip of a cast.
if(NOT TARGET battle_sim)
  return()
endif()

add_executable(strip_check StripCheck.cpp)
target_compile_options(strip_check PRIVATE ${GAME_WARNINGS})
target_link_libraries(strip_check PRIVATE engine)

set(pair --scenario 1 --left 0 --right 1 --seed 1)
tool_case(skill_help battle_sim help 0 "--skill SCRIPT|--skill-number N|--skill-side S|--passive|--skill-at FRAME|--strip FILE|--strip-every N|--strip-count K" --help)
tool_case(skill_past_the_scripts battle_sim refuse 2 "--skill: must be a whole number from 501 to 610, got \"700\""
          ${pair} --skill 700)
tool_case(skill_side_unknown battle_sim refuse 2 "--skill-side: must be left, right or both, got \"up\""
          ${pair} --skill 509 --skill-side up)
tool_case(skill_both_ways battle_sim refuse 2 "--skill-number: give --skill or --skill-number, not both"
          ${pair} --skill 509 --skill-number 3)
tool_case(skill_options_alone battle_sim refuse 2 "--skill: the skill options need --skill or --skill-number"
          ${pair} --passive)
tool_case(strip_count_alone battle_sim refuse 2 "--strip: --strip-every and --strip-count need --strip FILE"
          ${pair} --skill 509 --strip-count 3)
tool_case(skill_number_past_the_table battle_sim fail 2 "--skill-number: the skill table has" ${pair}
          --skill-number 5000)

function(skill_cast_case name expect)
  cmake_parse_arguments(ARG "" "STRIP" "" ${ARGN})
  string(JOIN "|" args ${ARG_UNPARSED_ARGUMENTS})
  set(strip_args)
  if(ARG_STRIP)
    set(strip_args -DSTRIP=${ARG_STRIP} -DCHECK=$<TARGET_FILE:strip_check>)
  endif()
  add_test(NAME tools.battle_sim.${name}
           COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:battle_sim> "-DARGS=${args}" "-DEXPECT=${expect}"
                   ${strip_args} -P ${CMAKE_CURRENT_SOURCE_DIR}/RunSkillCast.cmake)
endfunction()

skill_cast_case(skill_reinforcements "right cast at frame [0-9]+, phase closed at frame|right FuBing of skill [0-9]+ placed"
                --scenario 1 --left 0 --right 1 --skill 509 --skill-side right --seed 1)
skill_cast_case(skill_reinforcements_with_room "right FuBing of skill [0-9]+ placed at frame ([0-9]+), ended at frame [0-9]+; right troops 77 foot, 10 knights \\(\\+17, \\+0\\)"
                ${pair} --skill 509 --right-troops 60,10)
skill_cast_case(skill_heal_both_sides "left MingLiaoShu of skill [0-9]+ placed|right MingLiaoShu of skill [0-9]+ placed"
                ${pair} --skill 501 --skill-side both --skill-at 30)
skill_cast_case(skill_support_strip "strip of 6 frames written"
                ${pair} --skill 501 --strip ${CMAKE_CURRENT_BINARY_DIR}/support_strip.png --strip-every 12
                STRIP ${CMAKE_CURRENT_BINARY_DIR}/support_strip.png)
# The same cast twice prints the same bytes.
battle_sim_case(skill_twice twice "death|flight|instant kill|time out" ${pair} --skill 524 --skill-side both
                --left-troops 20 --right-troops 20 --skill-at 40)
# The computer casts in the frame the player's phase closes: each cast reports its own phase's end.
foreach(n 28 86)
  add_test(NAME tools.battle_sim.skill_phase_answered_at_once_${n}
           COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:battle_sim>
                   "-DARGS=--scenario|1|--left|0|--right|1|--seed|1|--skill-number|${n}"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/RunPhaseClose.cmake)
endforeach()
