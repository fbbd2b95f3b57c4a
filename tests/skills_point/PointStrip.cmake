# cmake -DSIM=<battle_sim> -DRUNNER=<RunSkillCast.cmake> -DCHECK=<strip_check> -DSTACK=<strip_rows>
#       -DSTRIP=<out.png> "-DBASE=<a|b|...>" "-DROWS=<script,Class|script,Class|...>" -P PointStrip.cmake
# The family's strip: one cast per row (through RunSkillCast, which checks the class was placed and its strip is
# not of one colour), the rows stacked into STRIP in the order given, and the whole checked again.
string(REPLACE "|" ";" rows "${ROWS}")
get_filename_component(dir "${STRIP}" DIRECTORY)
get_filename_component(stem "${STRIP}" NAME_WE)
set(files)
foreach(row ${rows})
  string(REPLACE "," ";" pair "${row}")
  list(GET pair 0 script)
  list(GET pair 1 class)
  set(file "${dir}/${stem}_${script}.png")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSIM=${SIM} "-DARGS=${BASE}|--skill|${script}|--strip|${file}|--strip-every|12|--strip-count|6"
            "-DEXPECT=right ${class} of skill [0-9]+ placed|strip of 6 frames written" -DSTRIP=${file} -DCHECK=${CHECK}
            -P ${RUNNER}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the row of ${class} (script ${script}):\n${out}${err}")
  endif()
  list(APPEND files "${file}")
endforeach()
file(REMOVE "${STRIP}")
execute_process(COMMAND ${STACK} ${STRIP} ${files} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "strip_rows: ${out}${err}")
endif()
message(STATUS "${out}")
execute_process(COMMAND ${CHECK} ${STRIP} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the strip ${STRIP} is not a picture of the casts: ${out}${err}")
endif()
