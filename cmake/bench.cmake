find_package(benchmark REQUIRED)

# The benchmark plays with the driver's hands, and counts allocations as the tests do.
find_sources(bench_sources tools/bench)
list(APPEND bench_sources tools/drive/driver.cpp tools/drive/screen.cpp tests/support/allocations.cpp)
add_game_program(marrowfen-bench common ${bench_sources})
target_include_directories(marrowfen-bench PRIVATE tests)
target_link_libraries(marrowfen-bench PRIVATE benchmark::benchmark)
target_link_options(marrowfen-bench PRIVATE LINKER:--wrap=SDL_RenderGeometry)
