# Prefers a recent clang unless the caller has named a compiler.
if(NOT CMAKE_CXX_COMPILER AND NOT DEFINED ENV{CXX})
    find_program(RECENT_CLANG NAMES clang++-19 clang++-18 clang++-17 clang++-16 clang++)
    if(RECENT_CLANG)
        set(CMAKE_CXX_COMPILER "${RECENT_CLANG}")
    endif()
endif()
