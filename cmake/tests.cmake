find_package(GTest REQUIRED)
include(GoogleTest)

find_sources(test_sources tests)
add_game_program(marrowfen-tests tests ${test_sources})
target_include_directories(marrowfen-tests PRIVATE tests)
target_link_libraries(marrowfen-tests PRIVATE GTest::gmock GTest::gtest_main)
# mold can lay this large program's read-only-after-start segment out so that the loader refuses to run it; the
# tests do without that protection.
target_link_options(marrowfen-tests PRIVATE LINKER:-z,norelro)
gtest_discover_tests(marrowfen-tests NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)

# Each play-through runs on a fresh temporary save. A line "# options: ..." in it is passed to the driver.
file(GLOB_RECURSE plays CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/plays/*.play")
foreach(play ${plays})
    file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}/tests/plays" "${play}")
    file(STRINGS "${play}" options LIMIT_COUNT 1 REGEX "^# options: ")
    string(REPLACE "# options: " "" options "${options}")
    separate_arguments(options)
    add_test(NAME "play/${name}" COMMAND marrowfen-drive script "${play}" ${options})
endforeach()
add_test(NAME check-data COMMAND marrowfen-drive check-data)
add_test(NAME restart-as-a-new-process
    COMMAND "${PROJECT_SOURCE_DIR}/tests/processes/restart.sh" $<TARGET_FILE:marrowfen-drive>)
add_test(NAME a-killed-purchase-is-whole
    COMMAND "${PROJECT_SOURCE_DIR}/tests/processes/purchase-kill.sh" $<TARGET_FILE:marrowfen-drive>)
add_test(NAME a-killed-login-gift-is-paid-once
    COMMAND "${PROJECT_SOURCE_DIR}/tests/processes/login-kill.sh" $<TARGET_FILE:marrowfen-drive>)
add_test(NAME a-killed-daily-quest-claim-is-paid-once
    COMMAND "${PROJECT_SOURCE_DIR}/tests/processes/daily-quest-kill.sh" $<TARGET_FILE:marrowfen-drive>)
add_test(NAME a-killed-diary-reward-is-paid-once
    COMMAND "${PROJECT_SOURCE_DIR}/tests/processes/diary-kill.sh" $<TARGET_FILE:marrowfen-drive>)
add_test(NAME a-killed-battle-pass-pays-once
    COMMAND "${PROJECT_SOURCE_DIR}/tests/processes/battle-pass-kill.sh" $<TARGET_FILE:marrowfen-drive>)
add_test(NAME a-killed-event-claim-is-whole
    COMMAND "${PROJECT_SOURCE_DIR}/tests/processes/event-claim-kill.sh" $<TARGET_FILE:marrowfen-drive>)
add_test(NAME a-killed-login-calendar-day-is-paid-once
    COMMAND "${PROJECT_SOURCE_DIR}/tests/processes/event-login-kill.sh" $<TARGET_FILE:marrowfen-drive>)
add_test(NAME a-killed-daily-reward-is-whole
    COMMAND "${PROJECT_SOURCE_DIR}/tests/processes/daily-kill.sh" $<TARGET_FILE:marrowfen-drive>)
add_test(NAME a-killed-month-of-events-pays-once
    COMMAND "${PROJECT_SOURCE_DIR}/tests/processes/events-month-kill.sh" $<TARGET_FILE:marrowfen-drive>)
add_test(NAME a-killed-tutorial-resumes
    COMMAND "${PROJECT_SOURCE_DIR}/tests/processes/tutorial-kill.sh" $<TARGET_FILE:marrowfen-drive>
            "${PROJECT_SOURCE_DIR}/tests/plays")
add_test(NAME a-run-repeats-exactly
    COMMAND "${PROJECT_SOURCE_DIR}/tests/processes/repeat.sh" $<TARGET_FILE:marrowfen-drive>)
# Every screen of the tour still opens in each language, and every screen of the game is toured or written down in
# tools/drive/gallery.cpp as not toured; only the main screen is pictured.
add_test(NAME gallery COMMAND marrowfen-drive gallery "${CMAKE_CURRENT_BINARY_DIR}/gallery" "main screen" --unseen)
# The first half hour holds every early pacing target; docs/pacing.md has the long runs.
add_test(NAME pacing COMMAND marrowfen-drive bot --minutes 31)
# Three hours, an absence among them, meet every tutorial that falls due, in order and each completed. Some fifteen
# seconds in release; the slower builds leave it out.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  add_test(NAME pacing/tutorials COMMAND marrowfen-drive bot --minutes 180)
endif()

# Short forms of the searches in docs/faults.md.
add_test(NAME faults/monkey COMMAND marrowfen-drive monkey --taps 900 --round 300)
add_test(NAME faults/kills COMMAND marrowfen-drive kills --count 7)
add_test(NAME faults/grant-kills COMMAND marrowfen-drive grant-kills --count 12)
# A purchase with each trouble of the store's file, the save and its folder once.
add_test(NAME faults/purchase-troubles COMMAND marrowfen-drive grant-kills "a pack of the shop," --count 9)
add_test(NAME faults/damaged-keys COMMAND marrowfen-drive damage-keys --at-once 1000 --taps 40)
add_test(NAME faults/damaged-files COMMAND marrowfen-drive damage-files --rounds 1)
# Every timer on one of the four trips of the clock, in turn.
add_test(NAME faults/clock-trips COMMAND marrowfen-drive clock-trips --in-turn)
