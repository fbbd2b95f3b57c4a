# The biography converter: its conversions on small fixture files (a test program of its own) and its
# command line.
if(NOT TARGET bio_tool)
  return()
endif()

add_executable(bio_tool_tests BioToolTest.cpp)
target_compile_options(bio_tool_tests PRIVATE ${GAME_WARNINGS})
target_include_directories(bio_tool_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(bio_tool_tests PRIVATE bio_convert GTest::gtest GTest::gtest_main)
target_compile_definitions(bio_tool_tests PRIVATE GAME_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
                                                  GAME_ASSETS_DIR="${GAME_ASSETS_DIR}")
gtest_discover_tests(bio_tool_tests DISCOVERY_MODE PRE_TEST)

tool_case(help bio_tool help 0 "ddd|load|weapon|class|--folder DIR|--assets DIR|counted from 1 (1 to 10)|Exit codes"
          --help)
tool_case(no_command bio_tool refuse 2 "COMMAND: is required")
tool_case(unknown_command bio_tool refuse 2 "COMMAND: must be ddd, load, weapon or class, got \"copy\"" copy)
tool_case(scenario_past_ten bio_tool refuse 2 "--scenario: must be a whole number from 1 to 10, got \"11\""
          ddd --scenario 11)
tool_case(scenario_for_another bio_tool refuse 2 "--scenario: serves ddd only" weapon --scenario 1)
tool_case(missing_folder bio_tool fail 2 "--folder: no folder ${CMAKE_CURRENT_BINARY_DIR}/no_such_place"
          load --folder ${CMAKE_CURRENT_BINARY_DIR}/no_such_place)
tool_case(missing_input bio_tool fail 1 "cannot read the input file ${CMAKE_CURRENT_BINARY_DIR}/TIMES5.txt" weapon
          --folder ${CMAKE_CURRENT_BINARY_DIR})
tool_case(missing_packaged_text bio_tool fail 1 "the packaged text INI/BIOGRAPHY is missing from ${GAME_ASSETS_DIR}"
          load --folder ${CMAKE_CURRENT_BINARY_DIR})
tool_case(scenario_without_file bio_tool fail 2
          "--scenario: the data set in ${CMAKE_SOURCE_DIR}/tests/fixtures/data/scenario has no scenario 6 (no file INI/TIMES6)"
          ddd --assets ${CMAKE_SOURCE_DIR}/tests/fixtures/data/scenario --scenario 6)
