find_package(GTest REQUIRED)
include(GoogleTest)

find_sources(test_sources tests)
add_game_program(marrowfen-tests tests ${test_sources})
target_include_directories(marrowfen-tests PRIVATE tests)
target_link_libraries(marrowfen-tests PRIVATE GTest::gmock GTest::gtest_main)
gtest_discover_tests(marrowfen-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
