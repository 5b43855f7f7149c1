find_package(benchmark REQUIRED)

# The benchmark plays with the driver's hands, and counts allocations as the tests do.
find_sources(bench_sources tools/bench)
list(APPEND bench_sources tools/drive/driver.cpp tools/drive/screen.cpp tests/support/allocations.cpp)
add_game_program(marrowfen-bench common ${bench_sources})
target_include_directories(marrowfen-bench PRIVATE tests)
target_link_libraries(marrowfen-bench PRIVATE benchmark::benchmark)
target_link_options(marrowfen-bench PRIVATE LINKER:--wrap=SDL_RenderGeometry LINKER:--wrap=SDL_RenderClear)

# The gallery pictures every screen on the benchmark's tour, with the benchmark's late game.
target_sources(marrowfen-drive PRIVATE tools/bench/bench_game.cpp tools/bench/figures.cpp tools/bench/geometry_tap.cpp
    tools/bench/screen_tour.cpp)
target_link_libraries(marrowfen-drive PRIVATE benchmark::benchmark)
target_link_options(marrowfen-drive PRIVATE LINKER:--wrap=SDL_RenderGeometry LINKER:--wrap=SDL_RenderClear)
